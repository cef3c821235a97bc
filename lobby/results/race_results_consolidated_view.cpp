/*
 * Turns one stored race record into a finished screen, then hands that record on. InitWithResults
 * has to come before Show, because Show passes the stored results to the drawing methods one after
 * another and then starts a single timer. PlayerWon, worked out afresh from the results at each
 * call, picks the texts, images and rewards throughout. The timer's callback either records the
 * race or runs the next block, depending on the race type. OnNextButtonClicked stops the timer and
 * share callbacks first, then passes results, scene and next block to the progress screen or
 * changes the lobby state.
 */
#include "lobby/results/race_results_consolidated_view.h"

#include <string>
#include <typeinfo>

#include "engine/color.h"
#include "engine/data_folder.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ngui_tools.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/results_share.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car_class.h"
#include "model/mission_award.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "race/post_race_data_update_helper.h"
#include "race/race_manager.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/racer_details_link.h"

using Side = RaceResultConsolidateSlot::SlotSelectedSide;

namespace {

// Prefix of this screen's log lines. It is wrapped in std::string at each use because two
// character pointers cannot be joined with +.
constexpr const char* kConsolidatedScreen = "RaceResultsConsolidatedView";
// Marks a foul, a disqualification and a race nobody finished. A loser who merely did not finish
// is written without it.
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

using LobbyScreenParts::Text;

using LobbyScreenParts::ShowPart;

using LobbyWidgets::SetLabel;

void SetLabel(UILabel* label, const std::string& text, std::optional<Color> color = std::nullopt) {
  if (!label) return;
  label->SetText(text);
  // Without a colour the label keeps the one it already has; it is not reset to a default, so a
  // label once turned red stays red until another colour is given.
  if (color) label->color = *color;
}

using ResultsShare::CoinAwardSum;
using ResultsShare::IsSignedInPlayer;
using ResultsShare::Lobby;
using ResultsShare::PlayersCurrentCar;

// Compared with DailyWinLimit by both the prize row and the notice in the bottom bar, so the two
// have to use the same strict comparison to agree.
int32_t DailyWins() { return BusinessExtension::ExtraLoginInfoBusinessExtension::DpWins(); }
int32_t DailyLosses() { return BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(); }

}  // namespace

// Only stores what it is given and shares its ownership. Null results are logged but not refused:
// Show then skips all drawing, yet still starts the post-race timer.
void RaceResultsConsolidatedView::InitWithResults(std::shared_ptr<RaceResults> results,
                                                  std::shared_ptr<RaceManager> raceManager, UnityScene scene,
                                                  std::shared_ptr<NextBlock> nextBlock) {
  results_ = std::move(results);
  raceManager_ = std::move(raceManager);
  scene_ = scene;
  nextBlock_ = std::move(nextBlock);
  if (!results_) JUVLog::Error(std::string(kConsolidatedScreen) + ": no race results; nothing is drawn");
}

// Points the handles at the objects of this copy of the screen. A new widget handle in the class
// needs its own line here, or a copy would go on referring to the widget of the screen it was
// copied from. prizeSlotPrefab_ is left out because it refers to a loaded resource and not to a
// part of the screen.
void RaceResultsConsolidatedView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  for (RacerColumn* column : {&Winner, &Loser}) {
    column->NameLabel = map.Map(column->NameLabel);
    column->Avatar = map.Map(column->Avatar);
    column->CarImage = map.Map(column->CarImage);
    column->CarClass = map.Map(column->CarClass);
    column->TeamGroup = map.Map(column->TeamGroup);
    column->TeamNameLabel = map.Map(column->TeamNameLabel);
    column->TeamAvatar = map.Map(column->TeamAvatar);
  }
  HeaderTexture = map.Map(HeaderTexture);
  HeaderTitleLabel = map.Map(HeaderTitleLabel);
  WinnerDecoration = map.Map(WinnerDecoration);
  TotalTimeSlot = map.Map(TotalTimeSlot);
  ReactionTimeSlot = map.Map(ReactionTimeSlot);
  NitrousSlot = map.Map(NitrousSlot);
  TractionSlot = map.Map(TractionSlot);
  StatsTable = map.Map(StatsTable);
  RaceTypeHeaderGroup = map.Map(RaceTypeHeaderGroup);
  RaceTypeHeaderLabel = map.Map(RaceTypeHeaderLabel);
  CampaignHeaderGroup = map.Map(CampaignHeaderGroup);
  CampaignHeaderSprite = map.Map(CampaignHeaderSprite);
  DriversChallengeHeaderGroup = map.Map(DriversChallengeHeaderGroup);
  RewardsTable = map.Map(RewardsTable);
  RewardsTotalLabel = map.Map(RewardsTotalLabel);
  RewardsStretch = map.Map(RewardsStretch);
  LostBetBanner = map.Map(LostBetBanner);
  LostBetLabel = map.Map(LostBetLabel);
  PinkSlipBanner = map.Map(PinkSlipBanner);
  PinkSlipLabel = map.Map(PinkSlipLabel);
  PinkSlipCarImage = map.Map(PinkSlipCarImage);
  BottomBar = map.Map(BottomBar);
  NextButton = map.Map(NextButton);
  CampaignDialogBox = map.Map(CampaignDialogBox);
  CampaignDialogLabel = map.Map(CampaignDialogLabel);
  FacebookButton = map.Map(FacebookButton);
  GoogleButton = map.Map(GoogleButton);
  DailyWinLimitNotice = map.Map(DailyWinLimitNotice);
}

