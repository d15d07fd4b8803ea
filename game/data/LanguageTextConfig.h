#pragma once

#include "game/data/LanguageTextEntity.h"
#include "game/data/StaticDataBase.h"

#include <map>
#include <string>
#include <string_view>

namespace Common::Data {

/// Texts by key: ID, Key, Text. A row without a key is reported and left out.
class LanguageTextConfig : public StaticDataBase<LanguageTextConfig, LanguageTextEntity> {
public:
    /// Key to text, line breaks resolved.
    std::map<std::string, std::string, std::less<>> KV;

    /// The text for `key`; empty for an empty or unknown key.
    std::string GetText(std::string_view key) const;
    void UnInit() { KV.clear(); }
    /// Every backslash followed by 'n' becomes a line break.
    static std::string PreprocessText(std::string_view text);

protected:
    std::optional<LanguageTextEntity> ParseEntity(const StaticDataRow& args) override;
    void AfterDataImported() override;
};

}  // namespace Common::Data
