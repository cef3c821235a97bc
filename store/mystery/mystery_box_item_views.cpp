/*
 * Fills a contents-preview row from the listable in its tree node, stacks such rows under a group
 * heading, and builds the prefabs for both. A view reads its TreeNode while it is being
 * configured, so the node has to be set first; StackRows does that for the rows it makes. The
 * featured parts start inactive in the prefab, and a highlighted item switches them on. A tap goes
 * from the preview button through ButtonViewClicked to the callback the row was configured with.
 */
#include "store/mystery/mystery_box_item_views.h"

#include "dealership/inventory/inventory_cells.h"
#include "dealership/showroom/car_speed_rating.h"
#include "dealership/inventory/inventory_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_localize.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/results/results_prefabs.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/catalogue_lookup.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "model/car_color.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_tree.h"
#include "store/store_screen_parts.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "ui/carviews/car_class_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

using Awardable = Item::AwardableEnum;

namespace {

using StoreScreenParts::ShowOf;

void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

// The car a row pictures: a reward car's, a car piece's car (the row then shows the car's
// picture), or the listed car itself.
std::shared_ptr<Car> RowCar(IMysteryBoxPreviewListable& listable) {
  const Awardable kind = listable.EnumID();
  const auto wrapped = listable.ListableItem();
  if (kind == Awardable::RewardCar || kind == Awardable::TurfWarMysteryBoxRewardCar) {
    // The turf-war reward listable derives from MysteryBoxRewardCarListable, so one cast serves
    // both kinds. A reward whose car was not found gives null here.
    const auto* reward = dynamic_cast<const MysteryBoxRewardCarListable*>(wrapped.get());
    return reward && reward->car ? CarCatalogue::Get().CarByCarID(reward->car->CarID()) : nullptr;
  }
  if (kind == Awardable::CarPiece) {
    const auto* piece = dynamic_cast<const InventoryItemCarPiece*>(wrapped.get());
    const auto car = piece ? piece->CarForCarPieces() : nullptr;
    if (car) {
      // A side effect on the listable itself: the piece will list with its car's picture and that
      // picture's version. A piece without a car keeps its listing as it was.
      listable.SetListingImageFilenameOverride(MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(*car));
      listable.SetListingImageVersionOverride(car->ImgVersion());
    }
    return car;
  }
  // For the remaining car kinds the listable's ID is itself a car id, so it can be looked up
  // directly.
  return CarCatalogue::Get().CarByCarID(listable.ID());
}

}  // namespace

// Without a user the opened count is taken as 0. With a Threshold of 10 and 7 boxes opened, 3
// remain and the countdown text is filled with "3"; with 9 opened, 1 remains and the next-box text
// is used.
std::string MysteryBoxItemView::RemainingBoxesText(const MysteryBoxBonus& bonus) {
  const auto user = UserDataManager::SharedInstance().User();
  const int32_t opened = user ? user->GetMysteryBoxOpenedCount(bonus.MysteryBoxID()) : 0;
  const int32_t remaining = bonus.Threshold - opened;
  // Counts at or past the threshold land here too, so the countdown text does not show 0 or a
  // negative number.
  if (remaining <= 1) return Localization::Get(std::string(MysteryBoxPreviewTexts::BonusNextBoxKey));
  return FormatPlaceholders(Localization::Get(std::string(MysteryBoxPreviewTexts::BonusCountdownKey)), {std::to_string(remaining)});
}

// The handles point at objects inside the prefab, and a clone has to point at its own copies. A
// new handle field needs its line here, or a cloned row would keep referring to the object of the
// row it was copied from.
void MysteryBoxItemView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  FeaturedMarker = map.Map(FeaturedMarker);
  TopLabel = map.Map(TopLabel);
  FeaturedHeadingLabel = map.Map(FeaturedHeadingLabel);
  BackgroundWidget = map.Map(BackgroundWidget);
  CarPieceTexture = map.Map(CarPieceTexture);
  ItemOnlyWidget = map.Map(ItemOnlyWidget);
  CityIcon = map.Map(CityIcon);
  NameLabel = map.Map(NameLabel);
  DescriptionLabel = map.Map(DescriptionLabel);
  FeaturedNameLabel = map.Map(FeaturedNameLabel);
  FeaturedDescriptionLabel = map.Map(FeaturedDescriptionLabel);
  CarImage = map.Map(CarImage);
  ItemImage = map.Map(ItemImage);
  PreviewButton = map.Map(PreviewButton);
  ClassView = map.Map(ClassView);
}

