#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "framework/engine/AppCallBack.h"
#include "framework/serialize/ModelStore.h"
#include "framework/serialize/SerializeTable.h"
#include "framework/util/TypeName.h"

#include <memory>

namespace Vesk::Serialize {

/// A persistent singleton data model: loaded from `GameData/<T>.data` under the data folder
/// on first use (or made new), saved every AutoSavePeriod seconds of real time and when the
/// application goes into the background, and saved synchronously when it quits. Encoding
/// runs on the main thread; only the write goes to the save worker (Engine::SaveWriter).
template <typename T>
class Model : public SerializableObj {
public:
    static constexpr float AutoSavePeriod = 5.0f;

    /// The instance; null only while its file can be neither read nor moved aside (logged).
    static T* Ins() {
        if (!Slot()) Init();
        return Slot().get();
    }
    static std::filesystem::path FilePath() { return ModelStore::FilePath(ClassName()); }

    static void Init() {
        const SerializableType& type = RegisterSerializable<T>(Util::ShortTypeName(typeid(T)));
        std::unique_ptr<SerializableObj> loaded =
            ModelStore::Load(FilePath(), type.Name, type, [] { return std::unique_ptr<SerializableObj>(std::make_unique<T>()); });
        if (!loaded) return;
        Slot().reset(static_cast<T*>(loaded.release()));
        if (!Engine::Runtime::Current()) return;  // no frame loop: no callbacks, no timer
        Components::AppCallBack* app = Components::AppCallBack::Ins();
        app->onApplicationPause += &Model::Save;
        app->onApplicationQuit += &Model::SaveNow;
        StartAutoSave();
    }
    /// Encodes now and queues the write on the save worker.
    static void Save() { ModelStore::SaveQuietly(Slot().get(), FilePath(), false); }
    /// Encodes and writes before returning.
    static void SaveNow() { ModelStore::SaveQuietly(Slot().get(), FilePath(), true); }
    static void StartAutoSave() { Components::AppCallBack::Ins()->StartRoutine(AutoSaveLoop()); }

private:
    static std::string ClassName() {
        const SerializableType* t = SerializableTypes::Instance().Find(typeid(T));
        return t ? t->Name : Util::ShortTypeName(typeid(T));
    }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> ins;
        return ins;
    }
    static Engine::Routine AutoSaveLoop() {
        for (;;) {
            co_await Engine::WaitForSecondsRealtime{AutoSavePeriod};
            Save();
        }
    }
};

}  // namespace Vesk::Serialize
