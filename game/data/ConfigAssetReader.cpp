/*
 * Turns a JSON resource into a configuration object whose entries are filled through type
 * descriptions. Load finds and parses the file, makes the asset, asks it for its entry type and
 * lets ReadEntry build each entry into m_Stored; it does not call Init, so the id lookup is still
 * to be built. Problems met while building are raised through Fail and end in the last catch,
 * which logs them, so the caller gets a fully read asset or null.
 */
#include "game/data/ConfigAssetReader.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace GameConfig {

namespace {

std::unique_ptr<IConfig> ReadEntry(const Engine::TypeInfo& entryType, const nlohmann::json& j,
                                   Engine::TemplateReader& r) {
    if (!j.is_object()) r.Fail("an entry is an object of field values");
    std::unique_ptr<Engine::Object> made = entryType.CreateObject ? entryType.CreateObject() : nullptr;
    // Null when there is no factory, when it made nothing, or when the object is no IConfig. The
    // code below uses the pointer, so Fail must not return.
    auto* entry = dynamic_cast<IConfig*>(made.get());
    if (!entry) r.Fail("entries of type \"" + entryType.Name + "\" cannot be made");
    std::unique_ptr<IConfig> owned(entry);
    made.release();
    for (const auto& [key, value] : j.items()) {
        Engine::TemplatePlace place(r, key);
        const Engine::FieldInfo* field = entryType.FindField(key);
        // One unknown key ends the whole load, so a misspelt field name is not passed over.
        if (!field) r.Fail("\"" + entryType.Name + "\" has no field \"" + key + "\"");
        // At the object's own address, not its IConfig part's (they differ when another
        // base comes first).
        field->Read(dynamic_cast<void*>(entry), value, r);
    }
    return owned;
}

}  // namespace

std::unique_ptr<Config<>> ConfigAssetReader::Load(const Engine::TypeInfo& type, std::string_view path) {
    std::optional<std::filesystem::path> file = Engine::Resources::Find(path, {".json"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string shown = file->string();
    // A failed open sets the fail bit without end-of-file, so it is reported here and not as bad
    // JSON.
    if (!in && !in.eof()) {
        Engine::Log::Error(shown + ": the config asset cannot be read");
        return nullptr;
    }

    nlohmann::json root;
    try {
        root = Engine::JsonText::Parse(text, shown);
    } catch (const Engine::JsonError& e) {
        Engine::Log::Error(e.what());
        return nullptr;
    }

    try {
        Engine::TemplateReader reader(shown);
        std::unique_ptr<Engine::Object> made = type.CreateObject ? type.CreateObject() : nullptr;
        auto* config = dynamic_cast<Config<>*>(made.get());
        if (!config) reader.Fail("\"" + type.Name + "\" is not a configuration class that can be made");
        // Owned from here on, so a failure in a later entry also frees the half-read asset.
        std::unique_ptr<Config<>> asset(config);
        made.release();
        const Engine::TypeInfo* entryType = asset->EntryType();
        if (!entryType) reader.Fail("the entry type of \"" + type.Name + "\" is not described");
        if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array())
            reader.Fail(R"(a config asset is {"entries": [...]})");
        Engine::TemplatePlace entries(reader, "entries");
        const nlohmann::json& list = root["entries"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            Engine::TemplatePlace place(reader, std::to_string(i));
            asset->m_Stored.push_back(ReadEntry(*entryType, list[i], reader));
        }
        return asset;
    } catch (const Engine::Error& e) {
        Engine::Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace GameConfig
