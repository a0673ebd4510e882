// SPDX-License-Identifier: MIT
// Downloads a text by HTTP GET for the spreadsheet import.
#pragma once

#include <functional>
#include <string>

namespace DataEntities::GoogleSheetsImporter {

struct DownloadResult {
  /// The server answered with a status below 400.
  bool Succeeded = false;
  /// The HTTP status; 0 when no answer came.
  long ResponseCode = 0;
  /// The body as received (an error page too).
  std::string Text;
  /// Empty on success; what went wrong otherwise.
  std::string Error;
};

class DownloadByUrlService {
 public:
  /// Sends the request and returns at once; `callback` runs on the main thread, inside a frame,
  /// when the answer (or the failure) is taken up. A failure or an error status is logged with
  /// the request's error text. Frames must run for the answer to arrive.
  static void Download(std::string url, std::function<void(const DownloadResult&)> callback);
};

}  // namespace DataEntities::GoogleSheetsImporter
