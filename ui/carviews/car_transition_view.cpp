/*
 * Runs the overlay as a chain of callbacks: the view is made visible, the logo fades in, then the
 * label, and the last callback starts the progress row. From there a repeating timer moves the lit
 * sprite until it is deleted. The enabled flags of the sprites are the only record of the row's
 * position.
 */
#include "ui/carviews/car_transition_view.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_make.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

void CarTransitionView::ShowTransitionViewAnimated(const Car& car) {
  UILabel* label = MakeAndModelLabel.Get();
  ManufacturerImageView* logo = LogoView.Get();
  if (label) {
    // Made transparent before being activated, so the label does not flash at full strength ahead
    // of its fade; the logo's texture is treated the same way.
    label->SetAlpha(0.0f);
    UIUtilities::SetActive(label, true);
  }
  if (logo) {
    if (UITexture* texture = logo->texture.Get()) texture->SetAlpha(0.0f);
    UIUtilities::SetActive(logo, true);
    const std::shared_ptr<CarMake> make = car.Make();
    // Make ID 12 asks for "make_12"; a car without a make uses thumb version 0.
    logo->SetLargeManufacturerImageWithID(CarViewTexts::MakeLogoNamePrefix + std::to_string(car.MakeID()),
                                          make ? make->ThumbVersion() : 0);
  }
  if (label) label->SetText(BusinessExtension::CarBusinessExtension::MakeAndModel(car));
  UIUtilities::SetActive(gameObject(), true);

  // Each step starts when the one before has finished; a view destroyed meanwhile ends the chain.
  Handle<GameObject> self = gameObject()->handle();
  // Raw transform pointers can outlive their objects, so each is captured with a handle to its
  // object, and the handle is tested before the pointer is used.
  Transform* logoTransform = logo ? logo->transform() : nullptr;
  Transform* labelTransform = label ? label->transform() : nullptr;
  Handle<UILabel> labelHandle = MakeAndModelLabel;
  Handle<GameObject> labelObject = label ? label->gameObject()->handle() : Handle<GameObject>();
  Handle<GameObject> logoObject = logo ? logo->gameObject()->handle() : Handle<GameObject>();
  // A zero-length step that brings the whole view to full alpha; the logo's fade starts from its
  // completion.
  UIView::AnimateWithDurationAlpha(0.0f, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(transform(), 1.0f),
                                   [this, self, logoObject, labelObject, labelHandle, logoTransform,
                                    labelTransform](bool) {
    if (!self) return;
    UIView::AnimateWithDurationAlpha(
        kFadeSeconds, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(logoObject ? logoTransform : nullptr, 1.0f),
        [this, self, labelObject, labelHandle, labelTransform](bool) {
          // Tested before any member is touched, since the captured this dangles once the view is
          // destroyed.
          if (!self) return;
          UIView::AnimateWithDurationAlpha(
              kFadeSeconds, 0.0f, UITweenMethod::Linear,
              AnimateAlphaArg(labelObject ? labelTransform : nullptr, 1.0f), [this, self, labelHandle](bool) {
                if (!self) return;
                if (UILabel* l = labelHandle.Get()) l->SetAlpha(1.0f);
                ShowProgress();
              });
        });
  });
}

void CarTransitionView::ShowProgress() {
  UIUtilities::SetActive(ProgressGroup, true);
  for (const Handle<UISprite>& sprite : ProgressSprites) {
    if (UISprite* s = sprite.Get()) s->SetEnabled(false);
  }
  // Showing progress again replaces the running timer; two timers would move the light two steps
  // per period.
  progressTimer_.Delete();
  progressTimer_ = UnityTimer::StartTimer([this] { ShowDownloadProgress(); }, 0, kProgressStepMs);
}

void CarTransitionView::ShowDownloadProgress() {
  // An empty row or a lost first sprite stops the timer from within its own step; the check also
  // guards the use of front() at the end.
  if (ProgressSprites.empty() || !ProgressSprites.front()) {
    progressTimer_.Delete();
    return;
  }
  const size_t count = ProgressSprites.size();
  for (size_t i = 0; i < count; ++i) {
    UISprite* lit = ProgressSprites[i].Get();
    if (!lit || !lit->enabled()) continue;
    lit->SetEnabled(false);
    // The remainder wraps the row: with three sprites, index 2 is followed by (2 + 1) % 3 = 0. If
    // the next sprite is gone nothing is lit, and the following step starts again at the front.
    if (UISprite* next = ProgressSprites[(i + 1) % count].Get()) next->SetEnabled(true);
    return;
  }
  // Reached when no sprite is lit, as on the first step after ShowProgress has switched them all
  // off.
  ProgressSprites.front()->SetEnabled(true);
}

void CarTransitionView::HideProgress() {
  UIUtilities::SetActive(ProgressGroup, false);
  progressTimer_.Delete();
}

void CarTransitionView::DismissTransitionView() {
  // The timer is deleted as well as the view hidden, because deactivating the object does not by
  // itself delete the timer.
  HideProgress();
  UIUtilities::SetActive(gameObject(), false);
}
