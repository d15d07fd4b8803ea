// The recycling scroll list: 100,000 items in a list that keeps one screenful of item objects
// (plus one line) and refills them as they scroll past; drag it, or jump far down.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/InterfaceScenes.h"

#include "components/scroll/ScrollLoop.h"
#include "components/scroll/ScrollLoopArrow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace {

constexpr int ItemCount = 100000;
// Covers y 100 to 1000; the arrows take their heights from its two edges.
constexpr Engine::Rect ViewRect{40, 100, 640, 900};

namespace Tint {
constexpr Engine::Color View{0.16f, 0.18f, 0.24f};
constexpr Engine::Color Item{0.27f, 0.42f, 0.70f};
constexpr Engine::Color Tenth{0.95f, 0.76f, 0.25f};  // every tenth item, to see the list move
constexpr Engine::Color Arrow{0.40f, 0.85f, 0.45f};
}  // namespace Tint

// Puts a comma before a digit when the digits left, itself included, are a multiple of three:
// 50000 gets one at i = 2, giving "50,000". The i > 0 test stops 100000 from starting with a
// comma. Takes n of zero or more, as a minus sign would be counted as a digit.
std::string Grouped(int n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Builds the view, the scrolled content, the item template and the list that ties them together,
// then keeps pointers for the buttons and the frame callback.
class LongList {
public:
    explicit LongList(Gallery::Page& page) {
        Engine::SceneObject& content = page.Content();
        Engine::Image& view = Gallery::Ui::Panel(content, "View", ViewRect, Tint::View);
        // Clips the items to the view, so lines partly scrolled out don't draw over the rest of
        // the page.
        view.Owner().AddComponent<Engine::RectMask2D>();
        auto& scroll = view.Owner().AddComponent<Engine::ScrollRect>();
        scroll.SetAxes(false, true);
        scroll.SetMovement(Engine::ScrollRect::MovementType::Clamped);
        Engine::SceneObject* grid = Engine::SceneObject::Create("Content", &view.GetTransform());
        auto& gridRect = grid->AddComponent<Engine::RectTransform>();
        // Anchor and pivot both sit at the top left, so the content hangs from the view's top edge
        // and grows downwards.
        gridRect.SetAnchors({0, 1}, {0, 1});
        gridRect.SetPivot({0, 1});
        gridRect.SetAnchoredPosition({0, 0});
        scroll.SetContent(&gridRect);

        // The item template lives outside the scene; the list copies it a screenful of times.
        m_Template = Engine::SceneObject::CreateDetached("Item");
        auto& itemRect = m_Template->AddComponent<Engine::RectTransform>();
        itemRect.SetAnchors({0, 1}, {0, 1});
        itemRect.SetPivot({0, 0.5f});
        // 640 - 40 = 600 wide and 60 high.
        itemRect.SetSizeDelta({ViewRect.width - 40, 60});
        m_Template->AddComponent<Engine::Image>().SetColor(Tint::Item);
        Engine::SceneObject* label = Engine::SceneObject::Create("Label", &m_Template->GetTransform());
        auto& labelRect = label->AddComponent<Engine::RectTransform>();
        // The anchors stretch the label over the item, so the size below is a difference from the
        // item's: 600 - 40 = 560 wide, at the full height.
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetSizeDelta({-40, 0});
        auto& text = label->AddComponent<Engine::Text>();
        text.SetFontSize(28);
        text.SetAlignment(Engine::TextAnchor::MiddleLeft);
        // Keeps the label out of pointer picking, so it doesn't come between the pointer and the
        // item.
        text.SetRaycastTarget(false);

        auto& list = view.Owner().AddComponent<ScrollLoop>();
        // The scroll rect, the content and the spacing are in place before InitChilds gets the
        // count, the template and the fill function.
        list.SetScrollRect(&scroll);
        list.SetGridRect(&gridRect);
        list.Spacing = {0, 10};
        // Fills an item for a given index. Both colour and text must be set on each call, because
        // a reused object still carries the look of its earlier line. Indices start at 0, so items
        // 0, 10 and 20 get the tenth-line colour.
        list.InitChilds(ItemCount, m_Template.get(), [](int index, Engine::SceneObject& item) {
            item.GetComponent<Engine::Image>()->SetColor(index % 10 == 0 ? Tint::Tenth : Tint::Item);
            if (auto* t = item.GetComponentInChildren<Engine::Text>())
                t->SetText("Item " + Grouped(index) + " of " + Grouped(ItemCount));
        });
        m_List = &list;

        auto& arrows = view.Owner().AddComponent<ScrollLoopArrow>();
        arrows.Set(&list, &Gallery::Ui::Panel(content, "Up", {688, ViewRect.YMax() - 40, 24, 40}, Tint::Arrow).Owner(),
                   &Gallery::Ui::Panel(content, "Down", {688, ViewRect.y, 24, 40}, Tint::Arrow).Owner());

        // Half of 100,000 is the 50,000 in the caption, which is fixed text and must change along
        // with ItemCount.
        Gallery::Ui::TextButton(content, "Jump", {40, 1030, 300, 80}, "Jump to 50,000",
                                [this] { m_List->SetIndex(ItemCount / 2); });
        Gallery::Ui::TextButton(content, "Top", {380, 1030, 300, 80}, "Back to the top",
                                [this] { m_List->SetIndex(0); });
        m_Count = &Gallery::Ui::Label(content, "Objects", {40, 20, 640, 60}, "", 22);
        // Reads the list afresh each frame: the line number follows the scrolling, while the child
        // count shows how few objects serve the whole list.
        page.EachFrame([this] {
            m_Count->SetText("First visible line " + Grouped(m_List->StartIndex()) + "; item objects: " +
                             std::to_string(m_List->GridRect()->GetTransform().ChildCount()));
        });
    }

private:
    // Owns the detached template, which has no parent to own it; the list was given only a plain
    // pointer to it.
    std::unique_ptr<Engine::SceneObject> m_Template;
    ScrollLoop* m_List = nullptr;
    Engine::Text* m_Count = nullptr;
};

}  // namespace

namespace Gallery::InterfaceScenes {

Scene RecyclingList() {
    return {"recycling-list", "Recycling scroll list", "Drag 100,000 items; a screenful of objects is reused",
            [](Page& page) { page.Keep<LongList>(page); }};
}

}  // namespace Gallery::InterfaceScenes
