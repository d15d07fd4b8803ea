/*
 * Turns the rows of the language table into a key-to-text lookup. The base class's load calls
 * ParseEntity for each data line and then AfterDataImported, which fills KV from the accepted
 * rows. GetText reads only KV, so a key resolves once a load has finished.
 */
#include "game/data/LanguageTextConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ExtensionFunctions.h"
#include "game/data/TableText.h"

namespace Common::Data {

std::string LanguageTextConfig::GetText(std::string_view key) const {
    if (key.empty()) return {};
    auto it = KV.find(key);
    return it == KV.end() ? std::string() : it->second;
}

std::string LanguageTextConfig::PreprocessText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps a lone backslash at the very end as it is. For the four characters
        // a\nb, the pair at 1 and 2 gives one line break and the loop goes on at b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<LanguageTextEntity> LanguageTextConfig::ParseEntity(const StaticDataRow& args) {
    // The three cells the row reads; the log shows the whole line.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < args.Count() && i < 3; ++i) read.emplace_back(args.At(i));
    const std::vector<std::string>* cells = &read;
    uint32_t id = 0;
    std::string key;
    std::string text;
    const bool ok = ExtensionFunctions::TryGetArg(cells, 0, id, 0u) &&
                    ExtensionFunctions::TryGetArg<std::string>(cells, 1, key, {}) &&
                    ExtensionFunctions::TryGetArg<std::string>(cells, 2, text, {});
    // A row without a key could only be stored under a key it does not have.
    if (!ok || key.empty()) {
        Engine::Log::Error(Engine::Format("LanguageText data eror:LanguageTextID={0}, ", id) +
                           Engine::Format("args count={0}, args={1}", args.Count(), TableText::Shown(args.Text())));
        return std::nullopt;
    }
    LanguageTextEntity e;
    e.ID = id;
    e.Key = std::move(key);
    e.Text = std::move(text);
    return e;
}

void LanguageTextConfig::AfterDataImported() {
    KV.clear();
    // DataDic runs by ascending id, so when rows 5 and 9 share a key, the text of row 9 stays.
    for (const auto& [id, row] : DataDic) {
        if (KV.contains(row.Key)) Engine::Log::Warning("LanguageText has repeat key:" + row.Key);
        KV[row.Key] = PreprocessText(row.Text);
    }
}

}  // namespace Common::Data