// Works in the order texts, tap, picture, look. The car-piece look and the plain look return
// early, so what stands after them applies to highlighted items alone.
void MysteryBoxItemView::ConfigureView(Clicked onClick) {
  onClick_ = std::move(onClick);
  const auto* node = dynamic_cast<const MysteryBoxItemTreeNode*>(TreeNode.get());
  const std::shared_ptr<IMysteryBoxPreviewListable> listable = node ? node->ListableItem() : nullptr;
  if (!listable) {
    JUVLog::Warning("MysteryBoxItemView: the row has no preview item");
    return;
  }
  // A bonus is shown by how many boxes are left until it is due, which changes with the player's
  // opened count; other items show their own description.
  if (const auto* bonus = dynamic_cast<const MysteryBoxBonus*>(listable.get())) {
    SetText(TopLabel, RemainingBoxesText(*bonus));
  } else {
    SetText(TopLabel, listable->Description());
  }
  SetText(NameLabel, listable->ListingName());
  SetText(DescriptionLabel, listable->ListingDescription());
  if (UIEventButton* button = PreviewButton.Get()) {
    // The earlier registration is dropped first; otherwise a row configured twice would report
    // each tap twice.
    button->OnClickCallback.Remove(previewToken_);
    // The callback holds a handle and not the raw pointer, so a tap that arrives after the view is
    // gone finds null and does nothing.
    previewToken_ = button->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton*) {
      if (MysteryBoxItemView* view = self.Get()) view->ButtonViewClicked();
    });
  }

  const Awardable kind = listable->EnumID();
  const bool car = listable->ListedIsCarOfSomeSort();
  // Car pieces are named by kind beside the listable's own car test, because they are pictured by
  // their car and so take the car layout.
  if (car || kind == Awardable::CarPiece) {
    // Has to run before the image is configured below, since RowCar sets the picture override of a
    // car piece. A null result costs the row its class and rating, but the picture is still
    // configured from the listable.
    const auto shown = RowCar(*listable);
    if (!shown) JUVLog::Warning("MysteryBoxItemView: no catalogue car for the row");
    if (CarClassView* classView = ClassView.Get(); classView && shown) {
      const auto colors = CarCatalogue::Get().StockCarColorsForCarID(shown->CarID());
      // Rating and class are set independently: when one of them cannot be had, the other is still
      // shown.
      if (const auto rating = SpeedRatingOfCatalogueCar(*shown, colors)) classView->SetSpeedRating(*rating);
      if (const auto carClass = shown->CarClass()) classView->SetCarClassName(carClass->Name());
    }
    ShowOf(ItemImage, false);
    ShowOf(ItemOnlyWidget, false);
    ShowOf(CarImage, true);
    if (InventoryItemImageView* image = CarImage.Get()) {
      image->ConfigWithInventoryItem(listable, InventoryScreenTexts::CarsFolder, nullptr);
    }
  } else {
    ShowOf(ClassView, false);
    ShowOf(CarImage, false);
    ShowOf(ItemImage, true);
    if (InventoryItemImageView* image = ItemImage.Get()) image->ConfigWithInventoryItem(listable, {}, nullptr);
  }
  // Decided apart from the layout above: Unused9 and PartPackage get the button even where they
  // use the item picture.
  const bool previewable = car || kind == Awardable::CarPiece || kind == Awardable::Unused9 || kind == Awardable::PartPackage;
  ShowOf(PreviewButton, previewable);
  // Hidden for each configuration first; it comes back at the end for highlighted content that
  // names a city image.
  ShowOf(CityIcon, false);

  UIWidget* background = BackgroundWidget.Get();
  // Captures the raw pointer, so it is for use within this call. A prefab without a background
  // makes it do nothing.
  auto paint = [background](Color color) {
    if (background) background->color = color;
  };
  // Tested before the highlight, so a car piece keeps its own look even if its listable is marked
  // as turf-war eligible.
  if (kind == Awardable::CarPiece) {
    paint({1.0f / 255.0f, 0.4f, 1.0f, 1.0f});
    if (UITexture* texture = CarPieceTexture.Get()) {
      texture->gameObject()->SetActive(true);
      const std::string path = DeviceTargetingUtil::GetTexturePath(MysteryBoxPreviewTexts::CarPieceBackgroundFolder, MysteryBoxPreviewTexts::CarPieceBackgroundName);
      // When the asset is missing the texture object stays active with whatever texture it already
      // has.
      if (Resources::HasAsset(path)) texture->mainTexture = Resources::Load<Texture2D>(path);
    }
    return;
  }
  ShowOf(CarPieceTexture, false);
  if (!listable->HighlightTurfWarEligible()) {
    paint({0.4f, 0.4f, 0.4f, 1.0f});
    return;
  }
  paint({144.0f / 255.0f, 42.0f / 255.0f, 186.0f / 255.0f, 1.0f});
  if (GameObject* marker = FeaturedMarker.Get()) marker->SetActive(true);
  // In the prefab the featured labels stand at the same positions as the ordinary ones, so the
  // ordinary ones are hidden here; with both visible the texts would lie on top of each other.
  ShowOf(FeaturedHeadingLabel, true);
  SetText(FeaturedHeadingLabel, listable->Description());
  ShowOf(TopLabel, false);
  ShowOf(NameLabel, false);
  ShowOf(DescriptionLabel, false);
  ShowOf(FeaturedNameLabel, true);
  ShowOf(FeaturedDescriptionLabel, true);
  SetText(FeaturedNameLabel, listable->ListingName());
  SetText(FeaturedDescriptionLabel, listable->ListingDescription());
  // The city image name is a field of MysteryBoxContent, so a highlighted listable of another type
  // gets the featured look without a city icon.
  const auto* content = dynamic_cast<const MysteryBoxContent*>(listable.get());
  if (content && !content->TurfWarCityFileName.empty()) {
    if (TurfWarEventIconView* icon = CityIcon.Get()) {
      icon->gameObject()->SetActive(true);
      icon->SetTurfWarCityIcon(content->TurfWarCityFileName);
    }
  }
}

