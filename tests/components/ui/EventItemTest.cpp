/*
 * Checks that an event item turns a type name and a value name into a number through the type
 * registry, and that the interface components can be found, created and filled from templates. The
 * registry is shared by the whole process, so the tests first register what they look up and then
 * create components inside a Runtime. The item's look-ups are lazy: the strings are set first, and
 * the first successful call fixes the result.
 */
#include "components/InterfaceComponentTypes.h"
#include "components/ui/CreatAbleAttribute.h"
#include "components/ui/EnumMultiAttribute.h"
#include "components/ui/EventItem.h"
#include "components/ui/SendMailBtn.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace Engine;

namespace {

// The numbers differ from the positions in the list, so returning an index would be noticed: Open
// is second but 5. Locked checks that negative values survive.
enum class Door { Closed = 0, Open = 5, Locked = -2 };
// Both of these are registered, so looking up the type succeeds and the failure comes from the
// value: one enumeration has no names to match, the other type is no enumeration.
enum class NoValues {};
struct NotAnEnum {};

// Several tests call this, so within one process the same names are registered repeatedly.
void RegisterDoor() {
    RegisterCoreTypes();
    RegisterEnum<Door>("EventItemTest.Door",
                       {{"Closed", Door::Closed}, {"Open", Door::Open}, {"Locked", Door::Locked}});
    RegisterEnum<NoValues>("EventItemTest.NoValues", {});
    RegisterType<NotAnEnum>("EventItemTest.NotAnEnum");
}

}  // namespace

TEST(EventItem, ParsesAValueNameOfTheNamedEnumeration) {
    RegisterDoor();
    Runtime rt;
    auto& item = SceneObject::Create("Item")->AddComponent<EventItem>();
    item.type = "EventItemTest.Door";
    item.value = "Open";
    EXPECT_EQ(item.Type(), TypeRegistry::Instance().Find("EventItemTest.Door"));
    EXPECT_EQ(item.Value(), 5);
    item.value = "Locked";  // cached on first use
    // The changed string has no effect once a value was found: still 5, not the -2 of Locked.
    EXPECT_EQ(item.Value(), 5);
}

TEST(EventItem, AFailedLookUpCachesNothingAndIsTriedAgain) {
    RegisterDoor();
    Runtime rt;
    // Says at which step the look-up fails, which decides the expected error and what has to be
    // mended before a second try can succeed.
    enum class Fails { Value, NotAnEnum, NoType };
    struct Case {
        const char* type;
        const char* value;
        Fails fails;
    };
    const Case cases[] = {
        {"EventItemTest.Door", "open", Fails::Value},  // case-sensitive
        {"EventItemTest.Door", "5", Fails::Value},     // a name, not a number
        {"EventItemTest.Door", "", Fails::Value},
        {"EventItemTest.NoValues", "Open", Fails::Value},
        {"EventItemTest.NotAnEnum", "Open", Fails::NotAnEnum},
        {"EventItemTest.Missing", "Open", Fails::NoType},
    };
    for (const Case& c : cases) {
        // A new item per case, since a cached type or value would hide the next failure.
        auto& item = SceneObject::Create("Item")->AddComponent<EventItem>();
        item.type = c.type;
        item.value = c.value;
        if (c.fails == Fails::NoType) {
            EXPECT_EQ(item.Type(), nullptr) << c.type;
            EXPECT_THROW(item.Value(), ArgumentNullError) << c.type;
            item.type = "EventItemTest.Door";  // no type was cached: the mended name is looked up
        } else {
            EXPECT_THROW(item.Value(), ArgumentError) << c.type << " " << c.value;
        }
        // No value was cached: the next call parses again.
        item.value = "Locked";
        // These two types have no value called Locked, so they fail again. The Door cases,
        // including the one whose type name was mended, now give -2. The string_view compares the
        // characters; comparing the bare pointers would not.
        if (c.fails == Fails::NotAnEnum || std::string_view(c.type) == "EventItemTest.NoValues")
            EXPECT_THROW(item.Value(), ArgumentError) << c.type;
        else
            EXPECT_EQ(item.Value(), -2) << c.type << " " << c.value;
    }
}

TEST(InterfaceComponentTypes, TemplatesCanPlaceTheComponentsAndMarksAreFound) {
    RegisterInterfaceComponentTypes();
    // Names are matched to the letter, so each string must agree with its registration exactly as
    // spelled here.
    for (const char* name : {"Rotate", "GridTool", "CameraSizeFitter", "TrailCtr", "CanvasOrderComponent",
                             "UILayoutFitter", "TimeColdDownComponent", "SendMailBtn", "ShowSystemInfo",
                             "SetShaderWroldPos", "EventItem", "ScrollLoop", "ScrollLoopArrow", "TypewritingEffect",
                             "StarGroups", "SliderGroup", "ImageAnimtion", "ButtonAnimator", "ShadowImage",
                             "SpriteLocalUV"}) {
        const TypeInfo* t = TypeRegistry::Instance().Find(name);
        // Stops the test here, because the next checks dereference the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->CreateObject) << name;
        EXPECT_TRUE(t->IsA(*TypeRegistry::Instance().Find<Behaviour>())) << name;
    }
    const TypeInfo* item = TypeRegistry::Instance().Find<EventItem>();
    // The member called `type` in C++ is registered as "enumType": in a template the key "type"
    // already names the component.
    EXPECT_NE(item->FindField("enumType"), nullptr);
    EXPECT_NE(item->FindField("value"), nullptr);
    EXPECT_NE(TypeRegistry::Instance().Find("SendMailBtn")->FindField("email"), nullptr);

    // The two marks carry no behaviour: tools find them on what they mark.
    struct Marked {
        int flags = 0;
    };
    RegisterType<Marked>("EventItemTest.Marked")
        .WithMark(std::make_shared<CreatAbleAttribute>())
        .Field("flags", &Marked::flags, {std::make_shared<EnumMultiAttribute>()});
    const TypeInfo* marked = TypeRegistry::Instance().Find<Marked>();
    EXPECT_TRUE(marked->HasMark<CreatAbleAttribute>());
    EXPECT_NE(marked->FindField("flags")->FindMark<EnumMultiAttribute>(), nullptr);
    // A mark on the type must not show up on its fields, so the two are looked up separately.
    EXPECT_EQ(marked->FindField("flags")->FindMark<CreatAbleAttribute>(), nullptr);
}

TEST(InterfaceComponentTypes, ATemplatePlacesThemWithTheirSettings) {
    RegisterDoor();
    RegisterInterfaceComponentTypes();
    Runtime rt;
    const auto source = Resources::ReadTemplate("Prefabs/Test/Door", R"({
        "name": "Door",
        "components": [
            { "type": "EventItem", "enumType": "EventItemTest.Door", "value": "Open" },
            { "type": "SendMailBtn", "email": "team@example.org", "subject": "Hi" }
        ]
    })", "Door.json");
    ASSERT_NE(source, nullptr);
    // Instantiate gets a bare pointer, so `source` has to stay alive through the call.
    SceneObject* door = Instantiate(source.get());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetComponent<SendMailBtn>()->Email, "team@example.org");
    EXPECT_EQ(door->GetComponent<SendMailBtn>()->Subject, "Hi");
    // Getting 5 takes both strings: the template must have filled in the enumeration's name and
    // the value's name before this first look-up.
    EXPECT_EQ(door->GetComponent<EventItem>()->Value(), 5);
}
