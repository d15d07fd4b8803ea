/*
 * Checks a resources tree for content the game would refuse or could not play, and returns the
 * findings as messages with file, line and a warning flag. The passes go over the JSON files, the
 * layer table, the CSV tables and the start-up scene, and append to one shared list. The level
 * table leads further: a row with readable IDs pulls in its template and its hole grid. The layer
 * names must be collected before the level templates, which are checked against them. Tables are
 * read over the engine's shared resources root, which is switched for the run and put back
 * afterwards.
 */
#include "tools/LevelLint.h"

#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Number.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/core/GameTypes.h"
#include "game/data/ConfigDataHelper.h"
#include "game/data/StaticDataError.h"
#include "game/data/StaticDataReader.h"
#include "game/data/StaticDataRow.h"
#include "game/data/TableText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>

namespace Tools {

namespace {

namespace fs = std::filesystem;
using Common::Data::StaticDataRow;
using Common::Data::TableText;
using Blank = StaticDataRow::Blank;

/// A table as the game reads it: the same reader (byte-order mark, UTF-8, size), the same
/// lines (LF, CR, CR LF), the same cells and the same number reading.
struct Table {
    std::string Name;  ///< path under the resources, as messages show it
    std::vector<StaticDataRow> Header;
    std::vector<StaticDataRow> Rows;
    bool Found = false;
    std::string Error;  ///< why the game would refuse the text, empty when it reads it
};

// Returns nothing only when the file cannot be opened; an empty file gives an empty text. Binary
// mode keeps the line ends as stored, and the three bytes dropped are the UTF-8 byte-order mark.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

/// `name` is "Config/<file>.csv"; the reader runs over the resources root the lint set.
Table ReadTable(const std::string& name, int headerLines) {
    Table t;
    t.Name = name;
    const Common::Data::StaticDataReader reader;
    std::optional<std::string_view> text;
    try {
        // The reader is asked for the path below "Config/": "Config/Level/LevelPocket_3.csv"
        // becomes "Level/LevelPocket_3.csv".
        text = reader.ReadText(std::string_view(name).substr(std::string_view("Config/").size()));
    } catch (const Common::Data::StaticDataError& e) {
        // A refused text still counts as found, so callers must look at Error as well before they
        // use the rows.
        t.Found = true;
        t.Error = e.what();
        return t;
    }
    // Found stays false and the caller decides where to report it: Missing does so under the
    // table's own name, LintGrid on the level's row.
    if (!text) return t;
    t.Found = true;
    TableText::ForEachLine(*text, [&](std::string_view line, int n) {
        // Header lines are kept even when blank, so Header[1] stays the second line. Blank lines
        // further down are dropped, but each row carries its own line number, so messages still
        // point to the right place.
        if (n <= headerLines) t.Header.emplace_back(line, ',', std::string_view(), n);
        else if (!line.empty()) t.Rows.emplace_back(line, ',', std::string_view(), n);
    });
    return t;
}

// T picks the reading: floating-point types go through the config helper, integers through the
// engine's number parser. Only success matters here, the value is dropped.
template <typename T>
bool IsNumber(std::string_view s) {
    T v{};
    if constexpr (std::is_floating_point_v<T>)
        return Common::Data::ConfigDataHelper::TryParseFloat(s, v);
    else
        return Engine::Number::TryParse(s, v);
}

std::vector<std::string> Split(std::string_view s, char sep) { return StaticDataRow::Split(s, sep); }

// Holds the findings and the layer names of one run over the tree. The passes report through Error
// and Warn and carry on where they can, so one broken file does not hide the next. Run moves the
// messages out, so a linter serves for a single run.
class Linter {
public:
    explicit Linter(fs::path root) : m_Root(std::move(root)) {}

    std::vector<LintMessage> Run() {
        // LintLayers stays silent when the layer table does not parse and relies on this pass to
        // have reported it.
        LintJsonFiles();
        // With m_Layers still empty, each layer named in a level template would be reported as
        // unknown.
        LintLayers();
        LintGameConfig();
        LintSceneObjects();
        LintLevels();
        LintStartScene();
        return std::move(m_Out);
    }

private:
    void Error(const std::string& file, int line, std::string text) { m_Out.push_back({file, line, std::move(text), false}); }
    void Warn(const std::string& file, int line, std::string text) { m_Out.push_back({file, line, std::move(text), true}); }

