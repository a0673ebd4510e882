// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "test_support/EngineFixture.h"

using namespace platform;

using test_support::EngineTest;

TEST_F(EngineTest, Builds) { EXPECT_EQ(engine().Scenes().size(), 0u); }
