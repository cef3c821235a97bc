/*
 * Works out what a race paid for the launch, the perfect shifts and the prize, and reveals the
 * amounts row by row, each counting up from 0. SetupLayout fills targets_, StartCountUp runs a
 * timer for a row, and CountUpTick raises displayed_ to the target and then starts the next row,
 * from reaction through shifts and prize to the total. GetUIComponents must run before Show,
 * because it hides the rows and records the resting positions and sizes that skip restores.
 * Animation callbacks check life_, so dropping it ends the chain.
 */
#include "lobby/results/race_results_sponsor_bonus_view.h"

#include <cmath>
#include <string>

#include "car/sound/juv_sound_manager.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "lobby/results/results_texts.h"
#include "lobby/results/results_view_format.h"
#include "lobby/results/results_view_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "model/car_class.h"
#include "model/ss_user.h"
#include "model/user_business_extension.h"
#include "race/post_race_data_update_helper.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/interface_sounds.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace V = ResultsViewTexts;

namespace {

constexpr const char* kSponsorBonusScreen = "RaceResultsSponsorBonusView";

using LobbyScreenParts::Text;

using LobbyWidgets::SetLabel;

// Accepts null, so callers can pass the result of a handle's Get directly.
void SetAlpha(UIWidget* widget, float alpha) {
  if (widget) widget->SetAlpha(alpha);
}

// A missing widget gives a default vector. SetSize skips a missing widget too, so the pair can be
// used without checks.
Vector3 SizeOf(const Handle<UIWidget>& widget) {
  const UIWidget* w = widget.Get();
  return w ? Vector3{static_cast<float>(w->width()), static_cast<float>(w->height()), 1.0f} : Vector3{};
}

void SetSize(const Handle<UIWidget>& widget, Vector3 size) {
  if (UIWidget* w = widget.Get()) w->SetDimensions(size.x, size.y);
}

Vector3 PositionOf(const Handle<UILabel>& label) {
  const UILabel* l = label.Get();
  return l ? l->transform()->localPosition : Vector3{};
}

void SetPosition(const Handle<UILabel>& label, Vector3 position) {
  if (UILabel* l = label.Get()) l->transform()->localPosition = position;
}

void StopCountUpSound() {
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->StopCountUpSound();
}

// Every tween on the object and below it goes.
void RemoveTweensBelow(Transform* transform) {
  if (!transform) return;
  UITweener::RemoveAll(transform->gameObject());
  for (Transform* child : transform->children()) RemoveTweensBelow(child);
}

// Sums are kept in 64 bits while the count-up works in int, so 3,000,000,000 becomes 2,147,483,647
// instead of wrapping to a negative target.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Puts the counts back to 0, the value each row starts from; StartCountUp doesn't reset them.
void RaceResultsSponsorBonusView::Initialize() { displayed_ = {}; }

void RaceResultsSponsorBonusView::LoadWithData(const NavigationData& data) {
  results_ = RaceResultsData::ReadResults(data, kSponsorBonusScreen);
  nextBlock_ = RaceResultsData::ReadNextBlock(data, kSponsorBonusScreen);
  scene_ = RaceResultsData::ReadScene(data, kSponsorBonusScreen);
  // Settled once at load, and false when there are no results. It decides which prize applies,
  // which caption is shown and whose reaction time is used.
  playerWon_ = results_ && ResultsShare::IsSignedInPlayer(results_->Winner);
}

void RaceResultsSponsorBonusView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  ReactionFractionLabel = map.Map(ReactionFractionLabel);
  ReactionSecondsLabel = map.Map(ReactionSecondsLabel);
  ReactionCaption = map.Map(ReactionCaption);
  ReactionBonusLabel = map.Map(ReactionBonusLabel);
  ShiftStamp = map.Map(ShiftStamp);
  ShiftCountLabel = map.Map(ShiftCountLabel);
  ShiftCaption = map.Map(ShiftCaption);
  ShiftBonusLabel = map.Map(ShiftBonusLabel);
  PrizeCaptionLabel = map.Map(PrizeCaptionLabel);
  PrizeFourthWidget = map.Map(PrizeFourthWidget);
  PrizeStamp = map.Map(PrizeStamp);
  PrizeCaptionWidget = map.Map(PrizeCaptionWidget);
  PrizeBonusLabel = map.Map(PrizeBonusLabel);
  TotalCaption = map.Map(TotalCaption);
  TotalLabel = map.Map(TotalLabel);
  DialogBox = map.Map(DialogBox);
  DialogLabel = map.Map(DialogLabel);
  NextButton = map.Map(NextButton);
  SkipControl = map.Map(SkipControl);
  DailyWinNotice = map.Map(DailyWinNotice);
  NoticeLabel = map.Map(NoticeLabel);
  WidthReference = map.Map(WidthReference);
}

