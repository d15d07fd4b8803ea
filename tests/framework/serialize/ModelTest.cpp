/*
 * Checks models, single objects per class that load from a data folder on first use and save
 * themselves on a timer, on pause and on quit. The fixture points the data directory at a
 * temporary folder, and tests prepare the file before the first Ins call, since that call decides
 * whether the model is loaded or new. Frames are ticked to reach the five-second autosave. The
 * later tests cover files that are broken, unreadable or from a newer format, where keeping the
 * user's data comes before saving.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaveWriter.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/Model.h"
#include "tests/framework/serialize/SaveFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Vesk::Serialize;
using SaveFixtures::TempFolder;
using TestSupport::LogCapture;

namespace {

/// Each test uses its own model class, since a model lives for the whole run.
template <int N>
struct Profile : Model<Profile<N>> {
    int coins = 0;
    static void DescribeSerialize(SerializeTable<Profile>& t) { t.Field(&Profile::coins, {"coins"}); }
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterCoreTypes();
        Engine::DataDirectory::Set(tmp.Path());
    }
    void TearDown() override {
        // Queued saves belong in the temporary folder, which is still there at this point, so they
        // must land before the directory is switched back.
        Engine::SaveWriter::Instance().Flush();
        Engine::DataDirectory::Set(Engine::DataDirectory::Default());
    }
    template <typename T>
    int StoredCoins() {
        // Flushes first, so a save still in the queue counts as stored. The result -1 means no
        // file, which keeps it apart from a stored 0.
        Engine::SaveWriter::Instance().Flush();
        auto loaded = BinarySerializer::LoadFromFile(T::FilePath());
        return loaded ? dynamic_cast<T&>(*loaded).coins : -1;
    }
    // Declared before the runtime, so the folder outlives it when the fixture is torn down.
    TempFolder tmp;
    Engine::Runtime rt;
};

TEST_F(ModelTest, LivesInGameDataNamedAfterItsClass) {
    // The registered name, not the C++ type name, becomes the file name.
    RegisterSerializable<Profile<0>>("Profile");
    EXPECT_EQ(Profile<0>::FilePath(), tmp.Path() / "GameData" / "Profile.data");
    Profile<0>* p = Profile<0>::Ins();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsNewData()) << "no file: a new model";
    EXPECT_EQ(Profile<0>::Ins(), p);
}

TEST_F(ModelTest, LoadsItsFileAndSavesOnTimerPauseAndQuit) {
    using P = Profile<1>;
    RegisterSerializable<P>("ProfileSaved");
    P stored;
    stored.coins = 12;
    // Written before the first Ins call, which therefore loads 12 instead of starting a new model.
    BinarySerializer::SaveToFile(&stored, P::FilePath());
    P* p = P::Ins();
    EXPECT_EQ(p->coins, 12);
    EXPECT_FALSE(p->IsNewData());

    p->coins = 13;
    rt.RunFrames(290, 1.0f / 60.0f);  // 4.83 s
    EXPECT_EQ(StoredCoins<P>(), 12);
    // 302 frames in all, or 5.03 s, just past the autosave at five seconds.
    rt.RunFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(StoredCoins<P>(), 13) << "saved after five seconds";

    p->coins = 14;
    auto* app = Vesk::Components::AppCallBack::Ins();
    // False means the application resumes, and that must not save: the file still holds 13.
    app->OnApplicationPause(false);
    EXPECT_EQ(StoredCoins<P>(), 13);
    app->OnApplicationPause(true);
    EXPECT_EQ(StoredCoins<P>(), 14);

    p->coins = 15;
    app->OnApplicationQuit();
    // Reads the file directly because StoredCoins flushes the writer first and would hide a quit
    // save that was still waiting in the queue.
    auto loaded = BinarySerializer::LoadFromFile(P::FilePath());
    EXPECT_EQ(dynamic_cast<P&>(*loaded).coins, 15) << "the quit save is written before the callback returns";
}

TEST_F(ModelTest, AFailedAutosaveIsLoggedAndTheNextOneWritesTheModel) {
    using P = Profile<3>;
    RegisterSerializable<P>("ProfileRetried");
    P* p = P::Ins();
    const auto blocker = P::FilePath().parent_path();
    // Placed after the model was created, so that the model starts normally and just the autosave
    // runs into it.
    std::ofstream(blocker) << "a file where GameData should be";
    p->coins = 7;
    {
        LogCapture log;
        // Long enough for one autosave. The flush makes sure its failure has been logged before
        // the log is searched.
        rt.RunFrames(302, 1.0f / 60.0f);
        Engine::SaveWriter::Instance().Flush();
        EXPECT_TRUE(log.Contains(P::FilePath().string(), Engine::LogLevel::Error)) << log.Joined();
    }
    EXPECT_EQ(p->coins, 7) << "the model in memory is kept";
    std::filesystem::remove(blocker);
    // Brings the total to 604 frames, about 10.07 s, so the second autosave is due. Nothing
    // changed the model in between, so the failed save has to be made good without a new edit.
    rt.RunFrames(302, 1.0f / 60.0f);
    EXPECT_EQ(StoredCoins<P>(), 7);
}

TEST_F(ModelTest, ALoadReadsTheQueuedSaveOfItsFile) {
    using P = Profile<4>;
    const SerializableType& type = RegisterSerializable<P>("ProfileQueued");
    P saved;
    saved.coins = 21;
    std::unique_ptr<SerializableObj> loaded;
    {
        SaveFixtures::PausedWriter paused;
        // The writer is paused, so nothing is on disk yet. The load has to find the queued 21,
        // otherwise the factory passed to it would supply a new model with 0 coins.
        BinarySerializer::SaveToFileAsync(&saved, P::FilePath());
        loaded = ModelStore::Load(P::FilePath(), type.Name, type, [] { return std::make_unique<P>(); });
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(dynamic_cast<P&>(*loaded).coins, 21) << "not a new model: the save was queued before the load";
}

TEST_F(ModelTest, AnUnreadableFileIsKeptAsideAndANewModelStarts) {
    using P = Profile<2>;
    RegisterSerializable<P>("ProfileBroken");
    std::filesystem::create_directories(P::FilePath().parent_path());
    // The magic and version 1 are right, so the header passes and it is the rest that cannot be
    // read.
    std::ofstream(P::FilePath(), std::ios::binary) << "VSKB\x01garbage";
    std::ofstream(P::FilePath().string() + ".tmp-1-2") << "left by a crash";
    LogCapture log;
    P* p = P::Ins();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsNewData());
    EXPECT_TRUE(log.Contains("读取ProfileBroken数据异常", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(P::FilePath().string(), Engine::LogLevel::Error));
    // The broken file is moved to this name with its bytes unchanged, while the leftover temporary
    // file is deleted.
    std::ifstream aside(P::FilePath().string() + ".corrupt-1", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, "VSKB\x01garbage");
    EXPECT_FALSE(std::filesystem::exists(P::FilePath().string() + ".tmp-1-2"));
}

/// The documented form: the model names its Model<Self> base.
struct Documented : Model<Documented> {
    int coins = 0;
    static void DescribeSerialize(SerializeTable<Documented>& t) {
        t.Base<Model<Documented>>().Field(&Documented::coins, {"coins"});
    }
};

TEST_F(ModelTest, AModelMayNameItsModelBase) {
    // No name is registered beforehand, unlike in the other tests here: the first use of the model
    // is enough.
    Documented* d = Documented::Ins();
    ASSERT_NE(d, nullptr);
    d->coins = 9;
    Documented::SaveNow();
    EXPECT_EQ(StoredCoins<Documented>(), 9);
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ModelTest, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
    using P = Profile<13>;
    RegisterSerializable<P>("ProfileLocked");
    // A folder where the file should be: reading it is an I/O error, not bad data.
    std::filesystem::create_directories(P::FilePath());
    LogCapture log;
    // Null, not a new model: an empty model would later be saved over data that may be intact. The
    // null is not remembered either, as the later Ins call tries again.
    EXPECT_EQ(P::Ins(), nullptr);
    EXPECT_TRUE(log.Contains("读取ProfileLocked数据异常", Engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(P::FilePath())) << "kept where it is, not moved aside";
    EXPECT_FALSE(std::filesystem::exists(P::FilePath().string() + ".corrupt-1"));
    P other;
    // The refusal goes with the path, not the object, since other never took part in the failed
    // load.
    EXPECT_FALSE(ModelStore::SaveQuietly(&other, P::FilePath(), true)) << "nothing saves over an unread file";
    EXPECT_TRUE(log.Contains("not saving over", Engine::LogLevel::Warning));

    // Once it reads, the model loads and saves again.
    std::filesystem::remove(P::FilePath());
    other.coins = 4;
    // A direct save is not subject to that refusal, which belongs to the model store. It puts a
    // readable file in place for the second Ins.
    BinarySerializer::SaveToFile(&other, P::FilePath());
    P* p = P::Ins();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->coins, 4);
    p->coins = 5;
    P::SaveNow();
    EXPECT_EQ(StoredCoins<P>(), 5);
}

TEST_F(ModelTest, AFileOfANewerVersionIsReadAsFarAsItGoesAndKept) {
    using P = Profile<14>;
    RegisterSerializable<P>("ProfileNewer");
    P stored;
    stored.coins = 21;
    std::vector<std::uint8_t> bytes = BinarySerializer::SerializeToBytes(stored);
    // Just the version byte is raised. The body keeps the current layout, so its coins can still
    // be read.
    bytes[4] = BinaryFormat::Version + 1;
    std::filesystem::create_directories(P::FilePath().parent_path());
    std::ofstream(P::FilePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    LogCapture log;
    P* p = P::Ins();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->coins, 21) << "what this version can read of it";
    EXPECT_TRUE(log.Contains("newer", Engine::LogLevel::Warning));
    p->coins = 22;
    // Tries both ways of saving, at once and queued, and the flush gives a queued one its chance
    // to land before the bytes are compared.
    P::SaveNow();
    P::Save();
    Engine::SaveWriter::Instance().Flush();
    EXPECT_EQ(FileBytes(P::FilePath()), bytes) << "never overwritten by this version";
    EXPECT_FALSE(std::filesystem::exists(P::FilePath().string() + ".corrupt-1"));

    using Q = Profile<15>;
    RegisterSerializable<Q>("ProfileNewerLayout");
    std::filesystem::create_directories(Q::FilePath().parent_path());
    const std::string unreadable = std::string("VSKB") + char(BinaryFormat::Version + 1) + "a layout of later days";
    std::ofstream(Q::FilePath(), std::ios::binary) << unreadable;
    Q* q = Q::Ins();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->IsNewData()) << "not readable at all: a new model";
    // Even a model that started new, having read nothing from the file, must leave the newer file
    // alone.
    Q::SaveNow();
    std::ifstream in(Q::FilePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), unreadable);
}

}  // namespace
