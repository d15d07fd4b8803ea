#include "components/scroll/ScrollLoopArrow.h"

#include "components/scroll/ScrollLoop.h"
#include "engine/core/SceneObject.h"

void ScrollLoopArrow::Set(ScrollLoop* list, Engine::SceneObject* left, Engine::SceneObject* right) {
    m_ScrollLoop = list;
    m_Left = left;
    m_Right = right;
}

void ScrollLoopArrow::OnFrame() {
    ScrollLoop* list = m_ScrollLoop.Get();
    if (!list || list->ItemCount() == 0) return;
    const int start = list->StartIndex();
    if (start != m_StartIndex) {
        m_StartIndex = start;
        if (auto* left = m_Left.Get()) left->SetActive(start > 0);
    }
    if (start + list->OneLineCacheCount() != m_EndIndex + 1) {
        m_EndIndex = start + list->OneLineCacheCount() - 1;
        // The kept lines run one past the view, so the last line is in view once the end
        // index reaches it: only then is nothing left after.
        if (auto* right = m_Right.Get()) right->SetActive(m_EndIndex < list->LineSize() - 1);
    }
}