// The list can hold null entries, so whoever walks it has to check each one.
std::vector<UIWidget*> RaceResultsSponsorBonusView::RowWidgets() const {
  return {ReactionFractionLabel.Get(), ReactionSecondsLabel.Get(), ReactionCaption.Get(), ReactionBonusLabel.Get(),
          ShiftStamp.Get(),            ShiftCountLabel.Get(),      ShiftCaption.Get(),    ShiftBonusLabel.Get(),
          PrizeFourthWidget.Get(),     PrizeStamp.Get(),           PrizeCaptionWidget.Get(), PrizeBonusLabel.Get(),
          TotalCaption.Get(),          TotalLabel.Get()};
}

void RaceResultsSponsorBonusView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnClickCallback.Add([this](UIEventButton*) { OnNext(); });
  if (UIEventButton* skip = SkipControl.Get()) skip->OnPressCallback.Add([this](UIEventButton*) { OnTotal(); });
  // The rows start transparent, and each animation makes its own row visible when its turn comes.
  for (UIWidget* widget : RowWidgets()) SetAlpha(widget, 0.0f);
  // Read before Show starts an animation, while the labels and stamps are still at rest. Taken
  // later, a value could be that of a label halfway through its slide, and skip would leave it
  // there.
  reactionSecondsPosition_ = PositionOf(ReactionSecondsLabel);
  reactionFractionPosition_ = PositionOf(ReactionFractionLabel);
  shiftCountPosition_ = PositionOf(ShiftCountLabel);
  shiftStampSize_ = SizeOf(ShiftStamp);
  prizeStampSize_ = SizeOf(PrizeStamp);
  // The callback captures this view, so the registration is held in resized_ and given up in
  // OnDestroy.
  resized_ = NavigationCommander::SharedInstance().AddOnScreenResized([this] { AdjustDialogLabelWidth(); });
}

void RaceResultsSponsorBonusView::Show() {
  JUVBaseOverlayView::Show();
  // The layout comes first, since the count-ups read the targets it computes. Without results no
  // animation starts.
  SetupLayout();
  if (results_) DoAnimation();
}

void RaceResultsSponsorBonusView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) OnNext();
}

void RaceResultsSponsorBonusView::OnDestroy() {
  JUVBaseOverlayView::OnDestroy();
  life_.Drop();
  // The timers call back into this view, so they must be gone before it is.
  for (ResultsTimer& timer : timers_) timer.Token.Delete();
  StopCountUpSound();
  resized_.Reset();
}

// ---- Amounts ----------------------------------------------------------------------------------

