/*
 * Drives the UI manager, its windows, tabbed panels and two special buttons against a live
 * Runtime, without drawing anything to compare. Desk builds the scene the manager expects, a root
 * canvas with a mask object beside the windows, and Tabs adds a panel with pages and toggles on
 * top of it. ShowView queues a window until a later frame, while OpenWindow acts at once, so only
 * some tests need to run frames first. What is checked is the manager's stack, the active flags,
 * the canvas orders and the number of hook calls.
 */
#include "components/ui/CanvasOrderComponent.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/platform/DesktopHandler.h"
#include "framework/ui/OpenUrlBtn.h"
#include "framework/ui/UICloseBtn.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vesk::UI::UIManager;
using Vesk::UI::UIWindow;

namespace {

/// A window that counts its hooks.
class CountingWindow : public UIWindow {
public:
    int Shows = 0, Refreshes = 0;
    void OnShow() override { ++Shows; }
    void RefreshView() override { ++Refreshes; }
};

// Members are initialised in the order written: the runtime before any scene object, and root
// before the components and children that use it. The runtime is also the last member destroyed.
struct Desk {
    Runtime rt;
    SceneObject* root = SceneObject::Create("UIRoot");
    Canvas& rootCanvas = root->AddComponent<Canvas>();
    SceneObject* maskObject = SceneObject::Create("Mask", &root->GetTransform());
    UIManager& manager = root->AddComponent<UIManager>();

    Desk() {
        root->AddComponent<RectTransform>();
        maskObject->AddComponent<RectTransform>();
        maskObject->AddComponent<Canvas>().SetOverrideSorting(true);
        auto& mask = maskObject->AddComponent<Image>();
        // Tests press this button to click the mask. Desk connects no handler to it, so the button
        // is in place before the manager is given the mask.
        maskObject->AddComponent<Button>();
        maskObject->SetActive(false);
        manager.SetUIRoot(&rootCanvas);
        manager.SetMask(&mask);
    }
    template <typename W = CountingWindow>
    W& Window(const std::string& name) {
        SceneObject* o = SceneObject::Create(name, &root->GetTransform());
        o->AddComponent<RectTransform>();
        // Windows start inactive, so an active one in a test was shown by the manager.
        o->SetActive(false);
        return o->AddComponent<W>();
    }
    int MaskOrder() const { return maskObject->GetComponent<Canvas>()->SortingOrder(); }
    bool MaskShown() const { return maskObject->ActiveSelf(); }
};

}  // namespace

TEST(UIManager, QueuedWindowsOpenOneAFrameLastQueuedFirst) {
    Desk s;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    s.manager.ShowView(&a);
    s.manager.ShowView(&b);
    // A null window is ignored; the frames below still open just B and then A.
    s.manager.ShowView(nullptr);
    s.rt.RunFrames(1);
    EXPECT_EQ(s.manager.CurrentWindow(), &b);
    EXPECT_FALSE(a.IsShowing());
    s.rt.RunFrames(1);
    EXPECT_EQ(s.manager.CurrentWindow(), &a);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    EXPECT_FALSE(b.Owner().ActiveSelf());  // covered: only the top window is shown
    // Covered is not closed: IsShowing stays true for a window in the stack, while ActiveSelf
    // tells whether it can be seen.
    EXPECT_TRUE(b.IsShowing());
}

TEST(UIManager, ShowOnlyLastWaitsUntilEveryWindowIsClosed) {
    Desk s;
    auto& a = s.Window("A");
    auto& last = s.Window("Last");
    last.show_only_last = true;
    s.manager.ShowView(&a);
    s.rt.RunFrames(1);
    s.manager.ShowView(&last);
    // A queued window normally opens within one frame, so three show that this one is held back
    // and not merely late.
    s.rt.RunFrames(3);
    EXPECT_EQ(s.manager.CurrentWindow(), &a);
    s.manager.Back();
    s.rt.RunFrames(1);
    EXPECT_EQ(s.manager.CurrentWindow(), &last);
}

