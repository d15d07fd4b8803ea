/*
 * Edits one line of UTF-8 text and mirrors it into an optional Text component. Typing and deleting
 * build a new string and pass it through Set, the one place that applies the character limit,
 * updates the component and notifies. Clicking or selecting gives the focus that AppendText and
 * Backspace require; deselecting ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

/// Splits UTF-8 into code points with their byte spans; malformed bytes count as one each.
template <typename F>
void ForEachCodePoint(const std::string& s, F&& f) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray continuation byte falls through to 1.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string is taken byte by byte, which keeps the reads
        // below in range.
        if (i + len > s.size()) len = 1;
        // The mask strips the length bits: for C3 A9 it leaves 3, and the loop then makes (3 << 6)
        // | 0x29 = 0xE9.
        char32_t cp = len == 1 ? b : static_cast<char32_t>(b & (0x7F >> len));
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(cp, i, len);
        i += len;
    }
}

int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& b) {
    b.Base<Selectable>()
        .Field("text", &InputField::m_Text)
        .Field("characterLimit", &InputField::m_CharacterLimit)
        .Field("contentType", &InputField::m_ContentType)
        .Field("textComponent", &InputField::m_TextComponent);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    // Applies the limit to the initial text and fills the text component without telling
    // listeners.
    Set(m_Text, false);
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) throw ArgumentOutOfRangeError("character limit " + std::to_string(limit) + " is below 0");
    m_CharacterLimit = limit;
    // A lower limit can shorten the current text, and listeners then hear of it.
    Set(m_Text, true);
}

void InputField::SetTextComponent(Text* t) {
    m_TextComponent = t;
    if (t) t->SetText(m_Text);
}

void InputField::Set(std::string text, bool notify) {
    if (m_CharacterLimit > 0) {
        int units = 0;
        // The full size means "no cut yet", since no code point starts there. With limit 3, "ab"
        // plus an emoji counts 1, 2, 4, so the cut falls at byte 2 and the surrogate pair is never
        // split.
        std::size_t cut = text.size();
        ForEachCodePoint(text, [&](char32_t cp, std::size_t at, std::size_t) {
            if (cut != text.size()) return;
            units += Utf16Units(cp);
            if (units > m_CharacterLimit) cut = at;
        });
        text.resize(cut);
    }
    // Compared before the move below overwrites the old text; the component is refreshed even when
    // nothing changed.
    bool changed = text != m_Text;
    m_Text = std::move(text);
    if (Text* t = m_TextComponent.Get()) t->SetText(m_Text);
    if (changed && notify) m_OnValueChanged(m_Text);
}

bool InputField::Accepts(char32_t c) const {
    // Control characters, such as tab and line breaks, are refused for every content type.
    if (c < 0x20 || c == 0x7F) return false;
    switch (m_ContentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || c == '-';
        case ContentType::DecimalNumber: return (c >= '0' && c <= '9') || c == '-' || c == '.';
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::AppendText(const std::string& utf8) {
    if (!m_Focused || !IsInteractable()) return;
    // Collects the accepted characters in a copy, so one call notifies at most once.
    std::string next = m_Text;
    ForEachCodePoint(utf8, [&](char32_t cp, std::size_t at, std::size_t len) {
        if (Accepts(cp)) next.append(utf8, at, len);
    });
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (!m_Focused || m_Text.empty()) return;
    // Ends up at the start of the last code point, so a multi-byte character goes as a whole.
    std::size_t last = 0;
    ForEachCodePoint(m_Text, [&](char32_t, std::size_t at, std::size_t) { last = at; });
    SetText(m_Text.substr(0, last));
}

void InputField::ActivateInputField() {
    if (IsInteractable()) m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise it
    // twice.
    m_Focused = false;
    m_OnEndEdit(m_Text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

}  // namespace Engine
