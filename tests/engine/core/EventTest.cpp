/*
 * Pins down what an event promises when its handlers change things while it is being raised:
 * removing, adding, clearing, throwing, or destroying an owner or the event itself. Handlers
 * append letters or add to sums, so one comparison shows both who ran and in what order.
 * Connections and owners are the two ways a handler's life can end early, and both must work
 * between raises as well as during one.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Handlers are not matched against those already there: adding the same one twice makes two
// entries, each at its own place in the order.
TEST(EventTest, HandlersRunInOrderAndOneAddedTwiceRunsTwice) {
    Event<int> e;
    std::vector<std::string> trace;
    auto a = [&](int v) { trace.push_back(fmt::format("a{}", v)); };
    e.Add(a);
    e += [&](int v) { trace.push_back(fmt::format("b{}", v)); };
    e.Add(a);
    e.Raise(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "b1", "a1"}));
    EXPECT_EQ(e.HandlerCount(), 3u);
}

// Three handlers A, B, C; B removes one of them while the event is being raised.
TEST(EventTest, HandlerRemovedDuringARaiseIsSkippedAtOnce) {
    // Removing C (2) keeps it from running even in the current raise. Removing B (1) lets B finish
    // and C still run, so the first trace is ABC and the next AC. Removing A (0) comes too late
    // for the first raise and shows in the second as BC.
    const struct {
        int removed;
        const char* first;
        const char* second;
    } cases[] = {{2, "AB", "AB"}, {1, "ABC", "AC"}, {0, "ABC", "BC"}};
    for (const auto& c : cases) {
        Event<> e;
        std::string trace;
        // Declared outside the handlers and captured by reference, because B needs connections
        // that are filled in only as Add returns.
        Connection connections[3];
        bool removeNow = true;
        connections[0] = e.Add([&] { trace += "A"; });
        connections[1] = e.Add([&] {
            trace += "B";
            if (removeNow) connections[c.removed].Disconnect();
            removeNow = false;
        });
        connections[2] = e.Add([&] { trace += "C"; });
        e.Raise();
        EXPECT_EQ(trace, c.first) << "removing " << c.removed;
        trace.clear();
        e.Raise();
        EXPECT_EQ(trace, c.second) << "removing " << c.removed;
        EXPECT_FALSE(connections[c.removed].IsConnected());
    }
}

TEST(EventTest, HandlerAddedDuringARaiseRunsFromTheNextOne) {
    Event<> e;
    std::string trace;
    Connection late, doomed;
    bool first = true;
    e.Add([&] {
        trace += "A";
        // Only the first raise adds handlers; otherwise each raise would add two more.
        if (!first) return;
        first = false;
        late = e.Add([&] { trace += "L"; });
        doomed = e.Add([&] { trace += "D"; });
    });
    e.Add([&] {
        trace += "B";
        doomed.Disconnect(); // removed before it ever ran
    });
    e.Raise();
    EXPECT_EQ(trace, "AB");
    // A, B and the late handler remain: the doomed one was disconnected by B in the same raise
    // that added it.
    EXPECT_EQ(e.HandlerCount(), 3u);
    trace.clear();
    e.Raise();
    EXPECT_EQ(trace, "ABL");
}

TEST(EventTest, ClearDuringARaiseSkipsTheRest) {
    Event<> e;
    std::string trace;
    e.Add([&] {
        trace += "A";
        e.Clear();
    });
    e.Add([&] { trace += "B"; });
    e.Raise();
    // The second raise finds an empty list, so the trace stays at the single A from the first.
    e.Raise();
    EXPECT_EQ(trace, "A");
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, RaiseOutlivesTheOwnerDestroyedByAHandler) {
    auto owner = std::make_unique<Event<>>();
    std::string trace;
    owner->Add([&] {
        trace += "A";
        // Destroying the event differs from clearing it: the handlers still due in this raise run,
        // so B follows A. Raise must therefore keep the handlers alive by itself and not lean on
        // the event object after a call.
        owner.reset();
    });
    owner->Add([&] { trace += "B"; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(trace, "AB");
}

TEST(EventTest, DisconnectingTwiceOrAfterTheEventDiedIsHarmless) {
    Connection c;
    {
        Event<> e;
        int calls = 0;
        Connection other = e.Add([&] { calls++; });
        c = e.Add([&] { calls += 10; });
        c.Disconnect();
        c.Disconnect();
        e.Raise();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(other.IsConnected());
        // Gives the connection a live handler again, so that the end of this scope tests an event
        // dying under a connection that is still in use.
        c = e.Add([] {});
    }
    EXPECT_FALSE(c.IsConnected());
    c.Disconnect();
}

TEST(EventTest, ScopedConnectionDisconnectsWhenItsOwnerDies) {
    Event<int> e;
    int sum = 0;
    {
        ScopedConnection scoped = e.Add([&](int v) { sum += v; });
        e.Raise(1);
        // The move hands the connection over: the handler still runs just once for 10, and is
        // removed when the scope ends. That gives 1 + 10 = 11, without the 100.
        ScopedConnection moved = std::move(scoped);
        e.Raise(10);
    }
    e.Raise(100);
    EXPECT_EQ(sum, 11);

    ScopedConnection slot = e.Add([&](int v) { sum += v; });
    slot = e.Add([&](int v) { sum -= v; }); // the old handler goes with the assignment
    // Only the subtracting handler is left, so 11 - 1 = 10; with the old one still connected the
    // sum would stay at 11.
    e.Raise(1);
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

struct Owner : Object {};

// A handler given an owner dies with it, whether the owner goes between raises or during one.
TEST(EventTest, HandlerWithAnOwnerIsDroppedOnceTheOwnerIsDestroyed) {
    for (bool duringTheRaise : {false, true}) {
        SCOPED_TRACE(duringTheRaise ? "during the raise" : "between raises");
        Event<> e;
        std::string trace;
        auto owner = std::make_unique<Owner>();
        e.Add([&] {
            trace += "A";
            if (duringTheRaise) owner.reset();
        });
        e.Add(owner.get(), [&] { trace += "B"; });
        e.Add([&] { trace += "C"; });
        EXPECT_EQ(e.HandlerCount(), 3u);
        if (!duringTheRaise) owner.reset();
        // Between raises the dead owner's handler already leaves the count. In the other case the
        // owner is still alive here, as A destroys it only inside the first raise.
        EXPECT_EQ(e.HandlerCount(), duringTheRaise ? 3u : 2u);
        e.Raise();
        e.Raise();
        EXPECT_EQ(trace, "ACAC");
        EXPECT_EQ(e.HandlerCount(), 2u);
    }
}

// An event that is only added to never raises to find its dead owners: adding drops them, so what
// their handlers hold is freed and the list does not grow with every owner that ever was.
TEST(EventTest, AddingDropsTheHandlersOfDeadOwnersWithoutARaise) {
    Event<> e;
    // Each stored handler holds a copy, so the use count is 1 plus the number of owner-bound
    // handlers not yet freed.
    auto held = std::make_shared<int>(0);
    constexpr int kOwners = 100;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Owner>> owners;
        for (int i = 0; i < kOwners; ++i) {
            owners.push_back(std::make_unique<Owner>());
            e.Add(owners.back().get(), [held] {});
        }
        owners.clear();
    }
    for (int i = 0; i < kOwners; ++i)
        e.Add([] {});
    // 300 owners have died by now, but no more than the last 100 handlers may linger: at most 1 +
    // 100 = 101. The further 300 additions must bring even those down to none.
    EXPECT_LE(held.use_count(), 1 + kOwners) << "only the newest owners' handlers may wait for a sweep";
    for (int i = 0; i < 3 * kOwners; ++i)
        e.Add([] {});
    EXPECT_EQ(held.use_count(), 1);
    // Just the handlers without an owner are left: 100 + 300 = 400.
    EXPECT_EQ(e.HandlerCount(), 4u * kOwners);
}

TEST(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Log::ClearCaptured();
    Event<int> e;
    Owner owner;
    int sum = 0;
    e.Add([&](int v) { sum += v; });
    e.Add(&owner, [](int) { throw std::runtime_error("handler broke"); });
    e.Add([&](int v) { sum += 10 * v; });
    e.Raise(1);
    e.Raise(2);
    // The first raise adds 1 + 10 and the second 2 + 20, together 33, so the handler behind the
    // throwing one ran both times. Throwing does not remove a handler, hence the count of 3 below.
    EXPECT_EQ(sum, 33);
    EXPECT_TRUE(Log::WasLogged("Event handler failed: handler broke", spdlog::level::err));
    EXPECT_EQ(e.HandlerCount(), 3u);
}

} // namespace
