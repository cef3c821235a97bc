/*
 * Gives the install body its picture at Start, with a path that depends on the device, and takes
 * it off the widget again at the end.
 */
#include "garage/screen/upgrade_dialog_bodies.h"

#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "garage/screen/upgrade_view_texts.h"
#include "ui/widgets/ui_utilities.h"

std::string ConversionKitInstallView::KitTexturePath() {
  return DeviceTargetingUtil::GetTexturePath(UpgradeViewTexts::KitTexturePrefix,
                                             UpgradeViewTexts::KitTextureName);
}

void ConversionKitInstallView::Start() {
  UITexture* texture = kitTexture.Get();
  if (!texture) {
    JUVLog::Warning("ConversionKitInstallView: no kit texture widget; the body shows no picture");
    return;
  }
  // A missing picture is reported by the resource look-up; the widget then stays empty.
  UIUtilities::ChangeTexture(texture, KitTexturePath());
}

// Undoes Start's texture change, so the widget no longer refers to the picture once the body goes.
void ConversionKitInstallView::OnDestroy() { UIUtilities::ClearUITexture(kitTexture.Get()); }
