#include "engine/core/JsonText.h"

#include <charconv>
#include <functional>
#include <vector>

namespace Engine {
namespace {

/// One open array or object while walking the text.
struct JsonFrame {
    bool Object = false;
    bool ExpectKey = false;
    std::string Key;
    std::size_t Index = 0;
};

/// Walks JSON text token by token and calls `visit(offset, frames)` at the start of every
/// value (a false return stops the walk). It trusts the parser for full syntax: on text it
/// does not understand it simply stops.
class JsonWalker {
public:
    using Visit = std::function<bool(std::size_t, const std::vector<JsonFrame>&)>;

    explicit JsonWalker(std::string_view text) : m_Text(text) {}

    void Run(const Visit& visit) {
        if (m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_At = 3;  // the parser skips a byte-order mark too
        while (true) {
            SkipSpace();
            if (m_At >= m_Text.size()) return;
            const char c = m_Text[m_At];
            if (!m_Frames.empty() && m_Frames.back().ExpectKey) {
                if (c == '}') {
                    ++m_At;
                    m_Frames.pop_back();
                    if (!AfterValue()) return;
                    continue;
                }
                std::string key;
                if (c != '"' || !String(&key)) return;
                SkipSpace();
                if (m_At >= m_Text.size() || m_Text[m_At] != ':') return;
                ++m_At;
                m_Frames.back().Key = std::move(key);
                m_Frames.back().ExpectKey = false;
                continue;
            }
            if (c == ']' && !m_Frames.empty() && !m_Frames.back().Object) {
                ++m_At;
                m_Frames.pop_back();
                if (!AfterValue()) return;
                continue;
            }
            if (!visit(m_At, m_Frames)) return;
            if (c == '{' || c == '[') {
                ++m_At;
                m_Frames.push_back({c == '{', c == '{', {}, 0});
                continue;
            }
            if (c == '"') {
                if (!String(nullptr)) return;
            } else {
                const std::size_t start = m_At;
                while (m_At < m_Text.size() && Scalar(m_Text[m_At])) ++m_At;
                if (m_At == start) return;
            }
            if (!AfterValue()) return;
        }
    }

    /// The end of the number, true or false token starting at `offset`.
    static std::size_t TokenEnd(std::string_view text, std::size_t offset) {
        while (offset < text.size() && Scalar(text[offset])) ++offset;
        return offset;
    }

private:
    static bool Scalar(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' ||
               c == '.';
    }
    void SkipSpace() {
        while (m_At < m_Text.size() &&
               (m_Text[m_At] == ' ' || m_Text[m_At] == '\t' || m_Text[m_At] == '\n' || m_Text[m_At] == '\r'))
            ++m_At;
    }
    /// Reads a string at m_At; escapes are kept as written, which is enough to match keys.
    bool String(std::string* out) {
        ++m_At;
        while (m_At < m_Text.size()) {
            const char c = m_Text[m_At++];
            if (c == '"') return true;
            if (c == '\\') {
                if (m_At >= m_Text.size()) return false;
                if (out) *out += c;
                if (out) *out += m_Text[m_At];
                ++m_At;
            } else if (out) {
                *out += c;
            }
        }
        return false;
    }
    /// After a value: a comma moves to the next item, a closing bracket ends its container.
    bool AfterValue() {
        while (true) {
            SkipSpace();
            if (m_Frames.empty() || m_At >= m_Text.size()) return false;
            const char c = m_Text[m_At];
            JsonFrame& top = m_Frames.back();
            if (c == ',') {
                ++m_At;
                if (top.Object)
                    top.ExpectKey = true;
                else
                    ++top.Index;
                return true;
            }
            if ((c == '}' && top.Object) || (c == ']' && !top.Object)) {
                ++m_At;
                m_Frames.pop_back();
                continue;
            }
            return false;
        }
    }

    std::string_view m_Text;
    std::size_t m_At = 0;
    std::vector<JsonFrame> m_Frames;
};

/// True when the number token beyond a double's range is too large (not too small: a
/// value below the smallest double reads as 0, which is harmless).
bool Overflows(std::string_view token) {
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    (void)end;
    if (ec != std::errc::result_out_of_range) return false;
    // Decimal magnitude: digits before the point (leading zeros dropped) plus the exponent.
    std::size_t i = token.front() == '-' ? 1 : 0;
    long long magnitude = 0;
    bool seen = false;
    long long leadingFractionZeros = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        if (token[i] != '0') seen = true;
        if (seen) ++magnitude;
    }
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
            if (!seen) {
                if (token[i] != '0') seen = true;
                else ++leadingFractionZeros;
            }
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
            if (exponent < 1'000'000) exponent = exponent * 10 + (token[i] - '0');
        if (negative) exponent = -exponent;
    }
    const long long order = magnitude > 0 ? magnitude - 1 + exponent : -leadingFractionZeros - 1 + exponent;
    return order > 0;
}

std::vector<std::string> PointerParts(std::string_view pointer) {
    std::vector<std::string> parts;
    if (pointer.empty() || pointer == "/") return parts;
    std::size_t at = pointer.front() == '/' ? 1 : 0;
    while (true) {
        const std::size_t slash = pointer.find('/', at);
        parts.emplace_back(pointer.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (slash == std::string_view::npos) return parts;
        at = slash + 1;
    }
}

}  // namespace

std::pair<std::size_t, std::size_t> JsonText::LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

JsonError JsonText::ErrorAt(std::string_view text, std::size_t offset, const std::string& source,
                            const std::string& cause) {
    const auto [line, column] = LineColumn(text, offset);
    return JsonError(source + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + cause,
                     source, line, column);
}

JsonError JsonText::ErrorAtPointer(std::string_view text, std::string_view pointer, const std::string& source,
                                   const std::string& cause) {
    std::string message = source + ": " + std::string(pointer.empty() ? "/" : pointer) + ": " + cause;
    const std::optional<std::size_t> at = Locate(text, pointer);
    if (!at) return JsonError(message, source);
    const auto [line, column] = LineColumn(text, *at);
    message += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    return JsonError(message, source, line, column);
}

std::optional<std::size_t> JsonText::Locate(std::string_view text, std::string_view pointer) {
    const std::vector<std::string> want = PointerParts(pointer);
    std::optional<std::size_t> found;
    JsonWalker(text).Run([&](std::size_t offset, const std::vector<JsonFrame>& frames) {
        if (frames.size() != want.size()) return true;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const JsonFrame& f = frames[i];
            if (f.Object ? f.Key != want[i] : std::to_string(f.Index) != want[i]) return true;
        }
        found = offset;
        return false;
    });
    return found;
}