TEST(UIManager, OrdersWindowsInStepsOf100WithTheMaskUnderTheTop) {
    Desk s;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    auto& c = s.Window("C");
    c.mask = true;
    // A canvas laid out inside B at order 2, and an inactive one at order 0.
    SceneObject* nested = SceneObject::Create("Nested", &b.GetTransform());
    nested->AddComponent<Canvas>().SetSortingOrder(2);
    SceneObject* hidden = SceneObject::Create("Hidden", &b.GetTransform());
    hidden->AddComponent<Canvas>();
    hidden->SetActive(false);
    for (UIWindow* w : {static_cast<UIWindow*>(&a), static_cast<UIWindow*>(&b), static_cast<UIWindow*>(&c)})
        s.manager.OpenWindow(*w);
    // A window's order is 100 times its place in the stack, counted from 1 at the bottom.
    EXPECT_EQ(a.sortingOrder, 100);
    EXPECT_EQ(b.sortingOrder, 200);
    EXPECT_EQ(c.sortingOrder, 300);
    EXPECT_EQ(c.Owner().GetComponent<Canvas>()->SortingOrder(), 300);
    EXPECT_TRUE(c.Owner().GetComponent<Canvas>()->OverrideSorting());
    // The mask goes 10 below the top window, 300 - 10 = 290, which is still above everything in B.
    EXPECT_EQ(s.MaskOrder(), 290);
    EXPECT_TRUE(s.MaskShown());
    EXPECT_FLOAT_EQ(s.maskObject->GetComponent<Image>()->GetColor().a, 0.7f);
    // B's 200 plus the canvas's own 2. The inactive canvas below is moved as well, to 200 + 0, so
    // it is right when it is shown later.
    EXPECT_EQ(nested->GetComponent<Canvas>()->SortingOrder(), 202);
    EXPECT_EQ(hidden->GetComponent<Canvas>()->SortingOrder(), 200);

    // B to the top: the orders move, the nested canvas keeps its step above its window.
    s.manager.OpenWindow(b);
    EXPECT_EQ(b.sortingOrder, 300);
    EXPECT_EQ(c.sortingOrder, 200);
    // Worked out from the remembered step, 300 + 2. Adding the new base to the current 202 would
    // give 502 and grow with every move.
    EXPECT_EQ(nested->GetComponent<Canvas>()->SortingOrder(), 302);
    EXPECT_EQ(nested->GetComponent<CanvasOrderComponent>()->LocalOrder(), 2);
    EXPECT_FLOAT_EQ(s.maskObject->GetComponent<Image>()->GetColor().a, 0.0f);  // B wants no dimmer
}

TEST(UIManager, ClosingShowsTheWindowBelowAgainWithoutOnShow) {
    Desk s;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    int closed = 0;
    b.onClose = [&] { ++closed; };
    s.manager.OpenWindow(a);
    s.manager.OpenWindow(b);
    EXPECT_EQ(a.Shows, 1);
    EXPECT_EQ(a.Refreshes, 1);
    s.manager.OpenWindow(b);  // already on top: nothing happens
    EXPECT_EQ(b.Shows, 1);

    b.Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(s.manager.CurrentWindow(), &a);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    // Being uncovered is a refresh and not a new show: Refreshes goes from 1 to 2 while Shows
    // stays at 1.
    EXPECT_EQ(a.Shows, 1);
    EXPECT_EQ(a.Refreshes, 2);
    s.manager.CloseView(&b);  // not open any more: ignored
    EXPECT_EQ(closed, 1);

    s.manager.Back();
    EXPECT_EQ(s.manager.CurrentWindow(), nullptr);
    EXPECT_FALSE(s.MaskShown());
    s.manager.Back();  // nothing open: nothing happens
}

TEST(UIManager, AMaskClickClosesTheTopWindowWhenItAllowsIt) {
    Desk s;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    b.close_onclick_mask = false;
    s.manager.OpenWindow(a);
    s.manager.OpenWindow(b);
    // The click reaches the top window only: B forbids it, and A below, which would allow it, is
    // not closed in its place.
    s.maskObject->GetComponent<Button>()->Press();
    EXPECT_EQ(s.manager.CurrentWindow(), &b);
    // The setting governs mask clicks alone, so a direct Close still works. The second click then
    // meets A, which keeps the default and closes.
    b.Close();
    s.maskObject->GetComponent<Button>()->Press();
    EXPECT_EQ(s.manager.CurrentWindow(), nullptr);
}

