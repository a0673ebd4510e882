// SPDX-License-Identifier: MIT
#include "SdkCallLog.h"

#include <system_error>

#include "platform/Log.h"

namespace platform::detail {

// Appends SDK calls to a file as JSON lines, starting from an empty file. The first failure to
// open or write sets failed_, and from then on Record drops its calls, so the problem is logged
// once and not per call.
SdkCallLog::SdkCallLog(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    failed_ = true;
    Log::Error("Cannot write the SDK calls file '{}'; SDK calls are not recorded", file_.string());
  }
}

void SdkCallLog::Record(std::string_view service, std::string_view call, nlohmann::json args) {
  nlohmann::json line = {{"service", service}, {"call", call}, {"args", std::move(args)}};
  // Replacement characters keep a line writable when a game text is not valid UTF-8.
  const auto text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The text is built before the lock is taken, so threads wait for each other only during the
  // check and the write.
  std::lock_guard lock(mutex_);
  if (failed_) return;
  out_ << text << '\n';
  out_.flush();
  if (!out_) {
    failed_ = true;
    Log::Error("Writing the SDK calls file '{}' failed; later SDK calls are not recorded", file_.string());
  }
}

}  // namespace platform::detail
