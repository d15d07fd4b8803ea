#pragma once

#include <string>
#include <vector>

namespace Common::Data {

/// Turns one line's cells into a `T`.
template <class T>
class IStaticDataEntityParser {
public:
    virtual ~IStaticDataEntityParser() = default;
    virtual T ParseEntity(const std::vector<std::string>& args) const = 0;
};

}  // namespace Common::Data
