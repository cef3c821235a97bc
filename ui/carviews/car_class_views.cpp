/*
 * Turns a class name and a raw speed rating into a badge: label text, sprite name and a rating
 * converted to the displayed scale. Both views share the file's helpers and differ in when they
 * look up their parts and in the case of the label text. The methods that take a car pull out its
 * class and rating and pass them to the two setters.
 */
#include "ui/carviews/car_class_views.h"

#include <cstdio>
#include <memory>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/display_helpers.h"

using namespace CarViewTexts;

// Rounds to three decimals, so 12.3456 gives "12.346"; snprintf cuts a text longer than the buffer
// instead of overrunning it.
std::string CarViewTexts::BestETText(double et) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", et);
  return text;
}

namespace {

// No class gives an empty name, which blanks the label and leaves the bare prefix as the sprite
// name.
std::string NameOfClass(const std::shared_ptr<CarClass>& carClass) { return carClass ? carClass->Name() : std::string(); }

// The label text and the sprite's name come in separately: for "b" the large view shows "b" and
// the small one "B", yet both use "class_badge_B".
void ShowClass(UILabel* label, UISprite* sprite, const std::string& shown, const std::string& name) {
  if (label) label->SetText(shown);
  if (sprite) sprite->SetSpriteName(CarClassSpritePrefix + UpperCase(name));
}

void ShowRating(UILabel* label, double rating) {
  if (label) label->SetText(RatingText(CarHelper::DisplaySpeedRatingFromSpeedRating(rating)));
}

}  // namespace

// ---- CarClassView -----------------------------------------------------------------------------

void CarClassView::Awake() { FindParts(); }

void CarClassView::FindParts() {
  if (found_) return;
  // Set before the lookups, so they run once even if a part is not found; a part added later is
  // not picked up.
  found_ = true;
  View = transform();
  CarClassLabel = ComponentAtPath<UILabel>(transform(), CarClassLabelName);
  CarRatingLabel = ComponentAtPath<UILabel>(transform(), CarRatingLabelName);
  ClassBackgroundView = ComponentAtPath<UISprite>(transform(), ClassBadgeName);
}

void CarClassView::SetCarClassName(const std::string& name) {
  FindParts();
  ShowClass(CarClassLabel.Get(), ClassBackgroundView.Get(), name, name);
}

void CarClassView::SetSpeedRating(double rating) {
  FindParts();
  ShowRating(CarRatingLabel.Get(), rating);
}

void CarClassView::SetWithSSUserCar(const SSUserCar& car) {
  SetCarClassName(NameOfClass(car.CarClass()));
  SetSpeedRating(car.SpeedRating);
}

// ---- CarClassSmallView ------------------------------------------------------------------------

void CarClassSmallView::Awake() {
  // The setters below do no lookup of their own, so a name or rating given while these handles are
  // empty is dropped, not kept for later.
  CarClassLabel = ComponentAtPath<UILabel>(transform(), CarClassLabelName);
  CarRatingLabel = ComponentAtPath<UILabel>(transform(), CarRatingLabelName);
  ClassBackgroundView = ComponentAtPath<UISprite>(transform(), SmallClassBadgeName);
  RatingBackground = ComponentAtPath<UISprite>(transform(), RatingBadgeName);
}

void CarClassSmallView::SetCarClassName(const std::string& name) {
  ShowClass(CarClassLabel.Get(), ClassBackgroundView.Get(), UpperCase(name), name);
}

void CarClassSmallView::SetSpeedRating(double rating) { ShowRating(CarRatingLabel.Get(), rating); }

void CarClassSmallView::ConfigureWithUserCar(const UserCar& car) {
  const std::shared_ptr<Car> catalogue = car.Deliverable();
  // Without a catalogue car the class is blank, but the rating still shows, as it comes from the
  // owned car.
  SetCarClassName(catalogue ? NameOfClass(catalogue->CarClass()) : std::string());
  SetSpeedRating(car.SpeedRating);
}

void CarClassSmallView::ConfigureWithCar(const Car& car) {
  SetCarClassName(NameOfClass(car.CarClass()));
  SetSpeedRating(car.SpeedRating());
}
