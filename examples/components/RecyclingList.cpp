// The recycling list: a thousand rows in a scrolling view with only a screenful of row
// objects; as the content scrolls, a row that leaves one end is filled anew at the other.
#include "components/scroll/ScrollLoop.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"

#include "examples/ExampleCheck.h"

#include <map>
#include <memory>
#include <string>

int main() {
    Engine::RegisterCoreTypes();
    Engine::RegisterUiTypes();
    Engine::Runtime runtime;

    // [doc:view]
    // A canvas, and a 200 x 300 viewport at its bottom-left corner with a scroll view
    Engine::SceneObject* canvas = Engine::SceneObject::Create("UI");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>().Refresh();
    Engine::SceneObject* view = Engine::SceneObject::Create("View", &canvas->GetTransform());
    auto& viewRect = view->AddComponent<Engine::RectTransform>();
    viewRect.SetAnchors({0, 0}, {0, 0});
    viewRect.SetPivot({0, 0});
    viewRect.SetSizeDelta({200, 300});
    auto& scroll = view->AddComponent<Engine::ScrollRect>();

    // The content the list fills, pinned at the view's top-left corner, scrolling vertically
    Engine::SceneObject* content = Engine::SceneObject::Create("Content", &view->GetTransform());
    auto& contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    scroll.SetContent(&contentRect);
    scroll.SetAxes(false, true);
    // [/doc:view]

    // [doc:list]
    // The row template: 40 high, copied once per visible row (plus one line)
    std::unique_ptr<Engine::SceneObject> row = Engine::SceneObject::CreateDetached("Row");
    row->AddComponent<Engine::RectTransform>().SetSizeDelta({200, 40});

    std::map<std::string, int> shows;  // row object -> the item it shows
    ScrollLoop& list = view->AddComponent<ScrollLoop>();
    list.SetScrollRect(&scroll);
    list.SetGridRect(&contentRect);
    list.Spacing = {0, 10};
    list.InitChilds(1000, row.get(), [&](int index, Engine::SceneObject& item) { shows[item.Name()] = index; });
    // 7 row objects (300 / 50 visible, plus one) stand for the 1000 items

    contentRect.SetAnchoredPosition({0, 50 * 500});  // scrolled to item 500...
    list.SetIndex(500);                               // ...or centred on it directly
    // [/doc:list]
    Examples::Expect("row objects", content->GetTransform().ChildCount(), 7);
    Examples::Expect("items", list.ItemCount(), 1000);
    int highest = 0;
    for (const auto& [name, index] : shows) highest = std::max(highest, index);
    Examples::Expect("a row shows an item near 500", highest >= 500 && highest < 510, true);
    Examples::Expect("500 in view", list.IsInner(500), true);
    return Examples::Result();
}
