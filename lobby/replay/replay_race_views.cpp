/*
 * Fills and runs the intro card and the header strip of a replayed race. Both draw their racers
 * through the same helpers, which skip widgets that are gone, and differ in avatar style and car
 * labels. Init only fills a view; DoAnimation or StartTriangleBlink then starts its timer. The
 * timer callbacks hold a plain pointer to the view, so each view stops its timer in CleanUp, which
 * OnDestroy also calls.
 */
#include "lobby/replay/replay_race_views.h"

#include <utility>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/replay/replay_race_texts.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/screens/racer_details_link.h"

namespace {

// The avatars' display settings: the intro card's large style, the header's small one.
constexpr int32_t kAvatarSize = 8;
constexpr int32_t kIntroAvatarStyle = 2;
constexpr int32_t kHeaderAvatarStyle = 1;

// A label whose handle no longer resolves is skipped, so a view can be filled with part of its
// widgets missing.
void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

// Name and avatar of one racer; the avatar opens the racer's details unless the racer is the
// signed-in player.
void DrawRacer(SpectatorRacerWidgets& widgets, const SpectatorRacerInfo& info, int32_t style,
               const std::shared_ptr<SSUser>& racer) {
  SetText(widgets.NameLabel, info.NickName);
  AvatarImageView* avatar = widgets.Avatar.Get();
  if (!avatar) return;
  avatar->SetDisplaySettings(kAvatarSize, Color::white(), style, true);
  avatar->SetImageForUserID(info.UserID, info.UserID, info.ImgVersion, avatar->AvatarTexture.Get());
  // Old listeners go before the check for the signed-in player. Drawing the same avatar again
  // therefore stacks no second callback, and an avatar that now shows the player keeps none from
  // an earlier racer.
  avatar->ClearClickListenerCallbacks();
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  // With nobody signed in, player is null and both avatars get the tap.
  if (player && player->UserID == info.UserID) return;
  avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(racer, false));
}

void DrawRacers(SpectatorRacerWidgets& first, const SpectatorRacerInfo& firstInfo,
                SpectatorRacerWidgets& second, const SpectatorRacerInfo& secondInfo, int32_t style,
                const std::shared_ptr<SSRace>& race) {
  // Without a race the names and avatars are still drawn from the info; only the racer given to
  // the tap callback is null.
  DrawRacer(first, firstInfo, style, race ? race->ChallengeUser : nullptr);
  DrawRacer(second, secondInfo, style, race ? race->BeingChallengedUser : nullptr);
}

}  // namespace

// A copied view starts with the handles of the view it was copied from; the map exchanges them for
// those of the copy's own widgets. Both views call this from RemapReferences.
void SpectatorRacerWidgets::Remap(const ObjectMap& map) {
  Avatar = map.Map(Avatar);
  NameLabel = map.Map(NameLabel);
  CarLabel = map.Map(CarLabel);
}

// The parts "1999", "A" and "B" give "1999 A B". An empty part keeps its separators, so an empty
// make gives two spaces in a row.
void SpectatorRaceViews::FillCarLabelsWithCarYearCarMakeCarModelCarLabel1(
    const std::string& year, const std::string& make, const std::string& model, UILabel* label) {
  if (!label) return;
  const std::string separator = SpectatorRaceTexts::CarLabelSeparator;
  label->SetText(year + separator + make + separator + model);
}

// ---- The intro card ---------------------------------------------------------------------------

SpectatorRaceIntroView::SpectatorRaceIntroView(const SpectatorRaceIntroView& other)
    : UIView(other), First(other.First), VersusWidget(other.VersusWidget), Second(other.Second) {}

