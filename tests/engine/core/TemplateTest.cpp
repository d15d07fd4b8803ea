#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Spinner : Behaviour {
    float speed = 0;
    int count = 0;
    std::string label;
    Color tint;
    Ref<SceneObject> target;
    static void Describe(TypeBuilder<Spinner>& b) {
        b.Base<Behaviour>()
            .Field("speed", &Spinner::speed)
            .Field("count", &Spinner::count)
            .Field("label", &Spinner::label)
            .Field("tint", &Spinner::tint)
            .Field("target", &Spinner::target);
    }
};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterType<Spinner>("Spinner");
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
        ASSERT_TRUE(Layers::Load()) << log.Joined();
    }
    void TearDown() override {
        Layers::Reset();
        Resources::SetRoot("resources");
    }
    Runtime rt;
    TestSupport::LogCapture log;
};

TEST_F(Templates, ReadsFieldsLayersAndInnerReferencesAndCachesTheTemplate) {
    const Template* t = Resources::LoadTemplate("Prefabs/Ball");
    ASSERT_NE(t, nullptr) << log.Joined();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Ball"), t);

    SceneObject* ball = Instantiate(t);
    EXPECT_EQ(ball->Layer(), 9);
    EXPECT_EQ(ball->Tag(), "Player");
    EXPECT_EQ(ball->GetTransform().Position(), Vec3(0, 0.8f, 0));
    auto* s = ball->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(s->label, "fast");
    EXPECT_NEAR(s->tint.a, 128.0f / 255.0f, 1e-6);
    Transform* core = ball->GetTransform().Find("Core");
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(core->Owner().ActiveSelf());
    EXPECT_EQ(s->target.Get(), &core->Owner()) << "a reference inside the copy points into the copy";
    EXPECT_EQ(core->LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(Templates, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* original = SceneObject::Create("Original");
    SceneObject* inner = SceneObject::Create("Inner", &original->GetTransform());
    auto& a = original->AddComponent<Spinner>();
    a.target = inner;
    auto& b = inner->AddComponent<Spinner>();
    b.target = outside;

    SceneObject* copy = Instantiate(*original);
    SceneObject* copyInner = &copy->GetTransform().GetChild(0).Owner();
    EXPECT_EQ(copy->GetComponent<Spinner>()->target.Get(), copyInner);
    EXPECT_EQ(copyInner->GetComponent<Spinner>()->target.Get(), outside);
}

TEST_F(Templates, NestedTemplatesTakeOverrides) {
    SceneObject* pair = Instantiate(Resources::LoadTemplate("Prefabs/Pair"));
    ASSERT_NE(pair, nullptr) << log.Joined();
    ASSERT_EQ(pair->GetTransform().ChildCount(), 2);
    EXPECT_EQ(pair->GetTransform().GetChild(0).Owner().Name(), "Left");
    EXPECT_EQ(pair->GetTransform().GetChild(1).Position(), Vec3(1, 0.8f, 0));
    EXPECT_EQ(pair->GetComponentsInChildren<Spinner>().size(), 2u);
}

TEST_F(Templates, BrokenTemplatesAreLoggedWithTheirPlaceAndGiveNull) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"Prefabs/Missing", "template \"Prefabs/Missing\" not found"},
        {"Prefabs/Broken", "Broken.json: line 3, column"},
        {"Prefabs/UnknownField", "UnknownField.json: /components/0/sped: \"Spinner\" has no field \"sped\""},
        {"Prefabs/BadRef", "BadRef.json: /components/0/target: reference \"nowhere\""},
        {"Prefabs/Loop", "includes itself"},
        {"../outside", "refused"},
        {"/etc/passwd", "refused"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.path << "\n" << log.Joined();
    }
    EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
}

TEST_F(Templates, TextResourcesLoadByPathWithoutExtension) {
    const std::string* text = Resources::LoadText("Config/Table");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "id,name\r\n1,one\r\n");
    EXPECT_EQ(Resources::LoadText("Config/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Config/Nothing", LogLevel::Error));
}

TEST_F(Templates, LayerTableNamesAndMatrix) {
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "Launcher");
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_FALSE(Layers::Collide(9, 9));
    EXPECT_TRUE(Layers::Collide(8, 9));
    EXPECT_EQ(Layers::GetMask({"Wall", "Launcher"}), (1u << 8) | (1u << 9));
    EXPECT_FALSE(Layers::Collide(-1, 40));
    EXPECT_THROW(Layers::SetCollide(0, 32, true), ArgumentOutOfRangeError);
}

TEST_F(Templates, TypeRegistryDescribesFieldsAndBoxesValues) {
    const TypeInfo* t = TypeRegistry::Instance().Find("Spinner");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsA(*TypeRegistry::Instance().Find<Behaviour>()));
    std::vector<std::string> names;
    for (const FieldInfo* f : t->AllFields()) names.push_back(f->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "speed", "count", "label", "tint", "target"}));

    SceneObject* o = SceneObject::Create("O");
    auto& s = o->AddComponent<Spinner>();
    const FieldInfo* speed = t->FindField("speed");
    speed->Set(&s, std::any(4.0f));
    EXPECT_EQ(std::any_cast<float>(speed->Get(&s)), 4.0f);
    EXPECT_THROW(speed->Set(&s, std::any(4)), InvalidCastError);
}

}  // namespace
