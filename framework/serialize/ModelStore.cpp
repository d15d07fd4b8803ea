#include "framework/serialize/ModelStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"
#include "framework/serialize/BinarySerializer.h"

namespace Vesk::Serialize {
namespace {

/// Temporary files of saves that a crash interrupted.
void RemoveStaleTemps(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string prefix = Engine::AtomicFile::TempPrefix(path);
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

bool MoveAside(const std::filesystem::path& path) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            Engine::Log::Error("Model: cannot move the unreadable " + path.string() + " aside: " + ec.message());
            return false;
        }
        Engine::Log::Error("Model: kept the unreadable file as " + aside.string());
        return true;
    }
    return false;
}

}  // namespace

std::filesystem::path ModelStore::FilePath(const std::string& className) {
    return Engine::DataDirectory::Get() / "GameData" / (className + ".data");
}

std::unique_ptr<SerializableObj> ModelStore::Load(const std::filesystem::path& path, const std::string& className,
                                                  const SerializableType& type,
                                                  const std::function<std::unique_ptr<SerializableObj>()>& create) {
    // A queued write of the file is newer than the file, and its temp file is not stale.
    Engine::SaveWriter::Instance().Flush();
    RemoveStaleTemps(path);
    try {
        std::unique_ptr<SerializableObj> loaded = BinarySerializer::LoadData(path);
        if (!loaded) return create();
        if (!loaded->Type().IsA(type))
            throw Engine::FormatError(path.string() + ": holds a " + loaded->Type().Name + ", not a " + className);
        return loaded;
    } catch (const std::exception& e) {
        Engine::Log::Error("读取" + className + "数据异常: " + e.what());
    }
    if (!MoveAside(path)) return nullptr;
    return create();
}

bool ModelStore::SaveQuietly(SerializableObj* model, const std::filesystem::path& path, bool wait) {
    try {
        if (wait) BinarySerializer::SaveToFile(model, path);
        else BinarySerializer::SaveToFileAsync(model, path);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Model: cannot save " + path.string() + ": " + e.what());
        return false;
    }
}

}  // namespace Vesk::Serialize
