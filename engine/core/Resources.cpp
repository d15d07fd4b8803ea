/*
 * Finds files under a root folder and turns them into cached texts and object templates. A load
 * looks in the cache, then checks the path, finds and reads the file, and stores the result. A
 * template's JSON is built into a detached object tree by ReadObject and ReadObjectInto, which
 * call each other for children and go back through LoadTemplate for a named template, so one load
 * can nest others. The tree readers report errors by throwing through r.Fail, while LoadText and
 * LoadTemplate log and give null. They share one ResourceState.
 */
#include "engine/core/Resources.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace Engine {
namespace {

// Keyed by the path as the caller wrote it, without extension. Map nodes do not move on insert, so
// a pointer handed out by LoadText or LoadTemplate holds while other loads add entries; it dies
// with ClearCache. No lock guards this, so calls must not overlap across threads.
struct ResourceState {
    std::filesystem::path root;
    bool rootSet = false;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::vector<void (*)()> clearers;
    std::vector<std::string> loading;  // templates being read, to refuse cycles
};

ResourceState& ResourceStore() {
    static ResourceState state;
    return state;
}

// A leading slash is refused because Root() / path would drop the root for an absolute path.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    // Refused before it is read: a text larger than any resource the game ships is a broken
    // or hostile file. Read in one piece of its size, so reading costs the text once.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    if (size > Resources::MaxTextBytes) {
        Log::Error("resource file " + file.string() + " is " + std::to_string(size) +
                   " bytes; a text resource may have at most " + std::to_string(Resources::MaxTextBytes >> 20) +
                   " MiB");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken is refused rather than returned with a tail of
    // zero bytes.
    if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
    return text;
}

// An absent key leaves that part as it is: the default of a new object, or the value cloned from a
// template.
void ReadTransform(const nlohmann::json& node, Transform& t, TemplateReader& r) {
    if (auto it = node.find("position"); it != node.end()) {
        TemplatePlace place(r, "position");
        Vec3 v;
        FieldTraits<Vec3>::Read(*it, v, r);
        t.SetLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        TemplatePlace place(r, "rotation");
        Quat q;
        FieldTraits<Quat>::Read(*it, q, r);
        t.SetLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        TemplatePlace place(r, "scale");
        if (it->is_number()) {
            const float s = Detail::ReadNumber<float>(*it, r);
            t.SetLocalScale({s, s, s});
        } else {
            Vec3 v;
            FieldTraits<Vec3>::Read(*it, v, r);
            t.SetLocalScale(v);
        }
    }
}

void ReadComponent(const nlohmann::json& node, SceneObject& owner, TemplateReader& r) {
    // The contains test comes first because operator[] on a const json needs the key to exist.
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
        r.Fail(R"(a component needs {"type": "<Name>", ...})");
    std::string typeName = node["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) r.Fail("unknown component type \"" + typeName + "\"");
    if (typeName == "Transform") r.Fail("the transform is given by position, rotation and scale");
    Component* c = owner.AddComponent(*type);
    if (!c) r.Fail("\"" + typeName + "\" is not a component that can be added");
    // nlohmann::json keeps keys sorted, so fields are read in key order, not in the order of the
    // file; a field must not rely on one written above it.
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        TemplatePlace place(r, key);
        const FieldInfo* field = type->FindField(key);
        if (!field) r.Fail("\"" + typeName + "\" has no field \"" + key + "\"");
        field->Read(c, value, r);
    }
}

/// Levels of objects in the tree under and including `o`.
int TreeHeight(const SceneObject& o) {
    int below = 0;
    const Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) below = std::max(below, TreeHeight(t.GetChild(i).Owner()));
    return below + 1;
}

std::string DepthLimit() { return std::to_string(Resources::MaxObjectDepth); }

std::unique_ptr<SceneObject> ReadObject(const nlohmann::json& node, TemplateReader& r, int depth);

