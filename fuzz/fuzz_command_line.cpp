// Any words as crowdkit's command line (split at NUL bytes): reading it must never throw or crash, a
// refusal is one "crowdkit: " message with status 2, and what is accepted holds checked values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "engine/ui/screen.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"crowdkit"};
    for (std::size_t start = 0; start <= text.size() && words.size() < 48;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    argv.push_back(nullptr);

    const ck::CommandLineParse parsed = ck::ParseCommandLine(static_cast<int>(words.size()), argv.data());
    if (!parsed.line) {
        if (parsed.status == 0) {
            Expect(!parsed.out.empty() && parsed.error.empty());  // help
        } else {
            Expect(parsed.status == 2);
            Expect(parsed.error.rfind("crowdkit: ", 0) == 0);
        }
        return 0;
    }
    const ck::CommandLine& line = *parsed.line;
    Expect(parsed.status == 0 && parsed.error.empty());
    for (const glm::ivec2 size : {line.play.size, line.shot.size})
        Expect(size.x >= 16 && size.y >= 16 && size.x <= 8192 && size.y <= 8192);
    Expect(line.sim.frames >= 1 && line.sim.levels >= 1 && line.shot.frames >= 1 &&
           line.shot.drawnFrames >= 1);
    if (line.command == ck::CommandLine::Command::Shot) Expect(!line.shot.out.empty());
    // The safe area is read after the command line; its parser must hold up to the same words.
    if (!line.safeArea.empty()) {
        const ck::SafeAreaInsetsParse insets = ck::Screen::ParseSafeAreaInsets(line.safeArea);
        Expect(insets.insets.has_value() != !insets.error.empty());
    }
    return 0;
}
