#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine {
class Text;
}

/// Reveals the text label on its object one character per interval, by keeping only the
/// first characters' quads of the label's geometry.
class TypewritingEffect : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    float TimeSpace = 0.25f;  ///< seconds between two characters
    bool BeginOnStart = true;  ///< start writing each time the component is enabled

    int CurrentNum() const { return m_Num; }
    bool IsShowing() const { return m_IsShowing; }
    void StartWriting();
    /// Shows the whole text at once.
    void StopWriting();

    void ModifyMesh(Engine::VertexHelper& vh) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnFrame() override;
    int TextLength() const;
    void MarkDirty();

    Engine::Ref<Engine::Text> m_Text;
    int m_Num = 0;
    float m_TimeCount = 0;
    bool m_IsShowing = false;
    std::vector<Engine::UIVertex> m_VertexList;
};
