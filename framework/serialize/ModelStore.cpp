/*
 * Does the disk side of loading and saving a model, so that a stored file is replaced only when
 * that is allowed. Load first lets queued writes finish, then reads the file and sorts a failure
 * into newer format, bad data or some other fault. The first and last enter the path in a
 * process-wide table under a mutex; bad data is renamed out of the way instead. SaveQuietly
 * consults that table before it writes, and a later Load that reads the file clears the entry
 * again.
 */
#include "framework/serialize/ModelStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"
#include "framework/serialize/BinaryFormat.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/NewerFormatError.h"

#include <map>
#include <mutex>

namespace Vesk::Serialize {
namespace {

/// Temporary files of saves that a crash interrupted.
void RemoveStaleTemps(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string prefix = Engine::AtomicFile::TempPrefix(path);
    // With an error code given, a folder that does not exist yet yields an empty range, so a first
    // run finds nothing to remove.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

bool MoveAside(const std::filesystem::path& path) {
    // Takes the first free suffix, so copies kept earlier survive: with `.corrupt-1` present the
    // file becomes `.corrupt-2`. Gives up after 999 taken names, which Load turns into null just
    // like a failed rename.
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

/// Files that must not be saved over, with why; saves may come from any thread.
struct ProtectedFiles {
    struct Entry {
        std::string why;
        bool warned = false;
    };
    std::mutex mutex;
    std::map<std::filesystem::path, Entry> files;

    static ProtectedFiles& Get() {
        static ProtectedFiles all;
        return all;
    }
    void Add(const std::filesystem::path& path, std::string why) {
        std::lock_guard lock(mutex);
        // Replaces an existing entry, which also clears `warned`: after another failed Load the
        // next refused save logs once more.
        files[path] = {std::move(why), false};
    }
    void Remove(const std::filesystem::path& path) {
        std::lock_guard lock(mutex);
        files.erase(path);
    }
    bool Has(const std::filesystem::path& path) {
        std::lock_guard lock(mutex);
        return files.count(path) != 0;
    }
    /// True when refused; warns at the first refusal.
    bool Refuse(const std::filesystem::path& path) {
        // One lock covers the lookup and the `warned` flag, so saves refused at the same moment on
        // two threads log a single warning.
        std::lock_guard lock(mutex);
        auto it = files.find(path);
        if (it == files.end()) return false;
        if (!it->second.warned) {
            it->second.warned = true;
            Engine::Log::Warning("Model: not saving over " + path.string() + ": " + it->second.why);
        }
        return true;
    }
};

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
    // Null passes through unchecked, since it stands for a file that does not exist. A wrong class
    // is thrown as a FormatError so that it takes the same route as unreadable data: on the normal
    // read the file is moved aside.
    auto checked = [&](std::unique_ptr<SerializableObj> loaded) {
        if (loaded && !loaded->Type().IsA(type))
            throw Engine::FormatError(path.string() + ": holds a " + loaded->Type().Name + ", not a " + className);
        return loaded;
    };
    ProtectedFiles& kept = ProtectedFiles::Get();
    try {
        std::unique_ptr<SerializableObj> loaded = checked(BinarySerializer::LoadData(path));
        kept.Remove(path);
        return loaded ? std::move(loaded) : create();
    } catch (const NewerFormatError& e) {
        // This handler has to stand before the FormatError one: NewerFormatError derives from it,
        // and in the other order a newer file would be moved aside as corrupt.
        kept.Add(path, "it was written by a newer version (format " + std::to_string(e.Version()) + ")");
        Engine::Log::Warning("Model: " + std::string(e.what()) +
                             " (written by a newer version); the file is kept and this version never saves over it");
        try {
            // A second attempt that tolerates the version. Whether it succeeds or falls through to
            // a new model, the path stays in the table, so changes to that model are not written
            // back in this run.
            std::unique_ptr<SerializableObj> loaded =
                checked(BinarySerializer::DeSerializeAnyVersion(Engine::AtomicFile::Read(path, BinaryFormat::MaxBytes)));
            if (loaded) return loaded;
        } catch (const std::exception& again) {
            Engine::Log::Warning("Model: " + path.string() + " does not read in this version (" + again.what() +
                                 "); starting from a new " + className);
        }
        return create();
    } catch (const Engine::FormatError& e) {
        Engine::Log::Error("读取" + className + "数据异常: " + e.what());
    } catch (const std::exception& e) {
        // Not the data's fault: the file may read next time, and until it does it is the
        // only copy of what the player stored.
        kept.Add(path, "it could not be read yet");
        Engine::Log::Error("读取" + className + "数据异常: " + e.what() + " (the file is kept; nothing is saved over it)");
        // Model::Init leaves its slot empty on null, so the next call of Ins tries the load again.
        return nullptr;
    }
    // Only the FormatError case gets here. The path is released because the bad file is about to
    // leave it, after which the new model may be saved there.
    kept.Remove(path);
    if (!MoveAside(path)) return nullptr;
    return create();
}

bool ModelStore::IsProtected(const std::filesystem::path& path) { return ProtectedFiles::Get().Has(path); }

bool ModelStore::SaveQuietly(SerializableObj* model, const std::filesystem::path& path, bool wait) {
    // The null test comes first, so a save before anything was loaded returns quietly without
    // using up the one warning.
    if (!model || ProtectedFiles::Get().Refuse(path)) return false;
    try {
        // With `wait` false, a true result means only that the write was queued, not that it
        // reached the disk.
        if (wait) BinarySerializer::SaveToFile(model, path);
        else BinarySerializer::SaveToFileAsync(model, path);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Model: cannot save " + path.string() + ": " + e.what());
        return false;
    }
}

}  // namespace Vesk::Serialize
