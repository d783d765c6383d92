// Which kind of device the game believes it runs on: a desktop, or a simulated Android or iOS phone.
//
// Services configured per mobile platform (ad units, analytics keys, the restore-purchases button) read
// it, so a desktop can run the phone behaviour with `--platform android|ios` or CROWDKIT_PLATFORM.
// Desktop until set. Main thread only.
#pragma once

#include <optional>
#include <string_view>

namespace ck {

enum class RuntimePlatform : int { Desktop = 0, Android = 1, IOS = 2 };

// The environment variable read by PlatformFromEnvironment.
inline constexpr std::string_view PlatformEnvironmentVariable = "CROWDKIT_PLATFORM";

RuntimePlatform CurrentPlatform();
void SetCurrentPlatform(RuntimePlatform platform);
// Android or iOS.
bool IsMobilePlatform();

// "desktop", "android" or "ios".
std::string_view ToString(RuntimePlatform platform);
// The inverse of ToString; empty for any other text.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);
// The platform named by CROWDKIT_PLATFORM: empty when unset; an error text when it names none.
struct PlatformSetting {
    std::optional<RuntimePlatform> platform;
    std::string_view error;
};
PlatformSetting PlatformFromEnvironment();

}  // namespace ck