void RaceResultsSponsorBonusView::SetupLayout() {
  // Cleared first, so that leaving early without results gives each row a target of 0.
  targets_ = {};
  if (!results_) {
    JUVLog::Error(std::string(kSponsorBonusScreen) + ": no race results; every row counts up to 0");
    return;
  }
  const RaceResults& results = *results_;
  const int32_t carClassID = ServiceSlot<RaceResultsPlayerInfo>::Get().CurrentCarClassID();
  const std::shared_ptr<CarClass> carClass = StaticDataManager::SharedInstance().GetCarClassWithClassID(carClassID);
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  const int32_t wins = BusinessExtension::ExtraLoginInfoBusinessExtension::DpWins();
  const int32_t losses = BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses();
  int64_t total = 0;

  const bool dialog = results.raceLocationType == RaceLocationType::Campaign && !results.CampaignDialog.empty();
  if (GameObject* box = DialogBox.Get()) box->SetActive(dialog);
  if (dialog) SetLabel(DialogLabel, results.CampaignDialog);

  // The notice belongs to room races and appears once the win count is above kDailyWinNoticeCount;
  // a count equal to it doesn't show it.
  const bool notice = results.raceLocationType == RaceLocationType::Room && wins > kDailyWinNoticeCount;
  if (GameObject* box = DailyWinNotice.Get()) box->SetActive(notice);
  if (notice) {
    if (UILabel* label = NoticeLabel.Get()) label->color = Color::white();
  }

  int64_t prize = 0;
  SetLabel(PrizeBonusLabel, ResultsFormat::Amount(0));
  if (playerWon_) {
    if (results.raceLocationType == RaceLocationType::Room) {
      // The limit itself still pays: with a limit of 10, a count of 10 gives the car class's win
      // prize and 11 gives 0.
      if (wins <= settings.DailyWinLimit) prize = carClass ? carClass->WinPrize() : 0;
    } else if (results.raceLocationType == RaceLocationType::Campaign) {
      // The mission name is the prefix followed by tournament and round with nothing between them,
      // so tournament 2, round 3 adds "23".
      prize = ResultsShare::CoinAwardSum(std::string(PostRaceDataUpdateHelper::CampaignWinMissionA) +
                                             std::to_string(results.CurrentTournament) +
                                             std::to_string(results.CurrentRound),
                                         carClassID);
    }
  } else if (!results.PlayerFouled && losses <= settings.DailyLoseLimit) {
    // The loser's prize depends on a race without a foul and a loss count within the daily limit,
    // whatever the location. An unknown car class pays 0.
    prize = carClass ? carClass->LosePrize() : 0;
  }
  total += prize;
  SetLabel(PrizeCaptionLabel, Text(playerWon_ ? ResultsTexts::WinPrizeKey : ResultsTexts::LossPrizeKey));
  SetLabel(TotalLabel, ResultsFormat::Amount(static_cast<double>(total)));
  AdjustDialogLabelWidth();

  // The reaction time split at its decimal point: "00." and the fraction.
  const std::string reaction = ResultsViewFormat::Reaction(playerWon_ ? results.WinnerRT : results.LoserRT);
  const size_t point = reaction.find('.');
  // With no decimal point, find returns npos: substr then keeps the whole text as the seconds and
  // the fraction is left empty.
  std::string seconds = reaction.substr(0, point);
  // Pads to two digits, so "0.532" is shown as "00" and "532", while "12" stays as it is.
  if (seconds.size() < 2) seconds.insert(0, 2 - seconds.size(), '0');
  SetLabel(ReactionSecondsLabel, seconds + V::ReactionSecondsSeparator);
  SetLabel(ReactionFractionLabel, point == std::string::npos ? "" : reaction.substr(point + 1));

  const int64_t reactionBonus =
      results.WasPerfectLaunch ? ResultsShare::CoinAwardSum(PostRaceDataUpdateHelper::PerfectLaunchMission, carClassID) : 0;
  total += reactionBonus;
  SetLabel(ReactionBonusLabel, ResultsFormat::Amount(static_cast<double>(reactionBonus)));

  SetLabel(ShiftCountLabel, V::ShiftCountPrefix + std::to_string(results.TotalPerfectShifts));
  // The award is per perfect shift: an award of 50 and 4 shifts give 200. The product is 64-bit
  // because CoinAwardSum's result is multiplied before it is clamped.
  const int64_t shiftBonus =
      ResultsShare::CoinAwardSum(PostRaceDataUpdateHelper::PerfectShiftsMission, carClassID) * results.TotalPerfectShifts;
  total += shiftBonus;
  SetLabel(ShiftBonusLabel, ResultsFormat::Amount(static_cast<double>(shiftBonus)));

  // The labels receive their final amounts here. The count-up later writes over them from 0, and
  // on skip these are the numbers that stay.
  SetLabel(PrizeBonusLabel, ResultsFormat::Amount(static_cast<double>(prize)));
  SetLabel(TotalLabel, ResultsFormat::Amount(static_cast<double>(total)));
  // The order has to match the values of Row, because the count-up reads its target as
  // targets_[row].
  targets_ = {ClampToInt(reactionBonus), ClampToInt(shiftBonus), ClampToInt(prize), ClampToInt(total)};
}

