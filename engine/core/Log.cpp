/*
 * Sends each log line to the console, if its level is high enough, and then to every installed
 * sink whatever its level. All state sits in one static LogState, and each access takes its mutex,
 * so lines from different threads are handled one at a time. The console logger is created on the
 * first line that is printed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    LogLevel consoleLevel = LogLevel::Warning;
    std::map<int, Log::Sink> sinks;
    bool suppressRepeats = false;
    // Texts already printed while repeats are suppressed. The level is not part of the key, so the
    // same text at another level also counts as a repeat.
    std::unordered_set<std::string> printed;
    int nextSinkId = 1;
};

LogState& LogStore() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Fatal: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Fatal: return "fatal";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = LogStore();
    std::lock_guard lock(s.mutex);
    // Bounded: past the cap a tool's output grows again rather than its memory.
    constexpr std::size_t MaxRemembered = 4096;
    // The comparison relies on LogLevel being declared from least to most severe.
    bool print = level >= s.consoleLevel;
    if (print && s.suppressRepeats) {
        print = !s.printed.contains(std::string(text));
        if (print && s.printed.size() < MaxRemembered) s.printed.emplace(text);
    }
    if (print) {
        if (!s.console) {
            // stderr keeps stdout free for the results a command prints.
            s.console = spdlog::stderr_color_st("tumblepot");
            s.console->set_pattern("[%l] %v");
            // Level filtering is done above, so the logger must let everything through; its own
            // default level would drop Debug lines.
            s.console->set_level(spdlog::level::trace);
        }
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        s.console->log(ToSpd(level), "{}", text);
    }
    // Sinks run with the mutex held, and it is not recursive: a sink must not call back into Log.
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().consoleLevel = level;
}

void Log::SetConsoleRepeatsSuppressed(bool suppressed) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().suppressRepeats = suppressed;
    if (!suppressed) LogStore().printed.clear();
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(LogStore().mutex);
    return LogStore().consoleLevel;
}

int Log::AddSink(Sink sink) {
    LogState& s = LogStore();
    std::lock_guard lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

// Ids come from a counter and are not handed out again after removal; an unknown id does nothing.
void Log::RemoveSink(int id) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().sinks.erase(id);
}

}  // namespace Engine