    bool Missing(const Table& t) {
        if (!t.Error.empty()) {
            Error(t.Name, 0, t.Error);
            return true;
        }
        if (t.Found) return false;
        Error(t.Name, 0, "the table is missing");
        return true;
    }
    /// The column names of the first header line must be `names`, in order. A further column
    /// whose second header line says "note" is for people: the game ignores it silently.
    void Columns(const Table& t, const std::vector<std::string>& names) {
        if (t.Header.empty()) {
            Error(t.Name, 1, "the header line is missing");
            return;
        }
        const StaticDataRow& h = t.Header[0];
        // The passes read cells by position, so a renamed or moved column is an error even if the
        // cells below it would read well.
        for (std::size_t i = 0; i < h.Count(); ++i) {
            const std::string cell(h.At(i));
            if (i >= names.size()) {
                const bool note = t.Header.size() > 1 && t.Header[1].Count() > i && t.Header[1].At(i) == "note";
                if (!cell.empty() && !note && t.Name.find("LevelPocket") == std::string::npos)
                    Warn(t.Name, h.Line(), "unknown column \"" + cell + "\" (column " + std::to_string(i + 1) +
                                               "), the game ignores it; mark it \"note\" on the second header line if it is for people");
            } else if (cell != names[i]) {
                Error(t.Name, h.Line(), "column " + std::to_string(i + 1) + " is \"" + cell + "\", expected \"" +
                                            names[i] + "\"");
            }
        }
        // Names only the first absent column: with the header "ID" alone and the names ID and
        // Value, that is names[1], "Value".
        if (h.Count() < names.size())
            Error(t.Name, h.Line(), "missing column \"" + names[h.Count()] + "\"");
    }
    // Guards the reads by index that follow; callers skip the row on false. Cells beyond `n` are
    // allowed, which leaves room for note columns.
    bool Cells(const Table& t, const StaticDataRow& r, std::size_t n) {
        if (r.Count() >= n) return true;
        Error(t.Name, r.Line(), "the row has " + std::to_string(r.Count()) + " cells, at least " + std::to_string(n) +
                                    " are needed");
        return false;
    }
    /// The cells of `r` the game could not read, each an error named by its column.
    void Faults(const Table& t, const StaticDataRow& r, const std::vector<std::string>& names) {
        // The faults come from the reads already made on the row, so this has to run after them.
        // They number columns from 1, while `names` starts at 0.
        for (const Common::Data::CellFault& f : r.Faults()) {
            const std::string column = f.Column <= names.size() ? names[f.Column - 1] : "column " + std::to_string(f.Column);
            Error(t.Name, r.Line(), column + " \"" + f.Text + "\": " + f.Reason);
        }
    }
    // `path` is relative to the root and has no extension: "Prefabs/Scene/Table" looks for
    // Prefabs/Scene/Table.json. A directory of that name does not count.
    bool TemplateExists(const std::string& path) const { return fs::is_regular_file(m_Root / (path + ".json")); }

    void Error(const Engine::JsonError& e) {
        std::string text = e.what();
        if (text.rfind(e.File() + ": ", 0) == 0) text.erase(0, e.File().size() + 2);
        Error(e.File(), static_cast<int>(e.Line()), std::move(text));
    }

