// Any bytes as assets/data/keys.json, through the key store's loader: besides never crashing, a refusal
// never shows a key. Every string value is loaded once as given and once with its letters and digits
// shifted (same length, same escapes, same members); the two refusals must read the same, or the message
// carries some of a value.
#include <optional>
#include <string>
#include <vector>

#include "fuzz/data_file_fuzzer.h"
#include "game/analytics/key_manager.h"

namespace {

char Shifted(char c) {
    if (c >= 'a' && c <= 'z') return c == 'z' ? 'a' : static_cast<char>(c + 1);
    if (c >= 'A' && c <= 'Z') return c == 'Z' ? 'A' : static_cast<char>(c + 1);
    if (c >= '0' && c <= '9') return c == '9' ? '0' : static_cast<char>(c + 1);
    return c;
}

// The text with the letters and digits of every string that is not a member name shifted; escapes are
// left as they are so the shifted text parses (or fails) exactly like the given one. Member names are
// told by their place, as the parser tells them: the first string in an object or after its commas.
std::vector<std::uint8_t> ShiftValues(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out(data, data + size);
    std::vector<bool> inObject;  // the open containers, innermost last
    bool memberNext = false;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t c = out[i];
        if (c != '"') {
            if (c == '{' || c == '[') inObject.push_back(c == '{');
            if ((c == '}' || c == ']') && !inObject.empty()) inObject.pop_back();
            if (c == '{' || c == ',') memberNext = !inObject.empty() && inObject.back();
            if (c == ':' || c == '[') memberNext = false;
            ++i;
            continue;
        }
        const bool member = memberNext;
        memberNext = false;
        ++i;
        while (i < size && out[i] != '"') {
            if (out[i] == '\\') {
                i += (i + 1 < size && out[i + 1] == 'u') ? 6 : 2;
                continue;
            }
            if (!member) out[i] = static_cast<std::uint8_t>(Shifted(static_cast<char>(out[i])));
            ++i;
        }
        ++i;
    }
    return out;
}

std::optional<std::string> Load(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadMessage(ck::KeyManager::FileName, data, size, [] {
        (void)ck::SettingsAssets::Load<ck::KeyManager>(ck::KeyManager::FileName);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::string> given = Load(data, size);
    const std::vector<std::uint8_t> shifted = ShiftValues(data, size);
    const std::optional<std::string> other = Load(shifted.data(), shifted.size());
    if (given != other) std::abort();
    return 0;
}
