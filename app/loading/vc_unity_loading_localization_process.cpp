/*
 * Compares the server's language version with the stored one and either downloads the file or goes
 * straight to the success handler. Both routes meet in UnityLocalizationSuccess, which selects the
 * language and completes the step. The init step must have filled the session store before, since
 * version, address and date come from there.
 */
#include "app/loading/vc_unity_loading_localization_process.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_slots.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "player/session_data_manager.h"

void VCUnityLoadingLocalizationProcess::Process() {
  LoadingSlots& slots = LoadingSlotsOf();
  language_ = slots.CurrentPlayerLanguage ? slots.CurrentPlayerLanguage()
                                          : ServiceSlot<VCLanguageService>::Get().GetCurrentPlayerPrefLanguage();
  localVersion_ = slots.LanguageLocVersion ? slots.LanguageLocVersion(language_) : 0;
  serverVersion_ = SessionDataManager::SharedInstance().localeVersion;
  BreadCrumb(LoadingTexts::LocalizationStart);
  StepLabel(LoadingTexts::LocalizationStepKey);
  HoldForCompletion();
  // Both observers must be in place before the check, which may start the download at once.
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCUnityLoadingLocalizationProcess::UnityLocalizationSuccess>(
      this, VCWebNotifications::LocalizationReceivedSuccess);
  center.AddObserver<&VCUnityLoadingLocalizationProcess::UnityLocalizationFailure>(
      this, VCWebNotifications::LocalizationReceivedFailure);
  LocalizationFileCheck();
}

void VCUnityLoadingLocalizationProcess::LocalizationFileCheck() {
  const SessionDataManager& session = SessionDataManager::SharedInstance();
  // Server 7 against stored 5 is new, and so is server 5 against stored 7, since only a difference
  // counts. A server version of -1 is never new.
  const bool newVersion = serverVersion_ != -1 && serverVersion_ != localVersion_;
  const bool stillValid = session.localeValidThrough > GameTimer::SharedInstance().GetTime();
  if (newVersion || stillValid) {
    VCWebRequests::DownloadLatestLocFile(session.locFileURL);
  } else {
    // Nothing to fetch: the success handler is called directly, so the language is still set and
    // the step still completes.
    UnityLocalizationSuccess();
  }
}

void VCUnityLoadingLocalizationProcess::UnityLocalizationSuccess() {
  LoadingSlots& slots = LoadingSlotsOf();
  BreadCrumb(LoadingTexts::LocalizationReceived);
  RemoveObservations();
  Localization::SetLanguage(language_);
  // Without a server version the language is selected, but no version is stored and no dictionary
  // is loaded here.
  if (serverVersion_ != -1) {
    if (slots.SetLanguageLocVersion) slots.SetLanguageLocVersion(language_, serverVersion_);
    if (slots.LoadLanguageDictionary) slots.LoadLanguageDictionary(language_);
  }
  Complete();
}

// Complete is not called here, so the chain does not move on from this handler.
void VCUnityLoadingLocalizationProcess::UnityLocalizationFailure() {
  BreadCrumb(LoadingTexts::LocalizationFailed);
  RemoveObservations();
  LoadingStepAlert::ShowStepFailure(LoadingTexts::LocalizationFailureKey);
}