nlohmann::json JsonText::Parse(std::string_view text, const std::string& source) {
    // The walk comes first: it finds what the parser would only report without a place
    // (a number beyond a double) or would build at any depth.
    std::optional<JsonError> problem;
    JsonWalker(text).Run([&](std::size_t offset, const std::vector<JsonFrame>& frames) {
        const char c = text[offset];
        if ((c == '{' || c == '[') && frames.size() + 1 > MaxDepth) {
            problem = ErrorAt(text, offset, source, "arrays and objects nest deeper than " + std::to_string(MaxDepth) + " levels");
            return false;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::string_view token = text.substr(offset, JsonWalker::TokenEnd(text, offset) - offset);
            if (Overflows(token)) {
                problem = ErrorAt(text, offset, source, "the number " + std::string(token) + " is out of range");
                return false;
            }
        }
        return true;
    });
    if (problem) throw *problem;
    // Should the walk ever stop early on text the parser takes, the depth still holds.
    const nlohmann::json::parser_callback_t bounded = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (static_cast<std::size_t>(depth) > MaxDepth)
            throw JsonError(source + ": arrays and objects nest deeper than " + std::to_string(MaxDepth) + " levels",
                            source);
        return true;
    };
    try {
        return nlohmann::json::parse(text, bounded);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text repeats the place; keep only its cause.
        std::string cause = e.what();
        if (const std::size_t column = cause.find(", column "); column != std::string::npos)
            if (const std::size_t colon = cause.find(": ", column); colon != std::string::npos) cause.erase(0, colon + 2);
        throw ErrorAt(text, e.byte > 0 ? e.byte - 1 : 0, source, "not valid JSON: " + cause);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(source + ": " + e.what(), source);
    }
}

}  // namespace Engine
