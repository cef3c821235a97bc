/*
 * Takes a box and one of its entries from the navigation data, fills the labels from them and
 * opens the entry in the garage. LoadWithData has to store both objects before Show runs, because
 * Show writes no text without them. Show also asks the table for a new layout and finishes in
 * OnTableReposition, once the table's size is known.
 */
#include "store/mystery/mystery_box_preview_controller.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "foundation/text_format.h"
#include "model/inventory_item.h"
#include "store/mystery/mystery_box_preview_listable.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/widgets/ui_utilities.h"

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
  // Both callbacks capture this handle and look the view up at click time, so neither keeps the
  // view alive nor uses it once it is gone.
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
  // Checked before either field is written, so incomplete data leaves the earlier box and entry
  // together. A key can be present and its object still come back null, which is why Show tests
  // both pointers.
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
    // Emptied first so that showing the screen again does not stack a second callback; anything
    // else subscribed to this table is dropped too.
    table->onReposition.clear();
    table->onReposition.push_back([self = ObjectMap::HandleOf(this)] {
      if (MysteryBoxPreviewController* view = self.Get()) view->OnTableReposition();
    });
    // Requested after the callback is in place, so the layout it triggers finds it.
    table->repositionNow = true;
  }
}

void MysteryBoxPreviewController::OnTableReposition() {
  UITable* table = ContentTable.Get();
  if (!table) return;
  table->onReposition.clear();
  Transform* t = table->transform();
  // The offset is assigned, not added, so repeated showings do not drift: a relative height of 240
  // puts y at 240 plus the gap.
  t->localPosition.y = UIUtilities::GetRelativeSize(table).y + MysteryBoxViewTexts::PreviewTableGap;
}

void MysteryBoxPreviewController::OnOverlay(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The click sound has already played by now, so a press without an entry is heard but opens
  // nothing.
  if (!entry_) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* overlay = navigation.UIViewFromClassName<UnityPassThroughView>(UnityPassThroughView::kClassName);
  if (!overlay) return;
  // The overlay gets the entry's ID before it is pushed, so it knows its car by the time the
  // garage scene is requested.
  overlay->Initialize(UIViewData{{std::string(UnityPassThroughView::kCarKey), entry_->ID()}});
  navigation.PushUnityControllerWithSceneAction(UnityScenes::kGarage, false, overlay, nullptr, false);
}
