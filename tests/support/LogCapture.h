#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace TestSupport {

/// Captures every engine log line while it lives.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    /// Whether some line at `level` or above contains `text`.
    bool Contains(std::string_view text, Engine::LogLevel level = Engine::LogLevel::Debug) const;
    std::size_t Count(Engine::LogLevel level) const;
    std::string Joined() const;
    void Clear() { m_Lines.clear(); }

private:
    int m_SinkId;
    std::vector<Line> m_Lines;
};

}  // namespace TestSupport
