// Format strings as the localized texts write them: "{0}" stands for the first argument.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ck {

// Each "{n}" (n a decimal index) becomes argument n; anything after a ':' or ',' inside the braces
// (a number format or a width) is ignored. "{{" and "}}" stand for single braces. A placeholder with no
// argument, and anything else in braces, is kept as written, so a text without placeholders, or a
// translation missing one, still shows.
std::string FormatString(std::string_view format, std::span<const std::string> args);

// How an argument reads: text as is, whole numbers in decimal, other numbers in their shortest form
// that reads back the same (0.5, 12.25), bools as "True" and "False".
std::string FormatArgument(std::string_view value);
std::string FormatArgument(bool value);
std::string FormatArgument(long long value);
std::string FormatArgument(unsigned long long value);
std::string FormatArgument(double value);
std::string FormatArgument(float value);

template <class T>
std::string FormatArgument(const T& value) requires(std::integral<T> && !std::same_as<T, bool>) {
    if constexpr (std::is_signed_v<T>)
        return FormatArgument(static_cast<long long>(value));
    else
        return FormatArgument(static_cast<unsigned long long>(value));
}
inline std::string FormatArgument(const char* value) {
    return FormatArgument(std::string_view(value));
}
inline std::string FormatArgument(const std::string& value) {
    return value;
}

template <class... A>
std::string FormatString(std::string_view format, const A&... args) {
    const std::string converted[] = {FormatArgument(args)..., std::string()};
    return FormatString(format, std::span<const std::string>(converted, sizeof...(A)));
}

}  // namespace ck