// Looks the item up at the time of the tap, so it reports what TreeNode holds then. If the node is
// no preview row the callback receives null, and a receiver has to allow for that.
void MysteryBoxItemView::ButtonViewClicked() {
  const auto* node = dynamic_cast<const MysteryBoxItemTreeNode*>(TreeNode.get());
  if (onClick_) onClick_(node ? node->ListableItem() : nullptr);
}

// ---- Parent views ------------------------------------------------------------------------------

namespace {

// Sizes the background to the rows and stacks each child's row downward from y 0.
void StackRows(const TreeNodeList& children, UITable* table, UISprite* background,
               const IConfigurableView::Clicked& onClick) {
  // The height follows from the number of children and the fixed row height, not from the rows
  // measured below; the width is kept. An empty group is as high as the padding.
  if (background) {
    background->SetDimensions(background->width(),
                              static_cast<float>(children.size()) * MysteryBoxPreviewTexts::ParentRowHeight + MysteryBoxPreviewTexts::ParentPadding);
  }
  float y = 0.0f;
  for (const auto& child : children) {
    if (!dynamic_cast<const MysteryBoxItemTreeNode*>(child.get())) {
      JUVLog::Warning("MysteryBoxItemParentView: a child is no preview row; it is skipped");
      continue;
    }
    // The factory, the display and the row's component may each be absent. Such a child is passed
    // over before y moves, so it leaves no gap between its neighbours.
    const auto factory = child->TreeNodeDisplayFactory();
    const auto display = factory ? factory->_createTreeNodeDisplayForTreeNode(child) : nullptr;
    GameObject* row = display ? display->View() : nullptr;
    MysteryBoxItemView* view = row ? row->GetComponent<MysteryBoxItemView>() : nullptr;
    if (!view) continue;
    // The node goes in before ConfigureView, which reads it and gives up without one.
    view->TreeNode = child;
    view->ConfigureView(onClick);
    if (table) row->transform()->SetParent(table->transform(), false);
    // Set after the parent, so the position counts from the table. Each row moves the next one
    // down by its measured height: rows measuring 170 start at 0, -170 and -340.
    row->transform()->localPosition = {0.0f, y, 0.0f};
    y -= UIUtilities::GetRelativeSize(row).y;
  }
  // Done once, after the last row has been added, so the table arranges the complete set.
  if (table) table->Reposition();
}

}  // namespace

