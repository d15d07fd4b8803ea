#include "tools/LevelLint.h"

#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/core/GameTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace Tools {

namespace {

namespace fs = std::filesystem;

struct Row {
    int Line = 0;
    std::vector<std::string> Cells;
};

struct Table {
    std::string Name;  ///< path under the resources, as messages show it
    std::vector<Row> Header;
    std::vector<Row> Rows;
    bool Found = false;
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

Table ReadTable(const fs::path& root, const std::string& name, int headerLines) {
    Table t;
    t.Name = name;
    auto text = ReadText(root / name);
    if (!text) return t;
    t.Found = true;
    std::istringstream in(*text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n <= headerLines) {
            t.Header.push_back({n, Split(line, ',')});
            continue;
        }
        if (line.empty()) continue;
        t.Rows.push_back({n, Split(line, ',')});
    }
    return t;
}

template <typename T>
std::optional<T> Number(const std::string& s) {
    T v{};
    if (s.empty()) return std::nullopt;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) return std::nullopt;
    return v;
}

class Linter {
public:
    explicit Linter(fs::path root) : m_Root(std::move(root)) {}

    std::vector<LintMessage> Run() {
        LintJsonFiles();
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
        if (t.Found) return false;
        Error(t.Name, 0, "the table is missing");
        return true;
    }
    /// The column names of the first header line must be `names`, in order.
    void Columns(const Table& t, const std::vector<std::string>& names) {
        if (t.Header.empty()) {
            Error(t.Name, 1, "the header line is missing");
            return;
        }
        const Row& h = t.Header[0];
        for (std::size_t i = 0; i < h.Cells.size(); ++i) {
            if (i >= names.size()) {
                if (!h.Cells[i].empty() && t.Name.find("LevelPocket") == std::string::npos)
                    Warn(t.Name, h.Line, "unknown column \"" + h.Cells[i] + "\" (column " + std::to_string(i + 1) + "), the game ignores it");
            } else if (h.Cells[i] != names[i]) {
                Error(t.Name, h.Line, "column " + std::to_string(i + 1) + " is \"" + h.Cells[i] + "\", expected \"" +
                                          names[i] + "\"");
            }
        }
        if (h.Cells.size() < names.size())
            Error(t.Name, h.Line, "missing column \"" + names[h.Cells.size()] + "\"");
    }
    bool Cells(const Table& t, const Row& r, std::size_t n) {
        if (r.Cells.size() >= n) return true;
        Error(t.Name, r.Line, "the row has " + std::to_string(r.Cells.size()) + " cells, at least " + std::to_string(n) +
                                  " are needed");
        return false;
    }
    template <typename T>
    std::optional<T> Cell(const Table& t, const Row& r, std::size_t i, const char* column, const char* kind) {
        auto v = Number<T>(r.Cells[i]);
        if (!v) Error(t.Name, r.Line, std::string(column) + " \"" + r.Cells[i] + "\" is not " + kind);
        return v;
    }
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
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_Root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), m_Root).generic_string());
        std::sort(files.begin(), files.end());
        const fs::path keptRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(m_Root);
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
                if (isTemplate && layers)
                    Engine::Resources::ReadTemplate(name.substr(0, name.size() - 5), *text, name);
                else
                    Engine::JsonText::Parse(*text, name);
            } catch (const Engine::JsonError& e) {
                Error(e);
            }
        }
        Engine::Resources::SetRoot(keptRoot);
    }

    void LintLayers() {
        const std::string name = "Config/Layers.json";
        auto text = ReadText(m_Root / name);
        if (!text) return Error(name, 0, "the layer table is missing");
        try {
            const auto j = Engine::JsonText::Parse(*text, name);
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
        Table t = ReadTable(m_Root, "Config/GameConfig.csv", 2);
        if (Missing(t)) return;
        Columns(t, {"ID", "Value"});
        std::set<uint32_t> ids;
        const std::set<uint32_t> ints{3, 4, 8, 14};
        const std::set<uint32_t> arrays{16, 17};
        for (const Row& r : t.Rows) {
            if (!Cells(t, r, 2)) continue;
            auto id = Cell<uint32_t>(t, r, 0, "ID", "an unsigned integer");
            if (!id) continue;
            if (!ids.insert(*id).second) Error(t.Name, r.Line, "ID " + std::to_string(*id) + " appears twice");
            const std::string& v = r.Cells[1];
            if (ints.count(*id) && !Number<int32_t>(v))
                Error(t.Name, r.Line, "setting " + std::to_string(*id) + " \"" + v + "\" is not an integer");
            else if (arrays.count(*id)) {
                auto parts = Split(v, '|');
                if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), [](auto& p) { return !Number<float>(p); }))
                    Error(t.Name, r.Line, "setting " + std::to_string(*id) + " \"" + v + "\" is not two decimals separated by '|'");
            } else if (*id >= 3 && *id <= 17 && !ints.count(*id) && !Number<float>(v))
                Error(t.Name, r.Line, "setting " + std::to_string(*id) + " \"" + v + "\" is not a decimal number");
        }
        for (uint32_t need : {3u, 4u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u})
            if (!ids.count(need)) Error(t.Name, 0, "setting " + std::to_string(need) + " is missing; the game needs it");
    }

    void LintSceneObjects() {
        Table t = ReadTable(m_Root, "Config/SceneObjectConfig.csv", 2);
        if (Missing(t)) return;
        Columns(t, {"ID", "Type", "Score", "CdTime", "Energy", "UnlockLevel", "Width", "PrefPath"});
        std::set<int> types;
        for (const Row& r : t.Rows) {
            if (!Cells(t, r, 8)) continue;
            Cell<uint32_t>(t, r, 0, "ID", "an unsigned integer");
            auto type = Cell<int32_t>(t, r, 1, "Type", "an integer");
            Cell<int32_t>(t, r, 2, "Score", "an integer");
            if (!r.Cells[6].empty()) Cell<int32_t>(t, r, 6, "Width", "an integer (tenths)");
            if (type) types.insert(*type);
            if (!TemplateExists(r.Cells[7]))
                Error(t.Name, r.Line, "template \"" + r.Cells[7] + "\" does not exist under the resources");
        }
        for (int need : {1, 2, 3})
            if (!types.count(need))
                Error(t.Name, 0, "no row for scene object type " + std::to_string(need) + "; the game instantiates it");
    }

    void LintLevels() {
        Table t = ReadTable(m_Root, "Config/LevelConfig.csv", 2);
        if (Missing(t)) return;
        Columns(t, {"ID", "LevelID", "StartWorldPos", "LevelPrefName", "StartDir", "LauncherCnt", "LauncherReboundCnt",
                    "AimingLineMaxLength", "SplitOffsetRange", "Stars", "TargetPoses"});
        std::set<uint32_t> ids;
        for (const Row& r : t.Rows) {
            if (!Cells(t, r, 11)) continue;
            auto id = Cell<uint32_t>(t, r, 0, "ID", "an unsigned integer");
            auto levelId = Cell<uint32_t>(t, r, 1, "LevelID", "an unsigned integer");
            auto vec3 = [&](std::size_t i, const char* column) {
                if (r.Cells[i].empty()) return;
                auto parts = Split(r.Cells[i], '|');
                if (parts.size() != 3 || std::any_of(parts.begin(), parts.end(), [](auto& p) { return !Number<float>(p); }))
                    Error(t.Name, r.Line, std::string(column) + " \"" + r.Cells[i] + "\" is not x|y|z");
            };
            vec3(2, "StartWorldPos");
            vec3(4, "StartDir");
            auto cnt = Cell<int32_t>(t, r, 5, "LauncherCnt", "an integer");
            auto rebound = Cell<int32_t>(t, r, 6, "LauncherReboundCnt", "an integer");
            auto length = Cell<float>(t, r, 7, "AimingLineMaxLength", "a decimal number");
            if (cnt && *cnt < 1) Error(t.Name, r.Line, "LauncherCnt " + std::to_string(*cnt) + ": a level needs a launch");
            if (rebound && *rebound < 0) Error(t.Name, r.Line, "LauncherReboundCnt is negative");
            if (length && !(*length > 0)) Error(t.Name, r.Line, "AimingLineMaxLength must be above 0");
            if (!r.Cells[8].empty())
                for (const auto& p : Split(r.Cells[8], '|'))
                    if (!Number<float>(p)) Error(t.Name, r.Line, "SplitOffsetRange piece \"" + p + "\" is not a decimal");
            LintStars(t, r, cnt);
            std::set<std::pair<int, int>> poses;
            if (!r.Cells[10].empty())
                for (const auto& p : Split(r.Cells[10], '|')) {
                    auto xy = Split(p, '_');
                    auto x = xy.size() == 2 ? Number<int>(xy[0]) : std::nullopt;
                    auto y = xy.size() == 2 ? Number<int>(xy[1]) : std::nullopt;
                    if (!x || !y) Error(t.Name, r.Line, "TargetPoses point \"" + p + "\" is not col_row");
                    else poses.insert({*x, *y});
                }
            if (!id || !levelId) continue;
            if (*id != *levelId)
                Error(t.Name, r.Line, "ID " + std::to_string(*id) + " and LevelID " + std::to_string(*levelId) + " differ");
            if (!ids.insert(*id).second) Error(t.Name, r.Line, "level " + std::to_string(*id) + " appears twice");
            const std::string& pref = r.Cells[3];
            if (pref.empty() || !TemplateExists("Prefabs/Level/" + pref))
                Error(t.Name, r.Line, "level template \"Prefabs/Level/" + pref + "\" does not exist");
            else
                LintLevelTemplate("Prefabs/Level/" + pref + ".json");
            LintGrid(*id, t.Name, r.Line, poses, cnt);
        }
        uint32_t expect = 1;
        for (uint32_t id : ids) {
            if (id != expect) {
                Error(t.Name, 0, "levels must run from 1 without gaps: " + std::to_string(expect) + " is missing");
                break;
            }
            ++expect;
        }
    }

    void LintStars(const Table& t, const Row& r, std::optional<int32_t> cnt) {
        if (r.Cells[9].empty()) return;
        std::vector<int32_t> stars;
        for (const auto& p : Split(r.Cells[9], '|')) {
            auto v = Number<int32_t>(p);
            if (!v) return Error(t.Name, r.Line, "Stars piece \"" + p + "\" is not an integer");
            stars.push_back(*v);
        }
        if (stars.size() != 2) return Error(t.Name, r.Line, "Stars needs two thresholds (3 stars|2 stars) or none");
        if (stars[0] < stars[1] || stars[1] < 0)
            Error(t.Name, r.Line, "Stars must run from the higher threshold to the lower, not below 0");
        if (cnt && stars[0] > *cnt - 1)
            Error(t.Name, r.Line, "Stars " + std::to_string(stars[0]) + " left over can never happen with " +
                                      std::to_string(*cnt) + " launches");
    }

    void LintGrid(uint32_t level, const std::string& levelTable, int levelLine, const std::set<std::pair<int, int>>& poses,
                  std::optional<int32_t> cnt) {
        const std::string name = "Config/Level/LevelPocket_" + std::to_string(level) + ".csv";
        Table g = ReadTable(m_Root, name, 1);
        if (!g.Found) return Error(levelTable, levelLine, "hole grid " + name + " is missing");
        std::set<uint32_t> rows;
        std::set<std::pair<int, int>> holes;
        for (const Row& r : g.Rows) {
            if (r.Cells.size() != 10) {
                Error(name, r.Line, "a grid row has 10 cells (row number and 9 columns), this one " +
                                        std::to_string(r.Cells.size()));
                continue;
            }
            auto id = Cell<uint32_t>(g, r, 0, "row number", "an unsigned integer");
            if (!id) continue;
            if (*id > 16) Error(name, r.Line, "row " + std::to_string(*id) + " is outside the grid (0 to 16)");
            if (!rows.insert(*id).second) Error(name, r.Line, "row " + std::to_string(*id) + " appears twice");
            for (int c = 0; c < 9; ++c) {
                auto v = Number<int>(r.Cells[static_cast<std::size_t>(c) + 1]);
                if (!v) Error(name, r.Line, "column " + std::to_string(c) + " \"" + r.Cells[c + 1] + "\" is not 0 or 1");
                else if (*v != 0) holes.insert({c, static_cast<int>(*id)});
            }
        }
        if (g.Rows.size() != 17) Error(name, 0, "the grid has " + std::to_string(g.Rows.size()) + " rows, 17 are needed");
        if (holes.empty()) Error(name, 0, "the grid has no hole: the level can never be completed");
        if (!poses.empty() && poses != holes)
            Error(name, 0, "the holes do not match TargetPoses of level " + std::to_string(level) + " (" + levelTable +
                               " line " + std::to_string(levelLine) + ")");
        (void)cnt;
    }

    /// Line of the first line at or after `from` that holds `needle`, else `from`.
    static int LineOf(const std::vector<std::string>& lines, const std::string& needle, int from = 1) {
        for (int i = std::max(1, from); i <= static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<std::size_t>(i) - 1].find(needle) != std::string::npos) return i;
        return from;
    }

    void LintLevelTemplate(const std::string& name) {
        auto text = ReadText(m_Root / name);
        if (!text) return Error(name, 0, "the template is missing");
        std::vector<std::string> lines = Split(*text, '\n');
        nlohmann::json j;
        try {
            j = Engine::JsonText::Parse(*text, name);
        } catch (const Engine::JsonError& e) {
            return Error(name, static_cast<int>(e.Line()), std::string("the template does not parse: ") + e.what());
        }
        bool levelScene = false, launcher = false, table = false;
        int cursor = 1;
        auto walk = [&](auto& self, const nlohmann::json& node) -> void {
            if (!node.is_object()) return;
            if (node.contains("name") && node["name"].is_string())
                cursor = LineOf(lines, "\"" + node["name"].get<std::string>() + "\"", cursor);
            if (node.contains("template") && node["template"].is_string()) {
                const std::string tpl = node["template"].get<std::string>();
                const int line = LineOf(lines, "\"" + tpl + "\"", cursor);
                if (!TemplateExists(tpl)) Error(name, line, "template \"" + tpl + "\" does not exist");
                if (tpl == "Prefabs/Scene/Launcher") launcher = true;
                if (tpl == "Prefabs/Scene/Table") table = true;
            }
            if (node.contains("layer") && node["layer"].is_string() && !m_Layers.count(node["layer"].get<std::string>()))
                Error(name, LineOf(lines, "\"layer\"", cursor),
                      "layer \"" + node["layer"].get<std::string>() + "\" is not in Config/Layers.json");
            if (node.contains("components") && node["components"].is_array())
                for (const auto& c : node["components"]) {
                    const std::string type = c.value("type", "");
                    const int line = LineOf(lines, "\"" + type + "\"", cursor);
                    if (type == "BallLauncherController") launcher = true;
                    if (type == "LevelScene" && &node == &j) {
                        levelScene = true;
                        for (const char* f : {"m_GroundParent", "m_BallLauncher"})
                            if (!c.contains(f)) Error(name, line, std::string("LevelScene has no ") + f);
                    }
                    if (type == "BlockItem" || type == "SplitBlockItem") {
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
        if (text->find("\"tag\": \"UIParent\"") == std::string::npos)
            Error(name, 0, "no object carries the tag \"UIParent\"; the views have no parent");
        for (const char* view : {"ui_game_enter", "ui_game_pause", "ui_game_result"})
            if (!TemplateExists(std::string("Prefabs/UI/") + view))
                Error("Prefabs/UI/" + std::string(view) + ".json", 0, "the view template is missing");
        for (const char* effect : {"jinqiu", "xiaoshi", "lanse", "zise"})
            if (!TemplateExists(std::string("Prefabs/Effects/") + effect))
                Error("Prefabs/Effects/" + std::string(effect) + ".json", 0, "the effect template is missing");
    }

    fs::path m_Root;
    std::set<std::string> m_Layers;
    std::vector<LintMessage> m_Out;
};

}  // namespace

std::vector<LintMessage> LevelLint::Run(const std::filesystem::path& resources) { return Linter(resources).Run(); }

}  // namespace Tools
