// RaceResultsTutorialView: the results overlay of the tutorial race. Everything it shows comes
// from its prefab (the title, the tournament ahead, five round markers and trophies, the coin
// prize); nothing is filled from data. The prefab's Next control calls OnNext, which opens the
// dealership over the showroom scene in its ordinary entry. Main thread only.
#pragma once

#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceResultsTutorialView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsTutorialView)
  static constexpr UnityScene kShowroomScene = 7;

  Handle<UILabel> TitleLabel;
  Handle<GameObject> TournamentIconView;
  Handle<UILabel> ClassValueLabel;
  Handle<UILabel> TournamentCountLabel;
  Handle<UILabel> TournamentNameLabel;
  Handle<UISprite> Round1, Round2, Round3, Round4, Round5;
  Handle<UISprite> Trophy1, Trophy2, Trophy3, Trophy4, Trophy5;
  Handle<UILabel> CoinValueLabel;
  Handle<UISprite> CoinIconView;
  Handle<UILabel> CollectLabel;
  Handle<UILabel> CashPrizeLabel;

  void Initialize() override {}
  using JUVBaseOverlayView::Initialize;
  // The data is ignored.
  void LoadWithData(const NavigationData& /*data*/) override {}
  void Show() override { JUVBaseOverlayView::Show(); }
  void RemapReferences(const ObjectMap& map) override;

  // The Next control's action: the dealership with the showroom tree in its default entry, over
  // scene 7 with the top bar and the loading overlay.
  void OnNext(UIEventButton* sender);
};

// The prefab's Next control: a tap on its object runs the screen's OnNext with the object's
// button.
class RaceResultsTutorialNextControl : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(RaceResultsTutorialNextControl)
  Handle<RaceResultsTutorialView> view;

  void OnClick() override;
  void RemapReferences(const ObjectMap& map) override { view = map.Map(view); }
};
