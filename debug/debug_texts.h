// The fixed texts of the debug widgets: the option row's prefab and its three children, the
// console-label screen and its label child, and the network message view's object. They are
// listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace DebugTexts {

inline constexpr const char* OptionClass = "JUVDebugOption";
inline constexpr const char* OptionPath = "Debug/JUVDebugOption";
inline constexpr const char* OptionBackground = "Background";
inline constexpr const char* OptionNameLabel = "NameLabel";
inline constexpr const char* OptionValueLabel = "ValueLabel";

inline constexpr const char* ConsoleLabelClass = "JUVDebugConsoleLabel";
inline constexpr const char* ConsoleLabelPath = "Debug/JUVDebugConsoleLabel";
inline constexpr const char* ConsoleLabelChild = "ConsoleLabel";

inline constexpr std::string_view NetworkMessageViewObjectName = "NetworkMessageView";

// The asset viewer's drop-down: the row prefab (a resource path), its label, and the row names
// (the index in five digits, so that the table's name order is the index order).
inline constexpr const char* ComboBoxItemPrefab = "AssetViewer/AssetViewerComboBoxItem";
inline constexpr const char* ComboBoxPrefab = "AssetViewer/AssetViewerComboBox";
inline constexpr const char* ComboBoxItemLabel = "Label";
inline constexpr const char* ComboBoxRowNameFormat = "%05d";
inline constexpr const char* ComboBoxSelectedLabel = "SelectedLabel";
inline constexpr const char* ComboBoxPopup = "Popup";
inline constexpr const char* ComboBoxScrollView = "ScrollView";
inline constexpr const char* ComboBoxTable = "Table";
inline constexpr const char* ComboBoxBackground = "Background";
inline constexpr const char* ComboBoxHighlight = "Highlight";

// The frame-rate meter's caption parts and number format, and the local notification test page's
// button captions.
inline constexpr const char* FpsNumberFormat = "%.2f";
inline constexpr const char* FpsCaptionRate = "FPS: ";
inline constexpr const char* FpsCaptionLow = "\nLow: ";
inline constexpr const char* FpsCaptionHigh = "\nHigh: ";
inline constexpr const char* FpsCaptionAverage = "\nAverage: ";
inline constexpr const char* FpsCaptionTime = "\nTime: ";
inline constexpr const char* NotificationTestFirst = "Schedule notification";
inline constexpr const char* NotificationTestSecond = "Cancel notifications";
inline constexpr const char* NotificationTestQuit = "Quit";

// The image cache exerciser: the test image's name and default address, the fill images' prefix,
// and the extension of the car picture files (the capture tool's too).
inline constexpr const char* ImageCacheTestName = "ImageCacheTest";
inline constexpr const char* ImageCacheTestDefaultAddress = "http://127.0.0.1:8470/images/ImageCacheTest.png";
inline constexpr const char* ImageCacheFillPrefix = "ImageCacheFill_";
inline constexpr const char* CarImageExtension = ".png";

// The tool scenes' orbit camera: the camera it finds, the pivot and light it makes, the light's
// layer (the car layer the capture renders) and its log lines.
inline constexpr const char* OrbitCameraName = "Main Camera";
inline constexpr const char* OrbitPivotName = "CameraPivot";
inline constexpr const char* OrbitLightName = "OrbitLight";
inline constexpr const char* OrbitLightLayer = "Car";
inline constexpr const char* OrbitInitMessage = "SceneCameraMouseOrbit: camera ready";
inline constexpr const char* OrbitResetMessage = "SceneCameraMouseOrbit: reset for a new car";
inline constexpr const char* OrbitLoadedMessage = "SceneCameraMouseOrbit: car loaded";

// The car picture capture: the three view names, the default file name and the text joining it to
// the view, the placeholder a caller's name may hold (a regular expression), the pictures'
// sub-folder of the data folder, the two steerable wheels, the two layers the capture camera
// sees, the mask material set and the name fragments of the parts drawn with the mask material.
inline constexpr const char* CaptureFrontQuarterView = "FrontQuarterView";
inline constexpr const char* CaptureSideView = "SideView";
inline constexpr const char* CaptureSteeredQuarterView = "SteeredQuarterView";
inline constexpr const char* CaptureDefaultFileName = "car";
inline constexpr const char* CaptureNameJoin = "_";
inline constexpr const char* CaptureViewPlaceholder = "%VIEW%";
inline constexpr const char* CaptureSubFolder = "CarImages";
inline constexpr std::string_view CaptureSteerableWheels[2] = {"WheelPivot0", "WheelPivot1"};
inline constexpr const char* CaptureLayers[2] = {"Car", "CarTires"};
inline constexpr const char* CaptureMaskMaterialSet = "capture_mask";
inline constexpr std::string_view CaptureMaskedPartFragments[6] = {"Paint", "Glass", "Chrome",
                                                                   "Wheel", "Tire",  "Brake"};

}  // namespace DebugTexts
