/*
 * Starts the door once against /tmp and expects exit status 1.
 */
#include <gtest/gtest.h>
#include "tests/support/run_door.h"
TEST(Smoke, Runs) { auto r = wrenlow::testing::run_door("/tmp", ""); EXPECT_EQ(r.exit_status, 1); }
