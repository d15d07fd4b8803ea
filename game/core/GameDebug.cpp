/*
 * Passes the game's log lines to the engine log while one process-wide switch is on. Plain
 * messages are checked against the switch in Write; formatted ones are checked in the header's
 * Formatted template before their arguments are packed, so WriteFormatted does not check again.
 */
#include "game/core/GameDebug.h"

#include "engine/core/Error.h"

#include <atomic>
#include <string>

namespace Common {
namespace {

std::atomic<bool> g_Enabled{false};

std::string Line(std::string_view s, const GameDebug::Context* param) {
    if (!param) return std::string(s);
    std::string line;
    // The extra 3 covers the two brackets and the space.
    line.reserve(param->Name.size() + s.size() + 3);
    line.append("[").append(param->Name).append("] ").append(s);
    return line;
}

}  // namespace

void GameDebug::SetEnabled(bool enabled) { g_Enabled = enabled; }

bool GameDebug::IsEnabled() { return g_Enabled; }

void GameDebug::Write(Engine::LogLevel level, std::string_view s, const Context* param) {
    if (IsEnabled()) Engine::Log::Write(level, Line(s, param));
}

void GameDebug::WriteFormatted(Engine::LogLevel level, std::string_view format, const Context* param,
                               std::span<const Engine::FormatArg> args) {
    std::string text;
    try {
        text = Engine::Format(format, args);
    } catch (const Engine::FormatError& e) {
        // The raw format text is kept, so the message can still be traced to its call.
        text = std::string(format) + " (bad format: " + e.what() + ")";
    }
    Engine::Log::Write(level, Line(text, param));
}

}  // namespace Common
