/*
 * Fills and updates the widgets of the three list cells. Car and make cells only switch widgets
 * when a display tells them to, while the starter-pack cell also fetches a picture: configuring it
 * sends the request, the cache's callback stores the texture and raises a flag, and the next
 * Update sizes the widget. Widgets are reached through handles that are checked before use, so a
 * prefab may lack some of them.
 */
#include "dealership/showroom/showroom_cells.h"

#include <filesystem>
#include <system_error>

#include "dealership/dealership_screen_parts.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "ui/carviews/car_view_texts.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "foundation/notification_center.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/extra_login_info.h"
#include "model/store_catalogue_records.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using DealershipScreenParts::SetShown;

}  // namespace

// ---- Car cell ----------------------------------------------------------------------------------

void CarCellView::setSelected(bool selected) {
  SetShown(selectedFrame, selected);
  SetShown(normalFrame, !selected);
  // Posted on each call with true, even when the cell was already selected, so building a cell for
  // the selected car announces it again.
  if (selected) NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::ShowroomCarCellSelectedNotification);
}

void CarCellView::RemapReferences(const ObjectMap& map) {
  // A handle added to the class needs its own line here, or it keeps its old target when the
  // references are remapped.
  nameLabel = map.Map(nameLabel);
  captionLabel = map.Map(captionLabel);
  picture = map.Map(picture);
  normalFrame = map.Map(normalFrame);
  selectedFrame = map.Map(selectedFrame);
  button = map.Map(button);
  eventBadge = map.Map(eventBadge);
  saleBadge = map.Map(saleBadge);
  saleLabel = map.Map(saleLabel);
  newBadge = map.Map(newBadge);
}

// ---- Make cell ---------------------------------------------------------------------------------

void CarMakeCellView::SetCarMakeImage(const std::string& name, int32_t version) {
  if (ManufacturerImageView* view = logo.Get()) view->SetSmallManufacturerImageWithID(name, version);
}

void CarMakeCellView::Enable() {
  if (UIEventButton* b = button.Get()) b->SetEnabled(true);
}

void CarMakeCellView::Disable() {
  if (UIEventButton* b = button.Get()) b->SetEnabled(false);
}

void CarMakeCellView::EnableSaleFlag() {
  SetShown(saleFlag, true);
  // The state follows the call even when the prefab has no flag object to show.
  saleFlagState = true;
}

void CarMakeCellView::DisableSaleFlag() {
  SetShown(saleFlag, false);
  saleFlagState = false;
}

void CarMakeCellView::RemapReferences(const ObjectMap& map) {
  logo = map.Map(logo);
  saleFlag = map.Map(saleFlag);
  button = map.Map(button);
}

// ---- Starter-pack item cell --------------------------------------------------------------------

