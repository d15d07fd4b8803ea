/*
 * Frames one object as saved data and connects the encoder and decoder to files. Saving encodes on
 * the calling thread and hands the finished bytes to the SaveWriter, either to write at once or to
 * queue. Loading reads the file under the size limit, checks magic and version, and decodes
 * exactly one object from the rest. The asynchronous loads run the same synchronous code on the
 * task pool.
 */
#include "framework/serialize/BinarySerializer.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/TaskPool.h"
#include "framework/serialize/BinaryReader.h"
#include "framework/serialize/BinaryWriter.h"
#include "framework/serialize/NewerFormatError.h"

#include <algorithm>

namespace Vesk::Serialize {
std::vector<std::uint8_t> BinarySerializer::SerializeToBytes(SerializableObj& obj) {
    // A model saves again at about the size it saved last: room for that is reserved at once
    // instead of growing the buffer through every size below it.
    thread_local std::size_t lastSize = 256;
    // Leaves an eighth of headroom for growth: after a save of 800 bytes the next one on this
    // thread reserves 900.
    BinaryWriter writer(lastSize + lastSize / 8);
    writer.Object(obj);
    std::vector<std::uint8_t> bytes = writer.Take();
    lastSize = bytes.size();
    return bytes;
}

Engine::Task<std::vector<std::uint8_t>> BinarySerializer::SerializeToBytesAsync(SerializableObj& obj) {
    // The encoding runs before the task exists, so its exceptions leave this call directly instead
    // of arriving through the task.
    return Engine::Task<std::vector<std::uint8_t>>::FromResult(SerializeToBytes(obj));
}

void BinarySerializer::SaveToFile(SerializableObj* obj, const std::filesystem::path& path) {
    if (!obj) return;
    if (path.empty()) throw Engine::ArgumentError("BinarySerializer.SaveToFile: empty path");
    std::vector<std::uint8_t> bytes = SerializeToBytes(*obj);
    if (bytes.empty()) return;
    Engine::SaveWriter::Instance().WriteNow(path, bytes);
}

void BinarySerializer::SaveToFileAsync(SerializableObj* obj, const std::filesystem::path& path) {
    // The null check comes before the path check, so a null object with an empty path returns
    // quietly.
    if (!obj) return;
    if (path.empty()) throw Engine::ArgumentError("BinarySerializer.SaveToFileAsync: empty path");
    // The queue receives encoded bytes, not the object, so changes made to the object afterwards
    // do not reach this save.
    std::vector<std::uint8_t> bytes = SerializeToBytes(*obj);
    if (bytes.empty()) return;
    Engine::SaveWriter::Instance().Enqueue(path, std::move(bytes));
}

namespace {

std::unique_ptr<SerializableObj> DecodeSaved(std::span<const std::uint8_t> bytes, bool anyVersion) {
    // The size test must come first, as it guarantees the four magic bytes and the version byte
    // read below.
    if (bytes.size() < sizeof BinaryFormat::Magic + 1 ||
        !std::equal(std::begin(BinaryFormat::Magic), std::end(BinaryFormat::Magic), bytes.begin()))
        throw Engine::FormatError("not saved data of this framework (no magic number)");
    const std::uint8_t version = bytes[sizeof BinaryFormat::Magic];
    // Refused even when anyVersion is set, which lifts just the upper limit.
    if (version == 0) throw Engine::FormatError("saved data of format version 0");
    if (version > BinaryFormat::Version && !anyVersion)
        throw NewerFormatError("saved data of format version " + std::to_string(version) +
                                   "; this build reads up to " + std::to_string(BinaryFormat::Version),
                               version);
    // The reader starts after the five header bytes, so byte 0 in its errors is byte 5 of the
    // saved data.
    BinaryReader body(bytes.subspan(sizeof BinaryFormat::Magic + 1));
    // Load receives the reader with the object's tag already taken.
    if (body.Tag() != BinaryFormat::Object) body.Fail("the saved value is not an object");
    std::unique_ptr<SerializableObj> obj = SerializableObj::Load(body, nullptr);
    // Leftover bytes mean the data does not match its structure, so the decoded object is dropped
    // and an error thrown.
    if (body.Remaining() != 0) body.Fail(std::to_string(body.Remaining()) + " bytes follow the saved object");
    return obj;
}

}  // namespace

std::unique_ptr<SerializableObj> BinarySerializer::DeSerializeFromBytes(std::span<const std::uint8_t> bytes) {
    return DecodeSaved(bytes, false);
}

std::unique_ptr<SerializableObj> BinarySerializer::DeSerializeAnyVersion(std::span<const std::uint8_t> bytes) {
    return DecodeSaved(bytes, true);
}

Engine::Task<std::unique_ptr<SerializableObj>> BinarySerializer::DeSerializeFromBytesAsync(
    std::vector<std::uint8_t> bytes) {
    // The lambda owns the bytes, because the task may run after the caller's buffer is gone.
    return Engine::TaskPool::Default().Run(
        [bytes = std::move(bytes)] { return DeSerializeFromBytes(bytes); });
}

std::unique_ptr<SerializableObj> BinarySerializer::LoadFromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    std::vector<std::uint8_t> bytes = Engine::AtomicFile::Read(path, BinaryFormat::MaxBytes);
    try {
        return DeSerializeFromBytes(bytes);
    } catch (const NewerFormatError& e) {
        // The more specific type is caught first and rethrown as itself with its version; the
        // handler below would turn it into a plain FormatError.
        throw NewerFormatError(path.string() + ": " + e.what(), e.Version());
    } catch (const Engine::FormatError& e) {
        throw Engine::FormatError(path.string() + ": " + e.what());
    }
}

Engine::Task<std::unique_ptr<SerializableObj>> BinarySerializer::LoadDataAsync(std::filesystem::path path) {
    return Engine::TaskPool::Default().Run([path = std::move(path)] { return LoadData(path); });
}

}  // namespace Vesk::Serialize
