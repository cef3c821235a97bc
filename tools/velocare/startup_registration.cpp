#include "tools/velocare/startup_registration.h"

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "app/analytics/kontagent_helper.h"
#include "app/app_delegate.h"
#include "app/lifecycle/application_lifecycle_notifier.h"
#include "app/links/deep_links_install.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_screens.h"
#include "app/loading/loading_slots.h"
#include "app/splash/vc_splash_screen_manager.h"
#include "app/startup_slots.h"
#include "app/unity/unity_bridge_install.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_scenes.h"
#include "campaign/challenge/drivers_challenge_manager.h"
#include "campaign/goals/goals_screens.h"
#include "campaign/hints/hints_manager.h"
#include "campaign/missions/mission_commander.h"
#include "campaign/missions/mission_services.h"
#include "campaign/tutorial/tutorial_install.h"
#include "campaign/licence/racer_license_view_controller.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_screens.h"
#include "car/assets/asset_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "dealership/boosts/mechanic_boost_view.h"
#include "debug/debug_install.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_view.h"
#include "dealership/inventory/inventory_view.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_openers.h"
#include "engine/coroutine.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/game_timer.h"
#include "foundation/local_storage_util.h"
#include "foundation/unity_timer.h"
#include "garage/install/garage_installer_factory.h"
#include "garage/install/part_helper.h"
#include "garage/screen/show_car_upgrade_process.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_view_prefabs.h"
#include "lobby/replay/race_replay_prefabs.h"
#include "lobby/room/race_lobby_friend_cell_view.h"
#include "lobby/room/race_lobby_install.h"
#include "lobby/betting/challenge_betting_view.h"
#include "lobby/room/race_lobby_screens.h"
#include "model/city_ownership.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "net/web_debug_calls_manager.h"
#include "player/car_builder.h"
#include "player/car_delivery_manager.h"
#include "player/notification_scheduler.h"
#include "player/player_store_neighbours.h"
#include "player/player_store_services.h"
#include "player/pricing_manager.h"
#include "player/race_player_services.h"
#include "player/session_data_manager.h"
#include "player/session_services.h"
#include "player/store_ai_world.h"
#include "player/user_data_manager.h"
#include "race/ai_manager.h"
#include "race/live_race_services.h"
#include "race/owned_live_race_car_data_source.h"
#include "race/owned_race_car_inputs.h"
#include "race/race_car_performance_model.h"
#include "scene/direction/scene_race_director.h"
#include "scene/props/race_scene_props.h"
#include "scene/splines/performance_curve_splines.h"
#include "scene/views/visit_racer_garage_view.h"
#include "social/account/my_account_view_controller.h"
#include "social/avatar_upload_helper.h"
#include "social/chat/chat_screens.h"
#include "social/profile/profile_screens.h"
#include "social/friends/friends_screens.h"
#include "social/social_achievements.h"
#include "social/chat_manager.h"
#include "social/chat_services.h"
#include "social/facebook_services_manager.h"
#include "social/first_time_login.h"
#include "social/game_services_helper.h"
#include "social/juv_language_selection.h"
#include "social/juv_legacy.h"
#include "social/notification_commander.h"
#include "social/settings_rows.h"
#include "social/push_registration_manager.h"
#include "social/simple_broadcast_message_manager.h"
#include "social/social_services.h"
#include "social/twitter_services_manager.h"
#include "staticdata/static_data_manager.h"
#include "platform/sponsor_pay_plugin.h"
#include "store/ads/ads_install.h"
#include "store/ads/video_ads_controller.h"
#include "store/in_app_purchase_manager.h"
#include "store/mystery/mystery_box_install.h"
#include "store/mystery/vc_prize_car_overlay_view.h"
#include "store/sales/juv_sales_manager.h"
#include "store/screens/currency_screens.h"
#include "store/splash/splash_screen_views.h"
#include "teams/create/team_create_prefabs.h"
#include "teams/member/team_member_prefabs.h"
#include "teams/page/team_page_prefabs.h"
#include "teams/start/team_start_prefabs.h"
#include "teams/turf_war/reward_car_helper.h"
#include "teams/turf_war/turf_war_claim_services.h"
#include "teams/turf_war/turf_war_cycler_item.h"
#include "teams/turf_war/world_map_turf_war_info_view.h"
#include "teams/turf_war/world_map_turf_war_screens.h"
#include "teams/turf_war/vc_turf_war_map_views.h"
#include "teams/turf_war/vc_dynamic_turf_war_prize_view.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_countdown_views.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/turf_war_startup.h"
#include "tools/velocare/client_boost_services.h"
#include "tools/velocare/builtin_resources.h"
#include "tools/velocare/builtin_texts.h"
#include "tools/velocare/client_navigation_bar_services.h"
#include "tools/velocare/client_network_services.h"
#include "tools/velocare/store_stand_in.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/widgets/full_screen_text_box_view.h"
#include "ui/alerts/not_enough_currency_prompt.h"
#include "ui/display/user_image_helper.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_race_controls_framework.h"

