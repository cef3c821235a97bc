// The fixed texts of a car's render state, the contract with the car bundles and their shaders:
// layer names, the reflection textures, the race shaders, the part-name suffixes and the tire
// prefix by which a renderer's object tells its part, the material property names, the override
// materials and the wrap folder. docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace CarRenderTexts {

// Layer names (configured as `layer.<index>` settings).
inline constexpr std::string_view CarLayerName = "Car";
inline constexpr std::string_view SkipLayerName = "CarKeepSettings";

// Reflection textures: DeviceTargetingUtil::GetTexturePath(folder, name) in the resources.
inline constexpr std::string_view ReflectionTextureFolder = "Textures/Reflections";
inline constexpr std::string_view ReflectionTextureName = "car_reflection";
inline constexpr std::string_view AlternateReflectionTextureName = "car_reflection_pearl";

// Race shaders; the simple variants serve devices that ask for simple race shaders.
inline constexpr std::string_view RacePaintShader = "Velocare/Race/Paint";
inline constexpr std::string_view RacePaintSimpleShader = "Velocare/Race/PaintSimple";
inline constexpr std::string_view RacePlasticShader = "Velocare/Race/Plastic";
inline constexpr std::string_view RaceWindowShader = "Velocare/Race/Window";
inline constexpr std::string_view RaceWindowSimpleShader = "Velocare/Race/WindowSimple";
inline constexpr std::string_view RaceGlassShader = "Velocare/Race/Glass";
inline constexpr std::string_view RaceGlassSimpleShader = "Velocare/Race/GlassSimple";

// Part-name suffixes and the tire prefix (the renderer's object name).
inline constexpr std::string_view PaintSuffix = "_Paint";
inline constexpr std::string_view WindowSuffix = "_Window";
inline constexpr std::string_view GlassSuffix = "_Glass";
inline constexpr std::string_view CarbonFiberSuffix = "_CarbonFiber";
inline constexpr std::string_view MetallicSuffix = "_Metallic";
inline constexpr std::string_view PlasticSatinSuffix = "_PlasticSatin";
inline constexpr std::string_view PlasticShinySuffix = "_PlasticShiny";
inline constexpr std::string_view WrapSuffix = "_Wrap";
inline constexpr std::string_view TirePrefix = "Tire";

// Material properties.
inline constexpr std::string_view FresnelProperty = "_FresnelPower";
inline constexpr std::string_view WrapTextureProperty = "_WrapTex";
inline constexpr std::string_view ReflectionProperty = "_ReflectTex";
inline constexpr std::string_view CubeMapProperty = "_Cube";

// Override materials of a paint colour, with their race colours; the marker in an override
// name picks the alternate reflection texture.
inline constexpr std::string_view CopperOverride = "copper";
inline constexpr std::string_view ChromeOverride = "chrome";
inline constexpr std::string_view GoldOverride = "gold";
inline constexpr std::string_view AlternateReflectionMarker = "pearl";

// The object holding a mounted wheel.
inline constexpr std::string_view WheelHolderName = "WheelHolder";

// Downloaded wraps: <persistent data path>/<wrap folder>/<file name>.
inline constexpr std::string_view WrapFolderName = "wraps";
inline constexpr std::string_view PathSeparator = "/";

}  // namespace CarRenderTexts
