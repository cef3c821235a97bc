/*
 * Turns the experience a race earned into a bar animation, with an alert for each level gained,
 * and then chooses the next screen by where the race was run. Show works out the levels and fills.
 * If the level rose, control circles through DoTwoStageAnimation, ShowLevelUp and
 * LevelUpAlertClosed until displayedLevel_ reaches the current level, and
 * AnimationStageOneFinished then wires the next button. OnTotal jumps to the end state and drops
 * life_, which the bar and alert callbacks check before they touch the view. LoadWithData must
 * come before Show, since Show compares the player with results_.
 */
#include "lobby/results/race_results_racer_progress_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/loading/loading_unity_overlay_view.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/campaign_round_results.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "lobby/results/results_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_utilities.h"

namespace {

constexpr const char* kRacerProgressScreen = "RaceResultsRacerProgressView";

using ResultsShare::Lobby;

using LobbyWidgets::SetLabel;

using ResultsShare::IsSignedInPlayer;

// Takes over the state and hands it to the lobby manager. With no lobby or no manager the state is
// dropped and an error logged, so callers need no check of their own.
void SetChallengeLobbyState(std::shared_ptr<RaceLobbyAbstractState> state) {
  RaceChallengeLobby* lobby = Lobby();
  if (lobby && lobby->LobbyManager()) {
    lobby->LobbyManager()->SetState(std::move(state));
  } else {
    JUVLog::Error(std::string(kRacerProgressScreen) + ": no lobby manager to go on with");
  }
}

}  // namespace

// ---- LevelUpView ---------------------------------------------------------------------------------

void LevelUpView::Initialize(int level, int amount, int currency) {
  if (UILabel* l = LevelLabel.Get()) l->SetText(std::to_string(level));
  UILabel* amountLabel = AmountLabel.Get();
  if (amountLabel) amountLabel->SetText(std::to_string(amount));
  // Any currency other than kCurrencyGems is treated as cash: the amount gets the cash colour and
  // the sprite stays as the view was built. The colour and the sprite are handled apart, so either
  // widget may be missing.
  if (currency == kCurrencyGems) {
    if (amountLabel) amountLabel->color = kGemsColor;
    if (UISprite* sprite = CurrencySprite.Get()) sprite->SetSpriteName(ResultsTexts::GemSprite);
  } else if (amountLabel) {
    amountLabel->color = kCashColor;
  }
}

void LevelUpView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  LevelLabel = map.Map(LevelLabel);
  AmountLabel = map.Map(AmountLabel);
  CurrencySprite = map.Map(CurrencySprite);
}

// ---- Racer progress --------------------------------------------------------------------------------

void RaceResultsRacerProgressView::RemapReferences(const ObjectMap& map) {
  // The handles are passed through the map one by one, so a new widget handle needs its own line
  // here.
  JUVBaseOverlayView::RemapReferences(map);
  Avatar = map.Map(Avatar);
  NameLabel = map.Map(NameLabel);
  XpCounterLabel = map.Map(XpCounterLabel);
  XpEarnedLabel = map.Map(XpEarnedLabel);
  StreetCreditLabel = map.Map(StreetCreditLabel);
  LevelLabel = map.Map(LevelLabel);
  XpBar = map.Map(XpBar);
  CampaignDialogBox = map.Map(CampaignDialogBox);
  CampaignDialogLabel = map.Map(CampaignDialogLabel);
  SkipButton = map.Map(SkipButton);
  NextButton = map.Map(NextButton);
}

void RaceResultsRacerProgressView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  // Skip is usable from the start, while the next button gets its handler in SetUpNextButton, once
  // the bar no longer has level-ups to show.
  if (UIEventButton* skip = SkipButton.Get()) skip->OnReleaseCallback.Add([this](UIEventButton*) { OnTotal(); });
}

void RaceResultsRacerProgressView::LoadWithData(const NavigationData& data) {
  results_ = RaceResultsData::ReadResults(data, kRacerProgressScreen);
  nextBlock_ = RaceResultsData::ReadNextBlock(data, kRacerProgressScreen);
  scene_ = RaceResultsData::ReadScene(data, kRacerProgressScreen);
}

JUVAlertView* RaceResultsRacerProgressView::LevelUpAlert() const { return levelUpAlert_.Get(); }

// With nobody signed in the level is 1. Show never sets levelBefore_ below 1, so in that case the
// level-up path isn't taken.
int RaceResultsRacerProgressView::CurrentLevel() const {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  return user ? BusinessExtension::UserBusinessExtension::Level(*user) : 1;
}

