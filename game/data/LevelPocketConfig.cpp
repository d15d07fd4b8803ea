#include "game/data/LevelPocketConfig.h"

#include "engine/core/Number.h"

namespace Common::Data {

std::optional<LevelPocketEntity> LevelPocketConfig::ParseEntity(const StaticDataRow& args) {
    LevelPocketEntity e;
    // A row without a number (",,,,,,,,," from a spreadsheet) would read as row 0 and
    // replace it: it is skipped.
    if (!Engine::Number::TryParse(args.At(0), e.ID)) {
        args.AddFault(0, "a grid row starts with its row number; the row is skipped");
        return std::nullopt;
    }
    args.Require(1 + Columns);
    for (std::size_t c = 0; c < Columns; ++c) e.IsHoles[c] = args.Flag(c + 1);
    return e;
}

void LevelPocketConfig::AfterDataImported() {
    TargetPoses.clear();
    for (uint32_t r = 0; r < Rows; ++r) {
        const LevelPocketEntity* row = GetEntityByID(r);
        if (!row) continue;
        for (int c = 0; c < Columns; ++c)
            if (row->IsHoles[static_cast<std::size_t>(c)])
                TargetPoses.emplace_back(static_cast<float>(c), static_cast<float>(r));
    }
}

}  // namespace Common::Data