// False stands both for a race the signed-in player did not win and for a screen without results,
// so callers that must tell these apart have to check results_ themselves.
bool RaceResultsConsolidatedView::PlayerWon() const { return results_ && IsSignedInPlayer(results_->Winner); }

// Each button may be absent, in which case its callback is simply not attached. Next can still be
// reached through the Escape key in Update.
void RaceResultsConsolidatedView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnClickCallback.Add([this](UIEventButton*) { OnNextButtonClicked(); });
  if (UIEventButton* facebook = FacebookButton.Get()) {
    facebook->OnClickCallback.Add([this](UIEventButton*) { OnFacebookBragButton(); });
  }
  if (UIEventButton* google = GoogleButton.Get()) {
    google->OnClickCallback.Add([this](UIEventButton*) { OnGoogleBragButton(); });
  }
}

// Draws synchronously and leaves the recording of the race to a timer, so the reward rows and
// daily limits are read before UpdatePostRaceData is called from here.
void RaceResultsConsolidatedView::Show() {
  JUVBaseOverlayView::Show();
  if (results_) {
    const RaceResults& results = *results_;
    DrawRaceResultHeader(results);
    DrawPlayerInfo(results);
    DrawPlayerStats(results);
    DrawRaceTypeHeaders(results);
    DrawRewardsTable(results);
    DrawExtrasBanner(results);
    DrawBottomBar(results);
  }
  const bool spectator = results_ && results_->RaceType == kSpectatorRaceType;
  // Removes a timer left from an earlier Show, so that at most one is pending for this screen.
  timer_.Token.Delete();
  if (spectator) {
    // The callback holds a plain pointer to this screen, which is why OnDestroy and CleanUp both
    // delete the token.
    timer_.Token = UnityTimer::StartTimer([this] { RaceResultsTimerExpired(); }, kSpectatorDelayMs);
  } else {
    // Also taken when there are no results, since spectator is then false; ResolveEndOfRaceResults
    // makes its own null check.
    timer_.Token = UnityTimer::StartTimer([this] { ResolveEndOfRaceResults(); }, kPostRaceDelayMs);
  }
}

void RaceResultsConsolidatedView::Update() {
  // Reacts to the release of the key, not the press. Releases after the first accepted Next are
  // ignored by nextDone_.
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) OnNextButtonClicked();
}

void RaceResultsConsolidatedView::OnDestroy() {
  // Share callbacks and the timer are cut off before the base class tears down, so neither can
  // reach a half-destroyed screen.
  brag_.Drop();
  timer_.Token.Delete();
  JUVBaseOverlayView::OnDestroy();
}

void RaceResultsConsolidatedView::CleanUp() {
  // The share requests' answers are dropped from here on; the timer goes.
  brag_.Drop();
  timer_.Token.Delete();
}

GameObject* RaceResultsConsolidatedView::PrizeSlotResourceObj() {
  // A failed load leaves the handle empty, so the next call tries again and this one returns null;
  // DrawRewardsTable checks for that.
  if (!prizeSlotPrefab_) {
    if (GameObject* prefab = Resources::Load(ResultsTexts::PrizeSlotPrefabPath)) prizeSlotPrefab_ = prefab->handle();
  }
  return prizeSlotPrefab_.Get();
}

