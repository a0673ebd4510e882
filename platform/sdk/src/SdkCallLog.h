// SPDX-License-Identifier: MIT
// The calls file of the SDK stand-ins: one JSON object per line, flushed per line. Thread-safe
// (the readiness thread records too).
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::detail {

class SdkCallLog {
 public:
  /// Starts `file` empty (making its folder when needed).
  explicit SdkCallLog(std::filesystem::path file);

  void Record(std::string_view service, std::string_view call, nlohmann::json args = nlohmann::json::object());

 private:
  std::mutex mutex_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace platform::detail