// Gives the dialog and notice texts the screen width left over after the dialog's x and the
// reference widget. Runs at layout and again when the screen is resized.
void RaceResultsSponsorBonusView::AdjustDialogLabelWidth() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  UILabel* dialog = DialogLabel.Get();
  const float x = dialog ? dialog->transform()->localPosition.x : 0.0f;
  const Vector2 reference = UIUtilities::GetRelativeSize(WidthReference.Get());
  // Converting an infinite or NaN float to int is undefined in C++, so such a value is taken as 0.
  const auto whole = [](float value) { return static_cast<int>(std::trunc(std::isfinite(value) ? value : 0.0f)); };
  // Each part is cut to a whole number before subtracting: 1024.6, 100.5 and 200.9 give 1024 - 100
  // - 200 = 724, where cutting the difference would give 723.
  const int width = whole(screen.x) - whole(x) - whole(reference.x);
  if (dialog) dialog->SetWidth(static_cast<float>(width));
  if (UILabel* notice = NoticeLabel.Get()) notice->SetWidth(static_cast<float>(width));
}

// ---- Rows ---------------------------------------------------------------------------------------

void RaceResultsSponsorBonusView::DoReactionTimAnimation() {
  UILabel* secondsLabel = ReactionSecondsLabel.Get();
  UILabel* fraction = ReactionFractionLabel.Get();
  std::vector<AnimateAlphaArg> alphas;
  std::vector<AnimateTransformArg> positions;
  for (UILabel* label : {secondsLabel, fraction}) {
    if (!label) continue;
    Transform* t = label->transform();
    // The resting place is read first, then the label is shifted by kSlideOffset along x, so the
    // animation ends exactly where the label was laid out.
    const Vector3 home = t->localPosition;
    t->localPosition = home - Vector3{kSlideOffset, 0.0f, 0.0f};
    alphas.emplace_back(t, 1.0f);
    positions.emplace_back(t, home);
  }
  const std::weak_ptr<bool> alive = life_.Watch();
  UIView::AnimateWithDurations(kRowSeconds, 0.0f, UITweenMethod::Linear, alphas, positions, {}, {},
                               [this, alive](bool finished) {
                                 // Two reasons to stop: the view has dropped life_, or the
                                 // animation was cut short. In both cases the count-up doesn't
                                 // start, and so the later rows don't follow.
                                 if (!ResultsLife::Alive(alive) || !finished) return;
                                 SetAlpha(ReactionCaption.Get(), 1.0f);
                                 SetAlpha(ReactionBonusLabel.Get(), 1.0f);
                                 StartCountUp(kReaction);
                               });
}

void RaceResultsSponsorBonusView::DoPerfectShiftAnimation() {
  const std::weak_ptr<bool> alive = life_.Watch();
  // The second half of the row, kept as a function because it must wait until the stamp has shrunk
  // into place.
  const auto slideIn = [this, alive] {
    std::vector<AnimateAlphaArg> alphas;
    std::vector<AnimateTransformArg> positions;
    if (UILabel* count = ShiftCountLabel.Get()) {
      Transform* t = count->transform();
      const Vector3 home = t->localPosition;
      t->localPosition = home - Vector3{kSlideOffset, 0.0f, 0.0f};
      alphas.emplace_back(t, 1.0f);
      positions.emplace_back(t, home);
    }
    UIView::AnimateWithDurations(kRowSeconds, 0.0f, UITweenMethod::Linear, alphas, positions, {}, {},
                                 [this, alive](bool finished) {
                                   if (!ResultsLife::Alive(alive) || !finished) return;
                                   // SetupLayout left the final amount in this label, so it is put
                                   // to 0 before it becomes visible; otherwise the result would
                                   // show before the count.
                                   SetLabel(ShiftBonusLabel, ResultsFormat::Amount(0));
                                   SetAlpha(ShiftCaption.Get(), 1.0f);
                                   SetAlpha(ShiftBonusLabel.Get(), 1.0f);
                                   StartCountUp(kShift);
                                 });
  };
  UIWidget* stamp = ShiftStamp.Get();
  if (stamp) {
    // The starting size comes from the recorded one, not the current one, so a repeated run
    // doesn't enlarge the stamp further.
    stamp->SetDimensions(shiftStampSize_.x * kStampZoom, shiftStampSize_.y * kStampZoom);
    stamp->SetAlpha(1.0f);
  }
  UIView::AnimateWithDurationScale(kRowSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateTransformArg(stamp ? stamp->transform() : nullptr, shiftStampSize_),
                                   [this, alive, slideIn](bool finished) {
                                     if (!ResultsLife::Alive(alive)) return;
                                     // The exact size is set even when the animation was cut
                                     // short, so the stamp isn't left enlarged. The slide follows
                                     // just a finished shrink.
                                     SetSize(ShiftStamp, shiftStampSize_);
                                     if (finished) slideIn();
                                   });
}

