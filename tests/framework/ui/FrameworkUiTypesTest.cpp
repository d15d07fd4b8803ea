/*
 * Checks that registering the framework's UI types makes them available by name in the shared
 * TypeRegistry, with their base types and fields.
 */
#include "engine/core/TypeRegistry.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/OpenUrlBtn.h"
#include "framework/ui/UIPanel.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

using Engine::TypeRegistry;

TEST(FrameworkUiTypes, LayoutsCanPlaceWindowsPanelsAndButtons) {
    Vesk::UI::RegisterFrameworkUiTypes();
    const TypeRegistry& reg = TypeRegistry::Instance();
    for (const char* name : {"Vesk.UI.UIManager", "Vesk.UI.UIWindow", "Vesk.UI.UIPanel", "Vesk.UI.UICloseBtn",
                             "Vesk.UI.OpenUrlBtn", "Vesk.UI.UIController"}) {
        // Stops the test on a missing type, as the next line dereferences the result.
        ASSERT_NE(reg.Find(name), nullptr) << name;
        EXPECT_TRUE(reg.Find(name)->CreateObject) << name;
    }
    const Engine::TypeInfo* panel = reg.Find<Vesk::UI::UIPanel>();
    EXPECT_TRUE(panel->IsA(*reg.Find<Vesk::UI::UIWindow>()));
    EXPECT_NE(panel->FindField("close_onclick_mask"), nullptr);  // the window's settings, inherited
    Vesk::UI::OpenUrlBtn button;
    // std::any keeps the exact type it is given, so the text is wrapped as std::string; a bare
    // literal would be held as const char*.
    reg.Find<Vesk::UI::OpenUrlBtn>()->FindField("url")->Set(&button, std::any(std::string("https://example.org")));
    EXPECT_EQ(button.url, "https://example.org");
}
