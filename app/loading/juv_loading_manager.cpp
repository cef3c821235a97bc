/*
 * Builds the start-up chain and tears the running game down for a reload. Two notifications drive
 * it: one runs StartAppLoad, which queues the steps in order and starts them, the other runs
 * ReloadApp, which aborts the chain, stops network and engine work, and puts up a fresh loading
 * screen. ReloadApp starts no chain itself; that waits for the next StartAppLoad. Steps and
 * callbacks reach the manager and its loadingController only when they run, because the loading
 * screen can be replaced or absent by then.
 */
#include "app/loading/juv_loading_manager.h"

#include "api/vc_web_requests.h"
#include "app/app_delegate.h"
#include "app/execute_block_process.h"
#include "app/loading/loading_controller.h"
#include "app/loading/loading_slots.h"
#include "app/loading/loading_sound_services.h"
#include "app/loading/loading_texts.h"
#include "app/loading/vc_unity_loading_claim_pending_race_process.h"
#include "app/loading/vc_unity_loading_clear_asset_bundle_cache.h"
#include "app/loading/vc_unity_loading_finalize_process.h"
#include "app/loading/vc_unity_loading_init_process.h"
#include "app/loading/vc_unity_loading_localization_process.h"
#include "app/loading/vc_unity_loading_precalculate_process.h"
#include "app/loading/vc_unity_loading_start_download_process.h"
#include "app/loading/vc_unity_loading_static_data_process.h"
#include "app/loading/vc_unity_loading_user_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "foundation/error_platform.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_manager.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

// One shared set of hooks, made on first use. ReloadApp tests each hook before calling it, so a
// slot left empty just skips its part.
LoadingSlots& LoadingSlotsOf() {
  static LoadingSlots slots;
  return slots;
}

JUVLoadingManager& JUVLoadingManager::SharedInstance() {
  static std::mutex lock;
  // The lock is held while the constructor runs and is not recursive, so nothing the constructor
  // calls may ask for SharedInstance.
  std::lock_guard<std::mutex> guard(lock);
  static JUVLoadingManager* instance = new JUVLoadingManager();
  return *instance;
}

// Runs once, on the first SharedInstance call. Until then neither notification has an observer
// here, so the manager must be created before either is posted.
JUVLoadingManager::JUVLoadingManager() {
  // The sound layer adds its download steps to the chains built here; the player's volumes stay
  // those of the service installed before.
  static LoadingSoundServices soundServices(&ServiceSlot<SoundServices>::Get());
  // Order matters: the service installed earlier is read while soundServices is constructed,
  // before this line replaces it. The other way round, the new layer would be handed itself.
  ServiceSlot<SoundServices>::Install(&soundServices);
  // The first step asks the server time through the game clock.
  VCWebRequests::InstallServerTimeRequester();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&JUVLoadingManager::StartAppLoad>(this, LoadingTexts::StartAppLoadNotification);
  center.AddObserver<&JUVLoadingManager::ReloadApp>(this, JUVNetworkConstants::ReloadAppNotification);
}

JUVLoadingManager::~JUVLoadingManager() {
  GameLoadingProcess = nullptr;
  // Without this the centre would keep calling handlers on a destroyed object.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

namespace {
std::shared_ptr<AbstractProcess> Block(std::function<void()> block) {
  return std::make_shared<ExecuteBlockProcess>("", "", std::move(block));
}
}  // namespace

void JUVLoadingManager::StartAppLoad() {
  auto chain = std::make_shared<EmptyParentProcess>();
  // The local pointer also keeps the chain alive through Start, even if a step leads to ReloadApp,
  // which empties the member.
  GameLoadingProcess = chain;
  // Opens the window in which ChainBeingBuilt returns this chain. PreloadStreamSounds must be
  // called inside it, and at this point, so that its downloads land between the two progress-bar
  // switches.
  building_ = chain.get();
  chain->AddChildProcess(std::make_shared<VCUnityLoadingInitProcess>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingClearAssetBundleCache>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingStaticDataProcess>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingUserProcess>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingLocalizationProcess>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingPrecalcualteDownloadRequirementsProcess>(*this));
  chain->AddChildProcess(Block([] {
    JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
    if (manager.loadingController) manager.loadingController->ProgressBarShouldRespondToLoadingEvents(true);
  }));
  // The callback adds one to the finished count and redraws the label; the sound downloads below
  // use the same one, so both share a single counter.
  chain->AddChildProcess(std::make_shared<VCUnityLoadingStartDownloadProcess>(
      *this, [] { JUVLoadingManager::SharedInstance().RequiredAssetDidFinishDownloading(); }));
  // One download step per streamed sound file not yet stored (the sound layer's hook appends
  // them to ChainBeingBuilt()).
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) {
    sound->PreloadStreamSounds(true, [] { JUVLoadingManager::SharedInstance().RequiredAssetDidFinishDownloading(); });
  }
  // Loading the sounds is a step of its own, not a direct call, because the files queued just
  // above are not downloaded until the chain runs.
  chain->AddChildProcess(Block([] {
    if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->LoadStreamSounds();
  }));
  chain->AddChildProcess(Block([] {
    JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
    if (manager.loadingController) manager.loadingController->ProgressBarShouldRespondToLoadingEvents(false);
  }));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingClaimPendingRaceProcess>(*this));
  chain->AddChildProcess(std::make_shared<VCUnityLoadingFinalizeProcess>(*this));
  // Closed before Start, so a running step can no longer append to the chain through
  // ChainBeingBuilt.
  building_ = nullptr;
  chain->Start();
}

