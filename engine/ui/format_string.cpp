// Placeholder substitution and argument text.
#include "engine/ui/format_string.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace ck {

// Copies the format from left to right, replacing numbered placeholders with argument texts that
// the typed overloads below have already produced. Whatever fails to resolve is copied as written,
// so no input is rejected.
std::string FormatString(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Tested before placeholders, so "{{0}}" yields "{0}" rather than an argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                std::string_view index = inner.substr(0, inner.find_first_of(":,"));
                std::size_t n = 0;
                auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
                // The digits must fill the whole index: "{0:N2}" passes, while "{ 1}" and "{-1}"
                // stay as text.
                if (!index.empty() && ec == std::errc() && end == index.data() + index.size() &&
                    n < args.size()) {
                    out += args[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the brace is copied, so scanning resumes inside it and "{a{0}" still gets its
        // argument.
        out += c;
        ++i;
    }
    return out;
}

std::string FormatArgument(std::string_view value) {
    return std::string(value);
}

std::string FormatArgument(bool value) {
    return value ? "True" : "False";
}

std::string FormatArgument(long long value) {
    return std::to_string(value);
}

std::string FormatArgument(unsigned long long value) {
    return std::to_string(value);
}

namespace {
template <class F>
std::string Shortest(F value) {
    // The bound keeps the cast within range, and infinities and NaN never reach it. 3.0 reads "3".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < F(1e15))
        return std::to_string(static_cast<long long>(value));
    // Formatting in the original type keeps 0.1f as "0.1" instead of its longer double expansion.
    return fmt::format("{}", value);
}
}  // namespace

std::string FormatArgument(double value) {
    return Shortest(value);
}

std::string FormatArgument(float value) {
    return Shortest(value);
}

}  // namespace ck
