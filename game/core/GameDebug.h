#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <array>
#include <span>
#include <string_view>

namespace Common {

/// The game's logging facade. Silent by default, as shipped; SetEnabled(true) (the app's
/// --verbose) sends every line to the engine log at its level, as "[context] message".
/// The Formatted forms format with Engine::Format; a bad format text is logged as such
/// instead of throwing, so switching the log on never changes what the game does.
class GameDebug {
public:
    /// The object a message is about, by name.
    struct Context {
        std::string_view Name;
    };

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Log(std::string_view s) { Write(Engine::LogLevel::Info, s, nullptr); }
    static void Log(std::string_view s, Context param) { Write(Engine::LogLevel::Info, s, &param); }
    static void LogWarning(std::string_view s) { Write(Engine::LogLevel::Warning, s, nullptr); }
    static void LogWarning(std::string_view s, Context param) { Write(Engine::LogLevel::Warning, s, &param); }
    static void LogError(std::string_view s) { Write(Engine::LogLevel::Error, s, nullptr); }
    static void LogError(std::string_view s, Context param) { Write(Engine::LogLevel::Error, s, &param); }

    template <typename... A>
    static void LogFormatted(std::string_view s, const A&... args) { Formatted(Engine::LogLevel::Info, s, nullptr, args...); }
    template <typename... A>
    static void LogFormatted(std::string_view s, Context param, const A&... args) {
        Formatted(Engine::LogLevel::Info, s, &param, args...);
    }
    template <typename... A>
    static void LogWarningFormatted(std::string_view s, const A&... args) {
        Formatted(Engine::LogLevel::Warning, s, nullptr, args...);
    }
    template <typename... A>
    static void LogWarningFormatted(std::string_view s, Context param, const A&... args) {
        Formatted(Engine::LogLevel::Warning, s, &param, args...);
    }
    template <typename... A>
    static void LogErrorFormatted(std::string_view s, const A&... args) {
        Formatted(Engine::LogLevel::Error, s, nullptr, args...);
    }
    template <typename... A>
    static void LogErrorFormatted(std::string_view s, Context param, const A&... args) {
        Formatted(Engine::LogLevel::Error, s, &param, args...);
    }

private:
    static void Write(Engine::LogLevel level, std::string_view s, const Context* param);
    static void WriteFormatted(Engine::LogLevel level, std::string_view format, const Context* param,
                               std::span<const Engine::FormatArg> args);

    template <typename... A>
    static void Formatted(Engine::LogLevel level, std::string_view format, const Context* param, const A&... args) {
        if (!IsEnabled()) return;
        const std::array<Engine::FormatArg, sizeof...(A)> packed{Engine::FormatArg(args)...};
        WriteFormatted(level, format, param, packed);
    }
};

}  // namespace Common
