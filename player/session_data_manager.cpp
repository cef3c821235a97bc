#include "player/session_data_manager.h"

namespace {
std::unique_ptr<SessionDataManager>& Instance() {
  static std::unique_ptr<SessionDataManager> instance;
  return instance;
}
}  // namespace

SessionDataManager& SessionDataManager::SharedInstance() {
  std::unique_ptr<SessionDataManager>& instance = Instance();
  if (!instance) instance = std::make_unique<SessionDataManager>();
  return *instance;
}

void SessionDataManager::OnApplicationQuit() { Instance().reset(); }

SessionDataManager::SessionDataManager() { configureGameCenterSettings(); }

SessionDataManager::~SessionDataManager() = default;

void SessionDataManager::configureGameCenterSettings() {}

void SessionDataManager::updateSocketServerAddresses(const NSNotification&) {
  sessionSocketServerAddresses_.clear();
}

void SessionDataManager::clearSocketServerAddresses() { sessionSocketServerAddresses_.clear(); }
