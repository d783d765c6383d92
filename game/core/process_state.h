// The one reset of process-wide state between tests: outside services and every event's Last.
#pragma once

namespace ck {

// Puts back what a fresh process has: every service of engine/platform/services.h drops what was
// installed (a fresh local implementation when next used), and every event channel's Last is empty.
// Listeners stay registered: their owners remove them. Tests only; call it between deliveries.
void ResetProcessState();

}  // namespace ck