// ---- Drawing -----------------------------------------------------------------------------------

void RaceResultsConsolidatedView::DrawRaceResultHeader(const RaceResults& /*results*/) {
  const bool won = PlayerWon();
  // The path is root folder, then memory-dependent folder, then image name. Both memory folders
  // therefore need the win and the loss image under the same names.
  const std::string path = std::string(ResultsTexts::HeaderFolder) +
                           (DeviceTargetingUtil::DeviceHasLowMemory() ? ResultsTexts::HeaderLowMemoryFolder : ResultsTexts::HeaderNormalFolder) +
                           (won ? ResultsTexts::HeaderWinImage : ResultsTexts::HeaderLossImage);
  if (UITexture* header = HeaderTexture.Get()) {
    header->mainTexture = Resources::Load<Texture2D>(path);
    header->MarkAsChanged();
  }
  if (UILabel* title = HeaderTitleLabel.Get()) {
    title->SetText(Text(won ? ResultsTexts::WinTitleKey : ResultsTexts::LossTitleKey));
    // The two titles have their own widths, 200 for a win and 275 for a loss, so the width must be
    // set along with the text.
    title->SetWidth(static_cast<float>(won ? kWinTitleWidth : kLossTitleWidth));
  }
  ShowPart(WinnerDecoration, won);
}

// Columns follow the outcome and not the signed-in player: the winner's data go into Winner even
// when the player lost. The statistics rows keep the same order, with the winner on the left.
void RaceResultsConsolidatedView::DrawPlayerInfo(const RaceResults& results) {
  DrawRacer(Winner, results.Winner);
  DrawRacer(Loser, results.Loser);
}

void RaceResultsConsolidatedView::DrawRacer(RacerColumn& column, const std::shared_ptr<SSUser>& racer) {
  if (!racer) {
    JUVLog::Warning(std::string(kConsolidatedScreen) + ": a racer of the results is missing; the column stays empty");
    // Only the team group is hidden for a missing racer; the name, avatar and car widgets are left
    // as they were.
    ShowPart(column.TeamGroup, false);
    return;
  }
  SetLabel(column.NameLabel, racer->NickName.value_or(""));
  // A racer without a car keeps whatever image and class the column already shows; the rest of the
  // column is still filled in.
  if (const auto& car = racer->SsUserCar) {
    if (CarImageView* image = column.CarImage.Get()) {
      image->SetStockCarID(car->CarID, car->BodyColorID, TorvikConstants::UserImageIndex::Image2, true, car->WrapID);
    }
    if (CarClassView* carClass = column.CarClass.Get()) carClass->SetWithSSUserCar(*car);
  }
  if (AvatarImageView* avatar = column.Avatar.Get()) {
    const std::string id = racer->UserID.value_or("");
    avatar->SetImageForUserID(id, id, racer->ImgVersion, avatar->AvatarTexture.Get());
    // Old listeners go first, so drawing the column again leaves one tap callback, bound to the
    // racer now shown.
    avatar->ClearClickListenerCallbacks();
    avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(racer, true));
  }
  // A missing team ID and an empty one are treated alike: the racer has no team and the whole
  // group is hidden.
  const std::string teamID = racer->TeamID.value_or("");
  if (teamID.empty()) {
    ShowPart(column.TeamGroup, false);
    return;
  }
  ShowPart(column.TeamGroup, true);
  SetLabel(column.TeamNameLabel, racer->TeamName.value_or(""));
  if (AvatarImageView* team = column.TeamAvatar.Get()) {
    team->SetUserID(racer->UserID.value_or(""), teamID, racer->TeamImgVersion, nullptr,
                    TorvikConstants::UserImageType::TeamLogo);
  }
}

