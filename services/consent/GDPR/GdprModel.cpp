// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprModel.h"

#include <stdexcept>
#include <utility>

namespace GDPR {

// Reads and writes the user's answers straight through the data storage under fixed keys; of the
// values, only MinAge lives in memory. Accepting the policy announces the two stored sharing
// answers, and a subscriber who comes after acceptance gets them at once. The plain setters only
// store, while the Notify setters also tell listeners.
GdprModel::GdprModel(std::shared_ptr<IDataStorage> dataStorage)
    : DialogShownKey("DialogShown"),
      ShareAnalyticsAndSupportDataKey("ShareAnalyticsAndSupportData"),
      ShareAdvertisementDataKey("ShareAdvertisementData"),
      AcceptPrivacyPolicyKey("AcceptPrivacyPolicy"),
      FirstRunKey("FirstRun"),
      DialogTypeKey("DialogType"),
      dataStorage_(std::move(dataStorage)) {
  // The member is tested, not the parameter, which has been moved from by now.
  if (!dataStorage_) throw std::invalid_argument("GdprModel needs a data storage");
}

platform::SubscriptionId GdprModel::SubscribePrivacyPolicyAccepted(AcceptedHandler handler) {
  // An empty handler also gives 0, so a 0 id means that nothing is subscribed;
  // UnsubscribePrivacyPolicyAccepted answers false for it.
  if (!handler) return 0;
  if (AcceptPrivacyPolicy()) {
    handler(ShareAdvertisementData(), ShareAnalyticsAndSupportData());
    return 0;
  }
  return privacyPolicyAccepted_.Subscribe(std::move(handler));
}

bool GdprModel::UnsubscribePrivacyPolicyAccepted(platform::SubscriptionId id) {
  return id != 0 && privacyPolicyAccepted_.Unsubscribe(id);
}

// Only the presence of the key counts, not its value: after SetDialogShown(false) this is true as
// well.
bool GdprModel::DialogShown() const { return dataStorage_->HasKey(DialogShownKey); }
void GdprModel::SetDialogShown(bool value) { dataStorage_->SetBool(DialogShownKey, value); }

std::string GdprModel::ShownDialogType() const { return dataStorage_->GetString(DialogTypeKey); }
void GdprModel::SetShownDialogType(const std::string& dialogType) {
  dataStorage_->SetString(DialogTypeKey, dialogType);
}

bool GdprModel::ShareAnalyticsAndSupportData() const { return dataStorage_->GetBool(ShareAnalyticsAndSupportDataKey); }
void GdprModel::SetShareAnalyticsAndSupportData(bool value) {
  dataStorage_->SetBool(ShareAnalyticsAndSupportDataKey, value);
}

bool GdprModel::ShareAdvertisementData() const { return dataStorage_->GetBool(ShareAdvertisementDataKey); }
void GdprModel::SetShareAdvertisementData(bool value) { dataStorage_->SetBool(ShareAdvertisementDataKey, value); }

bool GdprModel::AcceptPrivacyPolicy() const { return dataStorage_->GetBool(AcceptPrivacyPolicyKey); }
void GdprModel::SetAcceptPrivacyPolicy(bool value) {
  dataStorage_->SetBool(AcceptPrivacyPolicyKey, value);
  // Raised for false too, and the handlers get the sharing answers rather than `value`. Both
  // sharing answers must therefore be stored before this call, or the handlers see the old ones.
  privacyPolicyAccepted_.Invoke(ShareAdvertisementData(), ShareAnalyticsAndSupportData());
}

bool GdprModel::FirstRun() {
  if (dataStorage_->HasKey(FirstRunKey)) return false;
  // The mark is written before returning, so the next call finds the key and answers false.
  dataStorage_->SetBool(FirstRunKey, true);
  return true;
}

void GdprModel::SetShareAdvertisementDataNotify(bool value) {
  // Handlers run before the store, so one that reads ShareAdvertisementData() still gets the
  // previous answer; the new one is in its argument.
  ShareAdvertisementDataChanged.Invoke(value);
  SetShareAdvertisementData(value);
}

void GdprModel::SetShareAnalyticsAndSupportDataNotify(bool value) {
  ShareAnalyticsDataChanged.Invoke(value);
  SetShareAnalyticsAndSupportData(value);
}

void GdprModel::ApplySettingsChange() { OnSettingsChangeApplied.Invoke(); }

}  // namespace GDPR