// Works like the shift row's stamp, but the caption and amount appear in place without a slide, so
// the count-up starts straight from this callback.
void RaceResultsSponsorBonusView::DoBonusAnimation() {
  UIWidget* stamp = PrizeStamp.Get();
  if (stamp) {
    stamp->SetDimensions(prizeStampSize_.x * kStampZoom, prizeStampSize_.y * kStampZoom);
    stamp->SetAlpha(1.0f);
  }
  const std::weak_ptr<bool> alive = life_.Watch();
  UIView::AnimateWithDurationScale(kRowSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateTransformArg(stamp ? stamp->transform() : nullptr, prizeStampSize_),
                                   [this, alive](bool finished) {
                                     if (!ResultsLife::Alive(alive)) return;
                                     SetSize(PrizeStamp, prizeStampSize_);
                                     if (!finished) return;
                                     SetAlpha(PrizeCaptionWidget.Get(), 1.0f);
                                     SetAlpha(PrizeBonusLabel.Get(), 1.0f);
                                     StartCountUp(kPrize);
                                   });
}

// The last row has no animation to wait for, so it shows itself and starts counting at once.
void RaceResultsSponsorBonusView::DoTotalBonusAnimation() {
  SetAlpha(TotalCaption.Get(), 1.0f);
  SetAlpha(TotalLabel.Get(), 1.0f);
  StartCountUp(kTotal);
}

// ---- Count-up -----------------------------------------------------------------------------------

UILabel* RaceResultsSponsorBonusView::RowLabel(Row row) const {
  switch (row) {
    case kReaction: return ReactionBonusLabel.Get();
    case kShift: return ShiftBonusLabel.Get();
    case kPrize: return PrizeBonusLabel.Get();
    case kTotal: return TotalLabel.Get();
  }
  return nullptr;
}

int64_t RaceResultsSponsorBonusView::CountUpRepeatTicks(int target) {
  // A target of 0 or less gives 0 ticks and so a timer that fires once. That single tick shows 0
  // and passes on to the next row, which keeps the chain going for a row that paid nothing.
  if (target < 1) return 0;
  // From 100,000 up the period truncates to 0 ticks, which would make a one-shot timer and stop
  // the count after one step: such a count-up repeats as fast as the others.
  return std::max<int64_t>(1, static_cast<int64_t>(kCountUpTicks / target));
}

// Steps by one hundredth of the target, rounded up: a target of 250 moves in threes, 0, 3, 6 and
// so on to 249, then 250. A target of 50 moves by 1.
int RaceResultsSponsorBonusView::NextCountUpValue(int shown, int target) {
  if (shown >= target) return shown;
  // In single precision, as the count always was; the end is the target itself, so that a count
  // above float's whole numbers still ends.
  const float next = static_cast<float>(shown) + std::ceil(static_cast<float>(target) * 0.01f);
  // A large count in single precision can swallow a small step, so the value rises by at least 1
  // each time and the count is bound to end.
  return next >= static_cast<float>(target) ? target : std::max(shown + 1, static_cast<int>(next));
}

