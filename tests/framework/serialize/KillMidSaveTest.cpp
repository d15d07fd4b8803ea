#include "framework/serialize/BinarySerializer.h"
#include "tests/framework/serialize/SaveFixtures.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Vesk::Serialize;
using namespace SaveFixtures;

namespace {

// Saves a large model to args[0] again and again, reporting each finished save to the
// descriptor args[1].
const TestSupport::ChildRole BagSaver("bag-saver", [](const std::vector<std::string>& args) {
    RegisterFixtures();
    const int done = std::stoi(args.at(1));
    Bag bag;
    bag.numbers.resize(200000);
    try {
        for (std::int32_t round = 1;; ++round) {
            std::fill(bag.numbers.begin(), bag.numbers.end(), round);
            bag.text = std::to_string(round);
            BinarySerializer::SaveToFile(&bag, args.at(0));
            if (::write(done, &round, sizeof round) != sizeof round) return 1;
        }
    } catch (...) {
        return 2;
    }
});

// The parent kills the saver during the save after the third. Whatever the moment, the file on
// disk must be one complete save.
TEST(KillMidSave, TheLastGoodModelLoads) {
    RegisterFixtures();
    TempFolder tmp;
    const auto path = tmp.Path() / "GameData" / "Bag.data";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = TestSupport::StartChild("bag-saver", {path.string(), std::to_string(pipeFds[1])});
    ::close(pipeFds[1]);
    std::int32_t done = 0;
    while (done < 3) ASSERT_EQ(::read(pipeFds[0], &done, sizeof done), static_cast<ssize_t>(sizeof done));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto loaded = BinarySerializer::LoadFromFile(path);
    ASSERT_NE(loaded, nullptr);
    const Bag& bag = dynamic_cast<const Bag&>(*loaded);
    const int round = std::stoi(bag.text);
    EXPECT_GE(round, 3);
    ASSERT_EQ(bag.numbers.size(), 200000u);
    EXPECT_EQ(bag.numbers.front(), round);
    EXPECT_EQ(bag.numbers.back(), round) << "a file from one save, not a mix";
}

}  // namespace
