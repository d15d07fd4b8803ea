/*
 * Keeps one type-erased parser per target type in a single map, built on first use with the
 * integer-array parser already in it. Registration adds to the map and lookup reads it.
 */
#include "game/data/StaticDataUtil.h"

#include "game/data/ConfigDataHelper.h"

namespace Common::Data {
namespace {

std::map<std::type_index, std::any>& Parsers() {
    static std::map<std::type_index, std::any> dic = [] {
        std::map<std::type_index, std::any> made;
        // Held as a pointer to the interface because any_cast matches the exact stored type; a
        // pointer to the implementation class would not be found.
        std::shared_ptr<IStaticDataEntityParser<std::vector<int32_t>>> ints =
            std::make_shared<StaticDataUtil::StaticDataEntityParserImp<std::vector<int32_t>>>(
                [](const std::vector<std::string>& args) {
                    std::vector<int32_t> out;
                    out.reserve(args.size());
                    for (const std::string& cell : args) out.push_back(ConfigDataHelper::ParseToInt(cell));
                    return out;
                });
        made.emplace(typeid(std::vector<int32_t>), std::any(std::move(ints)));
        return made;
    }();
    return dic;
}

}  // namespace

void StaticDataUtil::Register(std::type_index type, std::any parser) {
    if (!Parsers().emplace(type, std::move(parser)).second)
        throw Engine::ArgumentError(std::string("StaticDataUtil: a parser for ") + type.name() +
                                    " is already registered");
}

const std::any* StaticDataUtil::Find(std::type_index type) {
    // The returned pointer stays good across later registrations, since inserting into a std::map
    // moves no entries.
    auto it = Parsers().find(type);
    return it == Parsers().end() ? nullptr : &it->second;
}

}  // namespace Common::Data
