#pragma once

#include "framework/serialize/SerializableObj.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Vesk::Serialize {

/// The file work behind Model<T>, kept out of the template.
class ModelStore {
public:
    /// `<data folder>/GameData/<className>.data`.
    static std::filesystem::path FilePath(const std::string& className);

    /// The model stored at `path`, or a new one from `create` when there is no file.
    /// A file that cannot be read logs "读取<class>数据异常" with the reason; it is then moved
    /// aside (`<file>.corrupt-<n>`) so the next save cannot destroy it, and a new model is made.
    /// Null only when the file could be neither read nor moved aside.
    static std::unique_ptr<SerializableObj> Load(const std::filesystem::path& path, const std::string& className,
                                                 const SerializableType& type,
                                                 const std::function<std::unique_ptr<SerializableObj>()>& create);

    /// Saves without letting an error escape (for callbacks); false and logged on failure.
    static bool SaveQuietly(SerializableObj* model, const std::filesystem::path& path, bool wait);
};

}  // namespace Vesk::Serialize
