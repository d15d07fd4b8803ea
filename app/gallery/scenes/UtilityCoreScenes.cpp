// The utility library's core: text functions on what the user types, a clock in named
// zones crossing a daylight-saving change, and a list sorted by multi-key comparisons.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/extension/ComparisonUtil.h"
#include "utility/extension/StringExtension.h"
#include "utility/extension/StringExtensionText.h"
#include "utility/extension/TimeZone.h"
#include "utility/extension/Utf16.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Orlo::Extension;
namespace Ui = Gallery::Ui;

// ---- Text functions ------------------------------------------------------------------

constexpr Engine::Color Capital{0.95f, 0.75f, 0.25f};
constexpr Engine::Color Small{0.35f, 0.70f, 0.95f};
// 32 cells of 20 points make a strip 640 wide, from x 24 to 664; each block is 4 narrower to leave
// a gap.
constexpr float CellWidth = 20;
// Also the field's character limit, so the typed text fits the strip.
constexpr int MaxCells = 32;

/// A result as text and as a strip of cells: a tall block for a capital, a short one for
/// any other letter or mark, a gap for a blank, so the check can read the shape.
class ResultRow {
public:
    ResultRow(Engine::SceneObject& parent, const std::string& title, float y) : m_Y(y) {
        Ui::Label(parent, "Title", {24, y + 60, 200, 36}, title, 24, Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
        m_Text = &Ui::Label(parent, "Result", {224, y + 60, 472, 36}, "", 24);
        for (int i = 0; i < MaxCells; ++i) {
            // All 32 cells are made once; Show only hides, colours and resizes them.
            m_Cells.push_back(&Ui::Panel(parent, "Cell", {24 + CellWidth * static_cast<float>(i), y, CellWidth - 4, 48}, Capital));
        }
    }
    // Works on UTF-16 units, so a character stored as a surrogate pair takes two cells. The label
    // shows the whole text, the strip its first 32 units.
    void Show(const std::u16string& text) {
        m_Text->SetText(Utf16::ToUtf8(text));
        for (int i = 0; i < MaxCells; ++i) {
            Engine::Image& cell = *m_Cells[static_cast<std::size_t>(i)];
            // Past the end counts as a blank, which hides the cells left over from a longer text.
            const char16_t c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : u' ';
            auto& rect = *cell.Owner().GetComponent<Engine::RectTransform>();
            const bool blank = c == u' ';
            // Only A to Z count as capitals; an accented capital gets a short block.
            const bool capital = c >= u'A' && c <= u'Z';
            cell.Owner().SetActive(!blank);
            cell.SetColor(capital ? Capital : Small);
            // Size and position are set on every call, as the same cell may have stood for a
            // capital before. Cell 3 sits at x = 24 + 60 = 84.
            rect.SetSizeDelta({CellWidth - 4, capital ? 48.0f : 22.0f});
            rect.SetAnchoredPosition({24 + CellWidth * static_cast<float>(i), m_Y});
        }
    }

private:
    float m_Y;
    Engine::Text* m_Text = nullptr;
    std::vector<Engine::Image*> m_Cells;
};

// One field feeds three rows: each change converts the text once and passes it through three
// functions, with no state carried from one change to the next.
class TextFunctions {
public:
    explicit TextFunctions(Gallery::Page& page) {
        Engine::SceneObject& c = page.Content();
        Ui::Label(c, "Hint", {24, 1050, 672, 40}, "Type here (tap the field):", 22, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
        Engine::Image& box = Ui::Panel(c, "Field", {24, 980, 672, 64}, Ui::Colors::Bar);
        m_Field = &box.Owner().AddComponent<Engine::InputField>();
        m_Field->SetTextComponent(&Ui::Label(box.Owner(), "Text", {16, 0, 640, 64}, "", 28));
        m_Field->SetCharacterLimit(MaxCells);
        // The order here fixes the indices used in Show: 0 removes, 1 makes title case, 2
        // reverses.
        m_Rows.emplace_back(c, "Remove \"ab\"", 820);
        m_Rows.emplace_back(c, "Title case", 680);
        m_Rows.emplace_back(c, "Reverse", 540);
        // Subscribed after the rows exist and before the first text is set, so a change raised by
        // SetText finds all three rows ready.
        m_Field->OnValueChanged().Add([this](const std::string& text) { Show(text); });
        m_Field->SetText("NASA rocket aabb");
    }

private:
    void Show(const std::string& utf8) {
        // The text functions take UTF-16, while the field hands over UTF-8.
        const std::u16string text = Utf16::FromUtf8(utf8);
        m_Rows[0].Show(StringExtension::Remove(text, StringExtension::Texts{u"ab"}));
        m_Rows[1].Show(StringExtension::ToTitleCase(text));
        m_Rows[2].Show(StringExtension::Reverse(text));
    }

    Engine::InputField* m_Field = nullptr;
    std::vector<ResultRow> m_Rows;
};

// ---- World clock ---------------------------------------------------------------------

constexpr Engine::Color Summer{0.98f, 0.55f, 0.15f};
constexpr Engine::Color Winter{0.40f, 0.42f, 0.48f};
constexpr Engine::Color OffsetBar{0.30f, 0.80f, 0.55f};
// Nine hours ahead gives a bar of 180 points, five behind one of 100.
constexpr float PointsPerHour = 20;

/// One zone: its local time, offset and daylight-saving state, and its offset as a bar from
/// the centre line (right of it ahead of universal time, left behind it).
class ZoneRow {
public:
    // Looks the zone up once by its id and builds the row's elements; the changing texts stay
    // empty until the first Show. The centre line is 2 wide from 359, so its middle is at 360,
    // where the bars begin.
    ZoneRow(Engine::SceneObject& parent, const std::string& id, float y)
        : m_Zone(TimeZone::FindSystemTimeZoneById(id)), m_Y(y) {
        Ui::Label(parent, "Zone", {24, y + 50, 420, 40}, id, 26);
        m_Time = &Ui::Label(parent, "Time", {444, y + 50, 252, 40}, "", 26, Engine::TextAnchor::MiddleRight);
        m_Offset = &Ui::Label(parent, "Offset", {24, y + 10, 300, 36}, "", 22, Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
        m_Summer = &Ui::Panel(parent, "Daylight saving", {640, y + 10, 56, 36}, Winter);
        Ui::Panel(parent, "Centre", {359, y - 30, 2, 30}, Ui::Colors::Dim);
        m_Bar = &Ui::Panel(parent, "Offset bar", {360, y - 26, 1, 22}, OffsetBar);
    }
    void Show(UniversalTime now) {
        using namespace std::chrono;
        // Asked for this very instant, so the offset changes on the frame that crosses a clock
        // change.
        const seconds offset = m_Zone.OffsetAt(now);
        const auto local = floor<minutes>(m_Zone.ToLocal(now));
        // Local midnight; the local time less this is the time of day, from 00:00 to 23:59.
        const auto day = floor<days>(local);
        const hh_mm_ss<minutes> clock(local - day);
        // Daylight saving: ahead of the zone's smaller offset of the year (winter's).
        const auto year = year_month_day(floor<days>(now)).year();
        const seconds january = m_Zone.OffsetAt(sys_seconds(sys_days(year / January / 1)));
        const seconds july = m_Zone.OffsetAt(sys_seconds(sys_days(year / July / 1)));
        // Taking the smaller of the two works in both hemispheres, since winter falls in January
        // in one and in July in the other. New York has -5 and -4 hours, so -4 counts as summer.
        // Tokyo has +9 twice, and an offset equal to the smaller one is not summer.
        const bool summer = offset > std::min(january, july);
        const auto sign = offset < seconds(0) ? '-' : '+';
        // The sign is split off first, so the division and remainder work on a positive number:
        // -3:30 becomes 210 minutes, then 3 and 30.
        const auto magnitude = duration_cast<minutes>(offset < seconds(0) ? -offset : offset);
        m_Time->SetText(fmt::format("{:02}:{:02}", clock.hours().count(), clock.minutes().count()));
        m_Offset->SetText(fmt::format("UTC{}{:02}:{:02}{}", sign, magnitude.count() / 60, magnitude.count() % 60,
                                      summer ? "  daylight saving" : ""));
        m_Summer->SetColor(summer ? Summer : Winter);
        const float width = std::abs(static_cast<float>(offset.count()) / 3600.0f) * PointsPerHour;
        auto& rect = *m_Bar->Owner().GetComponent<Engine::RectTransform>();
        // At least one point wide, so a zone with no offset still shows a mark.
        rect.SetSizeDelta({std::max(width, 1.0f), 22});
        // A bar for a negative offset starts its own width to the left, so its right end meets the
        // centre: -5 hours runs from 260 to 360.
        rect.SetAnchoredPosition({offset < seconds(0) ? 360 - width : 360.0f, m_Y - 26});
    }

private:
    TimeZone m_Zone;
    float m_Y;
    Engine::Text* m_Time = nullptr;
    Engine::Text* m_Offset = nullptr;
    Engine::Image* m_Summer = nullptr;
    Engine::Image* m_Bar = nullptr;
};

// Holds the one instant that all rows show; each frame advances it and redraws everything from it,
// so the zones can't drift apart.
class WorldClock {
public:
    explicit WorldClock(Gallery::Page& page) {
        Engine::SceneObject& c = page.Content();
        // A fixed start an hour before New York's clocks go forward, a minute a frame, so the
        // scene is the same on every run and crosses the change after a second.
        using namespace std::chrono;
        // 06:00 universal is 01:00 in New York. Sixty frames later it is 07:00, and New York goes
        // from 01:59 to 03:00 as its offset moves from -5 to -4. Berlin, at 08:00 by then, has not
        // changed its clocks yet.
        m_Now = UniversalTime(sys_days(2024y / March / 10) + 6h);
        m_Universal = &Ui::Label(c, "Universal", {24, 1040, 672, 44}, "", 26);
        // The row count before each insertion sets the height: 860, 660, 460. The vector may move
        // rows as it grows, which is fine because the frame callback reaches them through m_Rows.
        for (const char* id : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"})
            m_Rows.emplace_back(c, id, 860 - 200 * static_cast<float>(m_Rows.size()));
        // Fills the labels with the starting time before the first frame advances it.
        Show();
        page.EachFrame([this] {
            // Counts frames, not elapsed time, so a higher frame rate makes this clock run faster.
            m_Now += std::chrono::minutes(1);
            Show();
        });
    }

private:
    void Show() {
        using namespace std::chrono;
        const auto t = floor<minutes>(m_Now);
        const year_month_day date(floor<days>(t));
        const hh_mm_ss<minutes> clock(t - floor<days>(t));
        // The casts turn the calendar types into plain numbers, so the format can pad them: March
        // prints as 03.
        m_Universal->SetText(fmt::format("Universal time {}-{:02}-{:02} {:02}:{:02}", static_cast<int>(date.year()),
                                         static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                         clock.hours().count(), clock.minutes().count()));
        for (ZoneRow& row : m_Rows) row.Show(m_Now);
    }

    UniversalTime m_Now;
    Engine::Text* m_Universal = nullptr;
    std::vector<ZoneRow> m_Rows;
};

// ---- Sorted list ---------------------------------------------------------------------

struct Ball {
    std::string Name;
    Engine::Color Colour;
    // The sort key for colour, since the comparison needs a number; it must agree with Colour.
    int Group;  // red 0, green 1, blue 2
    float Size;
    int Points;
};

constexpr Engine::Color Red{0.90f, 0.25f, 0.25f};
constexpr Engine::Color Green{0.30f, 0.80f, 0.40f};
constexpr Engine::Color Blue{0.30f, 0.45f, 0.95f};

// Sorting reorders the balls only. Bars and labels belong to places on the page and are repainted
// from whichever ball now stands at that index.
class SortedList {
public:
    explicit SortedList(Gallery::Page& page) {
        Engine::SceneObject& c = page.Content();
        m_Balls = {{"Ruby", Red, 0, 3, 40},   {"Moss", Green, 1, 6, 10}, {"Sky", Blue, 2, 2, 70},
                   {"Cherry", Red, 0, 8, 20}, {"Fern", Green, 1, 1, 90}, {"Navy", Blue, 2, 5, 30}};
        Ui::TextButton(c, "By colour", {24, 1030, 212, 70}, "Colour, big first", [this] { SortByColour(); }, 20);
        Ui::TextButton(c, "By size", {254, 1030, 212, 70}, "Size, small first", [this] { SortBySize(); }, 20);
        Ui::TextButton(c, "By points", {484, 1030, 212, 70}, "Points, most first", [this] { SortByPoints(); }, 20);
        m_Order = &Ui::Label(c, "Order", {24, 960, 672, 44}, "", 22, Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
        for (std::size_t i = 0; i < m_Balls.size(); ++i) {
            const float y = 860 - 120 * static_cast<float>(i);
            // The red and the width of 60 are only starting values; the sort at the end of the
            // constructor replaces them.
            m_Bars.push_back(&Ui::Panel(c, "Bar", {24, y, 60, 90}, Red));
            m_Labels.push_back(&Ui::Label(c, "Label", {24, y + 90, 672, 28}, "", 20));
        }
        // Comes last because sorting writes to the order label and to every bar and label.
        SortByColour();
    }

private:
    // The flag beside each key is true for ascending and false for descending; size decides only
    // within a group. The result is Cherry, Ruby, Moss, Fern, Navy, Sky.
    void SortByColour() {
        // Colour group ascending, then size descending: one custom comparison, two directions.
        Sort("colour, then size (big first)",
             ComparisonUtil::GetCustomComparison<Ball>({[](const Ball& b) { return std::pair<Comparable, bool>(b.Group, true); },
                                                        [](const Ball& b) { return std::pair<Comparable, bool>(b.Size, false); }}));
    }
    // Gives Fern, Sky, Ruby, Navy, Moss, Cherry, with sizes from 1 to 8.
    void SortBySize() {
        Sort("size (small first)", ComparisonUtil::GetAscComparison<Ball, float>({[](const Ball& b) { return b.Size; }}));
    }
    // Gives Fern, Sky, Ruby, Navy, Cherry, Moss, from 90 points down to 10.
    void SortByPoints() {
        Sort("points (most first)", ComparisonUtil::GetDescComparison<Ball, int>({[](const Ball& b) { return b.Points; }}));
    }
    void Sort(const std::string& what, const Comparison<Ball>& compare) {
        // The comparison returns a negative, zero or positive number, and the sort needs a plain
        // "comes before", hence the test below zero. Being stable, it leaves equal balls in the
        // order of the previous sort.
        std::stable_sort(m_Balls.begin(), m_Balls.end(), [&](const Ball& a, const Ball& b) { return compare(a, b) < 0; });
        m_Order->SetText("Sorted by " + what);
        for (std::size_t i = 0; i < m_Balls.size(); ++i) {
            const Ball& b = m_Balls[i];
            m_Bars[i]->SetColor(b.Colour);
            auto& rect = *m_Bars[i]->Owner().GetComponent<Engine::RectTransform>();
            // 60 points per unit of size: Cherry's 8 makes the longest bar, 480.
            const float width = 60 * b.Size;
            rect.SetSizeDelta({width, 80});
            rect.SetAnchoredPosition({24, 860 - 120 * static_cast<float>(i)});
            m_Labels[i]->SetText(fmt::format("{}: size {}, {} points", b.Name, b.Size, b.Points));
        }
    }

    std::vector<Ball> m_Balls;
    Engine::Text* m_Order = nullptr;
    // Bars and labels have one entry per ball, index for index.
    std::vector<Engine::Image*> m_Bars;
    std::vector<Engine::Text*> m_Labels;
};

}  // namespace

namespace Gallery {

void AddUtilityCoreScenes(Catalog& catalog) {
    // Each entry carries a function, so a page's objects are built when that function runs, not
    // when the scene is added.
    catalog.Add({"text-functions", "Text functions", "Type in the field: Remove, ToTitleCase and Reverse follow live",
                 [](Page& page) { page.Keep<TextFunctions>(page); }});
    catalog.Add({"world-clock", "Clocks in named zones",
                 "A minute a frame: New York's daylight saving starts",
                 [](Page& page) { page.Keep<WorldClock>(page); }});
    catalog.Add({"sorted-list", "Sorted by comparisons", "Sort the balls by colour and size, by size, or by points",
                 [](Page& page) { page.Keep<SortedList>(page); }});
}

}  // namespace Gallery
