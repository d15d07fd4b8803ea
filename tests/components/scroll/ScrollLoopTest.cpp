#include "components/scroll/ScrollLoop.h"
#include "components/scroll/ScrollLoopArrow.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// A vertical list in a 200 × 300 viewport: items 40 high with a spacing of 10.
struct List {
    bool registered = (RegisterCoreTypes(), RegisterUiTypes(), true);
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& view = UiTest::MakeRect("View", canvas.Owner(), {100, 100, 200, 300});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform* content = nullptr;
    std::unique_ptr<SceneObject> item = SceneObject::CreateDetached("Item");
    ScrollLoop& list = view.AddComponent<ScrollLoop>();
    std::vector<int> filled;

    explicit List(int count) {
        SceneObject* c = SceneObject::Create("Content", &view.GetTransform());
        content = &c->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll.SetContent(content);
        scroll.SetAxes(false, true);
        auto& rt = item->AddComponent<RectTransform>();
        rt.SetSizeDelta({200, 40});
        list.SetScrollRect(&scroll);
        list.SetGridRect(content);
        list.Spacing = {0, 10};
        list.InitChilds(count, item.get(), [this](int i, SceneObject&) { filled.push_back(i); });
    }
    Transform& Items() { return content->GetTransform(); }
    std::string Name(int child) { return Items().GetChild(child).Owner().Name(); }
    void ScrollTo(float y) { content->SetAnchoredPosition({0, y}); }
};

}  // namespace

TEST(ScrollLoop, KeepsAScreenfulPlusOneLine) {
    List l(100);
    EXPECT_EQ(l.list.OneLineCacheCount(), 7);
    EXPECT_EQ(l.list.TotleCacheCount(), 7);
    EXPECT_EQ(l.Items().ChildCount(), 7);
    EXPECT_FLOAT_EQ(l.content->SizeDelta().y, 4990);
    EXPECT_EQ(l.filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(l.Name(6), "item6");
    EXPECT_FLOAT_EQ(l.Items().GetChild(1).LocalPosition().y, -75);
    EXPECT_NE(l.Items().GetChild(6).Owner().GetComponent<RectTransform>(), nullptr);  // copies of the template
}

// The items stay where the list puts them once the canvas lays them out (a copy laid out for
// the first time took its place from the template's anchored position: all items on one spot).
TEST(ScrollLoop, ItemsKeepTheirPlacesWhenLaidOut) {
    List l(100);
    l.rt.RunFrames(1);
    for (int k = 0; k < l.Items().ChildCount(); ++k) {
        Transform& item = l.Items().GetChild(k);
        item.Owner().GetComponent<RectTransform>()->AnchoredPosition();  // lays it out
        EXPECT_FLOAT_EQ(item.LocalPosition().y, -50.0f * (static_cast<float>(k) + 0.5f)) << k;
    }
}

TEST(ScrollLoop, RecyclesOneObjectAtEachEndAFrame) {
    List l(100);
    l.ScrollTo(50);
    l.rt.RunFrames(1);
    EXPECT_EQ(l.Name(6), "item7");  // the top object moved to index 7 and became the last child
    EXPECT_EQ(l.Name(0), "item1");

    l.ScrollTo(50 * 5);  // several item lengths in one frame: one object a frame catches up
    l.rt.RunFrames(1);
    EXPECT_EQ(l.Name(6), "item8");
    l.rt.RunFrames(3);
    EXPECT_EQ(l.Name(0), "item5");
    EXPECT_EQ(l.Name(6), "item11");
    l.rt.RunFrames(2);
    EXPECT_EQ(l.Name(0), "item5");  // caught up: nothing moves

    l.ScrollTo(50 * 3);  // back up: the last object goes to the front
    l.rt.RunFrames(2);
    EXPECT_EQ(l.Name(0), "item3");
    EXPECT_EQ(l.Items().ChildCount(), 7);  // never more objects
}

TEST(ScrollLoop, SetIndexCentresAndClamps) {
    List l(100);
    l.list.SetIndex(0);
    EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, 0);
    l.list.SetIndex(50);
    EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, 50 * 50 + 25 - 150);
    EXPECT_EQ(l.Name(0), "item47");
    l.list.SetIndex(99);
    EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, 5000 - 300);
    EXPECT_EQ(l.Name(6), "item99");
}

TEST(ScrollLoop, AShortListMakesOnlyItsItemsAndNeverRecycles) {
    List l(3);
    EXPECT_EQ(l.Items().ChildCount(), 3);
    l.list.SetIndex(2);  // shorter than the view: no scroll range, nothing to clamp to
    EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, 0);
    l.ScrollTo(120);
    l.rt.RunFrames(3);
    EXPECT_EQ(l.Name(0), "item0");
    EXPECT_EQ(l.Name(2), "item2");

    List none(0);
    EXPECT_EQ(none.Items().ChildCount(), 0);
}

TEST(ScrollLoop, PartLinesRoundUp) {
    Runtime rt;
    for (const auto& [count, perLine, lines] : {std::tuple{10, 3, 4}, {9, 3, 3}, {1, 4, 1}, {7, 0, 7}}) {
        List l(0);
        l.list.LineCount = perLine;
        l.list.InitChilds(count, l.item.get(), nullptr);
        EXPECT_EQ(l.list.LineSize(), lines) << count << " by " << perLine;
    }
}

TEST(ScrollLoopArrow, ShowsWhatLiesBeyondEachEnd) {
    List l(100);
    SceneObject* left = SceneObject::Create("Left");
    SceneObject* right = SceneObject::Create("Right");
    l.view.AddComponent<ScrollLoopArrow>().Set(&l.list, left, right);
    l.rt.RunFrames(1);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    l.ScrollTo(500);
    l.rt.RunFrames(1);
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    l.ScrollTo(4990 - 300);  // the end: the last line is in view
    l.rt.RunFrames(1);
    EXPECT_FALSE(right->ActiveSelf());
}