TEST(UIManager, BackMainUIActionsRunOnceWhenTheLastWindowCloses) {
    Desk s;
    TestSupport::LogCapture log;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    std::vector<int> ran;
    s.manager.AddActionOnBackMainUI([&] { ran.push_back(1); });
    // Sits in the middle on purpose: the action after it must still run, and the error must end up
    // in the log.
    s.manager.AddActionOnBackMainUI([&]() { throw std::runtime_error("broken callback"); });
    s.manager.AddActionOnBackMainUI([&] {
        ran.push_back(3);
        // Added while the list is being worked through. It must neither run in this pass nor be
        // lost when the finished actions are dropped.
        s.manager.AddActionOnBackMainUI([&] { ran.push_back(4); });  // waits for the next time
    });
    s.manager.OpenWindow(a);
    s.manager.OpenWindow(b);
    b.Close();
    EXPECT_TRUE(ran.empty());  // a window is still open
    a.Close();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("broken callback"));
    // Only the action that adds 4 is left; 1 and 3 are used up and do not run again at the second
    // close.
    EXPECT_EQ(s.manager.PendingBackMainUIActions(), 1u);
    s.manager.OpenWindow(a);
    a.Close();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(UIManager, AHookThatThrowsIsLoggedAndTheWindowStillOpens) {
    class Broken : public UIWindow {
        void OnShow() override { throw std::runtime_error("no data"); }
    };
    Desk s;
    TestSupport::LogCapture log;
    auto& w = s.Window<Broken>("Broken");
    w.mask = true;
    s.manager.OpenWindow(w);
    EXPECT_TRUE(log.Contains("no data"));
    // Ordering and the mask are still handled in full after the hook has thrown: 100 for the only
    // window and 100 - 10 = 90 for the mask.
    EXPECT_EQ(w.sortingOrder, 100);
    EXPECT_EQ(s.MaskOrder(), 90);
}

TEST(UIManager, AWindowDestroyedWhileOpenLeavesTheStack) {
    Desk s;
    auto& a = s.Window("A");
    auto& b = s.Window("B");
    s.manager.OpenWindow(a);
    s.manager.OpenWindow(b);
    // Destroys the object without going through Close, so the manager has to drop the window
    // itself and must not keep a pointer to it.
    SceneObject::DestroyNow(&b.Owner());
    s.rt.RunFrames(1);
    EXPECT_EQ(s.manager.CurrentWindow(), &a);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    EXPECT_EQ(s.manager.Opening().size(), 1u);
}

namespace {

/// A panel that locks the tabs it is told to.
class LockingPanel : public Vesk::UI::UIPanel {
public:
    std::vector<int> Locked;
    // With Locked empty every tab is open, which is the case in the first panel test.
    bool IsChildOpen(int index) const override {
        return std::find(Locked.begin(), Locked.end(), index) == Locked.end();
    }
};

// Desk comes first because the panel is made inside it, and the panel before the two roots that
// are its children.
struct Tabs {
    Desk s;
    LockingPanel& panel = s.Window<LockingPanel>("Panel");
    SceneObject* pages = SceneObject::Create("Pages", &panel.GetTransform());
    SceneObject* toggles = SceneObject::Create("Toggles", &panel.GetTransform());
    std::vector<Toggle*> tabs;

    explicit Tabs(bool inactiveFirstToggle) {
        for (const char* name : {"Red", "Green", "Blue"}) SceneObject::Create(name, &pages->GetTransform());
        // The extra toggle takes the first place among the siblings, so Tab0 is sibling 1 while it
        // must count as tab 0.
        if (inactiveFirstToggle) {
            SceneObject* off = SceneObject::Create("Unused", &toggles->GetTransform());
            off->AddComponent<Toggle>();
            off->SetActive(false);
        }
        for (int i = 0; i < 3; ++i)
            tabs.push_back(&SceneObject::Create("Tab" + std::to_string(i), &toggles->GetTransform())->AddComponent<Toggle>());
        // Handed over once all pages and toggles exist, so the panel sees complete lists.
        panel.SetRoots(pages, toggles);
    }
    bool PageShown(int i) const { return pages->GetTransform().GetChild(i).Owner().ActiveSelf(); }
};

}  // namespace

