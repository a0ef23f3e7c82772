/*
 * Strips GoogleTest's flags, prepares the log, then runs the tests.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tf::engine::Log::InitForTests();
    return RUN_ALL_TESTS();
}
