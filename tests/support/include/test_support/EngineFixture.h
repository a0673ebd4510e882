// SPDX-License-Identifier: MIT
// A GoogleTest fixture that owns a fresh engine (and so fresh clocks and queue) per test, with
// the data folder pointed at a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "test_support/TempDir.h"

namespace test_support {

inline constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<platform::Engine>();
    platform::Application::SetPersistentDataPath(dir_.Path());
  }
  void TearDown() override { engine_.reset(); }

  platform::Engine& engine() { return *engine_; }
  void Frames(int n, float dt = kFrame) { engine_->RunFrames(n, dt); }

  TempDir dir_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace test_support
