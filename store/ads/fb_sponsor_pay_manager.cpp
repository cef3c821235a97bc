/*
 * Passes video requests to the hosting page and turns the page's named callbacks into the
 * brand-engage notifications. PlayVideo clears a shared reward flag and shows the blocker; a
 * conversion or claim callback sets the flag, and the close callback reads it to choose between
 * finished and aborted. The callbacks belong to a scene component that SharedInstance makes and
 * whose Awake registers them, so SharedInstance has to run under a live engine before the page's
 * answers can be received.
 */
#include "store/ads/fb_sponsor_pay_manager.h"

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/messages.h"
#include "engine/system_info.h"
#include "foundation/notification_center.h"
#include "store/ads/ad_texts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/view/background_blocker.h"

bool FBSponsorPayManager::rewardClaimed = false;

namespace {

void PostNamed(const char* name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

void DestroyBlocker() {
  if (BackgroundBlocker* blocker = BackgroundBlocker::BGBlocker()) GameObject::Destroy(blocker->gameObject());
}

void BlockedAlert(const char* titleKey, const char* messageKey) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (alert) {
    alert->InitWithTitle(Localization::Get(titleKey), Localization::Get(messageKey), Localization::Get(AdTexts::FBBlockedButton),
                         "", AlertCallback{}, AlertCallback{});
    alert->ShowWithAnimation(true);
  }
  // Runs even when no alert could be made, since the blocker would otherwise go on covering the
  // screen.
  DestroyBlocker();
}

}  // namespace

FBSponsorPayManager& FBSponsorPayManager::SharedInstance() {
  static FBSponsorPayManager manager;
  // Tested on each call rather than once: a call made without an engine returns a manager that has
  // no component, and a later call can still make it.
  if (!manager.component_.Get() && Engine::Current()) {
    GameObject* object = GameObject::Create(AdTexts::FBManagerObjectName);
    auto* component = object->AddComponent<FBSponsorPayManagerUnity>();
    GameObject::DontDestroyOnLoad(object);
    manager.component_ = ObjectMap::HandleOf(component);
    component->StartCoroutine(component->StartUp());
  }
  return manager;
}

void FBSponsorPayManager::InitWithUser() {
  if (FBSponsorPayManagerUnity* unity = component_.Get()) unity->StartCoroutine(unity->InitUser());
}

void FBSponsorPayManager::RequestVideo() { Application::ExternalCall(AdTexts::FBRequestVideoFunction, {}); }

void FBSponsorPayManager::PlayVideo() {
  // Cleared before the page is called, so that a reward from the previous video cannot make an
  // aborted one close as finished.
  rewardClaimed = false;
  Application::ExternalCall(AdTexts::FBPlayVideoFunction, {""});
  if (BackgroundBlocker* blocker = BackgroundBlocker::BGBlocker()) blocker->gameObject()->SetActive(true);
}

// ---- The page's callbacks ----------------------------------------------------------------------

void FBSponsorPayManagerUnity::RegisterMessages() {
  // The static's initializer runs once per process, so a second component does not register the
  // names again.
  static const bool registered = [] {
    using C = FBSponsorPayManagerUnity;
    MessageTable::Register<C, std::string>("FBSponsorOnStart", &C::FBSponsorOnStart);
    MessageTable::Register<C, std::string>("FBSponsorNoOffers", &C::FBSponsorNoOffers);
    MessageTable::Register<C, std::string>("FBSponsorOnClose", &C::FBSponsorOnClose);
    MessageTable::Register<C, std::string>("FBSponsorOnConversion", &C::FBSponsorOnConversion);
    MessageTable::Register<C, std::string>("FBTrialPayBlocked", &C::FBTrialPayBlocked);
    MessageTable::Register<C, std::string>("FBSponsorPayBlocked", &C::FBSponsorPayBlocked);
    MessageTable::Register<C, std::string>("HandleClaimReward", &C::HandleClaimReward);
    return true;
  }();
  (void)registered;
}

void FBSponsorPayManagerUnity::Awake() { RegisterMessages(); }

Coroutine FBSponsorPayManagerUnity::StartUp() { co_await NextFrame(); }

Coroutine FBSponsorPayManagerUnity::InitUser() { co_await NextFrame(); }

void FBSponsorPayManagerUnity::FBSponsorOnStart(std::string) { PostNamed(AdTexts::BrandEngageOffersAvailableNotification); }

void FBSponsorPayManagerUnity::FBSponsorNoOffers(std::string) {
  PostNamed(AdTexts::BrandEngageNoOffersNotification);
  DestroyBlocker();
}

// For example, play, conversion, close posts finished, while play, close posts aborted. A
// conversion that arrives after the close comes too late to count for that video.
void FBSponsorPayManagerUnity::FBSponsorOnClose(std::string) {
  PostNamed(FBSponsorPayManager::rewardClaimed ? AdTexts::BrandEngageVideoFinishedNotification
                                          : AdTexts::BrandEngageVideoAbortedNotification);
  DestroyBlocker();
}

// This callback and HandleClaimReward are interchangeable: either is enough, and receiving both
// changes nothing more.
void FBSponsorPayManagerUnity::FBSponsorOnConversion(std::string) { FBSponsorPayManager::rewardClaimed = true; }

void FBSponsorPayManagerUnity::HandleClaimReward(std::string) { FBSponsorPayManager::rewardClaimed = true; }

void FBSponsorPayManagerUnity::FBTrialPayBlocked(std::string) {
  BlockedAlert(AdTexts::FBTrialPayBlockedTitle, AdTexts::FBTrialPayBlockedMessage);
}

void FBSponsorPayManagerUnity::FBSponsorPayBlocked(std::string) {
  BlockedAlert(AdTexts::FBSponsorPayBlockedTitle, AdTexts::FBSponsorPayBlockedMessage);
}
