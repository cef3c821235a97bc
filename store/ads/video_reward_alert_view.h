// VideoRewardAlertView: the body of the popup that tells what a rewarded video took off a garage
// timer: a title line and the time (or the finished text). The JUVAlertView around it carries the
// button. Made by class name (kClassName); its two child names are fixed (docs/protocol.md). Main
// thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class UILabel;

class VideoRewardAlertView : public UIView {
 public:
  COMPONENT_CLONE(VideoRewardAlertView)

  static constexpr const char* kClassName = "VideoRewardAlertView";
  static constexpr const char* kPrefabPath = "Alerts/VideoRewardAlertView";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kAmountLabelName = "AmountLabel";

  // Not used by the view itself.
  UIView* View = nullptr;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> AmountLabel;

  void GetUIComponents() override;
  void InitWithFrame(const std::string& title, const std::string& amount);
  void RemapReferences(const ObjectMap& map) override;
};

// Adds the view's registry row with its prefab builder (once; later calls do nothing).
void RegisterVideoRewardAlertView();
