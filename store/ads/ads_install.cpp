/*
 * Connects the ad and store code to the rest of the game through service slots, so that the lobby,
 * race, home, loading and restore code can call it through interfaces. Small adapter classes
 * forward each call to the helper that does the work. InstallAdsServices registers the
 * interstitial screen and fills the slots. Finished races raise the counter that the lobby's
 * interstitial question reads, and the loading slot sets that counter back to 0.
 */
#include "store/ads/ads_install.h"

#include "app/loading/loading_finish_slots.h"
#include "dealership/home/home_neighbours.h"
#include "engine/physics.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/lobby_neighbours.h"
#include "model/extra_login_info.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "social/restore_call_helper.h"
#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"
#include "store/ads/interstitial_ads_controller.h"
#include "store/ads/offerwall_payment_claim_helper.h"
#include "player/player_store_neighbours.h"
#include "store/ads/sponsor_pay_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"

namespace {

// Shared by the sprite and its collider, so touches are caught over the same area that is
// darkened.
constexpr float kBackdropWidth = 2048.0f, kBackdropHeight = 1536.0f;
// Above every screen and popup below it.
constexpr int kPanelDepth = 400;

// Builds the host's object tree in code: a panel on the root, a child with the black backdrop, and
// the controller. The controller comes last because it needs a handle to the finished backdrop for
// its fade.
void BuildInterstitialHost(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = kPanelDepth;
  GameObject* fade = GameObject::Create(AdTexts::FadeWidgetName);
  fade->transform()->SetParent(root.transform(), false);
  auto* backdrop = fade->AddComponent<UISprite>();
  backdrop->SetDimensions(kBackdropWidth, kBackdropHeight);
  backdrop->color = Color::black();
  // The backdrop takes every touch while the host is up.
  fade->AddComponent<BoxCollider>()->size = {kBackdropWidth, kBackdropHeight, 0.0f};
  root.AddComponent<InterstitialAdsController>()->fadeWidget = ObjectMap::HandleOf<UIWidget>(backdrop);
}

// Keeps the decision apart from the display: ShowInterstitialController does not check the rule
// again, so the caller must ask ShouldShowInterstitial first.
class AdsBetweenRaces : public LobbyAdHelperService {
 public:
  bool ShouldShowInterstitial() override { return AdHelper::ShouldShowInterstitial(); }
  bool ShowInterstitialController() override {
    // Finds the host by the class name that RegisterInterstitialAdsController adds to the screen
    // registry, so that registration has to come first.
    auto* host = NavigationCommander::SharedInstance().UIViewControllerFromClassName<InterstitialAdsController>(
        AdTexts::InterstitialAdsControllerClassName);
    // False tells the caller that no interstitial was opened, so it should not wait for one to
    // close.
    if (!host) return false;
    host->Init();
    return true;
  }
};

// Hands the steps that follow a player restore to their helpers. Offer wall payments take the same
// claim route as at loading, but without the look at the log-in info made there.
class RestoreFollowUps : public PlayerRestoreFollowUpService {
 public:
  void LoadSplashScreens() override { RestoreCallHelper::LoadSplashScreens(); }
  void ClaimPendingRace() override { RestoreCallHelper::ClaimPendingRace(); }
  void ClaimOfferwallPayments() override { OfferwallPaymentClaimHelper::ClaimWhenPending(); }
};

// Each call adds one race to the count that AdHelper::ShouldShowInterstitial divides by its
// interval.
class RaceCounter : public PostRaceAdCounter {
 public:
  void AddRaceRanInSession() override { ++AdHelper::RacesRanInSession; }
};

// The home screen's store buttons: the crate screen and the offer wall.
class HomeStoreButtons : public HomeStoreService {
 public:
  void LoadMysteryBoxController(int32_t boxId) override { MysteryBoxHelper::LoadMysteryBoxController(boxId); }
  // The offer wall pays in the network's currency, whichever button opened it.
  void LaunchOfferWall(const std::string&) override {
    // The button's own currency argument is ignored.
    SponsorPayManager::SharedInstance().LaunchOfferWall(AdTexts::VirtualCurrencyName);
  }
};

}  // namespace

void RegisterInterstitialAdsController() {
  ScreenRegistry::SharedInstance().AddRow(AdTexts::InterstitialAdsControllerClassName, AdTexts::InterstitialAdsControllerPath,
                                          BuildInterstitialHost);
}

void InstallAdsServices() {
  RegisterInterstitialAdsController();
  // The slots are given plain addresses, so the services are function-local statics: they outlive
  // this call, and a second call would install the same objects again.
  static AdsBetweenRaces lobbyAds;
  ServiceSlot<LobbyAdHelperService>::Install(&lobbyAds);
  static RaceCounter raceCounter;
  ServiceSlot<PostRaceAdCounter>::Install(&raceCounter);
  static HomeStoreButtons homeStore;
  HomeStore::Install(&homeStore);
  // Runs when the slot is called, not during installation. It captures nothing, so it reads the
  // player data as it stands at that moment.
  LoadingFinishSlotsOf().InitOffers = [] {
    AdHelper::ResetRaces();
    SponsorPayManager::SharedInstance().Init();
    // The claim needs both log-in info and at least one listed payment; null info or an empty list
    // skips it. The local copy of the pointer is tested and then used, so both steps see the same
    // info.
    if (const auto info = UserDataManager::SharedInstance().ExtraLoginInfo; info && !info->UserOfferPayments.empty()) {
      OfferwallPaymentClaimHelper::ClaimWhenPending();
    }
  };
  static RestoreFollowUps restoreFollowUps;
  PlayerRestoreFollowUp::Install(&restoreFollowUps);
}
