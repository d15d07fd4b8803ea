/*
 * Checks value conversion, member copying, method calls and type lookup through registered
 * descriptions, plus text readers and writers. The fixture registers one richly described type and
 * one bare type, and the tests reach their members through the registry instead of through C++
 * names. Values travel as std::any, so the exact stored type decides which conversion or cast
 * applies. The described type has its engine base in second place, which makes a wrongly adjusted
 * pointer show up as damaged data.
 */
#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/LogCapture.h"
#include "utility/io/AssemblyExtension.h"
#include "utility/io/MethodInfoExtension.h"
#include "utility/io/ObjectExtension.h"
#include "utility/io/StreamExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace ReflectionExtensionTests {

using namespace Orlo::Extension;

// The mark carries no data; its type alone is what the attribute lookups search for.
struct Tagged : Engine::Mark {};

/// A second base before Object moves the object inside the whole.
struct Padding {
    virtual ~Padding() = default;
    double m_Pad[3] = {};
};

// Because Padding comes first, a Record pointer and its Object pointer hold different addresses.
// Code that went through an untyped pointer without adjusting it would read and write members at
// the wrong place.
class Record : public Padding, public Engine::Object {
public:
    int m_Id = 0;
    std::string m_Label;
    float m_Score = 0;
    int ScoreTimes(int n) const { return static_cast<int>(m_Score) * n; }
    // The members are chosen to differ in kind: m_Id and m_Label are fields, Score can be read and
    // written, and Twice has a getter alone. m_Score is not registered as a field, so a copy of
    // fields leaves it untouched.
    static void Describe(Engine::TypeBuilder<Record>& b) {
        b.WithMark(std::make_shared<Tagged>())
            .Field("m_Id", &Record::m_Id)
            .Field("m_Label", &Record::m_Label)
            .Property<float>("Score", [](const Record& r) { return r.m_Score; }, [](Record& r, float v) { r.m_Score = v; })
            .Property("Twice", [](Record& r) -> std::any { return r.m_Id * 2; })
            .Method("ScoreTimes", [](Record& r, const std::vector<std::any>& a) -> std::any {
                // The argument must be stored as exactly int; any_cast throws for another type,
                // and at(0) throws when the list is empty.
                return r.ScoreTimes(std::any_cast<int>(a.at(0)));
            });
    }
};
// Registered without members, this type serves as the mismatching partner in copies and as a
// pointer that has no conversion to int.
class OtherRecord : public Engine::Object {};

class ReflectionExtensionTest : public ::testing::Test {
protected:
    // This runs before each test of the fixture, so in a shared process the same names are
    // registered repeatedly and registration has to tolerate that.
    void SetUp() override {
        Engine::RegisterType<Record>("ReflectionRecord");
        Engine::RegisterType<OtherRecord>("ReflectionOtherRecord");
    }
};

TEST_F(ReflectionExtensionTest, ConversionsReadTextWholeRefuseWhatDoesNotFitAndFallBackToTheDefault) {
    EXPECT_EQ(ObjectExtension::ConvertTo<int>(std::any(std::string("42"))), 42);
    EXPECT_EQ(ObjectExtension::ConvertTo<int>(std::any(std::string(" +42 "))), 42);
    EXPECT_EQ(ObjectExtension::ConvertTo<int>(std::any(static_cast<OtherRecord*>(nullptr)), 9), 9);  // no conversion
    EXPECT_EQ(ObjectExtension::ConvertTo<int>(std::any(), 5), 5);
    // The fallback of -1 tells a refusal apart from a parser that stops at the "x" and returns 4.
    EXPECT_EQ(ObjectExtension::ConvertTo<int>(std::any(std::string("4x2")), -1), -1);
    // Widening the float to double before printing would expose digits such as 0.10000000149.
    EXPECT_EQ(ObjectExtension::ConvertTo<std::string>(std::any(0.1f)), "0.1");
    EXPECT_FALSE(ObjectExtension::CanConvertTo<int>(std::any()));
    EXPECT_FALSE(ObjectExtension::CanConvertTo<int>(std::any(static_cast<OtherRecord*>(nullptr))));
    // The question is whether a conversion between the types exists, not whether this text would
    // parse, so "x" still counts as convertible.
    EXPECT_TRUE(ObjectExtension::CanConvertTo<int>(std::any(std::string("x"))));

    // Logged is needed beside Expected because 0 is also what a refused cast returns. For 2^40,
    // wrapping to 32 bits would give 0 too, and the logged error is what proves the refusal.
    struct Case {
        std::any Value;
        int Expected;
        bool Logged;
    };
    const Case cases[] = {
        {std::string("17"), 17, false},
        {2.5, 2, false},  // to the nearest, ties to even
        {3.5, 4, false},
        {-2.5f, -2, false},
        {true, 1, false},
        {std::int64_t(1) << 40, 0, true},  // beyond int: refused, not wrapped
        {std::numeric_limits<double>::quiet_NaN(), 0, true},
        {2147483648.0, 0, true},
        {-2147483648.0, std::numeric_limits<int>::min(), false},
        {std::string("99999999999"), 0, true},
        {std::string(""), 0, true},
        {std::string("12.5"), 0, true},
        {42u, 42, false},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an error from an earlier row out of this one.
        TestSupport::LogCapture log;
        EXPECT_EQ(ObjectExtension::AsInt(c.Value), c.Expected) << c.Value.type().name();
        EXPECT_EQ(log.Contains("CastType", Engine::LogLevel::Error), c.Logged) << c.Value.type().name();
    }
    // 40000 is above 32767, the largest 16-bit signed value, and gives 0 instead of a wrapped
    // negative number.
    EXPECT_EQ(ObjectExtension::AsShort(std::any(40000)), 0);
    // A negative source is refused; wrapping would produce 4294967295 with a 32-bit unsigned.
    EXPECT_EQ(ObjectExtension::CastType<unsigned>(std::any(-1)), 0u);
    EXPECT_DOUBLE_EQ(ObjectExtension::AsDouble(std::any(std::string("1e3"))), 1000.0);
    EXPECT_TRUE(ObjectExtension::CastType<bool>(std::any(std::string("TRUE"))));
    EXPECT_EQ(ObjectExtension::CastType<std::string>(std::any(false)), "false");
    // With the target type given at run time there is no typed default to return, so failure shows
    // as an empty any.
    EXPECT_FALSE(ObjectExtension::CastType(std::any(std::string("x")), typeid(OtherRecord)).has_value());

    // The converter is keyed by the pointer type stored in the any, and it handles a null record
    // itself by returning empty text.
    ValueConverter::Register<Record*, std::string>([](Record* const& r) { return r ? r->m_Label : std::string(); });
    Record r;
    r.m_Label = "seven";
    EXPECT_EQ(ObjectExtension::ConvertTo<std::string>(std::any(&r)), "seven");
}