void RaceResultsRacerProgressView::Show() {
  JUVBaseOverlayView::Show();
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const int32_t xp = user ? user->Xp() : 0;
  // results_->Xp is the total from before the race, so the gain is a difference: 1200 now and 1000
  // in the results give 200. Taking the gain off again below gives back the 1000 that the starting
  // level and fill are read for.
  xpGained_ = results_ ? xp - results_->Xp : 0;
  if (user) {
    if (AvatarImageView* avatar = Avatar.Get()) {
      avatar->SetImageForUserID(user->UserID, user->UserID, user->ImgVersion, avatar->AvatarTexture.Get());
      // Earlier listeners are cleared first, so showing the view again doesn't stack a second tap
      // action on the avatar.
      avatar->ClearClickListenerCallbacks();
      avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(user, false));
    }
    SetLabel(NameLabel, user->Username());
  }
  SetLabel(XpEarnedLabel, ResultsFormat::Amount(xpGained_));
  SetLabel(StreetCreditLabel, std::to_string(results_ ? results_->StreetCred : 0));
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // The subtraction is done in 64 bits, and the floor of 1 keeps the level label and the level-up
  // count from starting at 0.
  levelBefore_ = std::max(1, catalogue.LevelForXP(static_cast<int64_t>(xp) - xpGained_));
  displayedLevel_ = levelBefore_;
  startFill_ = catalogue.PercentCompleteForPreviousLevelXP(xp - xpGained_);
  endFill_ = catalogue.PercentCompleteForCurrentLevel();
  // The fills are fractions of one bar. If the end is below the start, the bar must have wrapped,
  // and the ratio is the whole way over the first leg: from 0.8 to 0.3 it is (0.2 + 0.3) / 0.2 =
  // 2.5.
  const float ratio = endFill_ >= startFill_ ? 1.0f : (1.0f - startFill_ + endFill_) / (1.0f - startFill_);
  // A ratio of 2.5 gives 1 / 2.5 = 0.4 seconds, and a bar that doesn't wrap gets the full second.
  // AnimateBarTo uses this one duration for each leg it runs.
  stageDuration_ = ratio > 0.0f ? 1.0f / ratio : 1.0f;
  SetBarFill(startFill_);
  SetLabel(XpCounterLabel, ResultsFormat::Amount(xpGained_));
  SetLabel(LevelLabel, ResultsFormat::Level(levelBefore_));
  const bool dialog = results_ && results_->raceLocationType == RaceLocationType::Campaign &&
                      !results_->CampaignDialog.empty();
  // The box is switched both ways, so it is hidden for a race that isn't a campaign race or has no
  // dialog text.
  if (GameObject* box = CampaignDialogBox.Get()) box->SetActive(dialog);
  if (dialog) SetLabel(CampaignDialogLabel, results_->CampaignDialog);
  // Levels are compared rather than fills, because a gain can cross a level and still end on a
  // higher fill than it began with.
  twoStage_ = levelBefore_ < CurrentLevel();
  if (twoStage_) {
    DoTwoStageAnimation();
  } else {
    DoSameStageAnimation();
    // With no level gained there is nothing to wait for, so the next button works while the bar is
    // still moving.
    SetUpNextButton();
  }
}

void RaceResultsRacerProgressView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) OnNext();
}

void RaceResultsRacerProgressView::OnDestroy() {
  // Dropped before the base class tears down, so that an animation or alert callback arriving from
  // then on finds the watch dead and leaves the view alone.
  life_.Drop();
  JUVBaseOverlayView::OnDestroy();
  countdown_.Token.Delete();
}

void RaceResultsRacerProgressView::SetBarFill(float fill) {
  if (UISlicedFilledWrapper* bar = XpBar.Get()) bar->SetFillAmount(fill);
}

// Moves the bar from where it stands to the given fill over stageDuration_. The done callback may
// be null.
void RaceResultsRacerProgressView::AnimateBarTo(float fill, AnimationCompleteDelegate done) {
  UISlicedFilledWrapper* bar = XpBar.Get();
  if (!bar) {
    // A missing bar counts as an animation that finished at once. Without this call the level-up
    // sequence would stop here and the next button would stay without its handler.
    if (done) done(true);
    return;
  }
  UIView::AnimateWithDurationScale(stageDuration_, 0.0f, UITweenMethod::Linear,
                                   AnimateTransformArg(bar->transform(), bar->GetScaleAtFillAmount(fill)),
                                   std::move(done));
}

