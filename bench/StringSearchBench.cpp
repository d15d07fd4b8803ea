#include "utility/extension/StringExtension.h"

#include <benchmark/benchmark.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace SE = Orlo::Extension::StringExtension;

// A sentence of a level tip searched for ten words it does not hold, so every needle is
// searched to the end: the worst case of a culture-aware ContainsAny.
const std::u16string& Haystack() {
    static const std::u16string text =
        u"Aim the launcher, let the ball rebound off the walls and split on the blocks until every hole is filled.";
    return text;
}
const SE::Texts& Needles() {
    static const SE::Texts needles{u"magnet", u"portal", u"ladder", u"switch", u"bumper",
                                   u"spring", u"tunnel", u"button", u"rocket", u"mirror"};
    return needles;
}

icu::UnicodeString View(const std::u16string& text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

// What every ContainsAny cost before collators were cached: a collator and a searcher made
// for each needle.
bool ContainsAnyFreshCollators(const std::u16string& value, const SE::Texts& needles) {
    for (const auto& needle : needles) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        collator->setStrength(icu::Collator::TERTIARY);
        auto* ruleBased = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
        icu::StringSearch searcher(View(needle), View(value), ruleBased, nullptr, status);
        if (U_SUCCESS(status) && searcher.first(status) != USEARCH_DONE) return true;
    }
    return false;
}

void BM_ContainsAny_CachedCollator(benchmark::State& state) {
    bool found = false;
    for (auto _ : state) {
        found = SE::ContainsAny(Haystack(), Needles());
        benchmark::DoNotOptimize(found);
    }
    state.counters["needles"] = static_cast<double>(Needles().size());
    state.counters["found"] = found ? 1.0 : 0.0;
}
BENCHMARK(BM_ContainsAny_CachedCollator)->Unit(benchmark::kMicrosecond);

void BM_ContainsAny_CollatorPerNeedle(benchmark::State& state) {
    bool found = false;
    for (auto _ : state) {
        found = ContainsAnyFreshCollators(Haystack(), Needles());
        benchmark::DoNotOptimize(found);
    }
    state.counters["needles"] = static_cast<double>(Needles().size());
    state.counters["found"] = found ? 1.0 : 0.0;
}
BENCHMARK(BM_ContainsAny_CollatorPerNeedle)->Unit(benchmark::kMicrosecond);

}  // namespace