    /// Every JSON file goes through the engine's own reading, templates and scenes through
    /// the template reader with the game's types and this tree's layers: whatever the game
    /// would refuse, the lint refuses at the same place.
    void LintJsonFiles() {
        std::vector<std::string> files;
        // With an error code the directory walk ends instead of throwing. A root that cannot be
        // opened yields no files and so no messages from this pass.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_Root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), m_Root).generic_string());
        // Directory iteration has no set order; sorting gives the messages the same order on each
        // run.
        std::sort(files.begin(), files.end());
        const fs::path keptRoot = Engine::Resources::Root();
        // Has to come before the layers are loaded, so that they are taken from this tree.
        Engine::Resources::SetRoot(m_Root);
        // The types and the layers must both be in place before the first ReadTemplate.
        RegisterGameTypes();
        const bool layers = Engine::Layers::Load();
        for (const std::string& name : files) {
            auto text = ReadText(m_Root / name);
            if (!text) {
                Error(name, 0, "the file cannot be read");
                continue;
            }
            const bool isTemplate = name.rfind("Prefabs/", 0) == 0 || name.rfind("Scenes/", 0) == 0;
            try {
                // Without loaded layers, templates and scenes get the plain parse only, so a
                // broken layer table does not bring a further error for each template that names a
                // layer. The 5 characters cut are ".json": "Scenes/Main.json" is read as
                // "Scenes/Main".
                if (isTemplate && layers)
                    Engine::Resources::ReadTemplate(name.substr(0, name.size() - 5), *text, name);
                else
                    Engine::JsonText::Parse(*text, name);
            } catch (const Engine::JsonError& e) {
                Error(e);
            }
        }
        // Puts back the root that LevelLint::Run had set, which the table passes after this one
        // still need.
        Engine::Resources::SetRoot(keptRoot);
    }

    void LintLayers() {
        const std::string name = "Config/Layers.json";
        auto text = ReadText(m_Root / name);
        if (!text) return Error(name, 0, "the layer table is missing");
        try {
            const auto j = Engine::JsonText::Parse(*text, name);
            // Takes the values of "layers", not its keys, and passes over those that are no
            // strings. If "layers" is absent or no object, m_Layers stays empty and the five names
            // below are each reported.
            if (const auto layers = j.find("layers"); j.is_object() && layers != j.end() && layers->is_object())
                for (const auto& [k, v] : layers->items())
                    if (v.is_string()) m_Layers.insert(v.get<std::string>());
        } catch (const Engine::JsonError&) {
            return;  // reported with its place by the JSON pass
        }
        for (const char* need : {"Wall", "OuterWall", "Launcher", "NewLauncher", "LauncherIn"})
            if (!m_Layers.count(need)) Error(name, 0, std::string("layer \"") + need + "\" is missing; the game needs it");
    }