namespace {

// A city claim's achievement goes to Play Games.
class TurfWarPlayGamesAchievements : public TurfWarAchievementService {
 public:
  void RevealAchievement(const std::string& id) override { SocialAchievementsManager::SharedInstance().RevealAchievement(id); }
};

// The session store's download priorities go to the engine request queue's download queue.
class EngineBridgeDownloads : public SessionEngineBridgeService {
 public:
  void PrioritizeTrackDownload() override { UnityCommManager::SharedInstance().PrioritizeTrackDownload(); }
  void PrioritizeSSUserCarDownload(const std::shared_ptr<SSUserCar>& car) override {
    UnityCommManager::SharedInstance().PrioritizeSSUserCarDownload(car);
  }
};

// 1. Every folder's registry rows and prefab builders, and the resources the client ships (each
// registers once per process; the sound manager and the atlas switch load the latter).
void RegisterRows() {
  RegisterUserInterfaceScreens();
  // The home screen, its car rows and the garage organizer (which also orders the player
  // store's car lists).
  RegisterHomeView();
  InstallGarageOrganizer();
  // The inventory screen the home screen's inventory button opens by class name.
  RegisterInventoryView();
  RegisterAlertViews();
  RegisterUpgradeViewPrefabs();
  // The upgrade screen by class name, and the upgrade links' step that opens it.
  RegisterVCGarageUpgradeBehavior();
  RegisterShowCarUpgradeProcess();
  // The showroom by class name, the dealership link's step that opens it, and what the loading
  // chain, the screen stack and the lobby's results ask of it.
  RegisterDealershipView();
  RegisterShowroomOpeners();
  RegisterVisitRacerGarageView();
  RegisterRaceLobbyScreens();
  RegisterChallengeBettingScreens();
  RegisterBuiltInResources();
  RegisterSceneProps();
  RegisterRaceResultsScreens();
  RegisterRaceResultsViewScreens();
  RegisterSpectatorRaceScreens();
  RegisterCampaignResultsScreens();
  // The goals screen (a link target), its rows and the goal-complete popup's content.
  RegisterGoalsScreens();
  // The settings rows and footer the account screen makes by class name.
  RegisterSettingsRows();
  // The chat screen the top bar and the race lobby open, and its bubble and avatar rows.
  RegisterChatScreens();
  // The racer profile every avatar opens, the racer list and the friend and racer rows.
  RegisterProfileScreens();
  // The friends screen the top bar opens, the Facebook friend picker and its row.
  RegisterFriendsScreens();
  // The world map and its city pages, opened by the home screen's race button.
  RegisterWorldMapScreens();
  // The race results name the campaign round the map shows.
  WorldMapManager::InstallCampaignPosition();
  // The racer-licence screen the world map and the top bar open before a race or a social screen.
  RegisterRacerLicenseScreens();
  // The full-screen text entry the licence screen, the account card and the debug rows make.
  RegisterFullScreenTextBox();
  // The account and settings screen the top bar's account button opens, its card and rows.
  RegisterMyAccountScreens();
  // The currency hub, its package lists and the free-currency screen.
  RegisterCurrencyScreens();
  RegisterVideoAdsScreens();
  RegisterSplashScreens();
  // The turf-war prize car's overlay the prize and leaderboard screens open by class name.
  RegisterPrizeCarOverlayView();
  // The turf-war countdowns and title-and-icon views.
  RegisterTurfWarCountdownViews();
  // The mechanic boost screen (a link target) and its rows.
  RegisterMechanicBoostView();
  // The first start's log-in popup.
  RegisterLoginPopupView();
  // The team emblem's mask and background.
  AvatarUploadHelper::RegisterEmblemResources();
}

// 2. The engine's scene builders, and the kept objects the first scene holds: the frame timers,
// the sound manager and the bundle manager. Per engine: a test's second engine gets its own.
void BuildFirstSceneObjects(Engine& engine) {
  RegisterUnityScenes(engine);
  UnityTimer::SharedInstance();
  if (!JUVSoundManager::SharedInstance()) {
    engine.CreateGameObject("Sound")->AddComponent<JUVSoundManager>();
  }
  if (!AssetManager::Instance()) {
    engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
  }
  // Pause, resume and quit reach the player's session through the life cycle's kept object.
  ApplicationLifecycleNotifier::Install();
}

// The live challenge manager answers what the socket catalogue, the race engine, the session and
// the screen stack declared for it.
void InstallRaceChallengeManager() {
  RaceChallengeManager& manager = RaceChallengeManager::SharedInstance();
  ServiceSlot<VCSocketChallengeService>::Install(&manager);
  ServiceSlot<LiveRaceChallengeService>::Install(&manager);
  ServiceSlot<SessionRaceChallengeService>::Install(&manager);
  ScreenQueries& queries = ScreenQueries::Get();
  queries.RaceChallengeCanPressBack = [] {
    return RaceChallengeManager::SharedInstance().CanPressBack();
  };
  queries.IsRaceRoomJoinedForTurfWar = [] {
    return RaceChallengeManager::SharedInstance().InTurfWarRoom;
  };
}

// The drivers' challenge answers the race, the lobby and the engine bridge's challenge-car loads.
void InstallDriversChallengeManager() {
  ServiceSlot<IDriversChallengeManager>::Install(&DriversChallengeManager::SharedInstance());
  UnityBridge().DriversChallengeCarID = []() -> std::optional<int32_t> {
    const DriversChallengeInfo* info = DriversChallengeManager::SharedInstance().GetCurrentChallengeInfo();
    if (!info) return std::nullopt;
    return info->CarID;
  };
  UnityBridge().DriversChallengeCurrentChallengeInfo = []() -> std::optional<DriversChallengeCars> {
    const DriversChallengeInfo* info = DriversChallengeManager::SharedInstance().GetCurrentChallengeInfo();
    if (!info) return std::nullopt;
    return DriversChallengeCars{info->OpponentSSUserCar, info->UserSSUserCar};
  };
}

class AppDelegateNotificationReceiver : public LocalNotificationReceiverService {
 public:
  void ApplicationDidReceiveLocalNotification(const LocalNotification& notice) override {
    AppDelegate::APP_DELEGATE().ApplicationDidReceiveLocalNotification(notice);
  }
};

// 3. The interfaces the lower folders declared, installed for the whole run.
void InstallInterfaces() {
  // The screen stack's scene requests, the bundles' and cars' questions and the session store's
  // download priorities go to the engine request queue.
  static const auto sceneBridge = InstallUnityCommManagerSceneBridge();
  static const auto assetServices = InstallUnityCommManagerAssetServices();
  static const auto trackServices = InstallUnityCommManagerTrackServices();
  // The race moves the scene cars through the loaded scene's director.
  static const auto raceScene = InstallSceneRaceDirector();
  static EngineBridgeDownloads downloads;
  ServiceSlot<SessionEngineBridgeService>::Install(&downloads);
  // The transport's and the sockets' player, alerts, links, quitting, socket shut-down, reload
  // flag and keep-alive ping.
  static ClientNetworkServices network;
  JUVNetworkServices::Install(&network);
  static ClientSocketServices sockets;
  JUVNetworkSocketServices::Install(&sockets);
  // The race engine sends on the race socket and to the game server.
  static VCLiveRaceSocketSender liveRaceSender;
  ServiceSlot<LiveRaceSocketSender>::Install(&liveRaceSender);
  // Player and team pictures: their addresses for the web requests, their path words for the
  // picture folders.
  static UserImageAddressService imageAddresses;
  ServiceSlot<VCImageAddressService>::Install(&imageAddresses);
  LocalStorageUtil::SetUserImagePathWords(UserImageAddressService::PathWord);
  // The race engine's physics answer the owned cars' performance figures and the live-race car
  // records.
  RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs);
  OwnedLiveRaceCarDataSource::Register();
  // Team city ownerships are named from the static data's turf-war cities.
  CityOwnership::SetCityNameLookup([](int32_t cityId) -> std::optional<std::string> {
    const auto city = StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityId);
    return city ? city->Name : std::nullopt;
  });
  // The performance graphs draw their curves through the scene's uniform spline.
  static const auto curveInstallation =
      PerformanceCurveSplineMaker::InstallScoped(UniSplineCurveMaker::SharedInstance());
  // Delivered local notifications reach the app delegate, which posts what each one names.
  static AppDelegateNotificationReceiver notificationReceiver;
  LocalNotificationReceiver::Install(&notificationReceiver);
  // The top bar's questions, one object to which each folder adds its entries.
  // The mechanic boosts reach the Facebook services; the top bar's toggle reaches the manager.
  InstallBoostServices();
  // The player's volumes as the account screen stores them.
  InstallAccountSoundServices();
  static ClientNavigationBarServices navigationBar;
  static const auto navigationBarInstallation = NavigationBarServices::InstallScoped(navigationBar);
  InstallRaceChallengeManager();
  InstallDriversChallengeManager();
  // The computer opponents of race rooms, campaign rounds and drivers' challenges take their cars
  // from the catalogue and their figures from the player store.
  AIManager::SharedInstance().SetWorld(std::make_shared<StoreAIWorld>());
  // The campaign race scene loads the round's computer racer in its car.
  UnityBridge().CurrentCampaignAIUserCar = []() -> std::shared_ptr<SSUserCar> {
    return AIManager::SharedInstance().CurrentCampaignAISSUserCar();
  };
  // The race HUD's buttons are the game's event buttons; the lobby answers the races' presence,
  // banner hold, popups and alerts, the bridge's scene-loaded calls and the race-socket log-out.
  static UIRaceControlsFramework raceControls;
  static const auto raceControlsInstallation = RaceControlsFramework::InstallScoped(raceControls);
  InstallRaceLobbyServices();
  InstallRaceLobbyFriendCellDisplays();
  // The chat store answers the team drop, the socket handlers and senders, the conversations'
  // server clock, the lobby's chat and the quit; the home screen starts the broadcast poll.
  InstallChatServices();
  // Facebook answers the brag alert, the results' share buttons and the friend-sync throttle.
  InstallSocialServices();
  // Achievements and leaderboards reach Play Games from the races, the prize claims, the team
  // score board and the account card.
  InstallSocialAchievementServices();
  static TurfWarPlayGamesAchievements claimAchievements;
  TurfWarAchievements::Install(&claimAchievements);
  // An earlier app's identity answers the player store's first start, the player-data request's
  // hashed id and the download step's cache clearing.
  InstallLegacyIdentity();
  // The in-game banner answers the stack swap, the team messages, the friend-online, store,
  // garage and mission banners, the races' hold and the installers' push prompt.
  InstallNotificationCommanderServices();
  HomeView::ShownSteps() = [] { SimpleBroadcastMessageManager::SharedInstance().StartTimer(); };
  // Catalogue part and kit prices follow the player's team perks (the garage's price rule).
  static GaragePartPrices partPrices;
  PartPrices::Install(&partPrices);
  // The perk rule reads the cities of the team the player store holds.
  static StoreTeamPerks teamPerks;
  PerkTeam::Install(&teamPerks);
  // The store's sales answer car prices, package lists and grants, the replies' sales and the
  // top bar's badges.
  InstallSalesServices();
  // The mystery-box catalogue answers the token totals, the log-in's boxes and loading screens,
  // the crate step, the world map's sales and the turf-war reward listables.
  InstallMysteryBoxServices();
  // The ads answer the lobby's interstitial check, the post-race race count, the home screen's
  // offer wall and the last loading step; the ad network stand-in answers from the settings.
  InstallAdsServices();
  SponsorPayStandIn::ReadSettings();
  // The owned parts, kits, wheels and tyres hand out the garage's installers.
  static GarageInstallerFactory installers;
  OwnedInstallers::Install(&installers);
}

