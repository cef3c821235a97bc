/*
 * Presents a challenge that one racer left, using the race record and the racer who stayed.
 * InitWithResults must come first: it works out the other racer, and it writes the plain title,
 * which would overwrite the turf-war title if set_TurfWarActive had run before it. Show then fills
 * both sides and the stake and starts the blinking, which flash_ drives. The button and the back
 * key both end in BtnNextClicked, which hands control to the stored block.
 */
#include "lobby/results/race_results_chicken_out_view.h"

#include <algorithm>
#include <string>

#include "engine/color.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "lobby/results/results_view_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "ui/interface_sounds.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_utilities.h"

namespace V = ResultsViewTexts;

namespace {

constexpr const char* kChickenOutScreen = "RaceResultsChickenOutView";

using LobbyWidgets::SetLabel;

// A tap on the avatar uses the opened user, which the caller passes separately from the racer
// drawn. Old listeners are cleared first so that a repeated Show does not stack a second one.
void DrawChickenRacer(const Handle<UILabel>& name, const Handle<AvatarImageView>& view, const std::shared_ptr<SSUser>& racer,
               std::shared_ptr<SSUser> opened) {
  if (!racer) {
    JUVLog::Warning(std::string(kChickenOutScreen) + ": a racer of the challenge is missing; its side stays empty");
    return;
  }
  SetLabel(name, racer->NickName.value_or(""));
  if (AvatarImageView* avatar = view.Get()) {
    const std::string id = racer->UserID.value_or("");
    avatar->SetImageForUserID(id, id, racer->ImgVersion, avatar->AvatarTexture.Get());
    avatar->ClearClickListenerCallbacks();
    avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(std::move(opened), true));
  }
}

}  // namespace

void RaceResultsChickenOutView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  FadeWidgetA = map.Map(FadeWidgetA);
  FadeWidgetB = map.Map(FadeWidgetB);
  SubjectNameLabel = map.Map(SubjectNameLabel);
  SubjectAvatar = map.Map(SubjectAvatar);
  OtherNameLabel = map.Map(OtherNameLabel);
  OtherAvatar = map.Map(OtherAvatar);
  FirstAmountLabel = map.Map(FirstAmountLabel);
  SecondAmountLabel = map.Map(SecondAmountLabel);
  WarningWidget = map.Map(WarningWidget);
  TitleLabel = map.Map(TitleLabel);
  TurfWarSprite = map.Map(TurfWarSprite);
  NextButton = map.Map(NextButton);
}

bool RaceResultsChickenOutView::SubjectIsPlayer() const { return ResultsShare::IsSignedInPlayer(subject_); }

void RaceResultsChickenOutView::InitWithResults(std::shared_ptr<SSRace> race, std::shared_ptr<SSUser> subject,
                                                std::shared_ptr<NextBlock> next) {
  race_ = std::move(race);
  subject_ = std::move(subject);
  nextBlock_ = std::move(next);
  other_ = nullptr;
  if (race_) {
    // If A challenged B and the subject is A, the other is B; if the subject is B the ids differ
    // and the other is A. With no subject or no challenger it also falls to ChallengeUser, which
    // may be null and leaves that side empty.
    const bool subjectChallenged =
        race_->ChallengeUser && subject_ && race_->ChallengeUser->UserID == subject_->UserID;
    other_ = subjectChallenged ? race_->BeingChallengedUser : race_->ChallengeUser;
  } else {
    JUVLog::Error(std::string(kChickenOutScreen) + ": no race record; the other racer and the amount stay empty");
  }
  // The subject stayed, so when that is the signed-in player it was the opponent who backed out.
  SetLabel(TitleLabel, Localization::Get(SubjectIsPlayer() ? V::OpponentChickenedOutKey : V::YouChickenedOutKey));
}