// Fills the four rows with the winner on the left and the loser on the right. Each row is optional
// and skipped when its handle is empty. The selected side marks who did better in that row, which
// need not be the race winner.
void RaceResultsConsolidatedView::DrawPlayerStats(const RaceResults& results) {
  // The time shown is elapsed plus reaction time: an ET of 8.20 and an RT of 0.15 give 8.35. The
  // no-finish limit is compared with this sum, not with the elapsed time alone.
  const double winnerTotal = results.WinnerET + results.WinnerRT;
  const double loserTotal = results.LoserET + results.LoserRT;
  if (RaceResultConsolidateSlot* row = TotalTimeSlot.Get()) {
    row->SetSelectedSide(Side::Left);
    // A foul by the loser outranks every other outcome, so no time is shown for either side,
    // whatever the recorded totals are.
    if (results.LoserFouled) {
      SetLabel(row->LeftLabel(), Text(ResultsTexts::NoTimeKey));
      SetLabel(row->RightLabel(), Text(ResultsTexts::FoulKey), kRed);
    } else {
      SetLabel(row->LeftLabel(), ResultsFormat::Time(winnerTotal));
      // A winner total at the limit means neither racer finished. The left label has just received
      // that total as a time, so it is overwritten here with the no-time text.
      if (winnerTotal >= kNoFinishSeconds) {
        SetLabel(row->RightLabel(), Text(ResultsTexts::NoFinishBothKey), kRed);
        SetLabel(row->LeftLabel(), Text(ResultsTexts::NoTimeKey));
      } else if (results.LoserDisqualified) {
        SetLabel(row->RightLabel(), Text(ResultsTexts::DisqualifiedKey), kRed);
      } else if (loserTotal < kNoFinishSeconds) {
        SetLabel(row->RightLabel(), ResultsFormat::Time(loserTotal));
      } else {
        SetLabel(row->RightLabel(), Text(ResultsTexts::DidNotFinishKey));
      }
    }
  }
  if (RaceResultConsolidateSlot* row = ReactionTimeSlot.Get()) {
    const auto reaction = [](double rt) {
      return rt >= kMinReactionSeconds ? ResultsFormat::Time(rt) : Text(ResultsTexts::NoTimeKey);
    };
    SetLabel(row->LeftLabel(), reaction(results.WinnerRT));
    SetLabel(row->RightLabel(), reaction(results.LoserRT));
    // The lower reaction time is the better one: 0.150 for the loser against 0.210 for the winner
    // selects the right side. Equal times select the left.
    row->SetSelectedSide(results.LoserRT < results.WinnerRT ? Side::Right : Side::Left);
  }
  if (RaceResultConsolidateSlot* row = NitrousSlot.Get()) {
    const bool winner = results.WinnerUsedNOS;
    const bool loser = results.LoserUsedNOS;
    // Here the selected side is the one that used nitrous; if both or neither did, no side is
    // selected.
    row->SetSelectedSide(winner == loser ? Side::None : (winner ? Side::Left : Side::Right));
    if (UISprite* left = row->LeftSprite()) left->SetSpriteName(winner ? ResultsTexts::UsedNitrousSprite : ResultsTexts::NoNitrousSprite);
    if (UISprite* right = row->RightSprite()) right->SetSpriteName(loser ? ResultsTexts::UsedNitrousSprite : ResultsTexts::NoNitrousSprite);
  }
  if (RaceResultConsolidateSlot* row = TractionSlot.Get()) {
    const bool winner = results.WinnerHadTractionLoss;
    const bool loser = results.LoserHadTractionLoss;
    // The sides are swapped compared with the nitrous row, because losing traction is the worse
    // result: if only the winner lost it, the right side is selected.
    row->SetSelectedSide(winner == loser ? Side::None : (winner ? Side::Right : Side::Left));
    if (UISprite* left = row->LeftSprite()) left->SetSpriteName(winner ? ResultsTexts::TractionLossSprite : ResultsTexts::GoodTractionSprite);
    if (UISprite* right = row->RightSprite()) {
      right->SetSpriteName(loser ? ResultsTexts::TractionLossSprite : ResultsTexts::GoodTractionSprite);
    }
  }
}

void RaceResultsConsolidatedView::DrawRaceTypeHeaders(const RaceResults& results) {
  const bool won = PlayerWon();
  // Both race types share this text and differ only in the number put into it, the challenge stage
  // or the campaign round.
  const std::string format = Text(won ? ResultsTexts::WonStageFormatKey : ResultsTexts::LostStageFormatKey);
  switch (results.raceLocationType) {
    case RaceLocationType::DriversChallenge:
      ShowPart(RaceTypeHeaderGroup, true);
      ShowPart(CampaignHeaderGroup, false);
      ShowPart(DriversChallengeHeaderGroup, true);
      SetLabel(RaceTypeHeaderLabel, FormatPlaceholders(format, {std::to_string(results.DriversChallengeCurrentStage)}));
      break;
    case RaceLocationType::Campaign:
      ShowPart(RaceTypeHeaderGroup, true);
      ShowPart(CampaignHeaderGroup, true);
      ShowPart(DriversChallengeHeaderGroup, false);
      if (UISprite* sprite = CampaignHeaderSprite.Get()) {
        sprite->SetSpriteName(won ? ResultsTexts::CampaignRoundWonSprite : ResultsTexts::CampaignRoundLostSprite);
      }
      SetLabel(RaceTypeHeaderLabel, FormatPlaceholders(format, {std::to_string(results.CurrentRound)}));
      break;
    default:
      ShowPart(RaceTypeHeaderGroup, false);
      break;
  }
}

