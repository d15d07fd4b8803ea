/*
 * Checks how singletons are built, destroyed and reset. Small services defined here are built by
 * their first Instance call, and some of them store themselves with SingletonMgr in their
 * constructor, so the order of first use becomes the order of resets. They report through globals
 * and fields that the tests read afterwards. The globals outlive the singletons, so the fixture
 * clears them before each test.
 */
#include "game/core/MathHelper.h"
#include "game/core/MsgDispather.h"
#include "game/core/SingletonMgr.h"
#include "game/core/UidFactory.h"
#include "tests/game/core/FreshSingletons.h"

#include <string>
#include <vector>

namespace {

// Collects the order in which services were reset; it is global because the services have no
// access to the fixture.
std::vector<std::string> g_Resets;

struct FirstService : Singleton<FirstService> {
    FirstService() { SingletonMgr::Instance().StoreSingleton(*this); }
    void Reset() override { g_Resets.push_back("first"); }
};

struct SecondService : Singleton<SecondService> {
    SecondService() { SingletonMgr::Instance().StoreSingleton(*this); }
    void Reset() override { g_Resets.push_back("second"); }
};

struct SelfReaching : Singleton<SelfReaching> {
    // Asks for the instance while that instance is still being built, which must end in an error
    // and not in endless recursion.
    SelfReaching() { SelfReaching::Instance(); }
};

int g_Constructions = 0;
struct Counted : Singleton<Counted> {
    Counted() { ++g_Constructions; }
    int Value = 0;
};

struct BusProbe : Singleton<BusProbe> {
    BusProbe() { SingletonMgr::Instance().StoreSingleton(*this); }
    // Notes how many listeners the bus still has at the moment this service is reset.
    void Reset() override { ListenersSeen = MsgDispather::Instance().ListenerCount("Ping"); }
    // Neither expected result is 99, so a Reset that never ran fails the comparison.
    std::size_t ListenersSeen = 99;
};

class SingletonTest : public FreshSingletons {
protected:
    SingletonTest() {
        g_Resets.clear();
        g_Constructions = 0;
    }
};

TEST_F(SingletonTest, InstanceIsBuiltOnceOnFirstUse) {
    EXPECT_EQ(g_Constructions, 0);
    Counted& first = Counted::Instance();
    first.Value = 7;
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::Instance().Value, 7);
    EXPECT_EQ(g_Constructions, 1);
    EXPECT_EQ(&MathHelper::Instance(), &MathHelper::Instance());
}

TEST_F(SingletonTest, DestroyAllForTestsGivesFreshInstances) {
    Counted::Instance().Value = 7;
    SingletonRegistry::DestroyAllForTests();
    EXPECT_EQ(Counted::Instance().Value, 0);
    // One construction before the destruction and one after it.
    EXPECT_EQ(g_Constructions, 2);
}

TEST_F(SingletonTest, ConstructorReachingItsOwnInstanceIsAnError) {
    EXPECT_THROW(SelfReaching::Instance(), Engine::InvalidOperationError);
    // The failed attempt must clear its "being built" mark, so the second try fails in the same
    // way and for the same reason.
    EXPECT_THROW(SelfReaching::Instance(), Engine::InvalidOperationError);  // not stuck half-built
}

TEST_F(SingletonTest, UidsStartAtOneAndCountUp) {
    UidFactory& uids = UidFactory::Instance();
    EXPECT_EQ(uids.GetUid(), 1u);
    EXPECT_EQ(uids.GetUid(), 2u);
    EXPECT_EQ(UidFactory::Instance().GetUid(), 3u);
}

TEST_F(SingletonTest, ResetSingletonsFollowsRegistrationOrder) {
    struct Case {
        const char* name;
        bool secondFirst;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"first constructed first", false, {"first", "second"}},
        {"second constructed first", true, {"second", "first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingletonRegistry::DestroyAllForTests();
        g_Resets.clear();
        // Building the second service early is enough to swap the order; the later Instance call
        // returns the existing object and stores nothing new.
        if (c.secondFirst) SecondService::Instance();
        FirstService::Instance();
        SecondService::Instance();
        SingletonMgr::Instance().ResetSingletons();
        EXPECT_EQ(g_Resets, c.expected);
    }
    g_Resets.clear();
    // The last case left the order second, first; storing the first service again adds another
    // entry, so it is reset twice.
    SingletonMgr::Instance().StoreSingleton(FirstService::Instance());  // no duplicate check
    SingletonMgr::Instance().ResetSingletons();
    EXPECT_EQ(g_Resets, (std::vector<std::string>{"second", "first", "first"}));
}

TEST_F(SingletonTest, ResetSingletonsResetsTheBusInRegistrationPlace) {
    // A service's Reset sees the bus already emptied only if the bus registered before it.
    const struct {
        const char* name;
        bool busFirst;
        std::size_t listenersSeen;
    } cases[] = {{"bus constructed first", true, 0}, {"bus constructed later", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingletonRegistry::DestroyAllForTests();
        // If this is skipped, the bus is first built by the RegistMsg call below, after the probe.
        // The probe is then reset first and still sees the one listener; otherwise the bus is
        // already empty and it sees 0.
        if (c.busFirst) MsgDispather::Instance();
        BusProbe::Instance();
        MsgDispather::Instance().RegistMsg("Ping", +[](const std::any&) {});
        SingletonMgr::Instance().ResetSingletons();
        EXPECT_EQ(BusProbe::Instance().ListenersSeen, c.listenersSeen);
        // In either order the bus itself ends up emptied.
        EXPECT_FALSE(MsgDispather::Instance().HasList("Ping"));
    }
}

}  // namespace
