/*
 * Builds and fills the two-line body of the timer reward popup. The prefab builder makes two label
 * children under fixed names, and the view later finds them by those same names, so both sides
 * must use the header's constants. InitWithFrame looks the labels up before it writes the texts.
 */
#include "store/ads/video_reward_alert_view.h"

#include "engine/ui/ui_label.h"
#include "ui/screens/screen_registry.h"

namespace {

// A missing root, child or label component ends in a handle made from null, which InitWithFrame
// then skips.
Handle<UILabel> LabelNamed(Transform* root, const char* name) {
  Transform* part = root ? root->Find(name) : nullptr;
  return ObjectMap::HandleOf(part ? part->gameObject()->GetComponent<UILabel>() : nullptr);
}

void AddLabel(GameObject& root, const char* name, float y) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(root.transform(), false);
  o->transform()->localPosition = {0.0f, y, 0.0f};
  auto* label = o->AddComponent<UILabel>();
  label->SetDimensions(340.0f, 40.0f);
  label->depth = 3;
}

void BuildVideoRewardAlertView(GameObject& root) {
  root.AddComponent<VideoRewardAlertView>();
  AddLabel(root, VideoRewardAlertView::kTitleLabelName, 30.0f);
  AddLabel(root, VideoRewardAlertView::kAmountLabelName, -20.0f);
}

}  // namespace

void VideoRewardAlertView::GetUIComponents() {
  TitleLabel = LabelNamed(transform(), kTitleLabelName);
  AmountLabel = LabelNamed(transform(), kAmountLabelName);
}

void VideoRewardAlertView::InitWithFrame(const std::string& title, const std::string& amount) {
  // Looked up here so that the texts can be set before anything else has called GetUIComponents.
  GetUIComponents();
  if (UILabel* label = TitleLabel.Get()) label->SetText(title);
  if (UILabel* label = AmountLabel.Get()) label->SetText(amount);
}

void VideoRewardAlertView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  // Points a cloned view at its own labels instead of those of the view it was copied from.
  TitleLabel = map.Map(TitleLabel);
  AmountLabel = map.Map(AmountLabel);
}

void RegisterVideoRewardAlertView() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(VideoRewardAlertView::kClassName, VideoRewardAlertView::kPrefabPath,
                                          BuildVideoRewardAlertView);
}
