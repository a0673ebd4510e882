// SPDX-License-Identifier: MIT
// A remote-configuration provider whose fetches a test scripts: each fetch answers at once,
// after a delay of real time, never, or fails, and the values are a JSON object.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig/IRemoteConfigProvider.h"
#include "platform/Delay.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"

namespace test_remote {

class ScriptedRemoteConfigProvider : public RemoteConfig::IRemoteConfigProvider {
 public:
  enum class Answer { Succeed, Fail, Never };

  /// How each fetch answers; the last one repeats.
  std::deque<Answer> answers{Answer::Succeed};
  /// Real seconds before a fetch answers (0: at once).
  double delaySeconds = 0.0;
  nlohmann::json values = nlohmann::json::object();
  /// The real time of every fetch.
  std::vector<double> fetchTimes;

  platform::Task<bool> FetchFromServerAsync() override {
    fetchTimes.push_back(platform::Time::UnscaledTime());
    const Answer answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    if (answer == Answer::Never) {
      pending_.emplace_back();
      return pending_.back().GetTask();
    }
    return Answer_(answer == Answer::Succeed, delaySeconds);
  }

  std::optional<platform::ValueBox> GetValue(std::string_view key, const platform::TypeDesc& type) override {
    const auto& v = values.at(std::string(key));
    platform::ValueBox box(type);
    switch (type.Kind()) {
      case platform::ValueKind::Bool:
        if (!v.is_boolean()) return std::nullopt;
        *static_cast<bool*>(box.Get()) = v.get<bool>();
        break;
      case platform::ValueKind::Int32:
        if (!v.is_number_integer()) return std::nullopt;
        *static_cast<std::int32_t*>(box.Get()) = v.get<std::int32_t>();
        break;
      case platform::ValueKind::Float:
        if (!v.is_number()) return std::nullopt;
        *static_cast<float*>(box.Get()) = v.get<float>();
        break;
      case platform::ValueKind::String:
        if (!v.is_string()) return std::nullopt;
        *static_cast<std::string*>(box.Get()) = v.get<std::string>();
        break;
      default:
        return std::nullopt;
    }
    return box;
  }

  bool HasKey(std::string_view key) override { return values.contains(std::string(key)); }

 private:
  static platform::Task<bool> Answer_(bool result, double delay) {
    if (delay > 0) co_await platform::DelaySeconds(delay, {}, platform::Clock::Real);
    co_return result;
  }
  std::vector<platform::TaskCompletionSource<bool>> pending_;
};

}  // namespace test_remote
