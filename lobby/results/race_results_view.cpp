/*
 * Shows how a race ended and leads the player on from there. InitWithResults has to run before
 * Show, which draws titles, racers and times and then starts one timer: a watched race moves on by
 * itself, a raced one gets its post-race data recorded. Next stops the timers and picks the
 * following screen by the race's location; a room race goes through the winnings overlay, which
 * shows the stakes with a flash and then opens the sponsor bonus. The results, the scene and the
 * next block are passed along from screen to screen.
 */
#include "lobby/results/race_results_view.h"

#include <string>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_texts.h"
#include "lobby/results/results_view_format.h"
#include "lobby/results/results_view_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car.h"
#include "model/car_make.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "race/race_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_utilities.h"

namespace V = ResultsViewTexts;

namespace {

// Both names serve as log prefixes and are also handed to PushResultsScreen by the screen that
// leaves.
constexpr const char* kResultsScreen = "RaceResultsView";
constexpr const char* kOverlay = "RaceResultsWinningsOverlay";
const Color kRedText{1.0f, 0.0f, 0.0f, 1.0f};

using LobbyScreenParts::Text;

using LobbyScreenParts::ShowPart;

template <class C>
void SetObjectActive(const Handle<C>& component, bool active) {
  if (C* c = component.Get()) c->gameObject()->SetActive(active);
}

// Switches the button's parent, so whatever sits beside the button in that group appears and
// disappears with it. A missing button or one without a parent is skipped.
void SetGroupActive(const Handle<UIEventButton>& button, bool active) {
  UIEventButton* b = button.Get();
  if (Transform* group = b ? b->transform()->parent() : nullptr) group->gameObject()->SetActive(active);
}

using LobbyWidgets::SetLabel;

// Only the colour changes, the widget's own alpha stays: white at alpha 0.4 becomes red at 0.4, so
// a faded widget does not jump to full opacity.
void TurnRed(UIWidget* widget) {
  if (!widget) return;
  const float alpha = widget->color.a;
  widget->color = kRedText;
  widget->color.a = alpha;
}

// Display settings, picture and the tap that opens the racer's profile; the first display value
// is the screen's own.
void DrawAvatar(const Handle<AvatarImageView>& view, const std::shared_ptr<SSUser>& racer, int32_t size) {
  AvatarImageView* avatar = view.Get();
  if (!avatar || !racer) return;
  avatar->SetDisplaySettings(size, Color::white(), RaceResultsView::kAvatarDisplayStyle, true);
  // A racer without a user ID gets an empty string here, and the picture is still requested with
  // it.
  const std::string id = racer->UserID.value_or("");
  avatar->SetImageForUserID(id, id, racer->ImgVersion, avatar->AvatarTexture.Get());
  // Earlier callbacks go first, so drawing the same avatar again does not stack up taps that each
  // open the profile.
  avatar->ClearClickListenerCallbacks();
  avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(racer, true));
}

// A value exactly at the minimum is still shown, only smaller ones count as not available. The
// formatter runs only for a value that is shown.
std::string ShownOrNotAvailable(double value, bool hidden, std::string (*format)(double)) {
  return hidden || value < RaceResultsView::kMinShownValue ? Text(V::NotAvailableKey) : format(value);
}

}  // namespace

// ---- RaceResultsView ---------------------------------------------------------------------------

void RaceResultsView::InitWithResults(std::shared_ptr<RaceResults> results, std::shared_ptr<RaceManager> raceManager,
                                      UnityScene scene, std::shared_ptr<NextBlock> next) {
  // Shared ownership is taken of the results, the manager and the next block. The once-only flags
  // nextDone_ and postRaceUpdated_ are not reset here, so a screen that has already led on stays
  // finished.
  results_ = std::move(results);
  raceManager_ = std::move(raceManager);
  scene_ = scene;
  nextBlock_ = std::move(next);
  detailsShown_ = false;
  ShowPanels();
  // Only Show can tell who won, because it compares the winner with the signed-in player; until
  // then the race counts as not won.
  playerWon_ = false;
}

// Both panels are set from the one flag, so exactly one of them is meant to be visible; change the
// flag first and then call this.
void RaceResultsView::ShowPanels() {
  ShowPart(DetailsPanel, detailsShown_);
  ShowPart(SummaryPanel, !detailsShown_);
}

