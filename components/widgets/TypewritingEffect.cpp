/*
 * Times a growing character count and trims the text's mesh to match it. StartWriting resets the
 * count, OnFrame raises it and marks the vertices dirty, and ModifyMesh cuts the geometry to the
 * count. With BeginOnStart off, the count stays 0 until StartWriting or StopWriting is called.
 */
#include "components/widgets/TypewritingEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <string>

namespace {

float Now() { return Engine::Runtime::Get().GetTime().TimeSinceStart(); }

/// The text's length in UTF-16 units: one per UTF-8 sequence, two for one of four bytes.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        // Continuation bytes, 10xxxxxx, add nothing, so a two-byte letter gives 1 and a four-byte
        // sequence 2.
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

void TypewritingEffect::OnCreate() { m_Text = Owner().GetComponent<Engine::Text>(); }

void TypewritingEffect::OnEnable() {
    if (BeginOnStart) StartWriting();
}

int TypewritingEffect::TextLength() const {
    const Engine::Text* text = m_Text.Get();
    return text ? Utf16Length(text->GetText()) : 0;
}

void TypewritingEffect::MarkDirty() {
    if (Engine::Text* text = m_Text.Get()) text->SetVerticesDirty();
}

void TypewritingEffect::StartWriting() {
    m_TimeCount = Now();
    m_Num = 0;
    m_IsShowing = true;
    MarkDirty();
}

void TypewritingEffect::StopWriting() {
    m_IsShowing = false;
    m_Num = TextLength();
    MarkDirty();
}

void TypewritingEffect::OnFrame() {
    if (!m_IsShowing) return;
    const float now = Now();
    if (now - m_TimeCount <= TimeSpace) return;
    m_TimeCount = now;
    const int length = TextLength();
    // One step per frame at most. A text of 3 units takes three steps to show and a fourth to end
    // IsShowing.
    if (m_Num < length) {
        ++m_Num;
    } else {
        m_IsShowing = false;
        m_Num = length;
    }
    MarkDirty();
}

void TypewritingEffect::ModifyMesh(Engine::VertexHelper& vh) {
    m_VertexList.clear();
    vh.GetUIVertexStream(m_VertexList);
    // The stream is copied out before Clear empties the helper. A count of 4 keeps 24 vertices,
    // six for the two triangles of each quad.
    const std::size_t keep = std::min(m_VertexList.size(), static_cast<std::size_t>(std::max(m_Num, 0)) * 6);
    m_VertexList.resize(keep);
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_VertexList);
}