namespace {

// Looks the id up in the library that belongs to the item's kind. An unknown kind or id gives an
// empty name, which the caller takes as a sign to leave the label alone.
std::string ItemName(const StarterPackItem& item) {
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  using Kind = Item::AwardableEnum;
  switch (item.ItemType) {
    case Kind::CarPart:
      if (const auto part = libraries.CarPartLibrary().GetCarPartByCarPartID(item.ItemID)) return part->Name();
      break;
    case Kind::EnginePart:
      if (const auto part = libraries.EnginePartLibrary().GetEnginePartByEnginePartID(item.ItemID)) {
        return part->Name();
      }
      break;
    case Kind::Boosts: {
      // Boosts are named by quantity, not by id. Only a quantity of exactly 1 takes the single
      // text; 0 and 2 both take the other one.
      return CarViewTexts::FillKey(item.Quantity == 1 ? ShowroomTexts::BoostSingleKey : ShowroomTexts::BoostManyKey, std::to_string(item.Quantity));
    }
    case Kind::Wheel:
      // A wheel takes two lookups: the id names a reward, which carries the size and the id of the
      // wheel that has the name.
      if (const auto reward = libraries.WheelRewardLibrary().GetWheelRewardByWheelRewardID(item.ItemID)) {
        if (const auto wheel = libraries.WheelLibrary().GetWheelByWheelID(reward->WheelID())) {
          return wheel->Name() + std::string(ShowroomTexts::WheelSeparator) + std::to_string(reward->Size()) +
                 std::string(ShowroomTexts::WheelSizeMark);
        }
      }
      break;
    case Kind::Tire:
      if (const auto tire = libraries.TireLibrary().GetTireByTireID(item.ItemID)) return tire->Name();
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

std::string CarStarterPackItemCellView::PictureName(const StarterPackItem& item) {
  return std::to_string(item.StarterPackItemID) + std::string(ShowroomTexts::ItemPictureSuffix);
}

void CarStarterPackItemCellView::ConfigureWithStarterPackItem(const StarterPackItem& item) {
  if (const std::string name = ItemName(item); !name.empty()) {
    if (UILabel* label = nameLabel.Get()) label->SetText(name);
  }
  // Boosts stop here: they need no folder, no request and no picture.
  if (item.ItemType == Item::AwardableEnum::Boosts) {
    SetShown(boostIcon, true);
    return;
  }
  const std::string picture = PictureName(item);
  const std::string folder(ShowroomTexts::ItemPictureFolder);
  const std::string address = SessionDataManager::SharedInstance().assetBaseURLString + folder + picture;
  std::error_code error;
  // The error-code form reports a failure instead of throwing. The failure is only logged, and the
  // picture is still requested.
  std::filesystem::create_directories(LocalStorageUtil::SharedInstance().GetCachePath() + folder, error);
  if (error) JUVLog::Warning("CarStarterPackItemCellView: cannot make the picture folder: " + error.message());
  SetShown(boostIcon, false);
  pictureArrived = false;
  // A cell configured a second time withdraws its earlier request first, so the older picture
  // cannot land on the newer item. The delegate is kept as a member because it is what identifies
  // the request.
  if (pictureDone_) ImageCacheManager::Instance().RemoveRequest(pictureDone_);
  // The callback captures a handle instead of this, so an answer that comes after the cell has
  // gone finds nothing and is dropped.
  Handle<Component> self = handle();
  pictureDone_ = std::make_shared<ImageCacheManager::GetImageDone>([self](ImageCacheManager::ImageCacheData& data) {
    if (auto* cell = dynamic_cast<CarStarterPackItemCellView*>(self.Get())) {
      cell->SetStarterPackImage(ImageCacheManager::Instance(), data);
    }
  });
  ImageCacheManager::Instance().GetImage(folder + picture, 0, address, pictureDone_, ImageCacheManager::MemoryAndDisk,
                                         false);
}

void CarStarterPackItemCellView::SetStarterPackImage(ImageCacheManager& /*manager*/,
                                                     ImageCacheManager::ImageCacheData& data) {
  UITexture* texture = picture.Get();
  // An answer without a texture leaves the widget and the flag untouched.
  if (!data.texture || !texture) return;
  texture->mainTexture = data.texture;
  pictureArrived = true;
}

void CarStarterPackItemCellView::Update() {
  if (!pictureArrived) return;
  // The flag is lowered before the checks, so each arrival is sized at most once and the other
  // frames cost a single test.
  pictureArrived = false;
  UITexture* texture = picture.Get();
  if (!texture || !texture->mainTexture) return;
  // The widget first takes the texture's own size, so the fit into the box starts from the
  // picture's true proportions.
  texture->MakePixelPerfect();
  UIUtilities::ScaleWidgetToFit(texture, {kPictureWidth, kPictureHeight});
}

void CarStarterPackItemCellView::OnDestroy() {
  picture = {};
  pictureArrived = false;
  // The manager is asked for only while it exists, so a cell destroyed after it makes no call to
  // it.
  if (pictureDone_ && ImageCacheManager::HasInstance()) ImageCacheManager::Instance().RemoveRequest(pictureDone_);
  pictureDone_.reset();
}

void CarStarterPackItemCellView::RemapReferences(const ObjectMap& map) {
  nameLabel = map.Map(nameLabel);
  picture = map.Map(picture);
  boostIcon = map.Map(boostIcon);
}