TEST(UIPanel, TabsShowTheirPagesByTheIndexAmongTheTogglesTaken) {
    Tabs t(true);
    t.s.manager.OpenWindow(t.panel);
    t.s.rt.RunFrames(1);
    ASSERT_EQ(t.panel.Toggles().size(), 3u);  // the inactive toggle is not a tab
    EXPECT_EQ(t.panel.CurrentChildIndex(), 0);
    EXPECT_TRUE(t.PageShown(0));
    // Tab2 is the fourth sibling here, at index 3, yet it must open page 2: the inactive toggle is
    // left out of the count.
    t.tabs[2]->SetIsOn(true);
    EXPECT_EQ(t.panel.CurrentChildIndex(), 2);
    EXPECT_TRUE(t.PageShown(2));  // not page 1, as the sibling index would give
    EXPECT_FALSE(t.PageShown(0));
    EXPECT_FALSE(t.PageShown(1));

    t.panel.SetChildPanel("Green");
    EXPECT_EQ(t.panel.CurrentChildIndex(), 1);
    EXPECT_EQ(t.panel.GetIndexByName("Blue"), 2);
    EXPECT_EQ(t.panel.GetIndexByName("Purple"), -1);
    EXPECT_EQ(t.panel.GetPanel("Purple"), nullptr);
    EXPECT_EQ(t.panel.GetPanel("Blue"), &t.pages->GetTransform().GetChild(2).Owner());
    // One below the range, the first index past the three tabs, and one far outside: each leaves
    // Green selected.
    for (int bad : {-1, 3, 99}) {
        t.panel.SetChildPanel(bad);
        EXPECT_EQ(t.panel.CurrentChildIndex(), 1);
    }
}

TEST(UIPanel, ALockedFirstTabStartsOnTheNextAndCannotBeChosen) {
    Tabs t(false);
    // Set before the window opens, because the panel picks its first tab and disables the locked
    // ones from then on.
    t.panel.Locked = {0};
    t.s.manager.OpenWindow(t.panel);
    t.s.rt.RunFrames(1);
    EXPECT_EQ(t.panel.CurrentChildIndex(), 1);
    EXPECT_FALSE(t.tabs[0]->Interactable());
    EXPECT_TRUE(t.tabs[1]->Interactable());
    t.panel.SetChildPanel(0);
    EXPECT_EQ(t.panel.CurrentChildIndex(), 1);
    EXPECT_FALSE(t.PageShown(0));
}

TEST(UICloseBtn, ClosesTheNearestWindow) {
    Desk s;
    auto& w = s.Window("W");
    // An object between the window and the button, so the search for a window has to climb past
    // the direct parent.
    SceneObject* inner = SceneObject::Create("Inner", &w.GetTransform());
    SceneObject* close = SceneObject::Create("Close", &inner->GetTransform());
    auto& button = close->AddComponent<Button>();
    close->AddComponent<Vesk::UI::UICloseBtn>();
    s.manager.OpenWindow(w);
    button.Press();
    EXPECT_EQ(s.manager.CurrentWindow(), nullptr);
}

TEST(OpenUrlBtn, OpensOnlyWebAddresses) {
    Runtime rt;
    TestSupport::LogCapture log;
    std::vector<std::string> opened;
    // Replaces the program runner for the whole process, so no browser is started. It captures
    // locals by reference and must be put back before the test ends; the checks are EXPECTs, which
    // let the test run on to that line.
    auto previous = Vesk::DesktopHandler::SetRunner([&](const std::vector<std::string>& argv, std::string&) {
        opened.push_back(argv.back());
        return true;
    });
    auto& button = SceneObject::Create("Link")->AddComponent<Vesk::UI::OpenUrlBtn>();
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/help", true}, {"http://example.org/", true},  {"file:///etc/passwd", false},
        {"mailto:a@b.c", false},            {"javascript:alert(1)", false}, {"", false},
    };
    for (const auto& [url, ok] : cases) {
        button.url = url;
        EXPECT_EQ(button.Open(), ok) << url;
    }
    // The return value alone would not show whether a refused address had reached the runner; this
    // list does.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help", "http://example.org/"}));
    Vesk::DesktopHandler::SetRunner(std::move(previous));
}