void RaceResultsView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  SummaryPanel = map.Map(SummaryPanel);
  DetailsPanel = map.Map(DetailsPanel);
  TitleLabel = map.Map(TitleLabel);
  // Winner and loser have the same set of handles, so a field added to RacerValues needs its line
  // here only once.
  for (RacerValues* side : {&Winner, &Loser}) {
    side->Avatar = map.Map(side->Avatar);
    side->NameLabel = map.Map(side->NameLabel);
    side->TotalLabel = map.Map(side->TotalLabel);
    side->ReactionLabel = map.Map(side->ReactionLabel);
    side->SpeedLabel = map.Map(side->SpeedLabel);
    side->SixtyFeetLabel = map.Map(side->SixtyFeetLabel);
  }
  NextButton = map.Map(NextButton);
  DetailsButton = map.Map(DetailsButton);
  SummaryButton = map.Map(SummaryButton);
  FacebookButton = map.Map(FacebookButton);
  GoogleButton = map.Map(GoogleButton);
  ExtraControlA = map.Map(ExtraControlA);
  ExtraControlB = map.Map(ExtraControlB);
  CampaignDialogBox = map.Map(CampaignDialogBox);
  CampaignDialogLabel = map.Map(CampaignDialogLabel);
}

void RaceResultsView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  // Wraps an action without arguments into the button's callback and skips a missing button. The
  // actions hold a bare this, so they must not be called after the screen is gone.
  const auto subscribe = [](const Handle<UIEventButton>& button, std::function<void()> action) {
    if (UIEventButton* b = button.Get()) b->OnClickCallback.Add([action = std::move(action)](UIEventButton*) { action(); });
  };
  subscribe(NextButton, [this] { BtnNextClicked(); });
  subscribe(DetailsButton, [this] { BtnShowRaceDetailsClick(); });
  subscribe(SummaryButton, [this] { BtnShowRaceResultsClick(); });
  subscribe(FacebookButton, [this] { BtnBragFacebookClick(); });
  subscribe(GoogleButton, [this] { BtnBragGoogleClick(); });
}

void RaceResultsView::Show() {
  // Missing results count as not spectating, which lets the null check further down do the
  // reporting.
  spectator_ = results_ && results_->RaceType == kSpectatorRaceType;
  if (spectator_) {
    SetLabel(TitleLabel, Text(V::SpectatorTitleKey));
    SetObjectActive(DetailsButton, false);
    ShowPart(ExtraControlA, false);
    ShowPart(ExtraControlB, false);
  } else {
    JUVBaseOverlayView::Show();
    // Showing the screen activates everything under it: the panel shown stays the one chosen.
    ShowPanels();
  }
  // Returning here also means that neither timer is started.
  if (!results_) {
    JUVLog::Error(std::string(kResultsScreen) + ": no race results; nothing is drawn");
    return;
  }
  const RaceResults& results = *results_;
  if (!spectator_) {
    // Kept as a member because Next needs it later to choose the way on after a drivers'
    // challenge.
    playerWon_ = ResultsShare::IsSignedInPlayer(results.Winner);
    if (playerWon_) {
      SetLabel(TitleLabel, Text(ResultsTexts::WinTitleKey));
      // A campaign win is not offered for sharing; both button groups are hidden then.
      const bool share = results.raceLocationType != RaceLocationType::Campaign;
      SetGroupActive(FacebookButton, share);
      SetGroupActive(GoogleButton, share);
      if (share) ResultsShare::GrayOutGooglePlayButton(GoogleButton.Get());
    } else {
      SetLabel(TitleLabel, Text(ResultsTexts::LossTitleKey));
      SetGroupActive(FacebookButton, false);
    }
    // Runs for a win and a loss alike, but not for a race that was only watched.
    ResultsShare::ReportAchievementsAndScores(results, playerWon_);
  }
  // The box is switched on every Show, so it is hidden for a race outside the campaign and for a
  // campaign race without text.
  const bool dialog = results.raceLocationType == RaceLocationType::Campaign && !results.CampaignDialog.empty();
  ShowPart(CampaignDialogBox, dialog);
  if (dialog) SetLabel(CampaignDialogLabel, results.CampaignDialog);
  DrawRacer(Winner, results.Winner);
  DrawRacer(Loser, results.Loser);
  DrawTotals(results);
  DrawValues(results);

  // Timers of an earlier Show go first, otherwise a second Show would leave two running. The new
  // callbacks hold a bare this, which is why OnDestroy deletes the tokens through CleanUp.
  endOfRaceTimer_.Token.Delete();
  displayTimer_.Token.Delete();
  if (spectator_) {
    SetObjectActive(NextButton, false);
    SetObjectActive(GoogleButton, false);
    displayTimer_.Token = UnityTimer::StartTimer([this] { RaceResultsDisplayTimerExpired(); }, kSpectatorDelayMs);
  } else {
    endOfRaceTimer_.Token = UnityTimer::StartTimer([this] { DoEndOfRaceStuff(); }, kPostRaceDelayMs);
  }
}

