// Screen size and the simulated safe area.
#include "engine/ui/screen.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/input/input.h"

namespace ck {
namespace {

// Works out which part of the screen is free for the UI. One set of insets, held in a
// function-local static, is shared by the setters and SafeArea, so an override lasts across calls
// and screen sizes. Parsing stores nothing: its result takes effect only once passed to
// SetSafeAreaInsets.
SafeAreaInsets& Insets() {
    static SafeAreaInsets insets;
    return insets;
}

}  // namespace

glm::ivec2 Screen::Size() {
    return Input::ScreenSize();
}

Rect Screen::SafeArea() {
    glm::vec2 size(Size());
    const SafeAreaInsets& in = Insets();
    float left = std::min(static_cast<float>(in.left), size.x);
    float bottom = std::min(static_cast<float>(in.bottom), size.y);
    // Held at or beyond the left edge so the width cannot go negative: on a 1080-wide screen, left
    // 700 and right 600 give edges 700 and 700, not 700 and 480.
    float right = std::max(size.x - static_cast<float>(in.right), left);
    float top = std::max(size.y - static_cast<float>(in.top), bottom);
    return Rect::FromMinMax({left, bottom}, {right, top});
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    Insets() = insets;
}

void Screen::ClearSafeAreaInsets() {
    Insets() = {};
}

SafeAreaInsets Screen::GetSafeAreaInsets() {
    return Insets();
}

SafeAreaInsetsParse Screen::ParseSafeAreaInsets(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // from_chars stops at the first character that is not part of the number, so the end check
        // refuses "12px"; empty text and a trailing comma fail as empty parts.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            return {std::nullopt,
                    "safe-area insets are whole pixels separated by commas (\"T\", \"T,B\" or "
                    "\"T,B,L,R\"), not '" +
                        std::string(text) + "'"};
        if (v < 0) return {std::nullopt, "safe-area insets cannot be negative: '" + std::string(text) + "'"};
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // At least one value exists here, so values[0] below is valid.
    if (values.size() == 3 || values.size() > 4)
        return {std::nullopt, "safe-area insets take 1, 2 or 4 values (top, bottom, left, right), not " +
                                  std::to_string(values.size())};
    SafeAreaInsets in;
    in.top = values[0];
    if (values.size() >= 2) in.bottom = values[1];
    if (values.size() == 4) {
        in.left = values[2];
        in.right = values[3];
    }
    return {in, {}};
}

}  // namespace ck
