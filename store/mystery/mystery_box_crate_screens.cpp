/*
 * Builds the loot splash and the contents-entry preview in code and enters both in the shared
 * screen registry under their class names. Each builder puts the view component on the root it is
 * given, creates the child widgets and stores handles to them in the view's fields. Registration
 * only hands the builders over as functions; no widget is made at that point.
 */
#include "store/mystery/mystery_box_crate_screens.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace {

void BuildLootSplash(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* view = root.AddComponent<MysteryBoxLootSplashScreenView>();
  view->SplashTexture = ObjectMap::HandleOf(Widget<UITexture>(root, "SplashTexture", 600.0f, 400.0f, 10));
  view->CloseButton = ObjectMap::HandleOf(TapButton(root, "CloseButton", 80.0f, 80.0f, {320.0f, 280.0f, 0.0f}));
}

void BuildPreview(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* view = root.AddComponent<MysteryBoxPreviewController>();
  AddOverlayGroups(root);
  // The group must exist by now, since the result of Find is used without a null test, so this has
  // to stay after AddOverlayGroups. The preview's widgets all hang under this group, not directly
  // under the root.
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  view->DescriptionLabel = ObjectMap::HandleOf(Widget<UILabel>(group, "Description", 600.0f, 40.0f, 10, {0.0f, 260.0f, 0.0f}));
  view->EntryNameLabel = ObjectMap::HandleOf(Widget<UILabel>(group, "EntryName", 600.0f, 40.0f, 10, {0.0f, 210.0f, 0.0f}));
  view->CaptionLabel = ObjectMap::HandleOf(Widget<UILabel>(group, "Caption", 600.0f, 60.0f, 10, {0.0f, -240.0f, 0.0f}));
  view->ContentTable = ObjectMap::HandleOf(Node(group, "Content")->AddComponent<UITable>());
  view->BackButton = ObjectMap::HandleOf(TapButton(group, "BackButton", 120.0f, 60.0f, {-440.0f, 280.0f, 0.0f}));
  view->ViewButton = ObjectMap::HandleOf(TapButton(group, "ViewButton", 160.0f, 60.0f, {440.0f, -280.0f, 0.0f}));
  LocalizeLabel(view->ViewButton.Get()->titleLabel.Get(), std::string(MysteryBoxViewTexts::PreviewViewButtonKey));
}

}  // namespace

void RegisterMysteryBoxCrateScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // A class name that already has a row keeps it, so a repeated call adds nothing.
  if (!registry.IsRegistered(MysteryBoxViewTexts::LootSplashClassName)) {
    registry.AddRow(std::string(MysteryBoxViewTexts::LootSplashClassName), "MysteryBox/MysteryBoxLootSplashScreenView", BuildLootSplash);
  }
  if (!registry.IsRegistered(MysteryBoxViewTexts::PreviewClassName)) {
    registry.AddRow(std::string(MysteryBoxViewTexts::PreviewClassName), "MysteryBox/MysteryBoxPreviewController", BuildPreview);
  }
}
