#pragma once

#include "game/data/IStaticDataEntity.h"

#include <string>

namespace Common::Data {

/// One text by key.
struct LanguageTextEntity : IStaticDataEntity {
    std::string Key;
    std::string Text;

    LanguageTextEntity Clone() const { return *this; }
};

}  // namespace Common::Data