// Collects the rows first and builds their widgets afterwards, so the total is complete even if
// the table or prefab is missing. For example, a room win with 1000 coins, four perfect shifts at
// 25 each and a win prize of 200 lists 500, 100 and 200, and shows a total of 800.
void RaceResultsConsolidatedView::DrawRewardsTable(const RaceResults& results) {
  const bool won = PlayerWon();
  const RaceLocationType location = results.raceLocationType;
  // The class comes from the player info service and not from the results. It selects the award
  // sums as well as the win and loss prizes below.
  const int32_t carClassID = ServiceSlot<RaceResultsPlayerInfo>::Get().CurrentCarClassID();
  GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  std::vector<PrizeSlotConfig> rows;
  int64_t total = 0;
  // Adding to the total and listing the amount happen together here, so the total always matches
  // the amounts listed. Rewards should go through this helper and not straight into rows.
  const auto row = [&](const char* icon, std::string title, int64_t value) {
    total += value;
    rows.emplace_back(icon, std::move(title), ResultsFormat::Amount(static_cast<double>(value)));
  };
  // Only half of Coins is listed as winnings, the counterpart of the half shown as lost in
  // DrawExtrasBanner: with 1000 coins the winner sees 500 and the loser minus 500.
  if (results.Coins > 0 && won && location == RaceLocationType::Room) {
    row(ResultsTexts::CoinSprite, Text(ResultsTexts::BetWinningsKey), results.Coins / 2);
  }
  if (results.TotalPerfectShifts > 0 && location != RaceLocationType::DriversChallenge) {
    // The award is per shift and depends on the car class, so an award of 25 with four perfect
    // shifts makes one row of 100.
    const int64_t sum = CoinAwardSum(PostRaceDataUpdateHelper::PerfectShiftsMission, carClassID) * results.TotalPerfectShifts;
    row(ResultsTexts::PerfectShiftSprite, FormatPlaceholders(Text(ResultsTexts::PerfectShiftsFormatKey), {std::to_string(results.TotalPerfectShifts)}),
        sum);
  }
  // Unlike perfect shifts, a perfect launch is listed for a drivers' challenge too.
  if (results.WasPerfectLaunch) {
    row(ResultsTexts::PerfectLaunchSprite, Text(ResultsTexts::PerfectLaunchKey), CoinAwardSum(PostRaceDataUpdateHelper::PerfectLaunchMission, carClassID));
  }
  const std::shared_ptr<CarClass> carClass = StaticDataManager::SharedInstance().GetCarClassWithClassID(carClassID);
  // Zero and empty differ: zero makes an ordinary row with the amount 0, while empty makes a row
  // with the limit text and adds nothing to the total.
  std::optional<int64_t> prize;  // none: the daily limit is reached
  std::string title;
  if (won) {
    title = Text(ResultsTexts::WinPrizeKey);
    switch (location) {
      case RaceLocationType::Campaign:
        // The mission name ends in tournament and round written one after the other, so tournament
        // 2, round 3 ends in "23".
        prize = CoinAwardSum(std::string(PostRaceDataUpdateHelper::CampaignWinMissionA) +
                                 std::to_string(results.CurrentTournament) + std::to_string(results.CurrentRound),
                             carClassID);
        break;
      case RaceLocationType::Room:
        // The comparison is strict: with a limit of 10, a count of 10 still shows the prize and 11
        // shows the limit text. Among wins, only room races are limited this way.
        if (DailyWins() > settings.DailyWinLimit) {
          prize.reset();
        } else {
          // An unknown car class gives a prize of 0, which keeps it distinct from a reached limit.
          prize = carClass ? carClass->WinPrize() : 0;
        }
        break;
      // A drivers' challenge pays the full Coins value, whereas a room race treats Coins as a bet
      // and lists half of it.
      case RaceLocationType::DriversChallenge: prize = results.Coins; break;
      default: prize = 0; break;
    }
  } else {
    title = Text(ResultsTexts::LossPrizeKey);
    // Checked before the daily limit, so a player who fouled sees 0 and not the limit text, even
    // with the limit reached.
    if (results.PlayerFouled) {
      prize = 0;
    } else if (DailyLosses() > settings.DailyLoseLimit) {
      prize.reset();
    } else {
      prize = carClass ? carClass->LosePrize() : 0;
    }
  }
  if (prize) {
    row(ResultsTexts::RacePrizeSprite, title, *prize);
  } else {
    // The limit text takes the place of the amount. The row bypasses the helper because there is
    // no value to add.
    rows.emplace_back(ResultsTexts::RacePrizeSprite, title, Text(ResultsTexts::LimitReachedKey), "");
  }

  UITable* table = RewardsTable.Get();
  GameObject* prefab = PrizeSlotResourceObj();
  if (table && prefab) {
    for (size_t i = 0; i < rows.size(); ++i) {
      GameObject* slot = NGUITools::AddChild(table->gameObject(), prefab);
      if (!slot) continue;
      slot->SetName(ResultsFormat::RowName(static_cast<int>(i)));
      if (auto* prizeSlot = slot->GetComponent<RaceResultsPrizeSlot>()) prizeSlot->ConfigurePrizeView(rows[i]);
    }
  } else {
    JUVLog::Warning(std::string(kConsolidatedScreen) + ": no rewards table or prize slot prefab; the rewards are not listed");
  }
  SetLabel(RewardsTotalLabel, ResultsFormat::Amount(static_cast<double>(total)));
  if (table) {
    // Clearing before adding keeps a single callback registered, even if the rewards are drawn
    // again before the table has been laid out.
    table->onReposition.clear();
    table->onReposition.push_back([this] { OnRewardsTableRepositioned(); });
    table->repositionNow = true;
  }
}

