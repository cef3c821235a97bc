/*
 * Runs the loading overlay's logo and download progress. ShowProgress starts listening for
 * download notifications but leaves the row hidden; the first priority notification reveals it and
 * fills in the text and bar. HideProgress ends the listening, and destruction does so too, so that
 * no notification reaches a view that is gone.
 */
#include "dealership/showroom/dealership_transition_view.h"

#include "car/assets/asset_texts.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/asset_download_status.h"
#include "foundation/text_format.h"
#include "model/model_math.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_part.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

void DealershipTransitionView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  CleanUp();
  UIView::OnDestroy();
}

void DealershipTransitionView::GetUIComponents() {
  if (ManufacturerImageView* logo = makeLogo.Get()) {
    logo->maxWidth =
        static_cast<float>(ModelMath::TruncateToInt32(NavigationCommander::SharedInstance().GetScreenDimensions().x / 1.5f));
  }
  if (UISlicedFilledWrapper* bar = progressBar.Get()) bar->SetFillAmount(0.0f);
}

void DealershipTransitionView::SetMakeImage(const std::string& imageName, int32_t version) {
  if (ManufacturerImageView* logo = makeLogo.Get()) logo->SetLargeManufacturerImageWithID(imageName, version);
}

void DealershipTransitionView::ShowProgress() {
  if (GameObject* row = progressRow.Get()) row->SetActive(false);
  if (UILabel* label = progressLabel.Get()) label->gameObject()->SetActive(false);
  // The bar starts from empty so that the fill of an earlier download is not seen when the row
  // comes back.
  if (UISlicedFilledWrapper* bar = progressBar.Get(); bar && progressFrame.Get()) bar->SetFillAmount(0.0f);
  NSNotificationCenter::DefaultCenter().AddObserver<&DealershipTransitionView::UnityAssetDownloadProgress>(
      this, UnityAssetDownloadProgressNotification);
}

void DealershipTransitionView::HideProgress() {
  if (GameObject* row = progressRow.Get()) row->SetActive(false);
  if (UILabel* label = progressLabel.Get()) label->gameObject()->SetActive(false);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void DealershipTransitionView::UnityAssetDownloadProgress(const NSNotification& notification) {
  // The pointer form of any_cast gives null for another payload type instead of throwing, and the
  // check below then ignores the notification.
  const auto* status = std::any_cast<AssetDownloadStatus>(&notification.ExtraInfo);
  GameObject* row = progressRow.Get();
  // Downloads without the priority flag run in the background and must not bring up the row.
  if (!row || !status || !status->priority) return;
  row->SetActive(true);
  UILabel* label = progressLabel.Get();
  if (label) label->gameObject()->SetActive(true);
  // The text changes when the asset is known and found in the catalogue. Otherwise the label keeps
  // what it had, such as the loading text that DealershipView writes before the fade-in.
  if (status->assetId != 0 && !status->assetType.empty() && label) {
    StaticDataManager& catalogue = StaticDataManager::SharedInstance();
    const std::string& type = status->assetType;
    if (type == AssetTexts::CarType) {
      if (const auto shown = catalogue.CarByCarID(status->assetId)) {
        // The values go in as make, model and year, so the localised text has to number its
        // placeholders in that order.
        label->SetText(FormatPlaceholders(Localization::Get(ShowroomTexts::CarDownloadKey),
                                          {BusinessExtension::CarBusinessExtension::MakeName(*shown), shown->Model(),
                                           std::to_string(shown->Year())}));
      }
    } else if (type == AssetTexts::WheelType || type == AssetTexts::TireType || type == AssetTexts::BrakeType) {
      if (const auto part = catalogue.CarPartByCarPartID(status->assetId)) {
        label->SetText(FormatPlaceholders(Localization::Get(ShowroomTexts::PartDownloadKey), {part->Name(), part->PartDescription()}));
      }
    }
  }
  // The frame serves as a switch here: without one the bar is left alone, while the row and label
  // still work.
  if (UISlicedFilledWrapper* bar = progressBar.Get(); bar && progressFrame.Get()) {
    bar->SetFillAmount(static_cast<float>(status->progress));
  }
}

void DealershipTransitionView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  makeLogo = map.Map(makeLogo);
  captionLabel = map.Map(captionLabel);
  progressRow = map.Map(progressRow);
  progressBar = map.Map(progressBar);
  progressFrame = map.Map(progressFrame);
  progressLabel = map.Map(progressLabel);
}