// A missing racer costs only the name and picture; Show goes on to draw that side's times.
void RaceResultsView::DrawRacer(RacerValues& side, const std::shared_ptr<SSUser>& racer) {
  if (!racer) {
    JUVLog::Warning(std::string(kResultsScreen) + ": a racer of the results is missing; its name and picture stay empty");
    return;
  }
  SetLabel(side.NameLabel, racer->NickName.value_or(""));
  DrawAvatar(side.Avatar, racer, kAvatarDisplaySize);
}

// Writes the plain totals first and then overwrites them for special endings. A total is elapsed
// time plus reaction time, so 12.0 and 0.5 give 12.5, and reaching kNoFinishSeconds counts as not
// finishing.
void RaceResultsView::DrawTotals(const RaceResults& results) {
  const double winnerTotal = results.WinnerET + results.WinnerRT;
  const double loserTotal = results.LoserET + results.LoserRT;
  const bool winnerOut = winnerTotal >= kNoFinishSeconds;
  const bool loserOut = loserTotal >= kNoFinishSeconds;
  SetLabel(Winner.TotalLabel, winnerOut ? Text(ResultsTexts::DidNotFinishKey) : ResultsFormat::Time(winnerTotal));
  SetLabel(Loser.TotalLabel, loserOut ? Text(ResultsTexts::DidNotFinishKey) : ResultsFormat::Time(loserTotal));
  UILabel* loser = Loser.TotalLabel.Get();
  // The order sets the priority: disqualification beats a foul, and a foul beats two unfinished
  // runs. A loser who is both disqualified and fouled is shown as disqualified, and the winner
  // keeps the total written above. If only the loser failed to finish, the label keeps its colour.
  if (results.LoserDisqualified) {
    TurnRed(loser);
    SetLabel(Loser.TotalLabel, Text(ResultsTexts::DisqualifiedKey));
  } else if (results.LoserFouled) {
    SetLabel(Winner.TotalLabel, Text(V::WinnerOfFoulKey));
    TurnRed(loser);
    SetLabel(Loser.TotalLabel, Text(ResultsTexts::FoulKey));
  } else if (winnerOut && loserOut) {
    TurnRed(loser);
    SetLabel(Loser.TotalLabel, Text(ResultsTexts::NoFinishBothKey));
  }
}

void RaceResultsView::DrawValues(const RaceResults& results) {
  // One of the three flags is enough to blank the winner's speed and sixty-foot time; the reaction
  // time is shown regardless.
  const bool fouled = results.LoserFouled || results.PlayerFouled || results.BothPlayersFouled;
  SetLabel(Winner.ReactionLabel, ResultsFormat::Time(results.WinnerRT));
  SetLabel(Winner.SpeedLabel, ShownOrNotAvailable(results.WinnerTS, fouled, ResultsViewFormat::Speed));
  SetLabel(Winner.SixtyFeetLabel, ShownOrNotAvailable(results.Winner60FeetTime, fouled, ResultsViewFormat::SixtyFeet));
  // The foul flags hide only the winner's values.
  SetLabel(Loser.ReactionLabel, ResultsFormat::Time(results.LoserRT));
  SetLabel(Loser.SpeedLabel, ShownOrNotAvailable(results.LoserTS, false, ResultsViewFormat::Speed));
  SetLabel(Loser.SixtyFeetLabel, ShownOrNotAvailable(results.Loser60FeetTime, false, ResultsViewFormat::SixtyFeet));
}

void RaceResultsView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) BtnNextClicked();
}

void RaceResultsView::OnDestroy() {
  CleanUp();
  JUVBaseOverlayView::OnDestroy();
}

// Runs on Next and again from OnDestroy, so each step here has to tolerate being repeated.
void RaceResultsView::CleanUp() {
  brag_.Drop();
  endOfRaceTimer_.Token.Delete();
  displayTimer_.Token.Delete();
}

void RaceResultsView::DoEndOfRaceStuff() {
  // This timer has already fired, so its token is detached, unlike the pending ones that CleanUp
  // deletes.
  endOfRaceTimer_.Token.Detach();
  if (postRaceUpdated_) return;
  // Set before the manager is looked at, so the update, or the error about a missing manager,
  // happens once even if Show starts the timer again.
  postRaceUpdated_ = true;
  if (raceManager_) {
    raceManager_->UpdatePostRaceData();
  } else {
    JUVLog::Error(std::string(kResultsScreen) + ": no race manager; the post-race data are not recorded");
  }
}

