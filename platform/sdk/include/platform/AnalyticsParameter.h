// SPDX-License-Identifier: MIT
// A typed parameter of an analytics event: a text, a 64-bit integer or a double.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct AnalyticsParameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text)) {}
  AnalyticsParameter(std::string parameterName, std::int64_t number) : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, int number)
      : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}
  AnalyticsParameter(std::string parameterName, double number) : name(std::move(parameterName)), value(number) {}

  std::string name;
  Value value;
};

}  // namespace platform
