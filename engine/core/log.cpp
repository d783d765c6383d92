// Named spdlog loggers sharing one sink that can be swapped for an in-memory one in tests.
#include "engine/core/log.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace ck {
namespace {

// Hands out named loggers that write to one shared sink, either stderr or an in-memory stream. The
// level and the sink choice live in one lazily built state: new loggers copy them on creation, and
// changes are pushed to every logger spdlog has registered. Pointers that callers already hold
// therefore follow a switch.
struct LogState {
    std::shared_ptr<spdlog::sinks::sink> stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::ostringstream captured;
    // Declared after the stream because the sink keeps a reference to it.
    std::shared_ptr<spdlog::sinks::sink> captureSink =
        std::make_shared<spdlog::sinks::ostream_sink_mt>(captured);
    bool capturing = false;
    spdlog::level::level_enum level = spdlog::level::info;

    LogState() {
        if (const char* env = std::getenv("CK_LOG_LEVEL")) {
            // from_str answers off for names it doesn't know, so off counts only when it was
            // really spelled out; otherwise info stays.
            auto parsed = spdlog::level::from_str(env);
            if (parsed != spdlog::level::off || std::string_view(env) == "off") level = parsed;
        }
        for (auto& sink : {stderrSink, captureSink})
            sink->set_pattern("[%n] %l: %v");
    }
    std::shared_ptr<spdlog::sinks::sink> Sink() const { return capturing ? captureSink : stderrSink; }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::shared_ptr<spdlog::logger> Log(std::string_view name) {
    auto& state = State();
    std::string key(name);
    // Registering a name twice makes spdlog throw, so an existing logger is looked up first.
    if (auto existing = spdlog::get(key)) return existing;
    auto logger = std::make_shared<spdlog::logger>(key, state.Sink());
    logger->set_level(state.level);
    spdlog::register_logger(logger);
    return logger;
}

bool SetLogLevel(std::string_view level) {
    auto parsed = spdlog::level::from_str(std::string(level));
    if (parsed == spdlog::level::off && level != "off") return false;
    // Kept for loggers created later; the call below covers those already registered.
    State().level = parsed;
    spdlog::apply_all([parsed](const std::shared_ptr<spdlog::logger>& l) { l->set_level(parsed); });
    return true;
}

void CaptureLogs(bool capture) {
    auto& state = State();
    state.capturing = capture;
    auto sink = state.Sink();
    spdlog::apply_all([&sink](const std::shared_ptr<spdlog::logger>& l) {
        l->sinks().clear();
        l->sinks().push_back(sink);
    });
}

std::string CapturedLogs() {
    auto& state = State();
    state.captureSink->flush();
    return state.captured.str();
}

void ClearCapturedLogs() {
    State().captured.str("");
}

}  // namespace ck