void RaceResultsRacerProgressView::DoSameStageAnimation() { AnimateBarTo(endFill_, nullptr); }

void RaceResultsRacerProgressView::DoTwoStageAnimation() {
  std::weak_ptr<bool> alive = life_.Watch();
  // The finished flag is ignored: an animation cut short still leads to the level-up alert, as
  // long as life_ hasn't been dropped.
  AnimateBarTo(1.0f, [this, alive](bool) {
    if (ResultsLife::Alive(alive)) ShowLevelUp();
  });
}

void RaceResultsRacerProgressView::ShowLevelUp() {
  if (twoStage_) DoSameStageAnimation();
  // One level per call, so a rise from 4 to 6 shows an alert for 5 and, after that one closes,
  // another for 6.
  ++displayedLevel_;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const int32_t coins = catalogue.GetCoinsForLevel(displayedLevel_);
  const int32_t points = catalogue.GetPointsForLevel(displayedLevel_);
  // Coins win over points: a level with 0 coins and 10 points shows 10 in the gems colour, and a
  // level with both shows its coins. The currency below must be picked by the same test, or the
  // amount would get the wrong colour.
  const int reward = coins != 0 ? coins : points;
  const int currency = coins != 0 ? 0 : LevelUpView::kCurrencyGems;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<LevelUpView>(ResultsTexts::LevelUpViewClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (content) content->Initialize(displayedLevel_, reward, currency);
  if (!alert) {
    JUVLog::Error(std::string(kRacerProgressScreen) + ": no level-up alert could be made; the level is taken as seen");
    // Called directly, as the alert's button would have done, so the remaining levels and the next
    // button are still reached.
    LevelUpAlertClosed();
    return;
  }
  std::weak_ptr<bool> alive = life_.Watch();
  alert->InitWithTitle("", content, Localization::Get(ResultsTexts::OkKey), "",
                       [this, alive](bool) {
                         if (ResultsLife::Alive(alive)) LevelUpAlertClosed();
                       },
                       AlertCallback());
  alert->AdjustPaddingBy(kAlertPaddingChange);
  alert->ShowWithAnimation(true);
  // Kept so that OnTotal can hide an alert that is still open when the player skips.
  levelUpAlert_ = ObjectMap::HandleOf(alert);
}

// The turning point of the level-up loop. After a rise from 4 to 6, closing the alert for 5
// empties the bar and fills it again, and closing the one for 6 goes on to the final fill.
void RaceResultsRacerProgressView::LevelUpAlertClosed() {
  levelUpAlert_ = {};
  SetLabel(LevelLabel, ResultsFormat::Level(displayedLevel_));
  if (displayedLevel_ >= CurrentLevel()) {
    AnimationStageOneFinished(true);
    return;
  }
  SetBarFill(0.0f);
  DoTwoStageAnimation();
}

void RaceResultsRacerProgressView::AnimationStageOneFinished(bool finished) {
  UILabel* label = LevelLabel.Get();
  if (!finished || !label) return;
  label->SetText(ResultsFormat::Level(CurrentLevel()));
  // Measured after the new text is set and before the pop starts, so this is the size to go back
  // to.
  const int width = label->width();
  const int height = label->height();
  // The callback holds a copy of the handle instead of the view, and looks the label up again when
  // it runs. It therefore needs no life_ check.
  Handle<UILabel> kept = LevelLabel;
  UIView::AnimateWithDurationScale(kLevelPopSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateTransformArg(label->transform(), {kLevelPopScale, kLevelPopScale, 1.0f}),
                                   [kept, width, height](bool) {
                                     if (UILabel* l = kept.Get()) {
                                       l->SetDimensions(static_cast<float>(width), static_cast<float>(height));
                                     }
                                   });
  SetBarFill(0.0f);
  // The last leg runs from an empty bar to the fill of the level reached, and needs no callback
  // because the next button is wired right away.
  AnimateBarTo(endFill_, nullptr);
  SetUpNextButton();
}

void RaceResultsRacerProgressView::SetUpNextButton() {
  if (UIEventButton* next = NextButton.Get()) {
    // This can run twice on one screen, at the end of the animation and again on skip. Clearing
    // first keeps OnNext from being added a second time.
    next->ClearAllButtonEvents();
    next->OnReleaseCallback.Add([this](UIEventButton*) { OnNext(); });
  }
  nextWired_ = true;
}

// Brings the screen to its end state in one step, whatever stage the animation is in. Level-up
// alerts not yet shown are left out, as displayedLevel_ jumps straight to the current level.
void RaceResultsRacerProgressView::OnTotal() {
  countdown_.Token.Delete();
  // The skip button goes with its object, so it can't be pressed again.
  if (UIEventButton* skip = SkipButton.Get()) GameObject::Destroy(skip->gameObject());
  if (JUVAlertView* alert = levelUpAlert_.Get()) alert->HideWithAnimation(false);
  levelUpAlert_ = {};
  // The alert's close no longer leads on: the skip already did.
  life_.Drop();
  SetLabel(XpCounterLabel, Localization::Get(ResultsTexts::ZeroTextKey));
  SetBarFill(endFill_);
  displayedLevel_ = CurrentLevel();
  SetLabel(LevelLabel, ResultsFormat::Level(displayedLevel_));
  SetUpNextButton();
  // The animations are removed after life_ is dropped, so a bar callback set off by the removal
  // can't open another level-up alert.
  if (UISlicedFilledWrapper* bar = XpBar.Get()) UIUtilities::RemoveAllAnimations(bar->transform());
  if (UILabel* level = LevelLabel.Get()) UIUtilities::RemoveAllAnimations(level->transform());
  if (UILabel* counter = XpCounterLabel.Get()) UIUtilities::RemoveAllAnimations(counter->transform());
  // Set a second time now that the bar's animation is gone, so that the end fill is the last value
  // written.
  SetBarFill(endFill_);
}

// ---- Next ------------------------------------------------------------------------------------------

void RaceResultsRacerProgressView::ReturnEventTimerView() {
  // Gives the event timer view back to the lobby before the flow leaves this screen. The turf-war
  // path skips this call, because PushTurfWarResults moves the timer to the new view instead.
  if (RaceChallengeLobby* lobby = Lobby()) lobby->TakeBackEventTimerView();
}

void RaceResultsRacerProgressView::OnNext() {
  // Once per screen: the button and the back key in one frame, or a double tap, lead on once.
  if (nextDone_) return;
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Missing results count as a room race. The room branch checks results_ at each use, so the code
  // below it can rely on results being there.
  const RaceLocationType location = results_ ? results_->raceLocationType : RaceLocationType::Room;
  if (location == RaceLocationType::Room) {
    // The results of every room race carry a car (the player's own when no pink slips were
    // staked): only a lost pink-slip race loses one.
    if (results_ && results_->WasPinkSlip && results_->SsUserCar && IsSignedInPlayer(results_->Loser)) {
      return OnLostCar();
    }
    if (results_ && RaceChallengeManager::SharedInstance().InTurfWarRoom && IsSignedInPlayer(results_->Winner)) {
      return PushTurfWarResults();
    }
    ReturnEventTimerView();
    // Both the pointer and the block it holds can be empty, and then nothing follows the return of
    // the timer view.
    if (nextBlock_ && *nextBlock_) (*nextBlock_)();
    return;
  }
  if (location == RaceLocationType::Campaign) {
    ReturnEventTimerView();
    // A race without a winner, or with a winner whose UserID is unset, counts as the player's
    // here. Progress also needs the winning car in the finished state; otherwise the flow goes
    // straight to the interstitial check.
    const bool winnerIsPlayer = !results_->Winner || !results_->Winner->UserID || IsSignedInPlayer(results_->Winner);
    if (winnerIsPlayer && results_->WinnerRaceCarState == kWinnerFinishedState) {
      DoCampaignProgress();
    } else {
      ToCampaignInterstitialCheck();
    }
    return;
  }
  // Reached for locations other than room and campaign.
  ShowResultsScreen();
}

// Needs results_ and its SsUserCar, both of which OnNext has checked. The popup is shown even if
// the car isn't found or doesn't qualify for removal.
void RaceResultsRacerProgressView::OnLostCar() {
  ReturnEventTimerView();
  UserDataManager& store = UserDataManager::SharedInstance();
  const auto car = store.GetUserCarForUserCarID(results_->SsUserCar->UserCarID);
  if (car && car->IsUnique && car->LostPinkSlipDate) {
    // The store changes before the notifications go out, so a listener that reads it in answer
    // finds the car already dealt with.
    store.LoseCar(car);
    NSNotificationCenter::DefaultCenter().PostNotification(ResultsTexts::PinkSlipCarLostNotification);
    // The home screen re-reads its car on this one.
    NSNotificationCenter::DefaultCenter().PostNotification(ResultsTexts::ShouldResetUserCarNotification);
  }
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error(std::string(kRacerProgressScreen) + ": no car-lost popup could be made; returning home");
    // Without a popup the player goes home at once, which is where its button would have led.
    NavigationCommander::SharedInstance().PopToHome();
    return;
  }
  // Going home closes every open popup, this one among them, which presses its button again from
  // inside the first press; the alert runs its action once.
  const auto home = [](bool) { NavigationCommander::SharedInstance().PopToHome(); };
  // The home action captures nothing from this view, so it doesn't depend on the view still
  // existing when the button is pressed.
  alert->InitWithTitle("", Localization::Get(ResultsTexts::CarLostKey), Localization::Get(ResultsTexts::OkKey), "", home, AlertCallback());
  alert->ShowWithAnimation(true);
}

