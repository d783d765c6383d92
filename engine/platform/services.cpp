// The list of services in use, so that Reset reaches every one.
#include "engine/platform/services.h"

#include <vector>

namespace ck {
namespace {
std::vector<void (*)()>& InUse() {
    static std::vector<void (*)()> clears;
    return clears;
}
}  // namespace

void Services::Remember(Clear clear) {
    InUse().push_back(clear);
}

void Services::Reset() {
    for (auto clear : InUse())
        clear();
}

}  // namespace ck