TEST_F(ReflectionExtensionTest, CopiesTakeReadWritePropertiesAndFieldsOfTheSameTypeOnly) {
    Record source, target;
    source.m_Id = 5;
    source.m_Label = "five";
    source.m_Score = 2.5f;
    // Score is the sole property with a setter, so it is copied; Twice has nowhere to write its
    // value and is skipped.
    ObjectExtension::CopyPropertiesFrom(target, source);
    EXPECT_EQ(target.m_Score, 2.5f);
    EXPECT_EQ(target.m_Id, 0);  // fields are not properties
    // The list names fields to leave out. Its empty and repeated entries must do no harm: m_Id is
    // copied, m_Label stays empty.
    ObjectExtension::CopyFieldsFrom(target, source, {"m_Label", "", "m_Label"});
    EXPECT_EQ(target.m_Id, 5);
    EXPECT_EQ(target.m_Label, "");
    // A write that missed the offset of the second base could land in these leading doubles.
    EXPECT_EQ(target.m_Pad[0], 0.0);  // written at the right place
    Record third;
    ObjectExtension::CopyPropertiesAndFieldsFrom(third, source);
    EXPECT_EQ(third.m_Label, "five");
    EXPECT_EQ(third.m_Score, 2.5f);
    EXPECT_EQ(std::any_cast<int>(ObjectExtension::GetField(third, "m_Id")), 5);

    OtherRecord other;
    // A try block is used here because the message is compared too; FAIL catches the case where
    // nothing is thrown.
    try {
        ObjectExtension::CopyFieldsFrom(other, source);
        FAIL() << "different types were copied";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "The source type must be the same as the target");
    }
    EXPECT_THROW(ObjectExtension::CopyPropertiesFrom(target, other), Engine::ArgumentError);
}

