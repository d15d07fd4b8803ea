#pragma once

#include "engine/core/Error.h"
#include "game/core/GameDebug.h"
#include "game/data/IStaticDataEntityParser.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Common::Data {

/// Cell-array parsers by target type. Integer arrays (std::vector<int32_t>, a non-integer
/// cell reading 0) are registered from the start. Main thread only.
class StaticDataUtil {
public:
    /// The parser kept for one type: a conversion function behind the parser interface.
    template <class T>
    class StaticDataEntityParserImp : public IStaticDataEntityParser<T> {
    public:
        explicit StaticDataEntityParserImp(std::function<T(const std::vector<std::string>&)> parser)
            : m_Parser(std::move(parser)) {}
        T ParseEntity(const std::vector<std::string>& args) const override { return m_Parser(args); }

    private:
        std::function<T(const std::vector<std::string>&)> m_Parser;
    };

    /// Registers `parser` for `type`: a std::shared_ptr<IStaticDataEntityParser<T>> to be
    /// found by TryParseArgs<T>. A second registration for a type throws ArgumentError.
    static void Register(std::type_index type, std::any parser);

    template <class T>
    static void Register(std::function<T(const std::vector<std::string>&)> parser) {
        std::shared_ptr<IStaticDataEntityParser<T>> p = std::make_shared<StaticDataEntityParserImp<T>>(std::move(parser));
        Register(typeid(T), std::any(std::move(p)));
    }

    /// `elem` from the parser of T; false (and `defaultValue`) without one.
    template <class T>
    static bool TryParseArgs(const std::vector<std::string>& args, T& elem, const T& defaultValue) {
        const std::any* entry = Find(typeid(T));
        if (entry) {
            if (auto* parser = std::any_cast<std::shared_ptr<IStaticDataEntityParser<T>>>(entry)) {
                elem = (*parser)->ParseEntity(args);
                return true;
            }
            GameDebug::LogWarning(std::string("StaticDataUtil.TryParseArgs parserObj is not implement from "
                                              "IStaticDataEntityParser<") +
                                  typeid(T).name() + ">, please check parser in static ctor");
        }
        elem = defaultValue;
        return false;
    }

private:
    static const std::any* Find(std::type_index type);
};

}  // namespace Common::Data
