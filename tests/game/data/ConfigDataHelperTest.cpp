/*
 * Covers the parsers that turn configuration text into numbers, lists, vectors, dates and custom
 * types. They differ in how they treat bad text: scalars fall back to zero, lists drop the piece,
 * and vector parsing throws. The TryGetArg family wraps such parsing for argument lists and
 * returns whether the value came from the arguments, filling in a default when it did not.
 * StaticDataUtil picks a parser by target type from a shared registry, so registration order
 * matters in its test.
 */
#include "engine/core/Error.h"
#include "game/data/ConfigDataHelper.h"
#include "game/data/ExtensionFunctions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using Common::Data::ConfigDataHelper;
using Common::Data::ExtensionFunctions;
using Engine::Vec2;
using Engine::Vec3;

TEST(ConfigDataHelperTest, ScalarCells) {
    struct Case {
        const char* text;
        uint32_t asUint;
        int32_t asInt;
        bool asBool;
        float asFloat;
    };
    // The bool column follows the signed integer one: true just when that is not zero. So "1.5"
    // and "true" are false, and 4294967295, which fits the unsigned type but not the signed one,
    // is false as well. Text must be a number from end to end, hence 0 for "12abc". Words for
    // non-finite values and the too large 1e999 give 0 as floats.
    const Case cases[] = {
        {"5", 5, 5, true, 5.0f},
        {" 7 ", 7, 7, true, 7.0f},
        {"+3", 3, 3, true, 3.0f},
        {"-2", 0, -2, true, -2.0f},
        {"0", 0, 0, false, 0.0f},
        {"", 0, 0, false, 0.0f},
        {"true", 0, 0, false, 0.0f},
        {"2", 2, 2, true, 2.0f},
        {"1.5", 0, 0, false, 1.5f},
        {"2.5e1", 0, 0, false, 25.0f},
        {"1,5", 0, 0, false, 0.0f},
        {"4294967295", 4294967295u, 0, false, 4294967295.0f},
        {"4294967296", 0, 0, false, 4294967296.0f},
        {"12abc", 0, 0, false, 0.0f},
        {"0x10", 0, 0, false, 0.0f},
        {"NaN", 0, 0, false, 0.0f},
        {"Infinity", 0, 0, false, 0.0f},
        {"1e999", 0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfigDataHelper::ParseToUint(c.text), c.asUint);
        EXPECT_EQ(ConfigDataHelper::ParseToInt(c.text), c.asInt);
        EXPECT_EQ(ConfigDataHelper::ParseToBool(c.text), c.asBool);
        EXPECT_EQ(ConfigDataHelper::ParseToFloat(c.text), c.asFloat);
    }
}

/// A locale that writes 1,5 for one and a half.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(ConfigDataHelperTest, ParsingIgnoresTheGlobalLocale) {
    // std::locale::global affects the whole process and returns the old locale. The results are
    // stored first and the old locale put back before the checks, so later tests and messages
    // don't run under the comma locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));  // owned by the locale
    const float half = ConfigDataHelper::ParseToFloat("1.5");
    const float comma = ConfigDataHelper::ParseToFloat("1,5");
    const Vec3 v = ConfigDataHelper::ParseToVector3("0.25|-1.5|2e-1", '|');
    std::locale::global(previous);
    EXPECT_EQ(half, 1.5f);
    EXPECT_EQ(comma, 0.0f);
    EXPECT_EQ(v, Vec3(0.25f, -1.5f, 0.2f));
}

