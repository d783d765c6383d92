// The screen the UI is laid out on: its size in pixels and its safe area, with a developer override that
// simulates a notch or a home-indicator bar on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace ck {

// Pixels kept free at each edge of the screen.
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

struct SafeAreaInsetsParse {
    std::optional<SafeAreaInsets> insets;
    std::string error;  // what was wrong, when insets is empty
};

class Screen {
public:
    // The drawable size (Input::ScreenSize: the window's, or 1080 x 1920 headless).
    static glm::ivec2 Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }

    // The part of the screen that no notch, rounded corner or system bar covers, in pixels with the
    // origin at the bottom left. A desktop has none of those: the whole screen, minus the developer's
    // insets when set. Insets larger than the screen leave an empty rectangle at the clamped edge.
    static Rect SafeArea();

    // The developer override (the --safe-area flag): kept until cleared, applied to any screen size.
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);
    static void ClearSafeAreaInsets();
    static SafeAreaInsets GetSafeAreaInsets();

    // "T", "T,B" or "T,B,L,R": whole pixels, none negative ("132" is a 132-pixel notch at the top).
    [[nodiscard]] static SafeAreaInsetsParse ParseSafeAreaInsets(std::string_view text);
};

}  // namespace ck