    void LintGameConfig() {
        Table t = ReadTable("Config/GameConfig.csv", 2);
        if (Missing(t)) return;
        const std::vector<std::string> names{"ID", "Value"};
        Columns(t, names);
        std::set<uint32_t> ids;
        // These sets and the range 7 to 15 sort the settings by the value they take: whole
        // numbers, pieces separated by '|', and decimals for the rest of the range. A setting
        // outside these groups passes with any value.
        const std::set<uint32_t> ints{3, 4, 8, 14};
        const std::set<uint32_t> arrays{16, 17};
        for (const StaticDataRow& r : t.Rows) {
            if (!Cells(t, r, 2)) continue;
            const uint32_t id = r.Uint(0);
            Faults(t, r, names);
            if (!r.Faults().empty()) continue;
            // The ID is entered before its value is checked, so a setting with a bad value is not
            // reported as missing as well.
            if (!ids.insert(id).second) Error(t.Name, r.Line(), "ID " + std::to_string(id) + " appears twice");
            const std::string v(r.At(1));
            // An integer setting with a good value falls through to the last branch, which has to
            // exclude `ints` for that reason: setting 8 with the value "5" ends without a message.
            if (ints.count(id) && !IsNumber<int32_t>(v))
                Error(t.Name, r.Line(), "setting " + std::to_string(id) + " \"" + v + "\" is not an integer");
            else if (arrays.count(id)) {
                auto parts = Split(v, '|');
                if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), [](auto& p) { return !IsNumber<float>(p); }))
                    Error(t.Name, r.Line(), "setting " + std::to_string(id) + " \"" + v + "\" is not two decimals separated by '|'");
            } else if (id >= 7 && id <= 15 && !ints.count(id) && !IsNumber<float>(v))
                Error(t.Name, r.Line(), "setting " + std::to_string(id) + " \"" + v + "\" is not a decimal number");
        }
        for (uint32_t need : {3u, 4u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u})
            if (!ids.count(need)) Error(t.Name, 0, "setting " + std::to_string(need) + " is missing; the game needs it");
    }

    void LintSceneObjects() {
        Table t = ReadTable("Config/SceneObjectConfig.csv", 2);
        if (Missing(t)) return;
        const std::vector<std::string> names{"ID", "Type", "Score", "CdTime", "Energy", "UnlockLevel", "Width", "PrefPath"};
        Columns(t, names);
        // A set, since rows may share a type and one row of each needed type is enough.
        std::set<int> types;
        for (const StaticDataRow& r : t.Rows) {
            if (!Cells(t, r, 8)) continue;
            // The result is dropped here and in the reads below: they are made so that Faults can
            // report the cells that do not read.
            r.Uint(0);
            const int type = r.Int(1);
            r.Int(2, Blank::Zero);
            r.Float(3, Blank::Zero);
            r.Int(4, Blank::Zero);
            r.Int(5, Blank::Zero);
            r.Int(6, Blank::Zero);
            Faults(t, r, names);
            if (r.Faults().empty() || r.Faults().front().Column != 2) types.insert(type);
            const std::string path(r.At(7));
            if (!TemplateExists(path))
                Error(t.Name, r.Line(), "template \"" + path + "\" does not exist under the resources");
        }
        for (int need : {1, 2, 3})
            if (!types.count(need))
                Error(t.Name, 0, "no row for scene object type " + std::to_string(need) + "; the game instantiates it");
    }

    void LintLevels() {
        Table t = ReadTable("Config/LevelConfig.csv", 2);
        if (Missing(t)) return;
        const std::vector<std::string> names{"ID", "LevelID", "StartWorldPos", "LevelPrefName", "StartDir", "LauncherCnt",
                                             "LauncherReboundCnt", "AimingLineMaxLength", "SplitOffsetRange", "Stars",
                                             "TargetPoses"};
        Columns(t, names);
        std::set<uint32_t> ids;
        for (const StaticDataRow& r : t.Rows) {
            if (!Cells(t, r, 11)) continue;
            // The game's reading of every cell, then what a level needs beyond reading.
            const uint32_t id = r.Uint(0);
            const uint32_t levelId = r.Uint(1);
            // The pieces are counted besides the read: "1|2" has two and is reported as not x|y|z.
            // An empty cell is left to the read alone.
            for (std::size_t i : {2u, 4u}) {
                r.Vector3(i, '|');
                if (!r.At(i).empty() && TableText::CountPieces(r.At(i), '|') != 3)
                    Error(t.Name, r.Line(), names[i] + " \"" + std::string(r.At(i)) + "\" is not x|y|z");
            }
            const int32_t cnt = r.Int(5);
            const int32_t rebound = r.Int(6);
            const float length = r.Float(7);
            r.FloatList(8, '|');
            const std::vector<int32_t> stars = r.IntList(9, '|');
            const std::vector<Engine::Vec2> points = r.Vector2(10, '|', '_');
            Faults(t, r, names);
            // Takes the cell index counted from 0, while faults count from 1: faulty(5) looks for
            // Column 6, which is LauncherCnt.
            const auto faulty = [&](std::size_t column) {
                return std::any_of(r.Faults().begin(), r.Faults().end(), [&](auto& f) { return f.Column == column + 1; });
            };
            // The range checks run only on cells that were read, otherwise a cell already reported
            // would get a second, misleading message.
            if (!faulty(5) && cnt < 1) Error(t.Name, r.Line(), "LauncherCnt " + std::to_string(cnt) + ": a level needs a launch");
            if (!faulty(6) && rebound < 0) Error(t.Name, r.Line(), "LauncherReboundCnt is negative");
            // Written as a negation so that a NaN, for which each comparison is false, is reported
            // too.
            if (!faulty(7) && !(length > 0)) Error(t.Name, r.Line(), "AimingLineMaxLength must be above 0");
            // If the launch count could not be read, the thresholds are still checked for number
            // and order, just not against the count.
            if (!faulty(9)) LintStars(t, r, stars, faulty(5) ? std::nullopt : std::optional<int32_t>(cnt));
            // A set, so the order of the points and repeated points make no difference when
            // LintGrid compares them with the grid.
            std::set<std::pair<int, int>> poses;
            for (const Engine::Vec2& p : points) poses.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
            // What follows is keyed by the ID: duplicates, the grid's file name and the check for
            // gaps. The cell checks above have already run for this row.
            if (faulty(0) || faulty(1)) continue;
            if (id != levelId)
                Error(t.Name, r.Line(), "ID " + std::to_string(id) + " and LevelID " + std::to_string(levelId) + " differ");
            if (!ids.insert(id).second) Error(t.Name, r.Line(), "level " + std::to_string(id) + " appears twice");
            const std::string pref(r.At(3));
            if (pref.empty() || !TemplateExists("Prefabs/Level/" + pref))
                Error(t.Name, r.Line(), "level template \"Prefabs/Level/" + pref + "\" does not exist");
            else
                LintLevelTemplate("Prefabs/Level/" + pref + ".json");
            // The grid is looked up by ID, not LevelID, and is checked even when the level's
            // template is missing.
            LintGrid(id, t.Name, r.Line(), poses);
        }
        // The set runs in ascending order, so the first mismatch is the first gap. With levels 1,
        // 2 and 4, `expect` is 3 when 4 comes up; the set holds three levels, so the message says
        // 3 is missing and names 4 as the first out of reach.
        uint32_t expect = 1;
        for (uint32_t id : ids) {
            if (id != expect) {
                Error(t.Name, 0, "levels must run from 1 without gaps: " + std::to_string(expect) +
                                     " is missing, so the levels from " + std::to_string(ids.size() + 1) +
                                     " on can never be reached");
                break;
            }
            ++expect;
        }
    }

    void LintStars(const Table& t, const StaticDataRow& r, const std::vector<int32_t>& stars, std::optional<int32_t> cnt) {
        // An empty cell is allowed and means the level has no thresholds.
        if (r.At(9).empty()) return;
        if (stars.size() != 2) return Error(t.Name, r.Line(), "Stars needs two thresholds (3 stars|2 stars) or none");
        // Equal thresholds pass, only a rising pair or a negative one is reported. Testing
        // stars[1] against 0 is enough, since stars[0] must not be below it.
        if (stars[0] < stars[1] || stars[1] < 0)
            Error(t.Name, r.Line(), "Stars must run from the higher threshold to the lower, not below 0");
        // The thresholds count launches left over, and at least one launch is used up: with 5
        // launches at most 4 remain, so "5|2" is reported and "4|2" passes.
        if (cnt && stars[0] > *cnt - 1)
            Error(t.Name, r.Line(), "Stars " + std::to_string(stars[0]) + " left over can never happen with " +
                                        std::to_string(*cnt) + " launches");
    }

    void LintGrid(uint32_t level, const std::string& levelTable, int levelLine, const std::set<std::pair<int, int>>& poses) {
        const std::string name = "Config/Level/LevelPocket_" + std::to_string(level) + ".csv";
        Table g = ReadTable(name, 1);
        if (!g.Error.empty()) return Error(name, 0, g.Error);
        // Reported on the level's row, because that row is what asks for the grid; a grid that
        // exists but is refused is reported under its own name.
        if (!g.Found) return Error(levelTable, levelLine, "hole grid " + name + " is missing");
        const std::vector<std::string> names{"row number"};
        std::set<uint32_t> rows;
        std::set<std::pair<int, int>> holes;
        std::size_t numbered = 0;
        for (const StaticDataRow& r : g.Rows) {
            uint32_t id = 0;
            // The row number is parsed here and not through r.Uint, which keeps it out of
            // r.Faults(): the loop over the faults below subtracts 2 from the column and expects
            // grid cells only.
            if (!Engine::Number::TryParse(r.At(0), id)) {
                Error(name, r.Line(), "row number \"" + TableText::Shown(r.At(0)) +
                                          "\" is not an unsigned integer; the game skips the row");
                continue;
            }
            // Counted before the width is checked, so a row with the wrong number of cells does
            // not also upset the count of rows.
            ++numbered;
            if (r.Count() != 10) {
                Error(name, r.Line(), "a grid row has 10 cells (row number and 9 columns), this one " +
                                          std::to_string(r.Count()));
                continue;
            }
            // The row is not skipped, so its cells are still checked and its holes still gathered.
            if (id > 16) Error(name, r.Line(), "row " + std::to_string(id) + " is outside the grid (0 to 16)");
            if (!rows.insert(id).second) Error(name, r.Line(), "row " + std::to_string(id) + " appears twice");
            // Cell 0 holds the row number, so grid column c sits in cell c + 1. A hole is kept as
            // column, then row: a 1 in cell 4 of row 5 becomes {3, 5}, the same x, y order as
            // `poses`.
            for (std::size_t c = 0; c < 9; ++c)
                if (r.Flag(c + 1)) holes.insert({static_cast<int>(c), static_cast<int>(id)});
            // Faults count cells from 1 and the first is the row number, so a bad cell 4 has
            // Column 5 and is shown as column 3, the zero-based column used for the holes.
            for (const Common::Data::CellFault& f : r.Faults())
                Error(name, r.Line(), "column " + std::to_string(f.Column - 2) + " \"" + f.Text + "\" is not 0 or 1");
        }
        // Together with the range and duplicate checks above, a count of 17 means that rows 0 to
        // 16 are all there.
        if (numbered != 17) Error(name, 0, "the grid has " + std::to_string(numbered) + " rows, 17 are needed");
        if (holes.empty()) Error(name, 0, "the grid has no hole: the level can never be completed");
        // A level with no points in TargetPoses is not compared; its grid stands alone.
        if (!poses.empty() && poses != holes)
            Error(name, 0, "the holes do not match TargetPoses of level " + std::to_string(level) + " (" + levelTable +
                               " line " + std::to_string(levelLine) + ")");
    }

    /// Line of the first line at or after `from` that holds `needle`, else `from`.
    static int LineOf(const std::vector<std::string>& lines, const std::string& needle, int from = 1) {
        // Lines count from 1 and the vector from 0. The lower bound of 1 keeps the index from
        // going below the first element.
        for (int i = std::max(1, from); i <= static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<std::size_t>(i) - 1].find(needle) != std::string::npos) return i;
        return from;
    }

    void LintLevelTemplate(const std::string& name) {
        auto text = ReadText(m_Root / name);
        if (!text) return Error(name, 0, "the template is missing");
        // The raw lines are kept beside the parsed value because nlohmann::json stores no
        // positions; line numbers for messages are found by searching this text.
        std::vector<std::string> lines = Split(*text, '\n');
        nlohmann::json j;
        try {
            j = Engine::JsonText::Parse(*text, name);
        } catch (const Engine::JsonError& e) {
            return Error(name, static_cast<int>(e.Line()), std::string("the template does not parse: ") + e.what());
        }
        bool levelScene = false, launcher = false, table = false;
        // The line where the walk last found a node's name. Searches start there, so the same text
        // higher up in the file is not taken by mistake; a name that is not found leaves the
        // cursor where it is.
        int cursor = 1;
        // The lambda gets itself as an argument, since it cannot call itself by name while its
        // type is being deduced. A node is handled before its children, so the cursor normally
        // moves down the file with the walk.
        auto walk = [&](auto& self, const nlohmann::json& node) -> void {
            if (!node.is_object()) return;
            if (node.contains("name") && node["name"].is_string())
                cursor = LineOf(lines, "\"" + node["name"].get<std::string>() + "\"", cursor);
            if (node.contains("template") && node["template"].is_string()) {
                const std::string tpl = node["template"].get<std::string>();
                const int line = LineOf(lines, "\"" + tpl + "\"", cursor);
                // A referenced template is only looked up, not opened: what it contains does not
                // count for this level, apart from the two paths recognised below.
                if (!TemplateExists(tpl)) Error(name, line, "template \"" + tpl + "\" does not exist");
                if (tpl == "Prefabs/Scene/Launcher") launcher = true;
                if (tpl == "Prefabs/Scene/Table") table = true;
            }
            if (node.contains("layer") && node["layer"].is_string() && !m_Layers.count(node["layer"].get<std::string>()))
                Error(name, LineOf(lines, "\"layer\"", cursor),
                      "layer \"" + node["layer"].get<std::string>() + "\" is not in Config/Layers.json");
            if (node.contains("components") && node["components"].is_array())
                for (const auto& c : node["components"]) {
                    // `value` throws if the component is no object or its "type" is no string; the
                    // catch around the walk turns that into a message.
                    const std::string type = c.value("type", "");
                    const int line = LineOf(lines, "\"" + type + "\"", cursor);
                    if (type == "BallLauncherController") launcher = true;
                    // Comparing addresses singles out the root, which works because nodes are
                    // passed by reference. A LevelScene further down does not count.
                    if (type == "LevelScene" && &node == &j) {
                        levelScene = true;
                        for (const char* f : {"m_GroundParent", "m_BallLauncher"})
                            if (!c.contains(f)) Error(name, line, std::string("LevelScene has no ") + f);
                    }
                    if (type == "BlockItem" || type == "SplitBlockItem") {
                        // An absent field takes a default that passes the check (0 here, 4 for
                        // m_WallPosType, 2 for m_SplitMultiple), so only a written value can be
                        // reported.
                        const int anim = c.value("m_AnimType", 0);
                        if (anim < 0 || anim > 3) Error(name, line, "m_AnimType " + std::to_string(anim) + " is not 0 to 3");
                        const int wall = c.value("m_WallPosType", 4);
                        if (wall < 0 || wall > 4) Error(name, line, "m_WallPosType " + std::to_string(wall) + " is not 0 to 4");
                    }
                    if (type == "SplitBlockItem" && c.value("m_SplitMultiple", 2) < 1)
                        Error(name, line, "m_SplitMultiple must be at least 1");
                }
            if (node.contains("children") && node["children"].is_array())
                for (const auto& child : node["children"]) self(self, child);
        };
        try {
            walk(walk, j);
        } catch (const nlohmann::json::exception& e) {
            // A value of the wrong kind where the walk reads a number or a text.
            Error(name, 0, std::string("the template holds a value of the wrong kind: ") + e.what());
        }
        if (!levelScene) Error(name, 1, "the root carries no LevelScene; the level cannot be built");
        if (!launcher) Error(name, 1, "no launcher (Prefabs/Scene/Launcher or a BallLauncherController)");
        if (!table) Warn(name, 1, "no Prefabs/Scene/Table: the level has no outer walls");
    }

    void LintStartScene() {
        const std::string name = "Scenes/Main.json";
        auto text = ReadText(m_Root / name);
        if (!text) return Error(name, 0, "the start-up scene is missing");
        // The scene is searched as plain text, with exactly one space after the colon; one match
        // anywhere is enough. Whether it reads as a scene is left to the JSON pass.
        if (text->find("\"tag\": \"UIParent\"") == std::string::npos)
            Error(name, 0, "no object carries the tag \"UIParent\"; the views have no parent");
        // The views and the effects below are checked for presence only, since the JSON pass reads
        // each .json file under Prefabs/.
        for (const char* view : {"ui_game_enter", "ui_game_pause", "ui_game_result"})
            if (!TemplateExists(std::string("Prefabs/UI/") + view))
                Error("Prefabs/UI/" + std::string(view) + ".json", 0, "the view template is missing");
        for (const char* effect : {"jinqiu", "xiaoshi", "lanse", "zise"})
            if (!TemplateExists(std::string("Prefabs/Effects/") + effect))
                Error("Prefabs/Effects/" + std::string(effect) + ".json", 0, "the effect template is missing");
    }

    fs::path m_Root;
    // Filled by LintLayers and read by the walk over the level templates; empty until then.
    std::set<std::string> m_Layers;
    std::vector<LintMessage> m_Out;
};

}  // namespace

std::vector<LintMessage> LevelLint::Run(const std::filesystem::path& resources) {
    // The tables are read through the game's own reader, over this resources root.
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(resources);
    // ReadTable finds its files through the engine's root and the other checks through the
    // linter's m_Root, so both must name the same tree.
    std::vector<LintMessage> messages = Linter(resources).Run();
    Engine::Resources::SetRoot(previous);
    return messages;
}

}  // namespace Tools