void RaceResultsSponsorBonusView::StartCountUp(Row row) {
  const int target = targets_[row];
  // The test on the target also keeps a row that paid nothing from dividing by 0.
  tickInterval_ = target >= 1 ? kCountUpTicks / target : 0.0;
  const int64_t ticks = CountUpRepeatTicks(target);
  // The row's earlier timer is removed before its replacement starts, so two timers don't advance
  // the same count.
  timers_[row].Token.Delete();
  timers_[row].Token = UnityTimer::StartTimerWithRepeatTicks([this, row] { CountUpTick(row); }, 0, ticks);
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->PlayCountUpSound();
}

// Shows the current value first and raises it afterwards, so the target gets a tick of its own
// before the row ends. With a target of 2 the ticks show 0, 1 and 2, and the third one moves on.
void RaceResultsSponsorBonusView::CountUpTick(Row row) {
  int& shown = displayed_[row];
  const int target = targets_[row];
  if (UILabel* label = RowLabel(row)) label->SetText(ResultsFormat::Amount(static_cast<double>(shown)));
  if (shown < target) {
    shown = NextCountUpValue(shown, target);
    return;
  }
  // The timer and the sound are stopped before the next row begins, because that row's
  // StartCountUp starts the sound anew and a late stop would silence it.
  timers_[row].Token.Delete();
  StopCountUpSound();
  switch (row) {
    case kReaction: DoPerfectShiftAnimation(); break;
    case kShift: DoBonusAnimation(); break;
    case kPrize: DoTotalBonusAnimation(); break;
    case kTotal: break;
  }
}

void RaceResultsSponsorBonusView::StopCountUps() {
  // Goes first, so that an animation still under way can't start another count-up after the timers
  // are deleted.
  life_.Drop();
  for (ResultsTimer& timer : timers_) timer.Token.Delete();
  StopCountUpSound();
}

// ---- Skip and Next ------------------------------------------------------------------------------

void RaceResultsSponsorBonusView::OnTotal() {
  StopCountUps();
  // Comes after StopCountUps, so a callback set off by removing a tween finds life_ dropped and
  // starts nothing.
  RemoveTweensBelow(transform());
  for (UIWidget* widget : RowWidgets()) {
    // PrizeFourthWidget is left out and so stays as transparent as GetUIComponents made it.
    if (widget && widget != PrizeFourthWidget.Get()) widget->SetAlpha(1.0f);
  }
  for (UIWidget* widget : {ShiftStamp.Get(), ShiftCaption.Get(), PrizeCaptionWidget.Get()}) {
    if (widget) widget->gameObject()->SetActive(true);
  }
  // With the tweens gone, labels and stamps would stay wherever they were halfway through, so the
  // recorded places and sizes are put back.
  SetPosition(ReactionSecondsLabel, reactionSecondsPosition_);
  SetPosition(ReactionFractionLabel, reactionFractionPosition_);
  SetPosition(ShiftCountLabel, shiftCountPosition_);
  SetSize(ShiftStamp, shiftStampSize_);
  SetSize(PrizeStamp, prizeStampSize_);
  if (UIEventButton* skip = SkipControl.Get()) GameObject::Destroy(skip->gameObject());
  SkipControl = {};
  // Run again to replace half-counted numbers in the labels with the final amounts.
  SetupLayout();
}

void RaceResultsSponsorBonusView::OnNext() {
  // The button and the Escape key both arrive here; the first one counts, so the next screen isn't
  // pushed twice.
  if (nextDone_) return;
  nextDone_ = true;
  // The count-ups end here too: left running under the next screen, a later row would start the
  // count-up sound again there.
  StopCountUps();
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!results_) {
    JUVLog::Error(std::string(kSponsorBonusScreen) + ": no race results; the racer progress is not opened");
    return;
  }
  // The scene and the next block are handed on with the results, because the racer progress screen
  // reads all three when it loads. An absent scene is passed as kNone.
  ResultsShare::PushResultsScreen(ResultsTexts::RacerProgressViewClassName, results_, scene_.value_or(UnityScenes::kNone),
                                  nextBlock_, kSponsorBonusScreen);
}