// Continues the layout once the rewards table has placed its rows: the stretch is updated first,
// as it can only then follow the table's new size, and after it the statistics table is asked to
// lay itself out again.
void RaceResultsConsolidatedView::OnRewardsTableRepositioned() {
  if (UITable* table = RewardsTable.Get()) table->onReposition.clear();
  if (UIStretch* stretch = RewardsStretch.Get()) stretch->Update();
  if (UITable* stats = StatsTable.Get()) stats->repositionNow = true;
}

void RaceResultsConsolidatedView::DrawExtrasBanner(const RaceResults& results) {
  // Needs the signed-in player to be the recorded loser. A plain negation of PlayerWon would not
  // do, since it is also true for someone who only watched the race.
  const bool lostBet = results.raceLocationType != RaceLocationType::DriversChallenge && results.Coins > 0 &&
                       IsSignedInPlayer(results.Loser);
  ShowPart(LostBetBanner, lostBet);
  if (lostBet) SetLabel(LostBetLabel, ResultsFormat::Amount(results.Coins * -0.5));
  ShowPart(PinkSlipBanner, results.WasPinkSlip);
  // Everything below concerns the pink slip alone, so the hidden banner's image and text are left
  // untouched.
  if (!results.WasPinkSlip) return;
  // The car at stake is the loser's in either outcome; only the text below changes with who is
  // looking.
  if (results.Loser && results.Loser->SsUserCar) {
    if (CarImageView* car = PinkSlipCarImage.Get()) {
      car->SetStockCarID(results.Loser->SsUserCar->CarID, results.Loser->SsUserCar->BodyColorID,
                         TorvikConstants::UserImageIndex::Image2, true, 0);
    }
  }
  SetLabel(PinkSlipLabel, Text(PlayerWon() ? ResultsTexts::YouWonTheCarKey : ResultsTexts::YouLostYourCarKey));
}

