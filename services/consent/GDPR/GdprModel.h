// SPDX-License-Identifier: MIT
// The user's consent answers over a data storage: whether the dialog was shown (and which kind),
// the two sharing choices, the privacy-policy acceptance, and the first-run mark. Setting the
// acceptance raises PrivacyPolicyAccepted; the "Notify" setters raise their changed event
// before storing. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "services/consent/GDPR/IDataStorage.h"

namespace GDPR {

class GdprModel {
 public:
  using AcceptedHandler = std::function<void(bool shareAdvertisementData, bool shareAnalyticsData)>;

  /// A null storage is refused with std::invalid_argument.
  explicit GdprModel(std::shared_ptr<IDataStorage> dataStorage);
  GdprModel(const GdprModel&) = delete;
  GdprModel& operator=(const GdprModel&) = delete;

  const std::string DialogShownKey;
  const std::string ShareAnalyticsAndSupportDataKey;
  const std::string ShareAdvertisementDataKey;
  const std::string AcceptPrivacyPolicyKey;
  const std::string FirstRunKey;
  /// The kind of dialog the user was shown ("gdpr" or "ccpa"), stored next to DialogShownKey.
  const std::string DialogTypeKey;

  /// The minimum age of the last region answer (memory only).
  int MinAge = 0;

  platform::Event<bool> ShareAdvertisementDataChanged;
  platform::Event<bool> ShareAnalyticsDataChanged;
  platform::Event<> OnSettingsChangeApplied;

  /// Subscribes to the acceptance (share advertisement data, share analytics data). When the
  /// policy is already accepted the handler runs at once with the stored answers, is not kept,
  /// and 0 is returned.
  platform::SubscriptionId SubscribePrivacyPolicyAccepted(AcceptedHandler handler);
  bool UnsubscribePrivacyPolicyAccepted(platform::SubscriptionId id);
  std::size_t PrivacyPolicyAcceptedHandlerCount() const { return privacyPolicyAccepted_.Count(); }

  /// True once the key "DialogShown" exists.
  bool DialogShown() const;
  void SetDialogShown(bool value);
  /// The dialog kind stored with SetShownDialogType; empty when none was stored.
  std::string ShownDialogType() const;
  void SetShownDialogType(const std::string& dialogType);

  bool ShareAnalyticsAndSupportData() const;
  void SetShareAnalyticsAndSupportData(bool value);
  bool ShareAdvertisementData() const;
  void SetShareAdvertisementData(bool value);

  bool AcceptPrivacyPolicy() const;
  /// Stores the value, then raises PrivacyPolicyAccepted with the stored sharing answers.
  void SetAcceptPrivacyPolicy(bool value);

  /// True exactly once per installation: the first reading stores the key "FirstRun".
  bool FirstRun();

  bool ShareAdvertisementDataNotify() const { return ShareAdvertisementData(); }
  /// Raises ShareAdvertisementDataChanged(value), then stores it.
  void SetShareAdvertisementDataNotify(bool value);
  bool ShareAnalyticsAndSupportDataNotify() const { return ShareAnalyticsAndSupportData(); }
  /// Raises ShareAnalyticsDataChanged(value), then stores it.
  void SetShareAnalyticsAndSupportDataNotify(bool value);

  /// Raises OnSettingsChangeApplied.
  void ApplySettingsChange();

 private:
  std::shared_ptr<IDataStorage> dataStorage_;
  platform::Event<bool, bool> privacyPolicyAccepted_;
};

}  // namespace GDPR
