// Resetting the services and the bus's Last records.
#include "game/core/process_state.h"

#include "engine/platform/services.h"
#include "game/core/event.h"

namespace ck {

void ResetProcessState() {
    Services::Reset();
    ClearEveryLast();
}

}  // namespace ck
