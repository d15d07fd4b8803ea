/*
 * Checks that Engine::FloatChars writes and reads floating-point text exactly as the standard
 * library does. Random values are written by both sides in the shortest, scientific and
 * fixed-precision forms, and the library's text is then read back by FloatChars to the same bits.
 * A table of awkward inputs covers what the random numbers never produce: partial, refused and
 * out-of-range text.
 */
#include "engine/web/FloatChars.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// The web build converts floats with Engine::FloatChars; the desktop with its C++ library.
// Both must write and read the same text, or stored files and traces would differ.
namespace {

// The format arguments pass straight to std::to_chars: none gives the shortest text, a
// chars_format and a precision give the others. No terminator is written, so r.ptr marks the end.
template <class F, class... Format>
std::string Std(F v, Format... format) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, format...);
    return std::string(buf, r.ptr);
}

template <class F>
std::string Ours(F v) {
    char buf[512];
    return std::string(buf, Engine::FloatChars::Plain(buf, buf + sizeof buf, v).ptr);
}

template <class F>
std::string OursScientific(F v) {
    char buf[512];
    return std::string(buf, Engine::FloatChars::Scientific(buf, buf + sizeof buf, v).ptr);
}

template <class F>
std::string OursScientific(F v, int precision) {
    char buf[512];
    return std::string(buf, Engine::FloatChars::Scientific(buf, buf + sizeof buf, v, precision).ptr);
}

// RC_ASSERT reports failure to rapidcheck, so call this from within a property.
template <class F>
void ExpectSameText(F v) {
    // Random bits can form a NaN or an infinity, which this comparison leaves out.
    if (!std::isfinite(v)) return;
    RC_ASSERT(Ours(v) == Std(v));
    RC_ASSERT(OursScientific(v) == Std(v, std::chars_format::scientific));
    RC_ASSERT(OursScientific(v, 5) == Std(v, std::chars_format::scientific, 5));
    const std::string text = Std(v);
    F back = 0;
    const auto r = Engine::FloatChars::FromChars(text.data(), text.data() + text.size(), back);
    RC_ASSERT(r.ec == std::errc{});
    RC_ASSERT(r.ptr == text.data() + text.size());
    // Compares bits because == would let −0.0 pass for 0.0. Widening a float to double is exact,
    // so one 64-bit comparison serves both types.
    RC_ASSERT(std::bit_cast<std::uint64_t>(static_cast<double>(back)) == std::bit_cast<std::uint64_t>(static_cast<double>(v)));
}

}  // namespace

// Drawing bit patterns instead of values lets subnormals, both zeros and extreme exponents come
// up.
RC_GTEST_PROP(FloatChars, FloatsWriteAndReadAsTheLibraryDoes, (std::uint32_t bits)) { ExpectSameText(std::bit_cast<float>(bits)); }
RC_GTEST_PROP(FloatChars, DoublesWriteAndReadAsTheLibraryDoes, (std::uint64_t bits)) { ExpectSameText(std::bit_cast<double>(bits)); }
// Whole −12 with thousandths 1250 gives −12 + 0.25 = −11.75. Sixtieths such as 1/60 have no exact
// binary form and need many digits.
RC_GTEST_PROP(FloatChars, GameSizedNumbersToo, (int whole, unsigned thousandths)) {
    ExpectSameText(static_cast<float>(whole % 100000) + static_cast<float>(thousandths % 1000) / 1000.0f);
    ExpectSameText(static_cast<double>(whole) / 60.0);
}

TEST(FloatChars, ReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        std::size_t consumed;  // 0: refused
        std::errc ec;
    };
    // An exponent without digits is left unread, so "1e+" consumes just the "1", and "0x10" stops
    // after the zero. "1e999" is consumed in full although its value doesn't fit.
    const Case cases[] = {
        {"1.5", 3, std::errc{}},        {"-2e3x", 4, std::errc{}},   {"3.", 2, std::errc{}},
        {".25", 3, std::errc{}},        {"1e", 1, std::errc{}},      {"1e+", 1, std::errc{}},
        {"inf", 3, std::errc{}},        {"+1", 0, std::errc::invalid_argument},
        {" 1", 0, std::errc::invalid_argument}, {".", 0, std::errc::invalid_argument},
        {"0x10", 1, std::errc{}},       {"1e999", 5, std::errc::result_out_of_range},
        {"", 0, std::errc::invalid_argument},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // 7 appears as no case's value, so it shows whether a failed read touched the output.
        double ours = 7, theirs = 7;
        const auto a = Engine::FloatChars::FromChars(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, c.ec) << '"' << text << '"';
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        if (c.ec != std::errc::invalid_argument) {
            EXPECT_EQ(a.ptr - text.data(), static_cast<long>(c.consumed)) << '"' << text << '"';
        }
        EXPECT_EQ(a.ptr, b.ptr) << '"' << text << '"';
        if (a.ec == std::errc{}) {
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
        } else {
            EXPECT_EQ(ours, 7) << "a refused text leaves the value: \"" << text << '"';
        }
    }
}
