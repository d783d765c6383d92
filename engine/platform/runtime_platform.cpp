// The platform setting.
#include "engine/platform/runtime_platform.h"

#include <cstdlib>
#include <string>

namespace ck {
namespace {
// Holds one process-wide platform value and converts platforms to and from their names.
// PlatformFromEnvironment only reads and reports: the value changes only through
// SetCurrentPlatform.
RuntimePlatform current = RuntimePlatform::Desktop;
}

RuntimePlatform CurrentPlatform() {
    return current;
}

void SetCurrentPlatform(RuntimePlatform platform) {
    current = platform;
}

bool IsMobilePlatform() {
    return current != RuntimePlatform::Desktop;
}

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Desktop: return "desktop";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IOS: return "ios";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return {};
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    // Going through ToString keeps both directions in step; the match is exact, so "iOS" is
    // refused.
    for (RuntimePlatform p : {RuntimePlatform::Desktop, RuntimePlatform::Android, RuntimePlatform::IOS})
        if (text == ToString(p)) return p;
    return std::nullopt;
}

PlatformSetting PlatformFromEnvironment() {
    const char* value = std::getenv(std::string(PlatformEnvironmentVariable).c_str());
    // A variable set to nothing counts as unset: no platform and no error.
    if (!value || !*value) return {};
    if (auto p = ParseRuntimePlatform(value)) return {p, {}};
    return {std::nullopt, "expected desktop, android or ios"};
}

}  // namespace ck
