#include "game/data/LevelPocketConfig.h"

#include "game/data/ConfigDataHelper.h"

namespace Common::Data {

std::optional<LevelPocketEntity> LevelPocketConfig::ParseEntity(const StaticDataRow& args) {
    args.Require(1 + Columns);
    LevelPocketEntity e;
    e.ID = ConfigDataHelper::ParseToUint(args.At(0));
    for (std::size_t c = 0; c < Columns; ++c) e.IsHoles[c] = ConfigDataHelper::ParseToBool(args.At(c + 1));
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
