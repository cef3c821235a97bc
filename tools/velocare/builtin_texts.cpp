#include "tools/velocare/builtin_texts.h"

#include <string>

#include "app/lifecycle/lifecycle_texts.h"
#include "app/loading/loading_finish_texts.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_texts.h"
#include "app/unity/steps/scene_step_texts.h"
#include "car/assets/asset_texts.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "net/juv_network_socket_constants.h"
#include "race/race_resolver_live_race.h"
#include "ui/alerts/juv_alert_view.h"

const std::vector<std::pair<std::string_view, std::string_view>>& BuiltInTexts() {
  namespace C = JUVNetworkSocketConstants;
  namespace L = LoadingTexts;
  namespace S = LoadingScreenTexts;
  static const std::vector<std::pair<std::string_view, std::string_view>> texts = {
      // Alert buttons.
      {JUVAlertView::kConfirmCaptionKey, "OK"},
      {JUVAlertView::kCancelCaptionKey, "Cancel"},
      {JUVAlertView::kBragCancelCaptionKey, "No Thanks"},
      {C::RetryButtonKey, "Retry"},
      {C::RestartButtonKey, "Restart"},
      // The socket's give-up alert ({0}: the server's name).
      {C::GiveUpMessageKey, "The connection to {0} was lost and could not be made again."},
      {C::ServerNameKey, "the game server"},
      {C::GiveUpRetryKey, "Try Again"},
      {C::GiveUpHelpKey, "Get Help"},
      // The loading chain's steps and failures.
      {L::DownloadingKey, "Downloading"},
      {L::InitStepKey, "Connecting"},
      {L::StaticDataStepKey, "Loading game data"},
      {L::UserStepKey, "Loading your player"},
      {L::LocalizationStepKey, "Loading language"},
      {L::StepFailureTitleKey, "Loading Failed"},
      {L::StepFailureButtonKey, "Reload"},
      {L::StaticDataFailureKey, "The game data could not be loaded."},
      {L::LoginFailureKey, "You could not be signed in."},
      {L::LocalizationFailureKey, "The language could not be loaded."},
      {L::ContentFailureKey, "The game content could not be loaded."},
      // The loading screens ({0}: the screen, the event class; the car's make, model and year).
      {S::DefaultTitleKey, "Loading"},
      {S::TitleFormatKey, "Loading {0}"},
      {S::SpecialEventKey, "Special Event"},
      {S::EventClassFormatKey, "Class {0}"},
      {S::CarDownloadFormatKey, "Downloading {0} {1} {2}"},
      {S::PartDownloadFormatKey, "Downloading parts"},
      {LoadingFinishTexts::HomeScreenNameKey, "Home"},
      // The engine bridge's failures.
      {SceneStepTexts::ErrorTitleKey, "Error"},
      {SceneStepTexts::CarLoadFailedMessageKey, "The car could not be loaded."},
      // The static data's reload.
      {LifecycleTexts::OutdatedMessageKey,
       "New game data is available. The game reloads to use it."},
      {LifecycleTexts::OutdatedButtonKey, "Reload"},
      // A live race whose result was lost.
      {RaceResolverLiveRace::kReloadAlertTitleKey, "Race Result Lost"},
      {RaceResolverLiveRace::kReloadAlertMessageKey,
       "The result of the race could not be read. The game reloads."},
      {RaceResolverLiveRace::kReloadAlertButtonKey, "Reload"},
      // The disk-space gate ({0}: the megabytes needed).
      {AssetTexts::DiskSpaceTitleKey, "Not Enough Space"},
      {AssetTexts::DiskSpaceMessageKey,
       "The game needs {0} MB of free space to download its content."},
      {AssetTexts::DiskSpaceButtonKey, "OK"},
  };
  return texts;
}

void RegisterBuiltInTexts() {
  ErrorMessageManager::RegisterBuiltInTexts();
  for (const auto& [key, text] : BuiltInTexts()) {
    Localization::SetBuiltIn(std::string(key), std::string(text));
  }
}
