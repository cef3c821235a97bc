// The free-currency screen: no offers or videos are served, so it says so and goes back. A modal
// screen made by class name. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/screens/juv_base_controller.h"

class FreeCurrencyController : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(FreeCurrencyController)
  Handle<GameObject> OffersGroup, VideoGroup;
  void ViewDidLoad() override;
  void ShowNoAd();
  void RemapReferences(const ObjectMap& map) override;

 private:
  void ShowAlert(const char* messageKey);
};
