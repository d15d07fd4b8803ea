#pragma once

// Floating-point to_chars and from_chars on the C library's correctly rounded conversions
// (printf and strtod/strtof in the "C" locale), for a C++ library without them: the web
// build's <charconv> (engine/web/compat) forwards to these. Plain C++, so the desktop tests
// check them against the desktop library's own.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace Engine::FloatChars {

template <class F>
inline F Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<F, float>) return strtof(text, end);
    else return strtod(text, end);
}

/// The chars_format::general grammar of from_chars: [-]digits[.digits][e[+-]digits], or inf,
/// infinity, nan; no leading blanks or '+', no hexadecimal. The length of the longest match.
inline std::size_t MatchNumber(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const std::size_t n = strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        p += n;
        return true;
    };
    if (word("infinity") || word("inf") || word("nan")) return static_cast<std::size_t>(p - first);
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    std::size_t count = static_cast<std::size_t>(p - digits);
    if (p < last && *p == '.') {
        ++p;
        const char* fraction = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        count += static_cast<std::size_t>(p - fraction);
    }
    if (count == 0) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > exponent) p = e;
    }
    return static_cast<std::size_t>(p - first);
}

template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
    const std::size_t n = MatchNumber(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    char small[64];
    char* text = n < sizeof small ? small : static_cast<char*>(malloc(n + 1));
    if (!text) return {first, std::errc::not_enough_memory};
    memcpy(text, first, n);
    text[n] = '\0';
    const int saved = errno;
    errno = 0;
    char* end = nullptr;
    const F parsed = Parse<F>(text, &end);
    // ERANGE also marks a subnormal result, which is a value like any other; out of range
    // is what reads as zero or infinity from digits that are neither.
    const bool range = errno == ERANGE && (parsed == 0 || parsed - parsed != 0);
    errno = saved;
    if (text != small) free(text);
    if (range) return {first + n, std::errc::result_out_of_range};
    value = parsed;
    return {first + n, std::errc{}};
}

inline std::to_chars_result Copy(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

/// The shortest scientific form that reads back as `value`: the nearest decimal of each
/// length, shortest first.
template <class F>
int ShortestScientific(F value, char (&out)[64]) {
    constexpr int MaxPrecision = std::is_same_v<F, float> ? 8 : 16;
    int length = 0;
    for (int precision = 0; precision <= MaxPrecision; ++precision) {
        length = snprintf(out, sizeof out, "%.*e", precision, static_cast<double>(value));
        if (Parse<F>(out, nullptr) == value) break;
    }
    return length;
}

template <class F>
std::to_chars_result Scientific(char* first, char* last, F value) {
    char text[64];
    return Copy(first, last, text, ShortestScientific(value, text));
}

template <class F>
std::to_chars_result Scientific(char* first, char* last, F value, int precision) {
    char text[400];
    return Copy(first, last, text, snprintf(text, sizeof text, "%.*e", precision < 0 ? 6 : precision, static_cast<double>(value)));
}

/// The plain form: the shorter of fixed and scientific for the same shortest digits, fixed
/// when they are as long.
template <class F>
std::to_chars_result Plain(char* first, char* last, F value) {
    char sci[64];
    const int sciLength = ShortestScientific(value, sci);
    const char* e = strchr(sci, 'e');
    if (!e) return Copy(first, last, sci, sciLength);  // inf, nan
    const int exponent = atoi(e + 1);
    int digits = 0;
    for (const char* p = sci; p < e; ++p) digits += *p >= '0' && *p <= '9';
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[400];
    const int fixedLength = snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    return fixedLength <= sciLength ? Copy(first, last, fixed, fixedLength) : Copy(first, last, sci, sciLength);
}

}  // namespace Engine::FloatChars