TEST(ConfigDataHelperTest, Lists) {
    // A dropped piece leaves no gap: 3 moves to index 1, so positions in the result need not match
    // those in the text.
    EXPECT_EQ(ConfigDataHelper::ParseToIntList("1|x|3", '|'), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(ConfigDataHelper::ParseToIntList("", '|'), (std::vector<int32_t>{}));
    EXPECT_EQ(ConfigDataHelper::ParseToIntList("|4||", '|'), (std::vector<int32_t>{4}));
    // 2.5 is not rounded or cut to 2; it is dropped like other text that is no integer.
    EXPECT_EQ(ConfigDataHelper::ParseToIntList("2.5|-7", '|'), (std::vector<int32_t>{-7}));
    EXPECT_EQ(ConfigDataHelper::ParseToFloatList("0.2|1", '|'), (std::vector<float>{0.2f, 1.0f}));
    EXPECT_EQ(ConfigDataHelper::ParseToFloatList("-15|x|15", '|'), (std::vector<float>{-15.0f, 15.0f}));
}

TEST(ConfigDataHelperTest, Vectors) {
    // Missing trailing parts stay 0 and parts past the third are ignored, so one to four pieces
    // are accepted here.
    EXPECT_EQ(ConfigDataHelper::ParseToVector3("1|2", '|'), Vec3(1, 2, 0));
    EXPECT_EQ(ConfigDataHelper::ParseToVector3("", '|'), Vec3(0, 0, 0));
    EXPECT_EQ(ConfigDataHelper::ParseToVector3("1|2|3|4", '|'), Vec3(1, 2, 3));
    // The first separator splits vectors, the second their parts. "3" has no second part, so the
    // whole entry is left out.
    EXPECT_EQ(ConfigDataHelper::ParseToVector2("1_2|3|4_5", '|', '_'), (std::vector<Vec2>{{1, 2}, {4, 5}}));
    EXPECT_EQ(ConfigDataHelper::ParseToVector2("||0.5_-1_9|", '|', '_'), (std::vector<Vec2>{{0.5f, -1}}));
    EXPECT_TRUE(ConfigDataHelper::ParseToVector2("", '|', '_').empty());
}

TEST(ConfigDataHelperTest, VectorPiecesThatAreNoNumberAreErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    // An empty piece between separators is an error, while a missing one at the end is just 0:
    // "1||3" throws but "1|2" gives (1, 2, 0). The message quotes only the piece at fault.
    const Case vector3[] = {{"1|x|3", "\"x\" is not a number"}, {"1||3", "\"\" is not a number"}, {"1,5", "\"1,5\" is not a number"}};
    for (const Case& c : vector3) {
        SCOPED_TRACE(c.text);
        try {
            ConfigDataHelper::ParseToVector3(c.text, '|');
            ADD_FAILURE() << "no error";
        } catch (const Engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(ConfigDataHelper::ParseToVector2("1_y", '|', '_'), Engine::FormatError);
    EXPECT_THROW(ConfigDataHelper::ParseToVector2("1_NaN", '|', '_'), Engine::FormatError);
}

TEST(ExtensionFunctionsTest, TypedArguments) {
    const std::vector<std::string> args = {"7", "", "x", "-3", "1.25", "0", "300", "1|2;x;3"};
    uint32_t u = 0;
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 0, u, 9u));
    EXPECT_EQ(u, 7u);
    // On failure the output is overwritten with the default, so the 7 read before is gone. An
    // empty cell, a negative number for an unsigned type and an index outside the list are all
    // handled alike.
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 1, u, 9u));
    EXPECT_EQ(u, 9u);
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 3, u, 9u));
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 99, u, 9u));
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, -1, u, 9u));
    uint8_t b = 0;
    // 300 is above 255, the largest uint8_t, so the default is used instead of a wrapped 44.
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 6, b, uint8_t{4}));
    EXPECT_EQ(b, 4);
    int32_t i = 0;
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 3, i, 0));
    EXPECT_EQ(i, -3);
    float f = 0;
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 4, f, 0.0f));
    EXPECT_EQ(f, 1.25f);
    bool flag = true;
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 1, flag, true));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 5, flag, true));
    EXPECT_FALSE(flag);
    // Here "x" counts as true and is reported as found, whereas ParseToBool in the scalar table
    // turns text that is no number into false.
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 2, flag, false));
    EXPECT_TRUE(flag);
    std::vector<int32_t> list;
    // Each character of the string is a separator on its own: "1|2;x;3" splits into 1, 2, x and 3,
    // and x is dropped.
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&args, 7, "|;", list, {}));
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&args, 8, "|", list, {5}));
    EXPECT_EQ(list, (std::vector<int32_t>{5}));
    Vec3 v;
    const std::vector<std::string> vec = {"1|x"};
    // Unlike ParseToVector3, which throws for "x", this overload puts 0 in its place and still
    // returns true.
    EXPECT_TRUE(ExtensionFunctions::TryGetArg(&vec, 0, '|', v));
    EXPECT_EQ(v, Vec3(1, 0, 0));
    EXPECT_FALSE(ExtensionFunctions::TryGetArg(&vec, 1, '|', v));
}