void JUVLoadingManager::ReloadApp() {
  LoadingSlots& slots = LoadingSlotsOf();
  NavigationCommander& screens = NavigationCommander::SharedInstance();
  if (JUVBaseOverlayView* overlay = screens.CurrentOverlayView()) overlay->OnDestroy();
  if (GameLoadingProcess) {
    // Keep the chain alive while its running step unwinds.
    const std::shared_ptr<EmptyParentProcess> chain = std::move(GameLoadingProcess);
    GameLoadingProcess = nullptr;
    // The member is already empty here, so code that looks at GameLoadingProcess during the abort
    // finds no chain.
    chain->Abort();
  }
  if (slots.TurfWarIsReady && slots.TurfWarIsReady() && slots.TurfWarToBackground) slots.TurfWarToBackground();
  // Queues and sockets are stopped before ClearData below, so the old session's requests are not
  // left running while the player's data is emptied.
  JUVNetworkProcessManager::Instance().CancellAllQueues();
  JUVNetworkSocketManager::Instance().CloseAllSocketsAndCancelRequests();
  if (slots.ResetHintsManager) slots.ResetHintsManager();
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
  if (slots.EnableNavBar) slots.EnableNavBar(true);
  if (slots.ClearChatLobbyMessage) slots.ClearChatLobbyMessage();
  AppDelegate::UNITY_APP_DELEGATE().PauseFunctionEnabled = false;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  bridge.PurgeDownloadQueue();
  // Aborts the running engine request too, so a step waiting on the engine cannot stall it.
  bridge.ClearRequestQueue(true);
  screens.LoadUnityControllerWithScene(UnityScenes::kWorldMap, false, nullptr, nullptr);
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(LoadingTexts::ReloadBreadcrumb));
  // Set before the new loading screen is made, so that screen can already tell a reload from a
  // first start.
  IsReloading = true;
  // The old loading screen goes with its observations (the screen stack only drops it from
  // the stack); the new one registers itself.
  if (LoadingController* old = loadingController) {
    // Forgotten before it is destroyed, so SetStepLabel and the chain's blocks cannot reach a
    // dying screen, and the new screen's registration is not overwritten.
    loadingController = nullptr;
    old->DestroyScreen();
  }
  screens.LoadControllerWithClassName(std::string(LoadingTexts::LoadingControllerClassName), false);
  UserDataManager::SharedInstance().ClearData();
  if (slots.ResetRaceChallenges) slots.ResetRaceChallenges();
  if (slots.HideNavBar) slots.HideNavBar(false);
}

// Logs the player who is leaving together with the new game-services id; with nobody signed in the
// user id is empty. The log comes first because ReloadApp clears the player's data, and the
// Reloading fields are filled before the reload so that they are ready for the next log-in.
void JUVLoadingManager::ReloadAppWithUserID(const std::string& userID, const std::string& gameServicesID,
                                            ThirdPartyLoginType idType) {
  LoadingSlots& slots = LoadingSlotsOf();
  if (slots.SendReloadLog) {
    const auto user = UserDataManager::SharedInstance().SignedInUser();
    slots.SendReloadLog(user ? user->UserID : std::string(), gameServicesID);
  }
  ReloadingGameServicesID = gameServicesID;
  ReloadingIDType = idType;
  ReloadingUserID = userID;
  ReloadApp();
}

// Leaves ReloadingUserID as it is; only the game-services id and its type are reset.
void JUVLoadingManager::ClearReloadGameServicesInfo() {
  ReloadingGameServicesID.clear();
  ReloadingIDType = ThirdPartyLoginType::None;
}

void JUVLoadingManager::RequiredAssetDidFinishDownloading() {
  downloadedStartAssetCount += 1;
  ShowRequiredStartAssetDownloadCount();
}

// With 5 of 12 finished, the localized text is followed by 5 and 12 between the count marks. While
// the required count is zero, the text stands alone.
void JUVLoadingManager::ShowRequiredStartAssetDownloadCount() {
  std::string text = Localization::Get(std::string(LoadingTexts::DownloadingKey));
  if (requiredStartAssetCount > 0) {
    text += std::string(LoadingTexts::CountOpen) + std::to_string(downloadedStartAssetCount) +
            std::string(LoadingTexts::CountSeparator) + std::to_string(requiredStartAssetCount) +
            std::string(LoadingTexts::CountClose);
  }
  SetStepLabel(text);
}

void JUVLoadingManager::SetStepLabel(const std::string& text) {
  if (loadingController) loadingController->SetStepLabel(text);
}