// Stores the completion but starts nothing. It has to come before DoAnimation, since an intro that
// ends without a completion just stops its timer.
void SpectatorRaceIntroView::Init(
    const std::string& firstNickName, const std::string& firstUserID, int32_t firstImgVersion,
    const std::string& firstCarYear, const std::string& firstCarMake,
    const std::string& firstCarModel, const std::string& secondNickName,
    const std::string& secondUserID, int32_t secondImgVersion, const std::string& secondCarYear,
    const std::string& secondCarMake, const std::string& secondCarModel,
    std::function<void()> completion, const std::shared_ptr<SSRace>& race) {
  DrawRacers(First, {firstNickName, firstUserID, firstImgVersion}, Second,
             {secondNickName, secondUserID, secondImgVersion}, kIntroAvatarStyle, race);
  SpectatorRaceViews::FillCarLabelsWithCarYearCarMakeCarModelCarLabel1(
      firstCarYear, firstCarMake, firstCarModel, First.CarLabel.Get());
  SpectatorRaceViews::FillCarLabelsWithCarYearCarMakeCarModelCarLabel1(
      secondCarYear, secondCarMake, secondCarModel, Second.CarLabel.Get());
  completion_ = std::move(completion);
}

void SpectatorRaceIntroView::DoAnimation() {
  introTimer_ = UnityTimer::StartTimer([this] { IntroComplete(); }, kIntroMs);
}

void SpectatorRaceIntroView::IntroComplete() {
  // The timer token doubles as the "running" flag: a second call, or one after CleanUp, finds it
  // empty and does not run the completion again.
  if (!introTimer_) return;
  // The token is emptied before the completion runs, so IntroRunning is already false there and a
  // CleanUp made from inside it returns at once.
  introTimer_.Delete();
  // The completion may remove this view: it runs from a local copy.
  if (std::function<void()> completion = std::exchange(completion_, nullptr)) completion();
}

void SpectatorRaceIntroView::CleanUp() {
  if (!introTimer_) return;
  introTimer_.Delete();
  completion_ = nullptr;
}

void SpectatorRaceIntroView::OnDestroy() {
  // The timer has to go before the view does, because its callback would otherwise call into a
  // destroyed object.
  CleanUp();
  UIView::OnDestroy();
}

// Each handle the view holds needs its line here. One left out would keep a clone pointing at the
// prefab's widget, so that filling the clone would change the prefab instead.
void SpectatorRaceIntroView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  First.Remap(map);
  VersusWidget = map.Map(VersusWidget);
  Second.Remap(map);
}

// ---- The header strip -------------------------------------------------------------------------

SpectatorRaceHeaderView::SpectatorRaceHeaderView(const SpectatorRaceHeaderView& other)
    : UIView(other),
      First(other.First),
      VersusWidget(other.VersusWidget),
      Second(other.Second),
      BlinkingTriangle(other.BlinkingTriangle) {}

void SpectatorRaceHeaderView::Init(const std::string& firstNickName, const std::string& firstUserID,
                                   int32_t firstImgVersion, const std::string& secondNickName,
                                   const std::string& secondUserID, int32_t secondImgVersion,
                                   const std::shared_ptr<SSRace>& race) {
  // The header has no car labels, so only names and avatars are filled, in the small style.
  DrawRacers(First, {firstNickName, firstUserID, firstImgVersion}, Second,
             {secondNickName, secondUserID, secondImgVersion}, kHeaderAvatarStyle, race);
}

void SpectatorRaceHeaderView::StartTriangleBlink() {
  // The first number is the delay, the second the interval. At 500 ms each, the marker changes
  // state at 0.5, 1.0 and 1.5 seconds, a full on and off cycle each second.
  BlinkingTimerTriangle = UnityTimer::StartTimer([this] { BlinkTriangle(); }, kBlinkMs, kBlinkMs);
}

void SpectatorRaceHeaderView::BlinkTriangle() {
  // The new state is derived from the marker's present one, so no separate flag can drift from
  // what is shown. A marker that is gone is skipped while the timer runs on.
  if (GameObject* marker = BlinkingTriangle.Get()) marker->SetActive(!marker->activeSelf());
}

void SpectatorRaceHeaderView::CleanUp() {
  BlinkingTimerTriangle.Delete();
}

void SpectatorRaceHeaderView::OnDestroy() {
  // Stops the repeating timer while the view still exists, since its callback uses the view.
  CleanUp();
  UIView::OnDestroy();
}

// As on the intro card, with the marker added: without its line a clone would blink the prefab's
// triangle.
void SpectatorRaceHeaderView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  First.Remap(map);
  VersusWidget = map.Map(VersusWidget);
  Second.Remap(map);
  BlinkingTriangle = map.Map(BlinkingTriangle);
}