TEST(ExtensionFunctionsTest, NullArgumentsAreLogged) {
    TestSupport::LogCapture log;
    std::string s = "old";
    EXPECT_FALSE(ExtensionFunctions::TryGetArg<std::string>(nullptr, 2, s, "default"));
    EXPECT_EQ(s, "default");
    EXPECT_TRUE(log.Contains("TryGetArg::index=2,args is null", Engine::LogLevel::Error));
    const std::vector<std::string>* none = nullptr;
    const std::vector<std::string> empty;
    // A null list counts as -1, which can't be mistaken for a number of entries.
    EXPECT_EQ(ExtensionFunctions::GetCount(none), -1);
    EXPECT_TRUE(ExtensionFunctions::IsNullOrEmpty(none));
    EXPECT_TRUE(ExtensionFunctions::IsNullOrEmpty(&empty));
}

}  // namespace

#include "game/data/StaticDataUtil.h"

namespace {

using Common::Data::StaticDataUtil;

struct Point2 {
    int X = 0, Y = 0;
};
// Gets a registry entry that is no parser, to exercise the mismatch path.
struct Mislabelled {};

TEST(StaticDataUtilTest, ParsersByTargetType) {
    std::vector<int32_t> ints;
    EXPECT_TRUE(StaticDataUtil::TryParseArgs({"1", "x", "-3"}, ints, {}));
    // A bad argument becomes 0 and keeps its place, unlike ParseToIntList, which would drop it.
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 0, -3}));

    Point2 p;
    // Must run before the registration below: with no parser for the type, the call returns false
    // and hands back the default.
    EXPECT_FALSE(StaticDataUtil::TryParseArgs({"1", "2"}, p, Point2{7, 7}));
    EXPECT_EQ(p.X, 7);
    StaticDataUtil::Register<Point2>([](const std::vector<std::string>& args) {
        return Point2{ConfigDataHelper::ParseToInt(args.at(0)), ConfigDataHelper::ParseToInt(args.at(1))};
    });
    EXPECT_TRUE(StaticDataUtil::TryParseArgs({"1", "2"}, p, Point2{}));
    EXPECT_EQ(p.Y, 2);
    // A type can have just one parser; a second registration throws instead of replacing the
    // first.
    EXPECT_THROW(StaticDataUtil::Register<Point2>([](const std::vector<std::string>&) { return Point2{}; }),
                 Engine::ArgumentError);

    // Something that is not a parser of the type is reported, not called.
    StaticDataUtil::Register(typeid(Mislabelled), std::any(42));
    Common::GameDebug::SetEnabled(true);
    TestSupport::LogCapture log;
    Mislabelled m;
    EXPECT_FALSE(StaticDataUtil::TryParseArgs({}, m, Mislabelled{}));
    Common::GameDebug::SetEnabled(false);
    EXPECT_TRUE(log.Contains("StaticDataUtil.TryParseArgs parserObj is not implement from IStaticDataEntityParser<",
                             Engine::LogLevel::Warning));
}

}  // namespace

namespace {

TEST(ExtensionFunctionsTest, Dates) {
    using namespace std::chrono;
    struct Case {
        const char* text;
        bool ok;
        sys_seconds date;
    };
    const sys_seconds smallest = ExtensionFunctions::SmallestDate();
    // Date parts are joined by two dashes or two slashes, not a mix, and a space or T leads to an
    // optional time whose seconds may be missing. Values are checked too: 2023 is no leap year, so
    // it has no 29 February, and hour 24 is out of range. A trailing colon fails the whole text
    // rather than being ignored.
    const Case cases[] = {
        {"2026-12-23", true, sys_days{2026y / December / 23}},
        {"2026/12/23 06:15", true, sys_days{2026y / December / 23} + 6h + 15min},
        {"2024-02-29T23:59:59", true, sys_days{2024y / February / 29} + 23h + 59min + 59s},
        {"2023-02-29", false, smallest},
        {"2026-12-23 24:00", false, smallest},
        {"2026-12/23", false, smallest},
        {"23.12.2026", false, smallest},
        {"2026-12-23 06:15:", false, smallest},
        {"", false, smallest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> args = {c.text};
        // Starts at the 1970 epoch, which differs from SmallestDate, so a failed parse must really
        // write its fallback to pass.
        sys_seconds got{};
        EXPECT_EQ(ExtensionFunctions::TryGetArg(&args, 0, got), c.ok);
        EXPECT_EQ(got, c.date);
    }
    // The fallback is midnight on 1 January of year 1, long before the epoch, so its count is
    // negative.
    EXPECT_EQ(smallest.time_since_epoch(), sys_days{year{1} / January / 1}.time_since_epoch());
}

}  // namespace
