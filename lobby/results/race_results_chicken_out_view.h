// RaceResultsChickenOutView: the results of a live challenge that ended because one racer backed
// out after the bet: the racer who stayed (the subject) and the one who backed out, a title
// saying who it was, the amount at stake twice, and a short blinking that ends with the second
// amount in red. In a turf-war room the title and a badge take their turf-war forms. Next (or
// the back key) runs the lobby state's completion once; the screen does not remove itself.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/race_results_data.h"
#include "lobby/results/results_flash_sequence.h"
#include "ui/display/image_views.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class SSRace;
class SSUser;

class RaceResultsChickenOutView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsChickenOutView)

  Handle<UIWidget> FadeWidgetA;
  Handle<UIWidget> FadeWidgetB;
  Handle<UILabel> SubjectNameLabel;
  Handle<AvatarImageView> SubjectAvatar;
  Handle<UILabel> OtherNameLabel;
  Handle<AvatarImageView> OtherAvatar;
  Handle<UILabel> FirstAmountLabel;
  Handle<UILabel> SecondAmountLabel;
  Handle<UIWidget> WarningWidget;
  Handle<UILabel> TitleLabel;
  Handle<UISprite> TurfWarSprite;
  Handle<UIEventButton> NextButton;

  // The subject is the racer who stayed; the other is the race's other side.
  void InitWithResults(std::shared_ptr<SSRace> race, std::shared_ptr<SSUser> subject, std::shared_ptr<NextBlock> next);
  void set_TurfWarActive(bool active);
  bool get_TurfWarActive() const { return turfWarActive_; }

  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void RemapReferences(const ObjectMap& map) override;

  void BtnNextClicked();

  const std::shared_ptr<SSUser>& Other() const { return other_; }
  // The animation's step running (0-based), 8 once it is done.
  size_t AnimationStep() const { return flash_.CurrentStep(); }

 private:
  bool SubjectIsPlayer() const;
  void PlayResultsAnimation();

  std::shared_ptr<NextBlock> nextBlock_;
  std::shared_ptr<SSRace> race_;
  std::shared_ptr<SSUser> subject_;
  std::shared_ptr<SSUser> other_;
  bool turfWarActive_ = false;
  bool nextDone_ = false;
  ResultsFlashSequence flash_;
};
