#pragma once

#include "framework/serialize/SerializableObj.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Vesk::Serialize {

/// The file work behind Model<T>, kept out of the template. A model file is only ever
/// replaced by a save once it has been read: what a player stored is never lost to a fault
/// of this build or of the machine.
class ModelStore {
public:
    /// `<data folder>/GameData/<className>.data`.
    static std::filesystem::path FilePath(const std::string& className);

    /// The model stored at `path`, or a new one from `create` when there is no file.
    /// - Data that does not read (a FormatError) logs "读取<class>数据异常" with the reason; the
    ///   file is moved aside (`<file>.corrupt-<n>`) and a new model is made.
    /// - A file of a newer format version is kept, warned about, and read as far as this
    ///   build reads it (else a new model is made); this run never saves over it.
    /// - An I/O fault (no permission, no file handles, ...) keeps the file, logs the error and
    ///   returns null; saves over it are refused until a later Load reads it.
    /// Null also when the unreadable file could not be moved aside.
    static std::unique_ptr<SerializableObj> Load(const std::filesystem::path& path, const std::string& className,
                                                 const SerializableType& type,
                                                 const std::function<std::unique_ptr<SerializableObj>()>& create);

    /// Saves without letting an error escape (for callbacks); false and logged on failure,
    /// and false (warned once) for a file that Load kept because it could not read it.
    static bool SaveQuietly(SerializableObj* model, const std::filesystem::path& path, bool wait);
    /// Whether saves to `path` are refused (see Load).
    static bool IsProtected(const std::filesystem::path& path);
};

}  // namespace Vesk::Serialize
