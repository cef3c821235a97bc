#include "tools/velocare/startup_registration.h"

#include "app/startup_slots.h"
#include "app/unity/unity_bridge_slots.h"
#include "foundation/local_storage_util.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "model/user.h"
#include "player/car_builder.h"
#include "player/car_delivery_manager.h"
#include "player/player_store_neighbours.h"
#include "player/player_store_services.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "scene/splines/performance_curve_splines.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/not_enough_currency_prompt.h"
#include "ui/display/user_image_helper.h"

void RegisterStartupSlots() {
  // Player and team pictures: their addresses for the web requests, their path words for the
  // picture folders.
  static UserImageAddressService imageAddresses;
  ServiceSlot<VCImageAddressService>::Install(&imageAddresses);
  LocalStorageUtil::SetUserImagePathWords(UserImageAddressService::PathWord);
  StartupSlots& slots = Startup();
  // The player store answers the player slots of the layers below for the whole run; the
  // classes a log-in reply may name are registered first.
  slots.UserDataManager = []() -> StartupPlayer {
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterLoginExtrasModelClasses();
    // The team block's loads map teams, members, applications and event boards.
    RegisterTeamModelClasses();
    static PlayerStoreServices services;
    // New owned cars (deliverables, custom cars) are built from the catalogue.
    static CarBuilderServices carBuilder;
    // The store's currency checks ask the player through the real alert.
    static NotEnoughCurrencyPrompt currencyPrompt;
    static const auto currencyPromptInstallation = currencyPrompt.Install();
    // Deliveries restart from the stored jobs after the last car page of a log-in.
    static const auto deliveryInstallation =
        PlayerDelivery::InstallScoped(CarDeliveryManager::SharedInstance());
    UserDataManager& store = UserDataManager::SharedInstance();
    // The background stream preloads the cars of the campaign rounds still to collect.
    UnityBridge().AllCarsForRoundsUncollected = [] {
      return UserDataManager::SharedInstance().AllCarsForRoundsUncollected();
    };
    const auto user = store.SignedInUser();
    return {&store, user ? user->UserID : std::string(), user ? user->Username() : std::string()};
  };
  // The session store answers the session, asset-address and team-member slots from here on.
  slots.SessionDataManager = []() -> const void* { return &SessionDataManager::SharedInstance(); };
  slots.StaticDataManager = []() -> const void* { return &StaticDataManager::SharedInstance(); };
  // The performance graphs draw their curves through the scene's uniform spline.
  static const auto curveInstallation =
      PerformanceCurveSplineMaker::InstallScoped(UniSplineCurveMaker::SharedInstance());
}
