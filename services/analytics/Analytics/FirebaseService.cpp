// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/FirebaseService.h"

#include "platform/Sdk.h"

namespace Analytics {

// Passes start-up to the platform service and turns its readiness callback into a single call of
// the subscribed handlers. The flag, the id counter and the handler list are touched only under
// the mutex they share, so a handler is either stored before Raise takes the list or run by its
// own subscriber.
FirebaseService::FirebaseService() : FirebaseService(platform::Sdk::AnalyticsConfig()) {}

FirebaseService::FirebaseService(platform::IAnalyticsConfigService& service) : service_(&service) {}

void FirebaseService::Initialize() {
  service_->Initialize([readiness = readiness_] { readiness->Raise(); });
}

void FirebaseService::Readiness::Raise() {
  // Handlers are taken under the lock but called after its release, so one may subscribe or
  // unsubscribe without locking the mutex twice.
  std::vector<std::pair<HandlerId, Handler>> raised;
  {
    std::lock_guard lock(mutex);
    if (initialized) return;  // raised once
    initialized = true;
    raised.swap(handlers);
  }
  for (auto& [id, handler] : raised)
    if (handler) handler();
}

bool FirebaseService::IsInitialized() const {
  std::lock_guard lock(readiness_->mutex);
  return readiness_->initialized;
}

FirebaseService::HandlerId FirebaseService::SubscribeOnInitialize(Handler handler) {
  {
    std::lock_guard lock(readiness_->mutex);
    if (!readiness_->initialized) {
      const HandlerId id = readiness_->nextId++;
      readiness_->handlers.emplace_back(id, std::move(handler));
      return id;
    }
  }
  if (handler) handler();
  // Stored ids start at 1, so unsubscribing 0 finds nothing.
  return 0;
}

bool FirebaseService::UnsubscribeOnInitialize(HandlerId id) {
  std::lock_guard lock(readiness_->mutex);
  auto& handlers = readiness_->handlers;
  for (auto it = handlers.begin(); it != handlers.end(); ++it)
    if (it->first == id) {
      handlers.erase(it);
      return true;
    }
  return false;
}

}  // namespace Analytics