// Applies the keys of node on top of what o already holds. On a clone the plain values override
// the template's, while components go through AddComponent and children are adopted in addition to
// those it has.
void ReadObjectInto(const nlohmann::json& node, SceneObject& o, TemplateReader& r, int depth) {
    static const char* known[] = {"name",  "id",       "active",     "layer",    "tag",     "position",
                                  "rotation", "scale", "components", "children", "template"};
    // Checked before anything is set, so a misspelt key such as "postion" fails instead of being
    // ignored.
    for (const auto& [key, value] : node.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            TemplatePlace place(r, key);
            r.Fail("unknown key \"" + key + "\"");
        }
    }
    if (auto it = node.find("name"); it != node.end()) {
        TemplatePlace place(r, "name");
        if (!it->is_string()) r.Fail("expected a text");
        o.SetName(it->get<std::string>());
    }
    if (auto it = node.find("id"); it != node.end()) {
        TemplatePlace place(r, "id");
        if (!it->is_string()) r.Fail("expected a text");
        r.AddId(it->get<std::string>(), &o);
    }
    if (auto it = node.find("tag"); it != node.end()) {
        TemplatePlace place(r, "tag");
        if (!it->is_string()) r.Fail("expected a text");
        o.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        TemplatePlace place(r, "layer");
        int layer = -1;
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) r.Fail("unknown layer \"" + it->get<std::string>() + "\"");
        } else if (it->is_number_unsigned()) {
            // Compared in 64 bits before narrowing: 4294967297 read straight as int would become 1
            // and pass.
            if (it->get<std::uint64_t>() < static_cast<std::uint64_t>(Layers::Count)) layer = it->get<int>();
        } else if (it->is_number_integer()) {
            if (it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() < Layers::Count) layer = it->get<int>();
        }
        if (layer < 0 || layer > 31) r.Fail("a layer is a name or a number in 0..31");
        o.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        TemplatePlace place(r, "active");
        if (!it->is_boolean()) r.Fail("expected true or false");
        o.SetActive(it->get<bool>());
    }
    ReadTransform(node, o.GetTransform(), r);
    if (auto it = node.find("components"); it != node.end()) {
        TemplatePlace place(r, "components");
        if (!it->is_array()) r.Fail("expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            TemplatePlace item(r, std::to_string(i));
            ReadComponent((*it)[i], o, r);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        TemplatePlace place(r, "children");
        if (!it->is_array()) r.Fail("expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            TemplatePlace item(r, std::to_string(i));
            // The child's whole subtree is built before it is attached; if a read throws, the
            // unique_ptrs free what was built so far.
            o.AdoptChild(ReadObject((*it)[i], r, depth + 1));
        }
    }
}

// Returns a detached object with its children. The root has depth 1, so depth 64 is accepted and
// 65 refused, which also bounds the recursion.
std::unique_ptr<SceneObject> ReadObject(const nlohmann::json& node, TemplateReader& r, int depth) {
    if (!node.is_object()) r.Fail("expected an object");
    if (depth > Resources::MaxObjectDepth) r.Fail("objects nest deeper than " + DepthLimit() + " levels");
    std::unique_ptr<SceneObject> o;
    if (auto it = node.find("template"); it != node.end()) {
        TemplatePlace place(r, "template");
        if (!it->is_string()) r.Fail("expected a template path");
        std::string path = it->get<std::string>();
        auto& loading = ResourceStore().loading;
        // A template enters the cache only once fully read, so LoadTemplate alone would recurse
        // without end here. If A names B and B names A, loading is [A, B] when A is looked up
        // again, and the read fails.
        if (std::find(loading.begin(), loading.end(), path) != loading.end())
            r.Fail("template \"" + path + "\" includes itself");
        if (loading.size() >= static_cast<std::size_t>(Resources::MaxTemplateNesting))
            r.Fail("templates nest deeper than " + std::to_string(Resources::MaxTemplateNesting) + " files");
        const Template* inner = Resources::LoadTemplate(path);
        if (!inner) r.Fail("template \"" + path + "\" could not be loaded");
        // The clone's root takes the place of this object, hence depth - 1: at depth 3 a prototype
        // 62 levels high fits (2 + 62 = 64), one of 63 does not. ReadObject does not walk the
        // clone, so its levels are checked here.
        if (depth - 1 + TreeHeight(inner->Prototype()) > Resources::MaxObjectDepth)
            r.Fail("template \"" + path + "\" here makes objects nest deeper than " + DepthLimit() + " levels");
        o = CloneDetached(inner->Prototype());
    } else {
        o = SceneObject::CreateDetached("SceneObject");
    }
    ReadObjectInto(node, *o, r, depth);
    return o;
}

}  // namespace

const std::filesystem::path& Resources::Root() {
    ResourceState& s = ResourceStore();
    if (!s.rootSet) {
        const char* env = std::getenv("TUMBLEPOT_RESOURCES");
        // The variable is read once, at the first use without a SetRoot before it; an empty value
        // counts as unset.
        s.root = env && *env ? std::filesystem::path(env) : std::filesystem::path("resources");
        s.rootSet = true;
    }
    return s.root;
}

