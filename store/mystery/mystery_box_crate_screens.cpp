#include "store/mystery/mystery_box_crate_screens.h"

#include "engine/localization.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "lobby/results/results_prefabs.h"
#include "ui/screens/ui_screens.h"
#include "model/inventory_item.h"
#include "store/mystery/mystery_box_preview_listable.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

// ---- Loot splash -------------------------------------------------------------------------------

void MysteryBoxLootSplashScreenView::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  CloseButton = map.Map(CloseButton);
  SplashTexture = map.Map(SplashTexture);
}

void MysteryBoxLootSplashScreenView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  UIEventButton* close = CloseButton.Get();
  if (!close) return;
  close->OnClickCallback.Remove(closeToken_);
  closeToken_ = close->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton* sender) {
    if (MysteryBoxLootSplashScreenView* view = self.Get()) view->OnClose(sender);
  });
}

void MysteryBoxLootSplashScreenView::LoadWithData(const NavigationData& data) {
  UITexture* widget = SplashTexture.Get();
  const auto texture = data.Object<Texture2D>(MysteryBoxViewTexts::SplashTextureKey);
  if (!widget || !texture) return;
  widget->mainTexture = texture;
  // Square at its width: the toolkit's aspect lock follows the texture's own ratio, so the widget
  // stays unlocked and is sized here.
  widget->keepAspectRatio = UIAspect::Free;
  widget->SetDimensions(widget->width(), widget->width());
}

void MysteryBoxLootSplashScreenView::OnClose(Component* /*sender*/) {
  JUVBaseModalController::OnClose();
  NSNotificationCenter::DefaultCenter().PostNotification(MysteryBoxViewTexts::LootSplashClosedNotification);
}

void MysteryBoxLootSplashScreenView::OnDestroy() {
  JUVBaseModalController::OnDestroy();
  NSNotificationCenter::DefaultCenter().PostNotification(MysteryBoxViewTexts::LootSplashClosedNotification);
}

// ---- Contents-entry preview --------------------------------------------------------------------

void MysteryBoxPreviewController::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  BackButton = map.Map(BackButton);
  ViewButton = map.Map(ViewButton);
  DescriptionLabel = map.Map(DescriptionLabel);
  EntryNameLabel = map.Map(EntryNameLabel);
  CaptionLabel = map.Map(CaptionLabel);
  ContentTable = map.Map(ContentTable);
}

void MysteryBoxPreviewController::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  const auto self = ObjectMap::HandleOf(this);
  if (UIEventButton* back = BackButton.Get()) {
    back->OnClickCallback.Remove(backToken_);
    backToken_ = back->OnClickCallback.Add([self](UIEventButton*) {
      if (MysteryBoxPreviewController* view = self.Get()) view->OnBack();
    });
  }
  if (UIEventButton* viewButton = ViewButton.Get()) {
    viewButton->OnClickCallback.Remove(viewToken_);
    viewToken_ = viewButton->OnClickCallback.Add([self](UIEventButton* sender) {
      if (MysteryBoxPreviewController* view = self.Get()) view->OnOverlay(sender);
    });
  }
}

void MysteryBoxPreviewController::LoadWithData(const NavigationData& data) {
  if (!data.Objects.Contains(MysteryBoxViewTexts::PreviewBoxKey) || !data.Objects.Contains(MysteryBoxViewTexts::PreviewEntryKey)) return;
  shownBox_ = data.Object<MysteryBox>(MysteryBoxViewTexts::PreviewBoxKey);
  // A preview row's entry or any listed item.
  if (auto preview = data.Object<IMysteryBoxPreviewListable>(MysteryBoxViewTexts::PreviewEntryKey)) {
    entry_ = std::move(preview);
  } else {
    entry_ = data.Object<IInventoryItemMysteryBoxListable>(MysteryBoxViewTexts::PreviewEntryKey);
  }
}

void MysteryBoxPreviewController::Show() {
  JUVBaseOverlayView::Show();
  if (!shownBox_ || !entry_) return;
  if (UILabel* description = DescriptionLabel.Get()) description->SetText(shownBox_->Description);
  if (UILabel* name = EntryNameLabel.Get()) {
    name->SetText(entry_->ListingName() + std::string(MysteryBoxTexts::CarDescriptionSeparator) +
                  entry_->ListingDescription());
  }
  if (UILabel* caption = CaptionLabel.Get()) {
    caption->SetText(FormatPlaceholders(Localization::Get(std::string(MysteryBoxViewTexts::PreviewCaptionKey)), {shownBox_->Description}));
  }
  if (UITable* table = ContentTable.Get()) {
    table->onReposition.clear();
    table->onReposition.push_back([self = ObjectMap::HandleOf(this)] {
      if (MysteryBoxPreviewController* view = self.Get()) view->OnTableReposition();
    });
    table->repositionNow = true;
  }
}

void MysteryBoxPreviewController::OnTableReposition() {
  UITable* table = ContentTable.Get();
  if (!table) return;
  table->onReposition.clear();
  Transform* t = table->transform();
  t->localPosition.y = UIUtilities::GetRelativeSize(table).y + MysteryBoxViewTexts::PreviewTableGap;
}

void MysteryBoxPreviewController::OnOverlay(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!entry_) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* overlay = navigation.UIViewFromClassName<UnityPassThroughView>(UnityPassThroughView::kClassName);
  if (!overlay) return;
  overlay->Initialize(UIViewData{{std::string(UnityPassThroughView::kCarKey), entry_->ID()}});
  navigation.PushUnityControllerWithSceneAction(UnityScenes::kGarage, false, overlay, nullptr, false);
}

// ---- Prefabs -----------------------------------------------------------------------------------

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
  if (!registry.IsRegistered(MysteryBoxViewTexts::LootSplashClassName)) {
    registry.AddRow(std::string(MysteryBoxViewTexts::LootSplashClassName), "MysteryBox/MysteryBoxLootSplashScreenView", BuildLootSplash);
  }
  if (!registry.IsRegistered(MysteryBoxViewTexts::PreviewClassName)) {
    registry.AddRow(std::string(MysteryBoxViewTexts::PreviewClassName), "MysteryBox/MysteryBoxPreviewController", BuildPreview);
  }
}
