/*
 * Creates the purchase manager on first use and passes its calls on to the store connector; a
 * component on a kept engine object drives the registering of callbacks, and the content-loaded
 * notification starts billing.
 */
#include "store/in_app_purchase_manager.h"

#include <memory>

#include "api/vc_web_constants.h"
#include "engine/engine.h"
#include "store/app_store_connector.h"
#include "store/store_texts.h"

namespace {
std::unique_ptr<InAppPurchaseManager>& ManagerSlot() {
  static std::unique_ptr<InAppPurchaseManager> instance;
  return instance;
}
}  // namespace

InAppPurchaseManager& InAppPurchaseManager::SharedInstance() {
  std::unique_ptr<InAppPurchaseManager>& instance = ManagerSlot();
  if (instance) return *instance;
  // The slot is filled before the component is added, because enabling the component calls
  // SharedInstance() again; with an empty slot that call would start building a second manager.
  instance.reset(new InAppPurchaseManager());
  if (Engine::Current()) {
    GameObject* object = GameObject::Create(std::string(StoreTexts::ManagerObjectName));
    // Adding the component enables it: the connector's handlers are registered here.
    instance->IAPManagerUnity = object->AddComponent<InAppPurchaseManagerUnity>()->handle();
    GameObject::DontDestroyOnLoad(object);
  }
  return *instance;
}

// The object is destroyed while the slot is still filled: an OnDisable run by the destruction goes
// through SharedInstance(), which would build a new manager if the slot were already empty.
void InAppPurchaseManager::ResetForTests() {
  if (ManagerSlot()) {
    if (Component* component = ManagerSlot()->IAPManagerUnity.Get()) {
      GameObject* object = component->gameObject();
      ManagerSlot()->IAPManagerUnity = {};
      if (object && !object->destroyed()) GameObject::DestroyImmediate(object);
    }
  }
  ManagerSlot().reset();
}

InAppPurchaseManager::InAppPurchaseManager() : storeConnector(&AppStoreConnector::SharedInstance()) {
  NSNotificationCenter::DefaultCenter().AddObserver<&InAppPurchaseManager::UserContentLoaded>(
      this, VCWebNotifications::UserContentLoadingFinished);
}

void InAppPurchaseManager::InitializeInAppBilling() { storeConnector->InitializeInAppBilling(); }
void InAppPurchaseManager::OnEnable() { storeConnector->RegisterCallbacks(); }
void InAppPurchaseManager::OnDisable() { storeConnector->UnregisterCallbacks(); }
void InAppPurchaseManager::PurchaseItem(const OrderPackage& package) { storeConnector->PurchaseItem(package); }