void RaceResultsView::RaceResultsDisplayTimerExpired() {
  displayTimer_.Token.Detach();
  // Both the pointer and the function inside it can be empty; in either case the spectator screen
  // simply stays.
  if (nextBlock_ && *nextBlock_) (*nextBlock_)();
}

void RaceResultsView::BtnShowRaceDetailsClick() {
  detailsShown_ = true;
  ShowPanels();
}

void RaceResultsView::BtnShowRaceResultsClick() {
  detailsShown_ = false;
  ShowPanels();
}

void RaceResultsView::BtnNextClicked() {
  // Once per screen: the button and the back key in one frame, or a double tap, lead on once.
  if (nextDone_) return;
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  RaceChallengeLobby* lobby = ResultsShare::Lobby();
  // Done before the location is examined, so the lobby learns of the lost car whichever screen
  // comes next.
  if (const auto car = ResultsShare::PlayersCurrentCar(); car && car->LostPinkSlipDate && lobby) {
    lobby->SetDidLosePinkSlip(true);
  }
  CleanUp();
  // Without results the race is treated as a room race, and the winnings overlay then logs that it
  // has nothing to draw.
  const RaceLocationType location = results_ ? results_->raceLocationType : RaceLocationType::Room;
  if (location == RaceLocationType::Room) {
    auto* overlay =
        NavigationCommander::SharedInstance().UIViewFromClassName<RaceResultsWinningsOverlay>(V::WinningsOverlayClassName);
    if (!overlay) {
      JUVLog::Error(std::string(kResultsScreen) + ": the winnings overlay could not be made");
      return;
    }
    // The overlay gets its results before it is pushed, because its Show draws from them.
    overlay->InitializeWithResults(results_, scene_, nextBlock_);
    ResultsShare::PushOverScene(overlay, scene_);
    return;
  }
  if (location == RaceLocationType::DriversChallenge) {
    // The timer view is taken back after a win and a loss alike. Only a winner sees the
    // challenge's results screen; a loser goes straight to the lobby's next state, which needs a
    // lobby manager.
    if (lobby) lobby->TakeBackEventTimerView();
    if (playerWon_) {
      ResultsShare::PushResultsScreen(V::DriversChallengeViewClassName, results_, scene_, nextBlock_, kResultsScreen, false);
    } else if (lobby && lobby->LobbyManager()) {
      lobby->LobbyManager()->SetState(std::make_shared<RaceLobbyDCInterstitialCheckState>());
    } else {
      JUVLog::Error(std::string(kResultsScreen) + ": no lobby manager for the drivers' challenge check");
    }
    return;
  }
  // The remaining locations, the campaign among them, go directly to the sponsor bonus, where a
  // room race arrives after the winnings overlay.
  ResultsShare::PushResultsScreen(V::SponsorBonusViewClassName, results_, scene_, nextBlock_, kResultsScreen);
}

// The Facebook share lives in a member so that CleanUp can drop it when the player leaves; the
// Google share keeps nothing in this screen.
void RaceResultsView::BtnBragFacebookClick() { brag_.Start(FacebookButton.Get(), GoogleButton.Get()); }

void RaceResultsView::BtnBragGoogleClick() { ResultsShare::ShareOnGoogle(GoogleButton.Get()); }

// ---- RaceResultsWinningsOverlay ----------------------------------------------------------------

void RaceResultsWinningsOverlay::InitializeWithResults(std::shared_ptr<RaceResults> results, UnityScene scene,
                                                       std::shared_ptr<NextBlock> next) {
  // Has to run before Show, and the scene and next block are only stored to be passed on by Next.
  results_ = std::move(results);
  scene_ = scene;
  nextBlock_ = std::move(next);
}

void RaceResultsWinningsOverlay::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  HighlightA = map.Map(HighlightA);
  HighlightB = map.Map(HighlightB);
  for (Side* side : {&Winner, &Loser}) {
    side->NameLabel = map.Map(side->NameLabel);
    side->Avatar = map.Map(side->Avatar);
    side->AmountLabel = map.Map(side->AmountLabel);
    side->CarMakeLabel = map.Map(side->CarMakeLabel);
    side->CarModelLabel = map.Map(side->CarModelLabel);
    side->CarWidget = map.Map(side->CarWidget);
    side->FifthWidget = map.Map(side->FifthWidget);
  }
  NextButton = map.Map(NextButton);
}

void RaceResultsWinningsOverlay::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnReleaseCallback.Add([this](UIEventButton*) { BtnNextClicked(); });
}