void RaceResultsRacerProgressView::PushTurfWarResults() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* view = navigation.UIViewFromClassName<JUVBaseOverlayView>(ResultsTexts::TurfWarViewClassName);
  if (!view) {
    JUVLog::Error(std::string(kRacerProgressScreen) + ": the turf-war results could not be made");
    return;
  }
  view->Initialize();
  // The results, the scene and the next block travel on together, so the turf-war screen can carry
  // on the flow from where this one stops.
  view->LoadWithData(RaceResultsData::Make(results_, scene_, nextBlock_));
  if (RaceChallengeLobby* lobby = Lobby()) {
    // The timer view is moved under the new screen before that screen is pushed.
    if (Transform* timer = lobby->EventTimerView()) view->AddSubview(timer);
  }
  navigation.PushUnityControllerWithScene(scene_.value_or(UnityScenes::kNone), false, view, nullptr);
}

void RaceResultsRacerProgressView::ShowResultsScreen() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* view = navigation.UIViewFromClassName<JUVBaseOverlayView>(ResultsTexts::CampaignProgressViewClassName);
  if (!view) {
    JUVLog::Error(std::string(kRacerProgressScreen) + ": the campaign progress could not be made");
    return;
  }
  NavigationData data = NavigationData::object();
  // Just the results are handed over here; the scene is used for the push itself and the next
  // block isn't passed on.
  data.SetObject(RaceResultsData::RaceResultsKey, results_);
  view->LoadWithData(data);
  navigation.PushUnityControllerWithScene(scene_.value_or(UnityScenes::kNone), false, view, nullptr);
}

