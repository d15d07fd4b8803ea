#pragma once

#include "utility/extension/RegexOptions.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orlo::Extension {

/// One match: position and length in code units, its text and its groups (group 0 is the
/// whole match; a group that took no part is empty).
struct RegexMatch {
    int Index = 0;
    int Length = 0;
    std::u16string Value;
    std::vector<std::u16string> Groups;
};

/// A compiled regular expression over UTF-16 text (look-around, Unicode classes, named
/// groups). Immutable, so one object may be used from several threads.
class Regex {
public:
    /// ArgumentError naming the pattern when it does not compile.
    explicit Regex(std::u16string_view pattern, RegexOptions options = RegexOptions::None);

    const std::u16string& Pattern() const { return m_Pattern; }
    bool IsMatch(std::u16string_view input) const;
    std::optional<RegexMatch> Match(std::u16string_view input) const;
    std::vector<RegexMatch> Matches(std::u16string_view input) const;
    /// Every match replaced by `replacement`, where "$1", "${name}" and "$&" insert groups
    /// and "$$" a dollar sign; any other '$' stands for itself.
    std::u16string Replace(std::u16string_view input, std::u16string_view replacement) const;
    /// The texts between matches, each followed by the match's captured groups.
    std::vector<std::u16string> Split(std::u16string_view input) const;

    /// The values of the matches, found one by one as the walk advances.
    class MatchValues {
    public:
        class Iterator {
        public:
            using value_type = std::u16string;
            using difference_type = std::ptrdiff_t;
            using iterator_concept = std::input_iterator_tag;
            Iterator() = default;
            explicit Iterator(MatchValues* owner) : m_Owner(owner) {}
            const std::u16string& operator*() const { return m_Owner->m_Current; }
            Iterator& operator++() {
                m_Owner->Advance();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

        private:
            bool AtEnd() const { return m_Owner->m_Done; }

            MatchValues* m_Owner = nullptr;
        };

        MatchValues(const Regex& regex, std::u16string input);
        ~MatchValues();
        MatchValues(MatchValues&&) noexcept;
        MatchValues& operator=(MatchValues&&) noexcept;

        Iterator begin();
        std::default_sentinel_t end() { return {}; }

    private:
        struct State;
        void Advance();

        std::unique_ptr<State> m_State;
        std::u16string m_Current;
        bool m_Done = false;
        bool m_Started = false;
    };

    MatchValues FindAll(std::u16string input) const { return MatchValues(*this, std::move(input)); }

private:
    struct Compiled;

    std::u16string m_Pattern;
    std::shared_ptr<const Compiled> m_Compiled;
};

}  // namespace Orlo::Extension
