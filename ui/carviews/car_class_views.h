// CarClassView and CarClassSmallView: a car's class badge (the class name on a sprite of the
// class's colour) with the speed rating as players see it. The large view finds its parts on
// first use when it has not woken yet; the small one when it wakes. Main thread only.
#pragma once

#include <string>

#include "ui/view/ui_view.h"

class Car;
class SSUserCar;
class UILabel;
class UISprite;
class UserCar;

class CarClassView : public UIView {
 public:
  COMPONENT_CLONE(CarClassView)
  Transform* View = nullptr;
  Handle<UILabel> CarClassLabel;
  Handle<UILabel> CarRatingLabel;
  Handle<UISprite> ClassBackgroundView;

  void Awake() override;
  // The name as given; the sprite is the prefix + the upper-cased name.
  void SetCarClassName(const std::string& name);
  void SetSpeedRating(double rating);
  // The class of the live car's catalogue car and the live car's own rating.
  void SetWithSSUserCar(const SSUserCar& car);

 private:
  void FindParts();
  bool found_ = false;
};

class CarClassSmallView : public UIView {
 public:
  COMPONENT_CLONE(CarClassSmallView)
  Handle<UILabel> CarClassLabel;
  Handle<UILabel> CarRatingLabel;
  Handle<UISprite> ClassBackgroundView;
  Handle<UISprite> RatingBackground;

  void Awake() override;
  void Initialize() override {}
  void LayOutSubViews() {}
  // The name upper-cased, on the label and in the sprite name.
  void SetCarClassName(const std::string& name);
  void SetSpeedRating(double rating);
  // The catalogue car's class and the owned car's rating.
  void ConfigureWithUserCar(const UserCar& car);
  // The catalogue car's class and rating.
  void ConfigureWithCar(const Car& car);
};
