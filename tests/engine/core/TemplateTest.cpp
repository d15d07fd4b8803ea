/*
 * Checks the reading of templates, layer tables, materials and text resources, and how templates
 * are turned into objects. The fixture points the static resource root at a fixtures folder and
 * loads the layer table from there, and Spinner gives the templates a component with one field of
 * each interesting kind. Good input is compared value by value after Instantiate. Bad input goes
 * in through two doors: Resources::ReadTemplate throws a TemplateError, while LoadTemplate and
 * Layers::LoadText log the error and return null or false, which is why those tests search the
 * captured log.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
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
    // RegisterType is called with only a name in SetUp, so the fields come from here. Their order
    // matters: the registry test expects them in this order after the base's own.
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
        // The fixtures lie beside this source file, found through the path the compiler was given.
        // The root is set before Layers::Load because the layer table the tests rely on, with Wall
        // as 8 and Launcher as 9, is one of them.
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(Layers::Load()) << log.Joined();
    }
    // The root and the layer table are static and outlive the fixture, so both are put back for
    // the tests that follow.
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
    // The same pointer twice shows that the second load came from the cache.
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
    // The alpha is an eighth-bit fraction, 128/255 or about 0.502, which a float cannot hold
    // exactly, hence the tolerance.
    EXPECT_NEAR(s->tint.a, 128.0f / 255.0f, 1e-6);
    Transform* core = ball->GetTransform().Find("Core");
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(core->Owner().ActiveSelf());
    EXPECT_EQ(s->target.Get(), &core->Owner()) << "a reference inside the copy points into the copy";
    EXPECT_EQ(core->LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
}

// One reference points into the copied tree and one out of it. The first must lead to the copy's
// own child, the second must still name the very same outside object.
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
    // Each message is only a part of the logged text. The last two paths would leave the resource
    // root, one by climbing and one by being absolute, and are refused as such rather than
    // reported as not found.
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
    // The cast picks the overload that takes a template pointer. A failed load can thus be passed
    // straight on and gives null again.
    EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
}

namespace {

// Wraps an empty object in the given number of levels, so the result is levels + 1 objects deep.
// Each level opens two JSON containers, an object and an array, in 14 characters.
std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

}  // namespace

TEST_F(Templates, HostileTemplatesAreRefusedWithFileLineAndCause) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;  ///< of the error; 0: the message names no line
        const char* says;
    };
    // Lines and columns count from 1 and point at the value, not its key. The layer 4294967304 is
    // 2^32 + 8 and would pass as 8 if cut to 32 bits. The count of twenty nines does not fit an
    // int64, so it is refused as not whole instead of out of range. For 20,000 levels, 128 levels
    // take 128 * 14 = 1792 characters and open 256 containers, so the 257th opens at column 1793.
    const Case cases[] = {
        {"a number beyond a double", "{\n  \"position\": [1e999, 0, 0]\n}", 2, "line 2, column 16: the number 1e999 is out of range"},
        {"a negative number beyond a double", "{\"scale\":\n -2e400}", 2, "the number -2e400 is out of range"},
        {"a position beyond a float", "{\n\n  \"position\": [0, 1e300, 0]}", 3, "/position/1: number out of range of a 32-bit float (line 3, column 19)"},
        {"a scale beyond a float", "{\"scale\": 1e39}", 1, "/scale: number out of range of a 32-bit float"},
        {"a layer that wraps to a valid one", "{\n \"layer\": 4294967304\n}", 2, "/layer: a layer is a name or a number in 0..31 (line 2, column 11)"},
        {"a negative layer", "{\"layer\": -1}", 1, "/layer: a layer is a name or a number in 0..31"},
        {"layer 32", "{\"layer\": 32}", 1, "/layer: a layer is a name or a number in 0..31"},
        {"a fractional layer", "{\"layer\": 8.5}", 1, "/layer: a layer is a name or a number in 0..31"},
        {"a whole-number field beyond an int", "{\"components\": [{\"type\": \"Spinner\",\n \"count\": 3000000000}]}", 2,
         "/components/0/count: number out of range -2147483648..2147483647 (line 2, column 11)"},
        {"a whole-number field far beyond an int64", "{\"components\": [{\"type\": \"Spinner\", \"count\": -99999999999999999999}]}", 1,
         "/components/0/count: expected a whole number"},
        {"a fraction where a whole number belongs", "{\"components\": [{\"type\": \"Spinner\", \"count\": 2.5}]}", 1,
         "/components/0/count: expected a whole number"},
        {"a float field beyond a float", "{\"components\": [{\"type\": \"Spinner\", \"speed\": -3.5e38}]}", 1,
         "/components/0/speed: number out of range of a 32-bit float"},
        {"a reference whose component is not a name", "{\"id\": \"a\", \"components\": [{\"type\": \"Spinner\", \"target\": {\"ref\": \"a\", \"component\": 5}}]}", 1,
         "/components/0/target: a reference's \"component\" is a type name"},
        {"20,000 levels of children", Nested(20000), 1, "line 1, column 1793: arrays and objects nest deeper than 256 levels"},
        {"children deeper than the object limit", Nested(Resources::MaxObjectDepth), 1,
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"},
        {"bad syntax", "{\n  \"name\": \"a\",,\n}", 2, "line 2, column 15: not valid JSON: syntax error while parsing object key"},
        {"text after the document", "{} {}", 1, "line 1, column 4: not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            Resources::ReadTemplate("Prefabs/Hostile", c.text, "Prefabs/Hostile.json");
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const TemplateError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the start, which makes this a
            // test for a prefix.
            EXPECT_EQ(what.rfind("Prefabs/Hostile.json: ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
            EXPECT_EQ(e.File(), "Prefabs/Hostile.json") << c.name;
            EXPECT_EQ(e.Line(), c.line) << c.name << ": " << what;
        } catch (const std::exception& e) {
            // Catches what is not a TemplateError, such as a raw parser exception, so that it is
            // reported under the name of its case.
            ADD_FAILURE() << c.name << ": escaped as " << e.what();
        }
    }
}

TEST_F(Templates, TheLimitsThemselvesStillRead) {
    // One level less than in the refused case above: MaxObjectDepth - 1 levels around the
    // innermost object make exactly MaxObjectDepth objects.
    EXPECT_NO_THROW(Resources::ReadTemplate("Prefabs/Deep", Nested(Resources::MaxObjectDepth - 1), "Deep.json"));
    std::string arrays(JsonText::MaxDepth, '[');
    arrays += std::string(JsonText::MaxDepth, ']');
    EXPECT_NO_THROW(JsonText::Parse(arrays, "Arrays.json"));
    // One more pair of brackets goes past the limit that the line above just meets.
    EXPECT_THROW(JsonText::Parse("[" + arrays + "]", "Arrays.json"), JsonError);
    // The edges that must still pass: 1e-999 is too small for a double but not out of range, then
    // come the largest double and 2^64 - 1, the largest unsigned 64-bit integer.
    for (const char* fine : {"1e-999", "-0.0", "1.7976931348623157e308", "18446744073709551615", "1E+2"})
        EXPECT_NO_THROW(JsonText::Parse(fine, "Number.json")) << fine;
}

TEST_F(Templates, ABrokenTemplateFileIsLoggedAndLeavesNothingCached) {
    const Template* deep = Resources::LoadTemplate("Prefabs/TooDeep");
    EXPECT_EQ(deep, nullptr);
    EXPECT_TRUE(log.Contains("TooDeep.json: line 1, column", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("nest deeper than 256", LogLevel::Error)) << log.Joined();
    // With the log emptied, the message found after the second load proves that the file was tried
    // again.
    log.Clear();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/TooDeep"), nullptr) << "a failure is not cached as a template";
    EXPECT_TRUE(log.Contains("TooDeep.json", LogLevel::Error));
}

TEST_F(Templates, HostileLayerTablesAreRefusedWholeWithTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The row with the unknown "Roof" has a valid "layers" part before its error, so it would show
    // a table that is taken over piece by piece.
    const Case cases[] = {
        {"{\"layers\": {\n \"32\": \"Far\"}}", "Layers.json: /layers/32: layer number \"32\" is not in 0..31 (line 2, column 8)"},
        {"{\"layers\": {\"4294967304\": \"Wrap\"}}", "/layers/4294967304: layer number \"4294967304\" is not in 0..31"},
        {"{\"layers\": {\"8\": 8}}", "/layers/8: the name of layer 8 is not a text (line 1"},
        {"{\"layers\": [1e999]}", "Layers.json: line 1, column 13: the number 1e999 is out of range"},
        {"{\"layers\": {\"8\": \"Wall\"},\n \"ignore\": [[\"Wall\", \"Roof\"]]}", "/ignore/0/1: \"ignore\" names the unknown layer \"Roof\" (line 2"},
        {"{\"ignore\": 3}", "/ignore: expected an array"},
        {"[]", "Layers.json: /: a layer table is"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(Layers::LoadText(c.text, "Layers.json")) << c.text;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.text << "\n" << log.Joined();
        // Launcher comes from the table loaded in SetUp. None of the refused texts names it, so it
        // would be gone if one of them had replaced that table.
        EXPECT_EQ(Layers::NameToLayer("Launcher"), 9) << "the table loaded before stays whole";
    }
}

TEST_F(Templates, HostileMaterialsNameTheirFileLineAndTheTemplatePlace) {
    // Adds the render types, which the core types registered in SetUp do not cover, before
    // templates with materials are read.
    RegisterRenderTypes();
    struct Case {
        const char* path;
        const char* message;
    };
    // The second and third row look for two parts of the error from one template. In the last, the
    // first line and column lie in the material file, and the pair in brackets is the place in the
    // template that uses it.
    const Case cases[] = {
        {"Prefabs/HugeMaterialFloat", "HugeMaterialFloat.json: /components/0/materials/0/floats/_Glow: number out of range of a 32-bit float (line"},
        {"Prefabs/BrokenMaterialFile", "material \"Materials/Broken\" could not be read: "},
        {"Prefabs/BrokenMaterialFile", "Broken.json: line 2, column 23: the number 1e999 is out of range (line 3, column 45)"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.path << "\n" << log.Joined();
    }
}

TEST_F(Templates, TemplatesIncludingTemplatesAreBoundedInDepth) {
    // Wide: a template whose children are a 40-deep tree, placed 30 levels down.
    const std::string inner = Nested(39);
    // Read alone, the 40 objects stay within the limit, so it is the nesting that fails below.
    EXPECT_NO_THROW(Resources::ReadTemplate("Prefabs/Inner", inner, "Inner.json"));
    std::string outer;
    for (int i = 0; i < 30; ++i) outer += "{\"children\": [";
    // This names a resource under the fixtures root, not the text just read. It sits 30 levels
    // down, and 30 + 40 = 70 goes beyond the 64 levels allowed.
    outer += "{\"template\": \"Prefabs/Chain40\"}";
    for (int i = 0; i < 30; ++i) outer += "]}";
    try {
        Resources::ReadTemplate("Prefabs/Outer", outer, "Outer.json");
        ADD_FAILURE() << "a tree 70 levels deep through a nested template was read";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("makes objects nest deeper than 64 levels"), std::string::npos) << e.what();
        EXPECT_EQ(e.Line(), 1u);
    }
}

TEST_F(Templates, TextResourcesLoadByPathWithoutExtension) {
    const std::string* text = Resources::LoadText("Config/Table");
    ASSERT_NE(text, nullptr);
    // The \r\n line ends are part of the comparison: the text must arrive without any conversion.
    EXPECT_EQ(*text, "id,name\r\n1,one\r\n");
    EXPECT_EQ(Resources::LoadText("Config/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Config/Nothing", LogLevel::Error));
}

TEST_F(Templates, LayerTableNamesAndMatrix) {
    EXPECT_EQ(Layers::NameToLayer("Wall"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "Launcher");
    // An unknown name gives -1, which is not a valid layer number.
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_FALSE(Layers::Collide(9, 9));
    EXPECT_TRUE(Layers::Collide(8, 9));
    // Each layer sets the bit of its own number, here 256 | 512 = 768.
    EXPECT_EQ(Layers::GetMask({"Wall", "Launcher"}), (1u << 8) | (1u << 9));
    // Asking about layers outside 0..31 just gives false, while changing the matrix for one
    // throws. 32 is the first number past the end.
    EXPECT_FALSE(Layers::Collide(-1, 40));
    EXPECT_THROW(Layers::SetCollide(0, 32, true), ArgumentOutOfRangeError);
}

TEST_F(Templates, TypeRegistryDescribesFieldsAndBoxesValues) {
    const TypeInfo* t = TypeRegistry::Instance().Find("Spinner");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsA(*TypeRegistry::Instance().Find<Behaviour>()));
    std::vector<std::string> names;
    for (const FieldInfo* f : t->AllFields()) names.push_back(f->Name);
    // "enabled" is not among Spinner's own fields. It comes from the base type, whose fields are
    // listed first.
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "speed", "count", "label", "tint", "target"}));

    SceneObject* o = SceneObject::Create("O");
    auto& s = o->AddComponent<Spinner>();
    const FieldInfo* speed = t->FindField("speed");
    speed->Set(&s, std::any(4.0f));
    EXPECT_EQ(std::any_cast<float>(speed->Get(&s)), 4.0f);
    // The any holds an int here and the field is a float. The types must match exactly, as no
    // conversion is made.
    EXPECT_THROW(speed->Set(&s, std::any(4)), InvalidCastError);
}

}  // namespace
