// InAppPurchaseManager: the process-wide face of the store connector. Its first use (the loading
// chain's user step) makes the connector, anchors an engine component on an object kept across
// scene loads (whose enabling registers the store's event handlers, makes the purchase commander
// and reloads the saved store transactions) and, once the player's content is loaded
// (UserContentLoadingFinishedNotification), checks that payments are allowed and asks the store
// for the product list. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "store/store_connector.h"

class OrderPackage;
class InAppPurchaseManagerUnity;

class InAppPurchaseManager : public NotificationObserver {
 public:
  static InAppPurchaseManager& SharedInstance();

  IStoreConnector* storeConnector = nullptr;
  Handle<Component> IAPManagerUnity;

  void Init() {}
  void InitializeInAppBilling();
  // The player's content is loaded.
  void UserContentLoaded(const NSNotification&) { InitializeInAppBilling(); }
  void OnEnable();
  void OnDisable();
  void PurchaseItem(const OrderPackage& package);

  // Forgets the manager and its component (tests); the connector is reset on its own.
  static void ResetForTests();

 private:
  InAppPurchaseManager();
};

class InAppPurchaseManagerUnity : public Component {
 public:
  void OnEnable() override { InAppPurchaseManager::SharedInstance().OnEnable(); }
  void OnDisable() override { InAppPurchaseManager::SharedInstance().OnDisable(); }
};
