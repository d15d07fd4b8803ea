#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error, Fatal };

/// The engine's log: spdlog underneath, one process-wide logger.
/// Lines always reach the sinks installed with AddSink (tests capture through one).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Fatal(std::string_view text) { Write(LogLevel::Fatal, text); }

    template <typename... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    /// Lowest level printed on the console (sinks get every line). Default: Warning.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    /// When on, a line printed on the console once is not printed again (sinks still get it);
    /// for tools that replay many fresh games, each of which would repeat the same complaints.
    /// Turning it off forgets what was printed.
    static void SetConsoleRepeatsSuppressed(bool suppressed);

    /// Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

std::string_view ToString(LogLevel level);

}  // namespace Engine