void RaceResultsConsolidatedView::DrawBottomBar(const RaceResults& results) {
  // Hides the bar as a whole, so its contents need no update. The Escape key still leads on from
  // here.
  if (results.RaceType == kSpectatorRaceType) {
    ShowPart(BottomBar, false);
    return;
  }
  // The share buttons are switched through their parent object, so whatever sits beside a button
  // under that parent appears and disappears with it. A missing button or parent gives null and is
  // skipped.
  const auto shareGroup = [](const Handle<UIEventButton>& button) -> GameObject* {
    UIEventButton* b = button.Get();
    Transform* parent = b ? b->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
  };
  // Sharing is offered for won room races only; a campaign or drivers' challenge win does not show
  // the buttons.
  const bool share = PlayerWon() && results.raceLocationType == RaceLocationType::Room;
  if (share) {
    ShowPart(CampaignDialogBox, false);
    if (GameObject* g = shareGroup(FacebookButton)) g->SetActive(true);
    if (GameObject* g = shareGroup(GoogleButton)) g->SetActive(true);
    ResultsShare::GrayOutGooglePlayButton(GoogleButton.Get());
    ShowPart(DailyWinLimitNotice, DailyWins() > StaticDataManager::SharedInstance().GameSettings().DailyWinLimit);
  } else {
    if (GameObject* g = shareGroup(FacebookButton)) g->SetActive(false);
    if (GameObject* g = shareGroup(GoogleButton)) g->SetActive(false);
  }
  // Cannot clash with the branch that hides the box, because sharing requires a room race and this
  // requires a campaign race.
  if (!results.CampaignDialog.empty() && results.raceLocationType == RaceLocationType::Campaign) {
    ShowPart(CampaignDialogBox, true);
    SetLabel(CampaignDialogLabel, results.CampaignDialog);
  }
}

// ---- End of results ------------------------------------------------------------------------------

void RaceResultsConsolidatedView::ResolveEndOfRaceResults() {
  // This runs inside the timer's own callback, so the token is detached here and not deleted as in
  // CleanUp.
  timer_.Token.Detach();
  if (!postRaceUpdated_) {
    // Set before the call, so a second Show, which starts the timer again, cannot record the same
    // race twice. It is also set when there is no race manager, so that error is logged once.
    postRaceUpdated_ = true;
    if (raceManager_) {
      raceManager_->UpdatePostRaceData();
    } else {
      JUVLog::Error(std::string(kConsolidatedScreen) + ": no race manager; the post-race data are not recorded");
    }
  }
  if (results_) ResultsShare::ReportAchievementsAndScores(*results_, PlayerWon());
}

void RaceResultsConsolidatedView::RaceResultsTimerExpired() {
  timer_.Token.Detach();
  // Both checks are needed: the shared pointer may be null, and calling an empty std::function
  // throws.
  if (nextBlock_ && *nextBlock_) (*nextBlock_)();
}

// ---- Next and sharing ----------------------------------------------------------------------------

void RaceResultsConsolidatedView::OnNextButtonClicked() {
  // Once per screen: the button and the back key in one frame, or a double tap, lead on once.
  if (nextDone_) return;
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Stops a spectated race's pending timer, which could otherwise run the next block while the
  // progress screen also holds it.
  CleanUp();
  RaceChallengeLobby* lobby = Lobby();
  // Done before either way out, so the lobby knows about the lost car whether the drivers'
  // challenge state or the progress screen follows.
  if (const auto car = PlayersCurrentCar(); car && car->LostPinkSlipDate && lobby) lobby->SetDidLosePinkSlip(true);
  if (results_ && results_->raceLocationType == RaceLocationType::DriversChallenge) {
    if (lobby && lobby->LobbyManager()) {
      // The lobby's state machine takes over from here; no screen is pushed and the results are
      // not handed on.
      lobby->LobbyManager()->SetState(std::make_shared<RaceLobbyDCInterstitialCheckState>());
    } else {
      JUVLog::Error(std::string(kConsolidatedScreen) + ": no lobby manager for the drivers' challenge check");
    }
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* progress = navigation.UIViewFromClassName<RaceResultsRacerProgressView>(ResultsTexts::RacerProgressViewClassName);
  if (!progress) {
    JUVLog::Error(std::string(kConsolidatedScreen) + ": the racer progress screen could not be made");
    return;
  }
  progress->Initialize();
  // The progress screen shares ownership of the results and the next block, so both outlive this
  // view. Loading comes after Initialize and before the push, so the screen already has its data
  // when it is pushed.
  progress->LoadWithData(RaceResultsData::Make(results_, scene_, nextBlock_));
  if (lobby) {
    if (Transform* timer = lobby->EventTimerView()) progress->AddSubview(timer);
  }
  navigation.PushUnityControllerWithScene(scene_, false, progress, nullptr);
}

void RaceResultsConsolidatedView::OnFacebookBragButton() { brag_.Start(FacebookButton.Get(), GoogleButton.Get()); }

void RaceResultsConsolidatedView::OnGoogleBragButton() { ResultsShare::ShareOnGoogle(GoogleButton.Get()); }
