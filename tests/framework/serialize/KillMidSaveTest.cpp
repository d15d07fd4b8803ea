#include "framework/serialize/BinarySerializer.h"
#include "tests/framework/serialize/SaveFixtures.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Vesk::Serialize;
using namespace SaveFixtures;

namespace {

// A child saves a large model again and again and reports each finished save through a
// pipe; the parent kills it during the save after the third. Whatever the moment, the file
// on disk must be one complete save.
TEST(KillMidSave, TheLastGoodModelLoads) {
    RegisterFixtures();
    TempFolder tmp;
    const auto path = tmp.Path() / "GameData" / "Bag.data";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        Bag bag;
        bag.numbers.resize(200000);
        try {
            for (std::int32_t round = 1;; ++round) {
                std::fill(bag.numbers.begin(), bag.numbers.end(), round);
                bag.text = std::to_string(round);
                BinarySerializer::SaveToFile(&bag, path);
                if (::write(pipeFds[1], &round, sizeof round) != sizeof round) ::_exit(1);
            }
        } catch (...) {
            ::_exit(2);
        }
    }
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