void RaceResultsRacerProgressView::ToCampaignInterstitialCheck() {
  SetChallengeLobbyState(std::make_shared<RaceLobbyCampInterstitialCheckState>());
}

void RaceResultsRacerProgressView::DoCampaignProgress() {
  UserDataManager& store = UserDataManager::SharedInstance();
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const auto tournamentRow = store.CurrentTournament();
  const auto tournament = tournamentRow ? catalogue.GetMissionWithMissionID(tournamentRow->MissionID) : nullptr;
  // With no current tournament, or none in the catalogue, the list is empty and the collection
  // below is skipped.
  const MissionList rounds = tournament ? catalogue.GetAllRoundsForTournamentWithMissionID(tournament->MissionID())
                                        : MissionList{};
  const bool won = (!results_->Winner || IsSignedInPlayer(results_->Winner)) &&
                   results_->WinnerRaceCarState == kWinnerFinishedState;
  if (won && !rounds.empty()) {
    // CurrentRound counts from 1: round 3 is index 2. The clamp maps round 0 to the first entry
    // and round 9 of 5 to the last, and its upper bound relies on the list not being empty.
    const size_t index = static_cast<size_t>(std::clamp(results_->CurrentRound - 1, 0, static_cast<int>(rounds.size()) - 1));
    CampaignRoundResults::CollectWonRound(rounds[index]);
  } else if (won) {
    JUVLog::Warning(std::string(kRacerProgressScreen) + ": no rounds for the current tournament; nothing is collected");
  }
  if (results_->CurrentRound == kLastTournamentRound && tournament) {
    for (const auto& award : tournament->MissionAwards()) {
      // The typeid comparison takes CarMissionAward itself; an award of a class derived from it is
      // passed over.
      if (!award || typeid(*award) != typeid(CarMissionAward)) continue;
      // An opened claim takes over the flow, so the interstitial check is skipped. The break means
      // that just the first car award is tried, and if its claim doesn't open, the flow goes on as
      // for any other round.
      if (CampaignRoundResults::OpenPrizeClaim(award->Details(), tournament->MissionID(), kRacerProgressScreen)) return;
      break;
    }
  }
  ToCampaignInterstitialCheck();
}