void Resources::SetRoot(std::filesystem::path root) {
    ResourceState& s = ResourceStore();
    s.root = std::move(root);
    s.rootSet = true;
    // Cached entries are keyed by relative path, so they would keep answering with files of the
    // old root.
    ClearCache();
}

void Resources::ClearCache() {
    ResourceStore().texts.clear();
    ResourceStore().templates.clear();
    // Run last, so a clearer that loads again reads fresh files. A clearer must not register a new
    // one, as growing the vector would break this loop.
    for (void (*clear)() : ResourceStore().clearers) clear();
}

void Resources::AddCacheClearer(void (*clear)()) {
    auto& clearers = ResourceStore().clearers;
    if (clear && std::find(clearers.begin(), clearers.end(), clear) == clearers.end()) clearers.push_back(clear);
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    // The order of extensions is the priority: with both x.csv and x.txt present, LoadText takes
    // x.csv.
    for (std::string_view ext : extensions) {
        std::filesystem::path file = Root() / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::string Resources::Place(std::string_view text, std::size_t offset) {
    const auto [line, column] = JsonText::LineColumn(text, offset);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

const std::string* Resources::LoadText(std::string_view path) {
    ResourceState& s = ResourceStore();
    if (auto it = s.texts.find(path); it != s.texts.end()) return &it->second;
    // Find refuses such a path too, but returns the same nothing as for a missing file; the check
    // here gives the log its reason.
    if (!SafeRelative(path)) {
        Log::Error("resource path \"" + std::string(path) + "\" is refused: it must stay inside the resources");
        return nullptr;
    }
    auto file = Find(path, {".csv", ".txt", ".json", ".bytes"});
    std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("resource \"" + std::string(path) + "\" not found under " + Root().string());
        return nullptr;
    }
    return &s.texts.emplace(std::string(path), std::move(*text)).first->second;
}

const Template* Resources::LoadTemplate(std::string_view path) {
    ResourceState& s = ResourceStore();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
    if (!SafeRelative(path)) {
        Log::Error("template path \"" + std::string(path) + "\" is refused: it must stay inside the resources");
        return nullptr;
    }
    auto file = Find(path, {".json"});
    std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("template \"" + std::string(path) + "\" not found under " + Root().string());
        return nullptr;
    }
    std::unique_ptr<Template> made;
    try {
        made = ReadTemplate(path, *text, file->string());
    } catch (const JsonError& e) {
        // When the broken file is named by another template, the outer read then fails too and is
        // logged in turn by its own LoadTemplate, so one fault can give a message per level.
        Log::Error(e.what());
        return nullptr;
    }
    return s.templates.emplace(std::string(path), std::move(made)).first->second.get();
}

std::unique_ptr<Template> Resources::ReadTemplate(std::string_view path, std::string_view text,
                                                  const std::string& source) {
    nlohmann::json doc;
    try {
        doc = JsonText::Parse(text, source);
    } catch (const JsonError& e) {
        throw TemplateError(e);
    }
    // The file is on the stack of templates being read while its own includes load.
    struct Reading {
        explicit Reading(std::string_view path) { ResourceStore().loading.emplace_back(path); }
        // Also runs when the read throws; a path left behind would make its later use inside
        // templates look like a cycle.
        ~Reading() { ResourceStore().loading.pop_back(); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
    } reading(path);
    std::unique_ptr<SceneObject> prototype;
    // LoadTemplate catches only JsonError, so errors of components and of the json library are
    // turned into TemplateError, which is one.
    try {
        TemplateReader reader(source, text);
        prototype = ReadObject(doc, reader, 1);
        // Runs after the whole tree is read, when every id of this file has been handed to AddId.
        // A nested template has its own reader, whose fixups ran before it was cloned.
        reader.RunFixups();
    } catch (const JsonError& e) {
        throw TemplateError(e);
    } catch (const Error& e) {
        // A component refusing a value: the message says why, the file says where.
        throw TemplateError(source + ": " + e.what(), source);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(source + ": " + e.what(), source);
    }
    return std::make_unique<Template>(std::string(path), std::move(prototype));
}

Template::Template(std::string path, std::unique_ptr<SceneObject> prototype)
    : m_Path(std::move(path)), m_Prototype(std::move(prototype)) {}

// Defined here, where SceneObject is complete, since the unique_ptr deletes it.
Template::~Template() = default;

}  // namespace Engine
