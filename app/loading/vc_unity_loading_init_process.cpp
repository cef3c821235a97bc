/*
 * Sends the server-time request and, when the connected notification brings the reply, spreads its
 * fields over the stores that later steps read. Process only registers and asks;
 * NetworkConnectedSuccess does the rest and completes the step. The session store receives the
 * addresses, the free-space need and the language-file data, while the loading manager receives
 * the static data address only if that data must be replaced.
 */
#include "app/loading/vc_unity_loading_init_process.h"

#include "api/vc_web_constants.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "car/assets/asset_manager.h"
#include "foundation/device_targeting_util.h"
#include "foundation/dictionary_extension.h"
#include "foundation/game_timer.h"
#include "platform/adx_tracking.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"

namespace {
using Json = nlohmann::ordered_json;
namespace K = InitReplyKeys;

// A field read without a presence check: a missing or non-text value reads as empty.
std::string Text(const Json& reply, std::string_view key) {
  return DictionaryExtension::GetString(reply, key).value_or("");
}
// An explicit null counts as absent. The object and contains tests must come first, because the
// const operator[] of the JSON library may not be used with a missing key.
bool Has(const Json& reply, std::string_view key) {
  return reply.is_object() && reply.contains(std::string(key)) && !reply[std::string(key)].is_null();
}
}  // namespace

void VCUnityLoadingInitProcess::Process() {
  StepLabel(LoadingTexts::InitStepKey);
  // The reply arrives after Process has returned, so the step is held open until
  // NetworkConnectedSuccess calls Complete.
  HoldForCompletion();
  // Registered before the request goes out, so that the reply finds its observer.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCUnityLoadingInitProcess::NetworkConnectedSuccess>(
      this, VCWebNotifications::NetworkConnectedSuccess);
  GameTimer::SharedInstance().GetServerTime();
  AdXTracking::reportAppOpen(std::string(LoadingTexts::AppOpenFirst), std::string(LoadingTexts::AppOpenSecond));
}

void VCUnityLoadingInitProcess::NetworkConnectedSuccess(const NSNotification& notification) {
  BreadCrumb(LoadingTexts::InitSucceeded);
  // Dropped first, so that a later connected notification cannot apply a reply and complete the
  // step a second time.
  RemoveObservations();
  const Json& reply = notification.UserInfo;
  if (Has(reply, K::ServerTime)) {
    const Json& time = reply[std::string(K::ServerTime)];
    // The double sends a number, the Part's server a text: both give the same clock text.
    const std::string text = time.is_string() ? time.get<std::string>() : time.dump();
    // A failed check shows the alert but does not return: the rest of the reply is still applied
    // and the step completes.
    if (!GameTimer::SharedInstance().ValidateGameTimeString(text)) {
      LoadingStepAlert::ShowReloadAlert(std::string(LoadingTexts::ClockAlertTitle),
                                        std::string(LoadingTexts::ClockAlertMessage),
                                        std::string(LoadingTexts::ClockAlertButton), false);
    }
  }
  // An absent requirement becomes 0 MB.
  const float requiredMB = static_cast<float>(Has(reply, K::RequiredFreeSpaceMB)
                                                  ? DictionaryExtension::GetInt(reply, K::RequiredFreeSpaceMB)
                                                  : 0);
  const std::string staticDataURL = Text(reply, K::StaticDataURL);
  const std::string assetBase = Text(reply, K::AssetBaseURL);
  const std::string userAssetBase = Text(reply, K::UserAssetBaseURL);
  // Built as base, engine version, separator, platform, separator. Nothing is put between base and
  // version, so the base has to bring its own ending. An absent base still leaves the other four
  // pieces.
  const std::string unityAssetBase = Text(reply, K::UnityAssetBaseURL) +
                                     std::string(DeviceTargetingUtil::UnityVersionString) +
                                     std::string(K::UnityAssetSeparator) +
                                     std::string(DeviceTargetingUtil::PlatformString) +
                                     std::string(K::UnityAssetSeparator);
  // -1 stands for "the server named no version"; the localisation step tests for it. The file
  // address and the date are read only together with a version.
  int32_t localeVersion = -1;
  std::string locFileURL;
  double localeValidThrough = 0;
  if (Has(reply, K::LocalizationVersion)) {
    localeVersion = DictionaryExtension::GetInt(reply, K::LocalizationVersion);
    locFileURL = Text(reply, K::LocalizationFileURL);
    localeValidThrough = static_cast<double>(DictionaryExtension::GetDate(reply, K::LocalizationValidThrough));
  }
  const std::string staticDataVersion = Text(reply, K::StaticDataVersion);
  // Both overrides can only be switched on here: a false or missing field leaves the present
  // setting alone.
  if (DictionaryExtension::GetBool(reply, K::LowMemoryOverride)) DeviceTargetingUtil::SetLowMemoryOverride(true);
  if (DictionaryExtension::GetBool(reply, K::LowCPUOverride)) DeviceTargetingUtil::SetLowCPUOverride(true);
  const bool force = DictionaryExtension::GetBool(reply, K::ForceStaticDataReload);
  if (AssetManager* assets = AssetManager::Instance()) assets->UpdateAtlasReferences();

  SessionDataManager& session = SessionDataManager::SharedInstance();
  session.allFileURLString = staticDataURL;
  session.assetBaseURLString = assetBase;
  session.userAssetBaseURLString = userAssetBase;
  session.unityAssetBaseURLString = unityAssetBase;
  session.requiredAvailableSpaceMB = requiredMB;
  session.localeVersion = localeVersion;
  session.locFileURL = locFileURL;
  session.localeValidThrough = localeValidThrough;

  StaticDataLibraryManager& library = StaticDataLibraryManager::SharedInstance();
  // With "41" loaded and "42" in the reply the libraries are cleared; with "42" on both sides they
  // stay unless forced. No loaded version and no version in the reply both read as empty, which
  // counts as equal.
  if (library.CurrentStaticDataVersion().value_or("") != staticDataVersion || force) {
    library.ClearAllLibraries();
    // This address is the mark for the static data step, which downloads when it is not empty.
    Manager().StaticDataFileURL = staticDataURL;
  }
  BreadCrumb(LoadingTexts::InitDone);
  Complete();
}