TEST_F(ReflectionExtensionTest, MethodsRunOnTheirTargetAndDescribeTheirSignature) {
    // The pointer is kept for the rest of the test, both to reach the method and to compare with
    // the lookup results below.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find<Record>();
    ASSERT_NE(type, nullptr);
    Record r;
    r.m_Score = 3;
    // The score of 3 times the argument 4 gives 12.
    EXPECT_EQ(std::any_cast<int>(MethodInfoExtension::Run(type->Methods.at(0), &r, {4})), 12);
    EXPECT_THROW(MethodInfoExtension::Run(type->Methods.at(0), nullptr, {4}), Engine::ArgumentNullError);

    MethodSignature sig;
    sig.ReturnType = "int";
    sig.Extension = true;
    sig.Parameters = {{"Record*", "record"}, {"std::string", "s"}, {"int", "n"}};
    const Engine::MemberInfo helper = MethodInfoExtension::StaticMethod(
        "Count",
        [](const std::vector<std::any>& a) -> std::any {
            // The target arrives as an Object pointer, and any_cast needs exactly that type. The
            // dynamic_cast then moves it to the start of the whole Record, which lies elsewhere
            // because Object is the second base.
            auto* target = dynamic_cast<Record*>(std::any_cast<Engine::Object*>(a.at(0)));
            return static_cast<int>(std::any_cast<std::string>(a.at(1)).size()) * std::any_cast<int>(a.at(2)) +
                   target->m_Id;
        },
        sig);
    r.m_Id = 1;
    // The caller passes two arguments and the target becomes the first of three: 3 characters * 2
    // + m_Id of 1 makes 7.
    EXPECT_EQ(std::any_cast<int>(MethodInfoExtension::Run(helper, &r, {std::string("abc"), 2})), 7);
    EXPECT_TRUE(MethodInfoExtension::IsExtensionMethod(helper));
    EXPECT_FALSE(MethodInfoExtension::IsExtensionMethod(type->Methods.at(0)));
    EXPECT_EQ(MethodInfoExtension::GetSignature(&helper), "public static int Count(Record* record,std::string s,int n)");
    EXPECT_EQ(MethodInfoExtension::GetSignature(nullptr), "");
    // This method was registered without a signature, so its unknown return type and parameters
    // are printed as question marks.
    EXPECT_EQ(MethodInfoExtension::GetSignature(&type->Methods.at(0)), "public ? ScoreTimes(?)");
    sig.Static = false;
    sig.Access = MethodSignature::AccessKind::Protected;
    sig.Virtual = true;
    sig.Parameters.clear();
    // The signature travels as a mark holding its own copy of sig. Later changes to sig do not
    // reach it, which is why the mark is replaced after Abstract is set.
    Engine::MemberInfo virtualOne{"Tick", {std::make_shared<MethodSignature>(sig)}, {}, {}};
    EXPECT_EQ(MethodInfoExtension::GetSignature(&virtualOne), "protected virtual int Tick()");
    sig.Abstract = true;
    virtualOne.Marks = {std::make_shared<MethodSignature>(sig)};
    // Virtual is still set here, yet abstract takes its place in the text instead of joining it.
    EXPECT_EQ(MethodInfoExtension::GetSignature(&virtualOne), "protected abstract int Tick()");

    const auto& types = Engine::TypeRegistry::Instance();
    const auto tagged = AssemblyExtension::GetTypesWithAttribute<Tagged>(types);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0], type);
    EXPECT_EQ(AssemblyExtension::GetTypeWithAttribute<Tagged>(types), type);
    EXPECT_TRUE(AssemblyExtension::GetTypesWithAttribute<Tagged>(types, [](const Engine::TypeInfo& t) {
                    return t.Name != "ReflectionRecord";
                }).empty());
    // Filtering by the name prefix keeps the count at 2 even when other tests have registered
    // types in the same registry.
    EXPECT_EQ(AssemblyExtension::GetTypes(types, [](const Engine::TypeInfo& t) { return t.Name.starts_with("Reflection"); }).size(), 2u);
}

TEST_F(ReflectionExtensionTest, ReadersAndWritersKeepCharactersWholeInTheirEncoding) {
    std::stringstream bytes;
    // The two calls feed UTF-16 and UTF-8 input to the same writer. The units are 3 for the first
    // line with its newline, 4 for the ball with its line ending and 4 for "last". A byte order
    // mark would add one more and fail the size check.
    auto writer = StreamExtension::GetWriter(bytes, TextEncoding::Unicode());
    writer.WriteLine(u"h\u00e9").Write(std::string_view("\xf0\x9f\x8e\xb1\r\nlast"));
    writer.Flush();
    EXPECT_EQ(bytes.str().size(), 2u * 11);  // UTF-16: eleven units, the ball two of them
    auto reader = StreamExtension::GetReader(bytes, TextEncoding::Unicode());
    // Peek must leave the character in place, since the following ReadLine still starts with it.
    EXPECT_EQ(reader.Peek(), u'h');
    EXPECT_EQ(reader.ReadLine(), u"h\u00e9");
    // The carriage return and line feed count as one ending: no stray character stays on this line
    // and no empty line follows.
    EXPECT_EQ(reader.ReadLine(), u"\U0001F3B1");
    EXPECT_EQ(reader.ReadToEnd(), u"last");
    // At the end the reader gives no value, which distinguishes it from an empty line.
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    EXPECT_EQ(reader.Read(), std::nullopt);

    std::istringstream utf8("caf\xc3\xa9");
    EXPECT_EQ(StreamExtension::GetReader(utf8).ReadToEnd(), u"caf\u00e9");
    std::istringstream failed;
    // The state is checked when the reader is made, before a character is requested.
    failed.setstate(std::ios::badbit);
    try {
        StreamExtension::GetReader(failed);
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Stream does not support reading.");
    }
    std::ostringstream closed;
    closed.setstate(std::ios::badbit);
    EXPECT_THROW(StreamExtension::GetWriter(closed), Engine::InvalidOperationError);
}

}  // namespace ReflectionExtensionTests
