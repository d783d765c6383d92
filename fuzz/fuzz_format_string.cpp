// Any bytes as a localized format string and its arguments (split at NUL bytes), and as a number to
// show: substitution must never crash or read past its arguments, and numbers must read back the same.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/format_string.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= text.size() && parts.size() < 17;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::string& format = parts.front();
    const std::vector<std::string> args(parts.begin() + 1, parts.end());

    const std::string out = ck::FormatString(format, std::span<const std::string>(args));
    if (format.find_first_of("{}") == std::string::npos) Expect(out == format);
    // Each placeholder takes at least three characters ("{0}") and gives one argument.
    std::size_t longest = 0;
    for (const std::string& arg : args)
        longest = std::max(longest, arg.size());
    Expect(out.size() <= format.size() + (format.size() / 3 + 1) * longest);

    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const std::string shown = ck::FormatArgument(value);
        if (std::isfinite(value)) Expect(std::strtod(shown.c_str(), nullptr) == value);
        float single = 0;
        std::memcpy(&single, data, sizeof single);
        const std::string shownSingle = ck::FormatArgument(single);
        if (std::isfinite(single)) Expect(std::strtof(shownSingle.c_str(), nullptr) == single);
    }
    return 0;
}