void RaceResultsChickenOutView::set_TurfWarActive(bool active) {
  // Returning on an unchanged value keeps a second true in a row from doubling the badge's size
  // again.
  if (active == turfWarActive_) return;
  turfWarActive_ = active;
  if (!active) return;
  SetLabel(TitleLabel,
           Localization::Get(SubjectIsPlayer() ? V::TurfWarOpponentChickenedOutKey : V::TurfWarYouChickenedOutKey));
  UISprite* sprite = TurfWarSprite.Get();
  UIUtilities::ChangeSpriteName(sprite, V::TurfWarSprite, true);
  // The size is read after the sprite change, so the doubling applies to whatever size that left:
  // 64 by 32 becomes 128 by 64.
  if (sprite && DeviceTargetingUtil::DeviceHasLowMemory()) {
    sprite->SetDimensions(sprite->width() * 2.0f, sprite->height() * 2.0f);
  }
}

void RaceResultsChickenOutView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnReleaseCallback.Add([this](UIEventButton*) { BtnNextClicked(); });
}

void RaceResultsChickenOutView::Show() {
  JUVBaseOverlayView::Show();
  DrawChickenRacer(SubjectNameLabel, SubjectAvatar, subject_, race_ ? race_->WinnerSSUser() : nullptr);
  DrawChickenRacer(OtherNameLabel, OtherAvatar, other_, race_ ? race_->LoserSSUser() : nullptr);
  if (race_) {
    // A small pool (the call and raise not yet in it when the racer backed out) would give a
    // negative amount: the amount at stake is never below nothing.
    const int64_t stake = std::max<int64_t>(
        0, (static_cast<int64_t>(race_->BettingPoolAmount) - race_->CallAmount - race_->RaiseAmount) / 2);
    // A pool of 1000 with a call of 200 and a raise of 100 gives (1000 - 200 - 100) / 2 = 350; a
    // pool of 100 with a call of 200 gives -50 and shows as 0.
    const std::string amount = ResultsFormat::Amount(static_cast<double>(stake));
    SetLabel(FirstAmountLabel, amount);
    SetLabel(SecondAmountLabel, amount);
  }
  if (UIWidget* a = FadeWidgetA.Get()) a->SetAlpha(0.0f);
  if (UIWidget* b = FadeWidgetB.Get()) b->SetAlpha(0.0f);
  PlayResultsAnimation();
}

void RaceResultsChickenOutView::PlayResultsAnimation() {
  using Step = ResultsFlashSequence::Step;
  // Steps 2, 4 and 5 start only when the step before finished.
  std::vector<Step> steps = {
      {std::nullopt, 0.0f, 0.08f, 0.1f, true}, {std::nullopt, 1.0f, 0.04f, 0.1f, false},
      {std::nullopt, 0.0f, 0.08f, 0.1f, true}, {std::nullopt, 1.0f, 0.04f, 0.1f, true},
      {1.0f, 0.0f, 0.1f, 0.0f, false},         {0.0f, std::nullopt, 0.04f, 0.0f, false},
      {1.0f, std::nullopt, 0.04f, 0.1f, false}, {1.0f, 1.0f, 0.04f, 0.1f, false},
  };
  const auto red = [this] {
    // The cast gives both list entries one pointer type. The current alpha is kept so that the
    // recolouring does not disturb the blinking.
    for (UIWidget* widget : {static_cast<UIWidget*>(SecondAmountLabel.Get()), WarningWidget.Get()}) {
      if (!widget) continue;
      const float alpha = widget->color.a;
      widget->color = Color{1.0f, 0.0f, 0.0f, alpha};
    }
  };
  // Leaves both widgets fully visible whatever alpha the steps ended on.
  const auto end = [this] {
    if (UIWidget* a = FadeWidgetA.Get()) a->SetAlpha(1.0f);
    if (UIWidget* b = FadeWidgetB.Get()) b->SetAlpha(1.0f);
  };
  flash_.Play(std::move(steps), FadeWidgetA.Get(), FadeWidgetB.Get(), 3, red, end);
}

void RaceResultsChickenOutView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) BtnNextClicked();
}

void RaceResultsChickenOutView::BtnNextClicked() {
  if (nextDone_) return;
  // Set before the block runs, so a call back into this method from the block does nothing; it is
  // never cleared, so one instance leads on once.
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (nextBlock_ && *nextBlock_) (*nextBlock_)();
}