template <class Node>
void MysteryBoxParentView<Node>::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  HeadingLabel = map.Map(HeadingLabel);
  LayoutTable = map.Map(LayoutTable);
  BackgroundSprite = map.Map(BackgroundSprite);
}
// The template's member is defined in this source file, so the node types in use are instantiated
// here for others to link against. A parent view over a new node type needs its own line.
template class MysteryBoxParentView<MysteryBoxGuaranteedItemParentTreeNode>;
template class MysteryBoxParentView<MysteryBoxItemParentTreeNode>;

void MysteryBoxGuaranteedItemParentView::ConfigureView(Clicked onClick) {
  if (!TreeNode) return;
  // A node without a bonus leaves the heading as the prefab has it, and the rows are still
  // stacked.
  if (UILabel* heading = HeadingLabel.Get(); heading && TreeNode->MysteryBoxBonusItem) {
    heading->SetText(MysteryBoxItemView::RemainingBoxesText(*TreeNode->MysteryBoxBonusItem));
  }
  StackRows(TreeNode->ChildrenNodes(), LayoutTable.Get(), BackgroundSprite.Get(), onClick);
}

void MysteryBoxItemParentView::ConfigureView(Clicked onClick) {
  if (!TreeNode) return;
  SetText(HeadingLabel, Localization::Get(std::string(MysteryBoxPreviewTexts::ItemParentHeadingKey)));
  StackRows(TreeNode->ChildrenNodes(), LayoutTable.Get(), BackgroundSprite.Get(), onClick);
}

// ---- Prefabs -----------------------------------------------------------------------------------

