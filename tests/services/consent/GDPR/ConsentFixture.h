// SPDX-License-Identifier: MIT
// The consent controller over the real preference store and the real region request, the
// region service scripted by a loopback server, and the game's analytics installed as the game
// installs it (so the analytics events and the networks' SDK calls can be read back). The
// controller's static events are recorded in order. Restart() ends the run as the game does and
// starts the next one on the same data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprInstance.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/GdprModel.h"
#include "services/consent/GDPR/IAsyncProcessor.h"
#include "services/consent/GDPR/PreferencesDataStorage.h"
#include "services/consent/GDPR/WWWTask.h"
#include "test_support/LoopbackHttpServer.h"
#include "tests/services/analytics/Analytics/GameAnalyticsFixture.h"

namespace consent_test {

class ConsentTest : public analytics_test::GameAnalyticsTest {
 protected:
  void SetUp() override {
    GameAnalyticsTest::SetUp();
    GDPR::GdprController::DialogueType = "none";
    RecordStaticEvents();
  }
  void TearDown() override {
    DropController();
    GDPR::GdprController::PrivacyPolicyAccepted().Unsubscribe(acceptedId_);
    GDPR::GdprController::ShareAdvertisementDataValueSet().Unsubscribe(adsId_);
    GDPR::GdprController::ShareAnalyticsDataValueSet().Unsubscribe(analyticsId_);
    GDPR::GdprController::DialogueType = "none";
    GameAnalyticsTest::TearDown();
  }

  /// The region service answers every request with this from now on.
  void Answer(web_test::HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  void AnswerDialog(const std::string& dialogType, int minAge = 16) {
    Answer({200, "OK",
            R"({"dialogType": ")" + dialogType + R"(", "minAge": )" + std::to_string(minAge) +
                R"(, "country": "DE", "extra": [1, 2]})"});
  }
  int Requests() const { return static_cast<int>(server_.Received().size()); }

  /// A new controller of this run, over the given region address (the loopback server's by
  /// default), with its model's handlers subscribed.
  GDPR::GdprController& MakeController(std::optional<std::string> url = std::nullopt, double timeoutSeconds = 2.0) {
    DropController();
    auto settings = std::make_shared<GDPR::GdprLinksSettings>();
    settings->ProdCheckServerURL = url ? *url : server_.Url("/check");
    settings->RequestTimeoutSeconds = timeoutSeconds;
    model_ = std::make_shared<GDPR::GdprModel>(std::make_shared<GDPR::PreferencesDataStorage>());
    www_ = std::make_shared<GDPR::WWWTask>(processor_);
    controller_ = std::make_shared<GDPR::GdprController>(model_, www_, settings, &Analytics());
    controller_->Initialize();
    return *controller_;
  }
  void DropController() {
    GDPR::GdprInstance::Reset();
    if (controller_) controller_->Dispose();
    controller_.reset();
    model_.reset();
    www_.reset();
  }

  /// GetGdprState stepped until it completes; nullopt when it never does.
  std::optional<bool> CheckState() {
    auto task = controller_->GetGdprState();
    if (!web_test::StepUntilRealTime(engine(), [&] { return task.IsCompleted(); })) return std::nullopt;
    return task.Result();
  }

  void Restart() {
    DropController();
    GameAnalyticsTest::Restart();
  }
  void Reinstall() {
    DropController();
    GameAnalyticsTest::Reinstall();
    events_.clear();
  }

  /// The static events raised so far, e.g. "accepted", "ads:true:-", "analytics:false:settings".
  std::vector<std::string> events_;
  /// The consent analytics events sent or queued, oldest first.
  std::vector<std::string> ConsentEventNames() {
    std::vector<std::string> names;
    for (const auto& sent : Analytics().SentEvents())
      if (sent.eventName.find("gdpr") != std::string::npos || sent.eventName.find("ccpa") != std::string::npos)
        names.push_back(sent.eventName);
    for (const auto& [name, parameters] : Analytics().QueuedEvents()) names.push_back(name);
    return names;
  }
  /// The parameters of the last consent analytics event sent or queued.
  nlohmann::json LastConsentParameters() {
    if (!Analytics().QueuedEvents().empty())
      return nlohmann::json::parse(Analytics().QueuedEvents().back().second.dump());
    for (auto it = Analytics().SentEvents().rbegin(); it != Analytics().SentEvents().rend(); ++it)
      if (it->eventName.find("gdpr") != std::string::npos || it->eventName.find("ccpa") != std::string::npos)
        return nlohmann::json::parse(it->parameters.dump());
    return {};
  }

  GDPR::FireAndForgetProcessor processor_;
  std::shared_ptr<GDPR::GdprModel> model_;
  std::shared_ptr<GDPR::WWWTask> www_;
  std::shared_ptr<GDPR::GdprController> controller_;

 private:
  static std::string Source(const std::optional<std::string>& source) { return source ? *source : "-"; }
  void RecordStaticEvents() {
    acceptedId_ = GDPR::GdprController::PrivacyPolicyAccepted().Subscribe([this] { events_.push_back("accepted"); });
    adsId_ = GDPR::GdprController::ShareAdvertisementDataValueSet().Subscribe(
        [this](bool share, const std::optional<std::string>& source) {
          events_.push_back(std::string("ads:") + (share ? "true" : "false") + ":" + Source(source));
        });
    analyticsId_ = GDPR::GdprController::ShareAnalyticsDataValueSet().Subscribe(
        [this](bool share, const std::optional<std::string>& source) {
          events_.push_back(std::string("analytics:") + (share ? "true" : "false") + ":" + Source(source));
        });
  }

  mutable std::mutex mutex_;
  web_test::HttpAnswer answer_{200, "OK", R"({"dialogType": "none", "minAge": 0, "country": "UA"})"};
  web_test::LoopbackHttpServer server_{[this](const web_test::HttpRequest&) {
                                         std::lock_guard lock(mutex_);
                                         return answer_;
                                       },
                                       std::chrono::seconds(60)};
  platform::SubscriptionId acceptedId_ = 0;
  platform::SubscriptionId adsId_ = 0;
  platform::SubscriptionId analyticsId_ = 0;
};

}  // namespace consent_test
