// Named loggers per subsystem on top of spdlog; the level comes from --log-level or CK_LOG_LEVEL.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

namespace ck {

// The logger of one subsystem ("bus", "save", "prefs", ...), created on first use.
std::shared_ptr<spdlog::logger> Log(std::string_view name);

// Sets the level of every logger, present and future ("trace", "debug", "info", "warn", "error", "off").
// Returns false for an unknown level name.
bool SetLogLevel(std::string_view level);

// Sends every logger's output to stderr (the default) or, for tests, collects it in memory.
void CaptureLogs(bool capture);
// The lines collected since capture was switched on or last cleared.
std::string CapturedLogs();
void ClearCapturedLogs();

}  // namespace ck
