#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {

/// Single-line text entry. Selecting it focuses it; typed text arrives through the
/// EventSystem. Lengths count UTF-16 code units, like the game's texts.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    const std::string& GetText() const { return m_Text; }
    /// Applies the character limit; notifies when it changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    /// 0 means no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType t) { m_ContentType = t; }
    Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* t);

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    /// Ends editing and raises OnEndEdit.
    void DeactivateInputField();
    /// Typed characters; those the content type refuses are dropped.
    void AppendText(const std::string& utf8);
    void Backspace();

    Event<void(const std::string&)>& OnValueChanged() { return m_OnValueChanged; }
    Event<void(const std::string&)>& OnEndEdit() { return m_OnEndEdit; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void Describe(TypeBuilder<InputField>& b);

protected:
    void OnCreate() override;

private:
    void Set(std::string text, bool notify);
    bool Accepts(char32_t c) const;

    std::string m_Text;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    Ref<Text> m_TextComponent;
    bool m_Focused = false;
    Event<void(const std::string&)> m_OnValueChanged;
    Event<void(const std::string&)> m_OnEndEdit;
};

}  // namespace Engine