// 4. The managers boot creates, in its order.
void FillStartupSlots() {
  StartupSlots& slots = Startup();
  // The analytics session: its start, the device's facts and the start-of-session event.
  slots.StartAnalyticsSession = [] {
    KontagentHelper::startSession();
    KontagentHelper::sendDeviceInformation();
    KontagentHelper::customEventStartSession();
  };
  slots.LoadingManager = [](const std::string& lref) -> const void* {
    JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
    manager.Lref = lref;
    return &manager;
  };
  // The player store answers the player slots of the layers below for the whole run; the
  // classes a log-in reply may name are registered first.
  slots.UserDataManager = []() -> StartupPlayer {
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterLoginExtrasModelClasses();
    // The team block's loads map teams, members, applications and event boards.
    RegisterTeamModelClasses();
    static PlayerStoreServices services;
    // The results builder and the post-race update read and write the signed-in player.
    static RacePlayerServices racePlayer;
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
  slots.RaceChallengeManager = []() -> const void* {
    return &RaceChallengeManager::SharedInstance();
  };
  slots.RegisterSocketResponseHandlers = [] { VCSocketResponseHandlers::RegisterAllSocketResponseHandlers(); };
  slots.RegisterProtoSocketResponseHandlers = [] {
    VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
  };
  // Twitter and push registration at launch; Facebook 500 ms later.
  slots.TwitterServicesManager = []() -> const void* { return &TwitterServicesManager::SharedInstance(); };
  slots.GCMManager = []() -> const void* { return &GCMManager::SharedInstance(); };
  slots.NotificationCommander = []() -> const void* { return NotificationCommander::SharedInstance(); };
  slots.FacebookServicesManager = []() -> const void* { return &FacebookServicesManager::SharedInstance(); };
  // The language selection answers the server operations' language, the image-name suffixes,
  // the start-up chain's language entries and the screen stack's first-time set-up from here on
  // (before the screen stack first finds its root).
  InstallLanguageSelection();
  slots.LanguageSelection = []() -> const void* { return &JUVLanguageSelection::SharedInstance(); };
  // The tutorial's slot is filled with its component below. The first scene is the screen
  // stack's own (ShowFirstScene left empty).
}

// 5. What the start-up chain and the reload ask of the top bar, the debug log and the race
// challenges, the chat store, the missions engine, the hints engine, the real-money store and
// the turf-war managers, the first-start log-in choice and the game services (the language
// selection fills its own four when boot makes it).
// The licence screen's photo button takes a new avatar photo.
class AvatarLicencePhotos final : public LicencePhotoService {
 public:
  void OpenImagePicker() override {
    if (AvatarUploadHelper* helper = AvatarUploadHelper::GetAvatarUploadHelper()) helper->ShowImagePicker();
  }
};

void FillGameServicesSlots() {
  // A game service's own picture, once saved to a file, becomes the player's avatar.
  GameServicesHelper::SaveNewAvatar() = [](const std::string& path, bool addFilePrefix) {
    if (AvatarUploadHelper* helper = AvatarUploadHelper::GetAvatarUploadHelper()) {
      helper->SaveNewAvatar(path, addFilePrefix);
    }
  };
  static AvatarLicencePhotos licencePhotos;
  LicencePhotos::Install(&licencePhotos);
  LoadingSlots& slots = LoadingSlotsOf();
  // The user step owns the popup's helper until the player has chosen; the helper is dropped on
  // a later frame, not from inside its own completion.
  slots.ShowFirstTimeLoginPopup = [](LoadingSlots::LoginChosen chosen) {
    static std::unique_ptr<FirstTimeLoginHelper> helper;
    // Off: the device alone logs in, as a skip would.
    if (!Settings::GetBool("login.first_start_popup", false)) {
      if (chosen) chosen(0, "", "");
      return;
    }
    helper = std::make_unique<FirstTimeLoginHelper>();
    helper->showFirstTimeLoginPopup([chosen = std::move(chosen)](ThirdPartyLoginType type,
                                                                 const std::optional<std::string>& id,
                                                                 const std::optional<std::string>& token) {
      if (Engine* engine = Engine::Current()) {
        engine->StartCoroutine([]() -> Coroutine {
          co_await NextFrame();
          helper.reset();
        }());
      }
      if (chosen) chosen(static_cast<int32_t>(type), id.value_or(""), token.value_or(""));
    });
  };
  slots.GameCenterPlayerInfo = []() -> std::optional<GameServicesPlayerInfo> {
    GameServicesHelper& gameCenter = GameServicesHelperManager::SharedInstance().GameServicesHelperGameCenter();
    if (!gameCenter.IsAuthenticated()) return std::nullopt;
    return gameCenter.PlayerInfo();
  };
  LoadingFinishSlots& finish = LoadingFinishSlotsOf();
  // A new player's licence photo from the signed-in service, Play Games before Game Center.
  finish.AutocreateLicense = [] {
    GameServicesHelperManager& helpers = GameServicesHelperManager::SharedInstance();
    if (helpers.GameServicesHelperGooglePlay().IsAuthenticated()) {
      helpers.GameServicesHelperGooglePlay().AutocreateLicenseFromGameServicesPlayerInfo();
    } else if (helpers.GameServicesHelperGameCenter().IsAuthenticated()) {
      helpers.GameServicesHelperGameCenter().AutocreateLicenseFromGameServicesPlayerInfo();
    }
  };
  // The silent sign-in to each service the account is linked with, Game Center first.
  finish.SignInGameServices = [] {
    GameServicesHelperManager& helpers = GameServicesHelperManager::SharedInstance();
    for (GameServicesHelper* helper : {&helpers.GameServicesHelperGameCenter(), &helpers.GameServicesHelperGooglePlay()}) {
      if (helper->IsAccountAssociated()) helper->Authenticate(true, nullptr, nullptr);
    }
  };
}

void FillLoadingSlots() {
  LoadingSlots& slots = LoadingSlotsOf();
  FillGameServicesSlots();
  slots.SetNavBarBaseState = [](int32_t state) {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarBaseState(state);
  };
  slots.EnableNavBar = [](bool enabled) {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->EnableNavBar(enabled);
  };
  slots.HideNavBar = [](bool animated) {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->HideBarWithAnimation(animated);
  };
  slots.SendReloadLog = [](const std::string& userId, const std::string& gameServicesId) {
    WebDebugCallsManager::SharedInstance().SendReloadLogGameCenterID(userId, gameServicesId);
  };
  // Reload step 17: the next computer opponent is made anew and the challenge manager forgets
  // its room state.
  slots.ResetRaceChallenges = [] {
    AIManager::SharedInstance().Cleanup();
    RaceChallengeManager::SharedInstance().ResetForReload();
  };
  // The reload clears the lobby's welcome message; the last step sets the team chat's cap.
  slots.ClearChatLobbyMessage = [] { ChatManager::SharedInstance().CleanUp(); };
  LoadingFinishSlotsOf().ConfigureChat = [] {
    ChatManager::SharedInstance().ConfigureWithMaxTeamChatMessage(
        StaticDataManager::SharedInstance().GameSettings().MaxNumberOfTeamChatMessages);
  };
  // The user step makes the real-money store; the store stand-in sells the catalogue's packages
  // and keeps its open transactions in the data folder.
  slots.CreatePurchaseManager = [] {
    InstallStoreStandIn();
    InAppPurchaseManager::SharedInstance();
  };
  // The missions engine: the player's missions after log-in, the cash-mission repair at the end.
  InstallMissionServices();
  // The catalogue's mission lists and team types are made at each log-in, before the engine and
  // the team screens read them; the drivers' challenge starts from the first log-in's races left
  // and class.
  slots.ConfigureAfterLogin = [] {
    // Game Center signs in on its own from here on and links the account it finds.
    GameServicesHelperManager::SharedInstance().GameServicesHelperGameCenter().SetAssociateAccountAfterLogin(true);
    StaticDataManager::SharedInstance().CreateMissions();
    StaticDataManager::SharedInstance().CreateTeamStaticData();
    MissionCommander::SharedInstance().LoadMissions();
    DriversChallengeManager::SharedInstance().ConfigureWithStaticDataManager(
        &StaticDataManager::SharedInstance(), &AIManager::SharedInstance(), &GameTimer::SharedInstance());
    // An engaged player is offered the push prompt.
    if (NotificationCommander* banners = NotificationCommander::SharedInstance()) {
      banners->RequestRegisterForRemoteNotifications();
    }
  };
  LoadingFinishSlotsOf().CompleteCoinMissions = [] {
    MissionCommander::SharedInstance().CompleteAwardedButNotCompletedMissionsWithCoinAwards();
  };
  // The turf-war managers: Background on a reload once the log-in data is in, Init at the end.
  TurfWarStartup::InstallTurfWarSlots();
  TurfWarServices::Install();
  // Every Init runs an automatic claim pass; the inventory screen waits on it.
  TurfWarClaimServices::Install();
  // The city leader-board screen by class name; every prize tier takes its list cell from it.
  RegisterTurfWarLeaderboardScreen();
  // The prize-car and item-preview scene loads build their reward car here; a claim's prize popup.
  RewardCarHelper::Install();
  RegisterTurfWarPrizePopup();
  // The world map's turf-war selector cells and side panel, at the paths its states load.
  RegisterTurfWarCyclerItem();
  RegisterWorldMapTurfWarInfoView();
  // The screens the world map's turf-war buttons open: prizes, ranks, how to play.
  RegisterWorldMapTurfWarScreens();
  // The turf-war overlay screen, the city markers and the leg tabs of the map views.
  RegisterTurfWarMapViews();
  // The team page by class name (the top bar's team button, banner links), its rows and parts.
  RegisterTeamPageScreens();
  RegisterTeamMemberScreens();
  // The start, search and join-request screens, the join message and the team row.
  RegisterTeamStartScreens();
  // Team creation with its type and level pickers, and the member invitations.
  RegisterTeamCreateScreens();
  // The hints engine: the screen stack's and the lobby's hints interface, the reload's reset
  // entry, the avatar popup's row; the engine observes its triggers from here on.
  InstallHints();
}

// 6. The components built beside this one, each installed by its own call.
void InstallComponents() {
  // The start-up screen, the loading overlays and the small screens of start-up, by class name.
  RegisterLoadingScreens();
  // The start downloads count and preload the news splash images.
  InstallSplashScreenSlots();
  // Opened links reach the deep-link dispatcher.
  InstallDeepLinks();
  // The debug tools: the option row and console-label screens by class name, the logger's tweak
  // registration reaching the debug menu, and the race scene's default steps (the tutorial's
  // below wrap them).
  InstallDebugTools();
  // The tutorial: boot's manager, its start-up entry, the race scene's steps while it is active,
  // the screen stack's questions and the race HUD's tutorial alert.
  InstallTutorial();
}

}  // namespace

void RegisterStartupSlots() {
  // Alerts read as English until (and unless) a localisation arrives.
  RegisterBuiltInTexts();
  RegisterRows();
  if (Engine* engine = Engine::Current()) BuildFirstSceneObjects(*engine);
  InstallInterfaces();
  FillStartupSlots();
  FillLoadingSlots();
  InstallComponents();
}
