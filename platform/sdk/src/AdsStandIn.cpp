// SPDX-License-Identifier: MIT
#include "AdsStandIn.h"

#include "ScriptedAnswer.h"

namespace platform::detail {

using Answer = SdkSettings::Ads::Answer;

// A show call is logged and then answered with the scripted outcome for its kind of advertisement,
// both kinds going through Show. An unavailable kind yields false at once, a negative answer time
// leaves the task pending, and anything else is completed through AnswerAfter. The availability
// queries read the same settings, so they agree with what a show will do.
AdsStandIn::AdsStandIn(SdkSettings::Ads settings, std::shared_ptr<SdkCallLog> log)
    : settings_(settings), log_(std::move(log)) {}

bool AdsStandIn::IsInterstitialAvailable(const std::string& /*placement*/) {
  return settings_.interstitial != Answer::Unavailable;
}

bool AdsStandIn::IsRewardedAvailable(const std::string& /*placement*/) {
  return settings_.rewarded != Answer::Unavailable;
}

Task<bool> AdsStandIn::ShowInterstitial(const std::string& placement) {
  return Show("ShowInterstitial", settings_.interstitial, placement);
}

Task<bool> AdsStandIn::ShowRewarded(const std::string& placement) {
  return Show("ShowRewarded", settings_.rewarded, placement);
}

Task<bool> AdsStandIn::Show(const char* call, Answer answer, const std::string& placement) {
  RequireMainThread(call);
  log_->Record("ads", call, {{"placement", placement}, {"answer", SdkSettings::Ads::ToString(answer)}});
  // Nothing is ready to show: the mediation answers at once that nothing was shown.
  if (answer == Answer::Unavailable) return FromResult(false);
  TaskCompletionSource<bool> completion;
  auto task = completion.GetTask();
  if (settings_.answerAfterMs < 0) {
    // A negative answer time means no answer: the source is stored and nothing here completes it.
    unanswered_.push_back(completion);
    return task;
  }
  // Only Shown gives true; a failed show gives false like an unavailable one, but after the delay.
  AnswerAfter(settings_.answerAfterMs,
              [completion, shown = answer == Answer::Shown]() mutable { completion.TrySetResult(shown); });
  return task;
}

}  // namespace platform::detail
