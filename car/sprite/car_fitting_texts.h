// The fixed texts of a car's fitted wheels, tyres and brakes and of its materials, paint, parts
// and wrap: object names inside the authored tyre, brake, wheel and car models, material keys and
// shader properties of the material sets, the tyre-material resource folder and the failure
// texts. They must match the authored content; docs/protocol.md lists them.
#pragma once

#include <string_view>

#include "car/sprite/car_render_texts.h"

namespace CarFittingTexts {

// Object names of fitted parts and body parts: <category id><separator><id or display id>.
inline constexpr std::string_view PartNameSeparator = "_";

// Inside the tyre model: the tread mesh, the reference sidewall, and the container of the
// sidewall variants (children named SidewallPrefix + size).
inline constexpr std::string_view TreadName = "Tread";
inline constexpr std::string_view SidewallReferenceName = "SidewallReference";
inline constexpr std::string_view SidewallContainerName = "Sidewalls";
inline constexpr std::string_view SidewallPrefix = "Sidewall";
// Below a wheel pivot (inside the fitted wheel): where the brake sits.
inline constexpr std::string_view BrakeMountName = "BrakeMount";
// Resource path prefix of the tyre materials (CarTireMaterials names).
inline constexpr std::string_view TireMaterialPrefix = "Materials/Tires/";

// Failure texts of the swaps; the download's error follows.
inline constexpr std::string_view WheelDownloadFailed = "Wheel download failed: ";
inline constexpr std::string_view TireDownloadFailed = "Tire download failed: ";
inline constexpr std::string_view BrakeDownloadFailed = "Brake download failed: ";
inline constexpr std::string_view WheelBundleFailed = "Wheel bundle did not open: ";
inline constexpr std::string_view TireBundleFailed = "Tire bundle did not open: ";
inline constexpr std::string_view BrakeBundleFailed = "Brake bundle did not open: ";

// Material keys of a material set: the paint, and the two keys that take the paint texture too
// (a paint material whose name holds PaintTextureKeyA is a two-colour paint).
inline constexpr std::string_view PaintKey = "Paint";
inline constexpr std::string_view PaintTextureKeyA = "PaintTwoTone";
inline constexpr std::string_view PaintTextureKeyB = "PaintDecal";
// Colour properties of two-colour paints.
inline constexpr std::string_view PaintColorProperty = "_Color";
inline constexpr std::string_view PaintShadeProperty = "_ShadeColor";
inline constexpr std::string_view CubemapProperty = CarRenderTexts::CubeMapProperty;
inline constexpr std::string_view WrapTextureProperty = CarRenderTexts::WrapTextureProperty;
// Image-cache name of a wrap: prefix + the file name of its server path.
inline constexpr std::string_view WrapImagePrefix = "wrap_";
// A body descendant whose name holds this shows the wrap's windshield graphics.
inline constexpr std::string_view WindshieldGraphicsName = "WindshieldGfx";
// Paint materials that reflect the showroom's cube map when shown in the garage.
inline constexpr std::string_view CubemapPaintName1 = CarRenderTexts::CopperOverride;
inline constexpr std::string_view CubemapPaintName2 = CarRenderTexts::ChromeOverride;
inline constexpr std::string_view CubemapPaintName3 = CarRenderTexts::GoldOverride;
// The camera's focus after a colour change.
inline constexpr int PaintCameraFocusCategory = 78;

// Logs.
inline constexpr std::string_view PaintMaterialMissingLog =
    "Paint material not in the car's material set, the set's paint used: ";

}  // namespace CarFittingTexts