void RaceResultsWinningsOverlay::Show() {
  JUVBaseOverlayView::Show();
  if (!results_) {
    JUVLog::Error(std::string(kOverlay) + ": no race results; nothing is drawn");
    return;
  }
  DrawSide(Winner, results_->Winner);
  DrawSide(Loser, results_->Loser);
  // Both sides show the same half. The division comes before the cast, so with a whole-number coin
  // type 101 would be shown from 50.
  const std::string amount = ResultsFormat::Amount(static_cast<double>(results_->Coins / 2));
  SetLabel(Winner.AmountLabel, amount);
  SetLabel(Loser.AmountLabel, amount);
  std::shared_ptr<Car> car;
  // Two cases leave the car empty: no car at stake, which is normal and silent, and an unknown car
  // ID, which is logged. Either way the car parts are hidden on both sides.
  if (results_->SsUserCar) {
    car = StaticDataManager::SharedInstance().CarByCarID(results_->SsUserCar->CarID);
    if (!car) JUVLog::Warning(std::string(kOverlay) + ": the car at stake is not in the catalogue; it is not shown");
  }
  for (Side* side : {&Winner, &Loser}) {
    if (!car) {
      SetObjectActive(side->CarMakeLabel, false);
      SetObjectActive(side->CarModelLabel, false);
      SetObjectActive(side->CarWidget, false);
      continue;
    }
    const std::shared_ptr<CarMake> make = car->Make();
    // A car without a make gets an empty make label, while its model is still shown.
    SetLabel(side->CarMakeLabel, CarViewTexts::UpperCase(make ? make->Name() : ""));
    SetLabel(side->CarModelLabel, CarViewTexts::UpperCase(car->Model()));
    // Shortening works on the text in the label, so it has to follow SetLabel.
    UIUtilities::TruncateStringWithEllipsis(side->CarMakeLabel.Get());
    UIUtilities::TruncateStringWithEllipsis(side->CarModelLabel.Get());
  }
  // The highlights start invisible, so they do not show at full strength before the flash begins.
  if (UIWidget* a = HighlightA.Get()) a->SetAlpha(0.0f);
  if (UIWidget* b = HighlightB.Get()) b->SetAlpha(0.0f);
  PlayResultsAnimation();
}

void RaceResultsWinningsOverlay::DrawSide(Side& side, const std::shared_ptr<SSUser>& racer) {
  if (!racer) {
    JUVLog::Warning(std::string(kOverlay) + ": a racer of the results is missing; its side stays empty");
    return;
  }
  SetLabel(side.NameLabel, racer->NickName.value_or(""));
  DrawAvatar(side.Avatar, racer, kAvatarDisplaySize);
}

// TurnRed passes over missing widgets, so this also works for a prefab without some of these
// parts.
void RaceResultsWinningsOverlay::TurnLoserSideRed() {
  TurnRed(Loser.AmountLabel.Get());
  TurnRed(Loser.CarMakeLabel.Get());
  TurnRed(Loser.CarModelLabel.Get());
  TurnRed(Loser.CarWidget.Get());
  TurnRed(Loser.FifthWidget.Get());
}

void RaceResultsWinningsOverlay::PlayResultsAnimation() {
  using Step = ResultsFlashSequence::Step;
  // Steps 1 to 4 go on only when their tween finished; 5 to 7 in any case.
  std::vector<Step> steps = {
      {std::nullopt, 0.0f, 0.08f, 0.1f, true}, {std::nullopt, 1.0f, 0.04f, 0.1f, true},
      {std::nullopt, 0.0f, 0.08f, 0.1f, true}, {std::nullopt, 1.0f, 0.04f, 0.1f, true},
      {1.0f, 0.0f, 0.1f, 0.0f, false},         {0.0f, std::nullopt, 0.04f, 0.0f, false},
      {1.0f, std::nullopt, 0.04f, 0.0f, false}, {1.0f, 1.0f, 0.04f, 0.1f, false},
  };
  // The red colouring is handed over as a callback, so the sequence decides when the loser's side
  // changes, not Show.
  flash_.Play(std::move(steps), HighlightA.Get(), HighlightB.Get(), 3, [this] { TurnLoserSideRed(); }, nullptr);
}

void RaceResultsWinningsOverlay::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) BtnNextClicked();
}

void RaceResultsWinningsOverlay::BtnNextClicked() {
  // The button and the back key share this guard, so the sponsor bonus is pushed once.
  if (nextDone_) return;
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  ResultsShare::PushResultsScreen(V::SponsorBonusViewClassName, results_, scene_, nextBlock_, kOverlay);
}
