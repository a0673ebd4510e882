// SPDX-License-Identifier: MIT
// The SDK tests' fixture: a fresh engine and data folder, and SDK stand-ins configured from
// JSON text and dropped after each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Sdk.h"
#include "platform/SdkError.h"
#include "platform/Task.h"
#include "test_support/EngineFixture.h"

namespace sdk_test {

class SdkTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Sdk::Reset();
  }
  void TearDown() override {
    platform::Sdk::Reset();
    EngineTest::TearDown();
  }

  void Configure(const std::string& json) { platform::Sdk::Configure(platform::SdkSettings::Parse(json, "test")); }

  /// Every line of the calls file, parsed.
  std::vector<nlohmann::json> Calls() const {
    std::vector<nlohmann::json> calls;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }

  /// Steps frames with real time between them until `done` holds; false after 10 s.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

/// The message of the SdkError a task faulted with; "" when it did not fault that way.
template <class T>
std::string SdkFault(const platform::Task<T>& task) {
  if (!task.IsFaulted()) return "";
  try {
    std::rethrow_exception(task.Exception());
  } catch (const platform::SdkError& e) {
    return e.what();
  } catch (...) {
    return "";
  }
}

}  // namespace sdk_test
