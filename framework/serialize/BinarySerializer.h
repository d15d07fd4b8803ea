#pragma once

#include "engine/core/Task.h"
#include "framework/serialize/SerializableObj.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Vesk::Serialize {

/// Turns objects into bytes and files and back (layout: BinaryFormat).
///
/// Encoding always runs on the calling thread (the main thread), so a save is a consistent
/// snapshot; file writes go to the Engine::SaveWriter and decoding to the task pool. Files
/// are replaced atomically, and writes land in the order they were asked for: an older
/// snapshot never overwrites a newer one. Decoding checks everything it reads and throws
/// Engine::FormatError for corrupt or truncated data; it never returns a half-read object.
class BinarySerializer {
public:
    static std::vector<std::uint8_t> SerializeToBytes(SerializableObj& obj);
    /// Encodes now; the task is already complete.
    static Engine::Task<std::vector<std::uint8_t>> SerializeToBytesAsync(SerializableObj& obj);
    /// Encodes and writes the file before returning (after the path's write in progress, if
    /// any); a null object writes nothing. Throws Engine::Error naming the path on failure.
    static void SaveToFile(SerializableObj* obj, const std::filesystem::path& path);
    /// Encodes now and queues the write on the SaveWriter; a failed write is logged with the
    /// path and the OS error.
    static void SaveToFileAsync(SerializableObj* obj, const std::filesystem::path& path);

    /// NewerFormatError (a FormatError) for data of a later format version.
    static std::unique_ptr<SerializableObj> DeSerializeFromBytes(std::span<const std::uint8_t> bytes);
    /// As DeSerializeFromBytes, but reads data of a later format version as far as this
    /// build's layout reads it (FormatError where it does not).
    static std::unique_ptr<SerializableObj> DeSerializeAnyVersion(std::span<const std::uint8_t> bytes);
    static Engine::Task<std::unique_ptr<SerializableObj>> DeSerializeFromBytesAsync(std::vector<std::uint8_t> bytes);
    /// Null for an empty path or a missing file; errors name the file. Data that does not
    /// read is a FormatError (NewerFormatError when newer); the file's I/O faults are other
    /// Engine::Error kinds.
    static std::unique_ptr<SerializableObj> LoadFromFile(const std::filesystem::path& path);
    static std::unique_ptr<SerializableObj> LoadData(const std::filesystem::path& path) { return LoadFromFile(path); }
    static Engine::Task<std::unique_ptr<SerializableObj>> LoadDataAsync(std::filesystem::path path);
};

}  // namespace Vesk::Serialize
