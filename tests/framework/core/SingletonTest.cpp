/*
 * Checks lazily created singletons and the shared reset that lets tests start from nothing. Ledger
 * counts constructions across all its objects and initialisations per object, so the tests can
 * tell a reused object from a new one.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

using tf::Singleton;
using tf::Singletons;

namespace {

struct Ledger : Singleton<Ledger> {
    Ledger() { ++constructed; }
    static inline int constructed = 0;
    int initialized = 0;
    Ledger* seenDuringInitialize = nullptr;

protected:
    void Initialize() override {
        ++initialized;
        // Asks for the instance while it is still being initialised. The object must already be
        // registered by then, or this call would start making another.
        seenDuringInitialize = &Instance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::ResetAllForTests();
        // The static counter survives the reset, so it is cleared separately.
        Ledger::constructed = 0;
    }
    void TearDown() override { Singletons::ResetAllForTests(); }
};

TEST_F(SingletonTest, MadeOnceOnFirstUseAndInitialisedOnce) {
    EXPECT_FALSE(Ledger::Exists());
    Ledger& first = Ledger::Instance();
    Ledger& again = Ledger::Instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(Ledger::constructed, 1);
    EXPECT_EQ(first.initialized, 1);
    EXPECT_EQ(first.seenDuringInitialize, &first) << "Initialize reaching Instance gets the same object";
}

TEST_F(SingletonTest, ForceInitializeCreatesOnlyWhenMissing) {
    Ledger::ForceInitialize();
    EXPECT_TRUE(Ledger::Exists());
    Ledger::ForceInitialize();
    EXPECT_EQ(Ledger::constructed, 1);
    EXPECT_EQ(Ledger::Instance().initialized, 1);
}

TEST_F(SingletonTest, ResetForTestsStartsOver) {
    // A marker value: reading 1 afterwards proves a new object, where the old one would still say
    // 40.
    Ledger::Instance().initialized = 40;
    Singletons::ResetAllForTests();
    EXPECT_FALSE(Ledger::Exists());
    EXPECT_EQ(Ledger::Instance().initialized, 1);
    EXPECT_EQ(Ledger::constructed, 2);
}

} // namespace
