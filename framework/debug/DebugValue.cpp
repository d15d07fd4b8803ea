/*
 * Reads a flag by trimming white space from both ends and comparing the rest with two words,
 * throwing when neither matches.
 */
#include "framework/debug/DebugValue.h"

namespace Vesk {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Folds only ASCII capitals of `text`, so `word` must be given in lower case: "TRUE"
        // matches "true".
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

bool DebugValue<bool>::FromText(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    if (SameWord(text, "true")) return true;
    if (SameWord(text, "false")) return false;
    // Long input is cut to 100 characters in the message.
    throw Engine::FormatError("'" + std::string(text.substr(0, 100)) + "' is not a Boolean (true or false)");
}

}  // namespace Vesk