namespace {

// The width and height serve both as the texture widget's size and as the view's limits, which
// keeps the two in step.
InventoryItemImageView* RowPicture(GameObject& parent, const std::string& name, float w, float h, Vector3 at) {
  using namespace ResultsPrefabParts;
  GameObject* o = Node(parent, name, at);
  auto* view = o->AddComponent<InventoryItemImageView>();
  view->texture = ObjectMap::HandleOf(Widget<UITexture>(*o, "Texture", w, h, 6));
  view->maxWidth = w;
  view->maxHeight = h;
  return view;
}

void BuildItemView(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* view = root.AddComponent<MysteryBoxItemView>();
  view->BackgroundWidget = ObjectMap::HandleOf<UIWidget>(Picture(root, "Background", "mystery_box_row", 560.0f, 170.0f, 2));
  view->CarPieceTexture = ObjectMap::HandleOf(Widget<UITexture>(root, "CarPieceBackground", 560.0f, 170.0f, 3));
  GameObject* marker = Picture(root, "FeaturedMarker", "mystery_box_featured", 40.0f, 40.0f, 4, {-260.0f, 70.0f, 0.0f})
                           ->gameObject();
  marker->SetActive(false);
  view->FeaturedMarker = marker->handle();
  view->TopLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Top", 500.0f, 24.0f, 8, {0.0f, 70.0f, 0.0f}));
  UILabel* heading = Widget<UILabel>(root, "FeaturedHeading", 500.0f, 24.0f, 8, {0.0f, 70.0f, 0.0f});
  heading->gameObject()->SetActive(false);
  view->FeaturedHeadingLabel = ObjectMap::HandleOf(heading);
  view->ItemOnlyWidget = ObjectMap::HandleOf<UIWidget>(Picture(root, "ItemFrame", "mystery_box_item_frame", 130.0f, 130.0f, 4,
                                                     {-200.0f, 0.0f, 0.0f}));
  // The car and item pictures take up the same left part of the row, around x -180 and -200, which
  // is why ConfigureView shows one and hides the other.
  view->CarImage = ObjectMap::HandleOf(RowPicture(root, "CarImage", 200.0f, 100.0f, {-180.0f, 0.0f, 0.0f}));
  view->ItemImage = ObjectMap::HandleOf(RowPicture(root, "ItemImage", 120.0f, 120.0f, {-200.0f, 0.0f, 0.0f}));
  view->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Name", 300.0f, 30.0f, 8, {80.0f, 20.0f, 0.0f}));
  view->DescriptionLabel =
      ObjectMap::HandleOf(Widget<UILabel>(root, "Description", 300.0f, 50.0f, 8, {80.0f, -25.0f, 0.0f}));
  // Each tuple carries the address of the view's field, so the loop can store the handle of the
  // label it builds. The positions repeat those of Name and Description above, whose place these
  // labels take in the featured look.
  for (const auto& [name, at, target] :
       {std::tuple{"FeaturedName", Vector3{80.0f, 20.0f, 0.0f}, &view->FeaturedNameLabel},
        std::tuple{"FeaturedDescription", Vector3{80.0f, -25.0f, 0.0f}, &view->FeaturedDescriptionLabel}}) {
    UILabel* label = Widget<UILabel>(root, name, 300.0f, 30.0f, 8, at);
    label->gameObject()->SetActive(false);
    *target = ObjectMap::HandleOf(label);
  }
  GameObject* city = Node(root, "CityIcon", {240.0f, 60.0f, 0.0f});
  auto* icon = city->AddComponent<TurfWarEventIconView>();
  icon->texture = ObjectMap::HandleOf(Widget<UITexture>(*city, "Texture", 40.0f, 40.0f, 9));
  view->CityIcon = ObjectMap::HandleOf(icon);
  view->ClassView = ObjectMap::HandleOf(ClassBadge(root, {-60.0f, -50.0f, 0.0f}));
  view->PreviewButton = ObjectMap::HandleOf(TapButton(root, "PreviewButton", 90.0f, 50.0f, {230.0f, -50.0f, 0.0f}));
  // Has to follow TapButton, which makes the button whose title label is localised here.
  LocalizeLabel(view->PreviewButton.Get()->titleLabel.Get(), std::string(MysteryBoxTexts::PreviewButtonKey));
}

// One builder serves both parent views because they inherit the same three handles from
// MysteryBoxParentView. Another view type used with it needs fields of those names.
template <class View>
void BuildParentView(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* view = root.AddComponent<View>();
  // The height of 40 is a starting value; StackRows replaces it once the number of children is
  // known.
  view->BackgroundSprite = ObjectMap::HandleOf(Picture(root, "Background", "mystery_box_group", 580.0f, 40.0f, 1));
  view->HeadingLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Heading", 500.0f, 30.0f, 8, {0.0f, 20.0f, 0.0f}));
  auto* table = Node(root, "Rows")->AddComponent<UITable>();
  table->columns = 1;  // one row per line, downward
  view->LayoutTable = ObjectMap::HandleOf(table);
}

// The first registration of a path stays. A repeated call finds the prefab and leaves it alone, so
// registering the views again is harmless.
void RegisterOnce(std::string_view path, void (*build)(GameObject&)) {
  const std::string key(path);
  if (!Resources::HasPrefab(key)) Resources::RegisterPrefab(key, build);
}

}  // namespace

void RegisterMysteryBoxItemViews() {
  RegisterOnce(MysteryBoxTexts::ItemViewPrefab, BuildItemView);
  RegisterOnce(MysteryBoxPreviewTexts::GuaranteedItemParentPrefab, BuildParentView<MysteryBoxGuaranteedItemParentView>);
  RegisterOnce(MysteryBoxPreviewTexts::ItemParentPrefab, BuildParentView<MysteryBoxItemParentView>);
}
