// The framework's serializer: a data class that names its stored members, saved to a file and
// loaded again; a model (a persistent singleton saved for the player); and what a corrupt
// file gives.
#include "engine/core/CoreTypes.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "framework/engine/AppCallBack.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/Model.h"
#include "framework/serialize/SerializeTable.h"

#include "examples/ExampleCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vesk::Serialize;

// [doc:data-class]
/// Stored members are named once, so a member can be renamed in C++ without breaking saves;
/// a member marked deprecated is still read from old files and no longer written.
struct Progress : SerializableObj {
    std::string player;
    int stars = 0;
    std::vector<int> bestLaunches;
    std::map<std::string, float> times;
    int oldCoins = 0;

    static void DescribeSerialize(SerializeTable<Progress>& t) {
        t.Field(&Progress::player, {"player"})
            .Field(&Progress::stars, {"stars"})
            .Field(&Progress::bestLaunches, {"best"})
            .Field(&Progress::times, {"times"})
            .Field(&Progress::oldCoins, {"coins", true});
    }
};
// [/doc:data-class]

// [doc:model-class]
/// A model: loaded from <data folder>/GameData/Settings.data on first use (or made new),
/// saved every 5 s of real time, when the application is paused and when it quits.
struct Settings : Model<Settings> {
    int volume = 5;
    static void DescribeSerialize(SerializeTable<Settings>& t) {
        t.Base<Model<Settings>>().Field(&Settings::volume, {"volume"});
    }
};
// [/doc:model-class]

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblepot-example-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::RegisterCoreTypes();

    // [doc:save-load]
    RegisterSerializable<Progress>("Progress");  // once, before the first save or load

    Progress progress;
    progress.player = "Ada";
    progress.stars = 7;
    progress.bestLaunches = {2, 1, 3};
    progress.times["level1"] = 12.5f;
    BinarySerializer::SaveToFile(&progress, folder / "progress.data");  // atomic: temp file, fsync, rename

    std::unique_ptr<SerializableObj> loaded = BinarySerializer::LoadFromFile(folder / "progress.data");
    auto& back = dynamic_cast<Progress&>(*loaded);  // the registered class, made by the loader
    // back.player == "Ada", back.bestLaunches == {2, 1, 3}, back.IsNewData() == false
    // [/doc:save-load]
    Examples::Expect("loaded player", back.player, "Ada");
    Examples::Expect("loaded stars", back.stars, 7);
    Examples::Expect("loaded best launches", back.bestLaunches.size(), 3u);
    Examples::Expect("loaded level 1 time", back.times.at("level1"), 12.5f);
    Examples::Expect("loaded, not new", back.IsNewData(), false);

    // [doc:corrupt]
    {
        std::ofstream(folder / "broken.data", std::ios::binary) << "VSKB\x01 not a save";
    }
    std::string refused;
    try {
        BinarySerializer::LoadFromFile(folder / "broken.data");
    } catch (const Engine::FormatError& e) {
        refused = e.what();  // names the file and what does not read; nothing half-read is returned
    }
    // [/doc:corrupt]
    Examples::Expect("corrupt file named", refused.find("broken.data") != std::string::npos, true);

    // [doc:model]
    Engine::DataDirectory::Set(folder);  // the app's --data-dir; by default $XDG_DATA_HOME/tumblepot
    {
        Engine::Runtime runtime;  // a model saves on the frame loop's timer and the app's notices
        Settings* settings = Settings::Ins();  // no file yet: a new model
        settings->volume = 8;
        Vesk::Components::AppCallBack::Ins()->OnApplicationQuit();  // the host's quit: saved now
    }
    auto stored = BinarySerializer::LoadFromFile(Settings::FilePath());
    // dynamic_cast<Settings&>(*stored).volume == 8
    // [/doc:model]
    Examples::Expect("model file", Settings::FilePath().filename().string(), "Settings.data");
    Examples::Expect("stored volume", stored ? dynamic_cast<Settings&>(*stored).volume : -1, 8);

    Engine::SaveWriter::Instance().Flush();
    std::filesystem::remove_all(folder);
    return Examples::Result();
}
