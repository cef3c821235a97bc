/*
 * Fills the stage, prize and perk labels from the race results, shrinks a stamp into place, and
 * then moves the lobby on to its next state. LoadWithData has to run before Show, because Show
 * takes its numbers from results_; without them the labels keep their text, but the stamp and the
 * way forward still work. The next button and a released Escape key both end in OnNext, where
 * nextDone_ lets the first of them through.
 */
#include "lobby/results/race_results_drivers_challenge_view.h"

#include <string>

#include "engine/input.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "ui/interface_sounds.h"
#include "ui/view/ui_animation.h"

namespace C = CampaignResultsTexts;

namespace {

constexpr const char* kDriversChallengeScreen = "RaceResultsDriversChallengeView";

using LobbyWidgets::SetLabel;

using LobbyScreenParts::ShowPart;

}  // namespace

void RaceResultsDriversChallengeView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  PrizeLabel = map.Map(PrizeLabel);
  StageLabel = map.Map(StageLabel);
  StampWidget = map.Map(StampWidget);
  NextButton = map.Map(NextButton);
  PerkLabel = map.Map(PerkLabel);
  PerkBonusLabel = map.Map(PerkBonusLabel);
  PerkIcon = map.Map(PerkIcon);
}

void RaceResultsDriversChallengeView::Initialize() { cachedTransform_ = transform(); }

void RaceResultsDriversChallengeView::LoadWithData(const NavigationData& data) {
  results_ = RaceResultsData::ReadResults(data, kDriversChallengeScreen);
}

void RaceResultsDriversChallengeView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnReleaseCallback.Add([this](UIEventButton*) { OnNext(); });
}

// Reads results_ without a check, so it must be called with results loaded, as Show does.
void RaceResultsDriversChallengeView::ShowPerk() {
  UserDataManager& store = UserDataManager::SharedInstance();
  // Without the perk the method leaves before touching the three perk parts, so whether they are
  // visible is up to the view's own setup.
  if (!store.TeamHasPerkType(C::PrizePerkType)) return;
  SetLabel(PerkLabel, Localization::Get(C::PerkKey));
  ShowPart(PerkLabel, true);
  ShowPart(PerkBonusLabel, true);
  ShowPart(PerkIcon, true);
  const std::shared_ptr<TurfWarCity> city = store.TeamTurfWarCityWithPerkType(C::PrizePerkType);
  // Integer divisions, as the prize was multiplied; a city value at or below -100 would divide
  // by nothing, and is shown as no multiplier.
  int32_t multiplier = city ? (city->Value + 100) / 100 : 1;
  // A city value of 150 gives (150 + 100) / 100 = 2 and a value of 0 gives 1. A value of -50 gives
  // 50 / 100 = 0, which this test also catches before the division below.
  if (multiplier <= 0) {
    JUVLog::Warning(std::string(kDriversChallengeScreen) + ": the perk city's value gives no multiplier; the prize is shown whole");
    multiplier = 1;
  }
  // Coins is the prize with the multiplier already in it, so the base is found by dividing: 500
  // coins at a multiplier of 2 show as 250 and 2. A remainder is dropped.
  const int32_t basePrize = results_->Coins / multiplier;
  SetLabel(PerkBonusLabel, ResultsFormat::Amount(basePrize) + C::PerkSeparator + std::to_string(multiplier) +
                               C::PerkClosing);
}

void RaceResultsDriversChallengeView::Show() {
  JUVBaseOverlayView::Show();
  if (!results_) {
    JUVLog::Error(std::string(kDriversChallengeScreen) + ": no race results; the stage and the prize stay as they are");
  } else {
    ShowPerk();
    SetLabel(StageLabel, FormatPlaceholders(Localization::Get(C::StageFormatKey),
                                            {std::to_string(results_->DriversChallengeCurrentStage),
                                             std::to_string(results_->DriversChallengeTotalStages)}));
    SetLabel(PrizeLabel, ResultsFormat::Amount(results_->Coins));
  }
  UIWidget* stamp = StampWidget.Get();
  if (!stamp) return;
  // A widget's scale is its size: the stamp starts five times its size and shrinks back to it.
  const Vector3 size{static_cast<float>(stamp->width()), static_cast<float>(stamp->height()), 1.0f};
  // A stamp 100 wide starts at 500 and is back at 100 after kStampSeconds.
  stamp->SetDimensions(size.x * kStampStartScale, size.y * kStampStartScale);
  UIView::AnimateWithDurationScale(kStampSeconds, 0.0f, UITweenMethod::Linear, AnimateTransformArg(stamp->transform(), size),
                                   nullptr);
}

void RaceResultsDriversChallengeView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) OnNext();
}

void RaceResultsDriversChallengeView::OnNext() {
  // Once per screen: the button and the back key in one frame lead on once.
  if (nextDone_) return;
  // Set before the sound and the state change, so that a call arriving while they run is turned
  // away.
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  RaceChallengeLobby* lobby = ResultsShare::Lobby();
  if (!lobby || !lobby->LobbyManager()) {
    JUVLog::Error(std::string(kDriversChallengeScreen) + ": no lobby manager to go on with");
    return;
  }
  lobby->LobbyManager()->SetState(std::make_shared<RaceLobbyDCInterstitialCheckState>());
}
