// SPDX-License-Identifier: MIT
#include "foundation/DataEntities/GoogleSheetsImporter/DownloadByUrlService.h"

#include <utility>

#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace DataEntities::GoogleSheetsImporter {

// Runs one GET request as a detached coroutine and turns its outcome, good or bad, into a single
// DownloadResult for the callback.
void DownloadByUrlService::Download(std::string url, std::function<void(const DownloadResult&)> callback) {
  // The address and callback go in as coroutine parameters, not lambda captures: parameters live
  // in the coroutine's frame across co_await, while captures would end with the lambda object.
  platform::RunAndForget(
      [](std::string address, std::function<void(const DownloadResult&)> done) -> platform::Task<void> {
        platform::WebRequest request = platform::WebRequest::Get(std::move(address));
        const platform::WebRequestResult result = co_await request.SendAsync();
        DownloadResult answer;
        answer.Succeeded = result == platform::WebRequestResult::Success;
        answer.ResponseCode = request.ResponseCode();
        answer.Text = request.Text();
        answer.Error = request.Error();
        if (!answer.Succeeded) platform::Log::Error("Download of '{}' failed: {}", request.Url(), answer.Error);
        if (done) done(answer);
      },
      std::move(url), std::move(callback));
}

}  // namespace DataEntities::GoogleSheetsImporter
