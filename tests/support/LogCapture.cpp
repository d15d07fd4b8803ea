/*
 * Registers a log sink for the object's lifetime and answers queries from the lines it stored.
 */
#include "tests/support/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    m_SinkId = Engine::Log::AddSink(
        [this](Engine::LogLevel level, std::string_view text) { m_Lines.push_back({level, std::string(text)}); });
}

// The sink's lambda holds `this`, so it has to be unregistered before m_Lines is destroyed.
LogCapture::~LogCapture() { Engine::Log::RemoveSink(m_SinkId); }

bool LogCapture::Contains(std::string_view text, Engine::LogLevel level) const {
    for (const Line& l : m_Lines)
        if (l.Level >= level && l.Text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(Engine::LogLevel level) const {
    std::size_t n = 0;
    // Exact match, unlike Contains: counting Error leaves Fatal lines out.
    for (const Line& l : m_Lines) n += l.Level == level ? 1 : 0;
    return n;
}

std::string LogCapture::Joined() const {
    std::string out;
    for (const Line& l : m_Lines) {
        out += std::string(Engine::ToString(l.Level)) + ": " + l.Text + "\n";
    }
    return out;
}

}  // namespace TestSupport
