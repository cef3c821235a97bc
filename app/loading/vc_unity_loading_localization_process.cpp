#include "app/loading/vc_unity_loading_localization_process.h"

#include <fstream>

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_slots.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "foundation/game_timer.h"
#include "foundation/local_storage_util.h"
#include "foundation/juv_log.h"
#include "player/session_data_manager.h"

namespace {
std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}
}  // namespace

std::string VCUnityLoadingLocalizationProcess::LocVersionKey(const std::string& language) {
  return std::string(LoadingTexts::LocVersionKeyPrefix) + language;
}

void VCUnityLoadingLocalizationProcess::LoadLanguageFile(const std::string& language) {
  const std::string path = LocalStorageUtil::SharedInstance().GetRawPersistentDataPath() + "/" + language +
                           std::string(VCWebTexts::LanguageFileSuffix);
  std::ifstream file(path);
  if (!file) {
    JUVLog::Warning("Loading: no language file for " + language);
    return;
  }
  std::string line;
  while (std::getline(file, line)) {
    const size_t separator = line.find('=');
    if (separator == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, separator));
    if (!key.empty()) Localization::Set(key, Trim(line.substr(separator + 1)));
  }
}

void VCUnityLoadingLocalizationProcess::Process() {
  LoadingSlots& slots = LoadingSlotsOf();
  language_ = slots.CurrentPlayerLanguage ? slots.CurrentPlayerLanguage()
                                          : ServiceSlot<VCLanguageService>::Get().GetCurrentPlayerPrefLanguage();
  localVersion_ = slots.LanguageLocVersion ? slots.LanguageLocVersion(language_)
                                           : PlayerPrefs::GetInt(LocVersionKey(language_), 0);
  serverVersion_ = SessionDataManager::SharedInstance().localeVersion;
  BreadCrumb(LoadingTexts::LocalizationStart);
  StepLabel(LoadingTexts::LocalizationStepKey);
  HoldForCompletion();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCUnityLoadingLocalizationProcess::UnityLocalizationSuccess>(
      this, VCWebNotifications::LocalizationReceivedSuccess);
  center.AddObserver<&VCUnityLoadingLocalizationProcess::UnityLocalizationFailure>(
      this, VCWebNotifications::LocalizationReceivedFailure);
  LocalizationFileCheck();
}

void VCUnityLoadingLocalizationProcess::LocalizationFileCheck() {
  const SessionDataManager& session = SessionDataManager::SharedInstance();
  const bool newVersion = serverVersion_ != -1 && serverVersion_ != localVersion_;
  const bool stillValid = session.localeValidThrough > GameTimer::SharedInstance().GetTime();
  if (newVersion || stillValid) {
    VCWebRequests::DownloadLatestLocFile(session.locFileURL);
  } else {
    UnityLocalizationSuccess();
  }
}

void VCUnityLoadingLocalizationProcess::UnityLocalizationSuccess() {
  LoadingSlots& slots = LoadingSlotsOf();
  BreadCrumb(LoadingTexts::LocalizationReceived);
  RemoveObservations();
  if (serverVersion_ == -1) {
    Localization::SetLanguage(language_);
  } else {
    if (slots.SetLanguageLocVersion) {
      slots.SetLanguageLocVersion(language_, serverVersion_);
    } else {
      PlayerPrefs::SetInt(LocVersionKey(language_), serverVersion_);
    }
    if (slots.LoadLanguageDictionary) {
      slots.LoadLanguageDictionary(language_);
    } else {
      LoadLanguageFile(language_);
    }
  }
  Complete();
}

void VCUnityLoadingLocalizationProcess::UnityLocalizationFailure() {
  BreadCrumb(LoadingTexts::LocalizationFailed);
  RemoveObservations();
  LoadingStepAlert::ShowStepFailure(LoadingTexts::LocalizationFailureKey);
}
