/*
 * Each picture runs one chain inside generateImage: check the scene, choose a size, pose the
 * wheels, frame the car, render it twice, merge the two renders, write the file, then undo the
 * changes. positionCamera makes its new render target the active one, and RenderPixels reads from
 * that target, so framing has to come before either render. The two renders share one framing
 * because the merge works pixel by pixel. Picture size, wheel angles and last path live in members
 * that pass between the methods, so two captures on one component must not overlap.
 */
#include "debug/capture/car_to_png.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/screen_bounds_util.h"
#include "debug/debug_texts.h"
#include "engine/data_folder.h"
#include "engine/layer_mask.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/system_info.h"
#include "foundation/atomic_file.h"
#include "foundation/game_object_util.h"
#include "scene/camera/scene_camera_touch_orbit.h"

namespace {

namespace Texts = DebugTexts;

constexpr int32_t kQuarterWidth = 480;
constexpr int32_t kQuarterHeight = 320;
constexpr int32_t kMaxWidth = 960;
constexpr int32_t kMaxHeight = 640;
// Starting vertical angle for framing, in degrees. positionCamera scales it at the end to fit the
// car, so the rendered angle usually differs.
constexpr float kCaptureFieldOfView = 35.0f;
// Matches both size pairs: 480 / 320 and 960 / 640 are each 1.5. A change to one of those sizes
// needs the same ratio, or the picture is stretched.
constexpr float kCaptureAspect = 1.5f;
constexpr float kSideOrthographicSize = 2.4f;
constexpr float kDegreesToRadians = 0.01745329f;
// Highest alpha that is dropped to 0. A mask red of 127 gives alpha 128 and stays; a red of 128
// gives 127 and becomes fully transparent.
constexpr uint8_t kMostTransparentKept = 127;

// Where the camera goes for a view: along `direction` (the car's forward plus `offset`, or the
// car's right) at `distance`, looking along `forward` with `up`.
struct CameraPreset {
  // Added to the car's forward in world axes. It is ignored when alongRight is set.
  Vector3 offset;
  bool alongRight = false;
  float distance = 0.0f;
  Vector3 forward;
  Vector3 up;
  bool perspective = true;
};

// The result points into a table that lives as long as the program, so callers may keep it but do
// not own it. An unknown view gives null, which positionCamera handles by looking along the
// identity rotation.
const CameraPreset* PresetFor(const std::string& view) {
  static const std::map<std::string, CameraPreset> presets = {
      {Texts::CaptureFrontQuarterView,
       {{0.32f, 0.15f, -0.1f}, false, 18.5f, {-0.3f, -0.2f, -0.9f}, {-0.05f, 1.0f, -0.2f}, true}},
      {Texts::CaptureSteeredQuarterView,
       {{0.62f, 0.157f, -0.2f}, false, 14.0f, {-0.5f, -0.1f, -0.8f}, {-0.07f, 1.0f, -0.1f}, true}},
      {Texts::CaptureSideView, {{}, true, 10.0f, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false}},
  };
  const auto it = presets.find(view);
  return it == presets.end() ? nullptr : &it->second;
}

// The steered view is left out on purpose of the size rule: it takes the screen's size, capped at
// 960 by 640.
bool IsQuarterSized(const std::string& view) {
  return view == Texts::CaptureFrontQuarterView || view == Texts::CaptureSideView;
}

GameObject* FindWheel(GameObject* carObject, int index) {
  if (!carObject) return nullptr;
  return GameObjectUtil::FindChildByName(carObject->transform(),
                                         std::string(Texts::CaptureSteerableWheels[index]), true, false);
}

// A case-sensitive substring test, so a fragment anywhere in an object's name marks it. Renaming
// parts of the car model can change what ends up opaque.
bool IsMarkedPart(const std::string& objectName) {
  for (std::string_view fragment : Texts::CaptureMaskedPartFragments) {
    if (objectName.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int32_t CullingMask() {
  int32_t mask = 0;
  for (const char* layerName : Texts::CaptureLayers) {
    const int32_t layer = LayerMask::NameToLayer(layerName);
    // A layer name the project lacks gives a negative index; shifting by it would be undefined, so
    // that layer is skipped.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

// The screen rectangle's corners in the world: bottom-left, top-left, top-right.
bool Corners(const ScreenBoundsData& data, Vector3& p0, Vector3& p1, Vector3& p2) {
  if (data.screenRectWorldPoints.size() < 3) return false;
  p0 = data.screenRectWorldPoints[0];
  p1 = data.screenRectWorldPoints[1];
  p2 = data.screenRectWorldPoints[2];
  return true;
}

}  // namespace

// Null when the handle is empty or holds a component that is not a Camera. Callers fetch it again
// after a wait instead of keeping the pointer.
Camera* CarToPNG::camera() const { return dynamic_cast<Camera*>(captureCamera.Get()); }

std::vector<Color32> CarToPNG::CombineMask(const std::vector<Color32>& colour,
                                           const std::vector<Color32>& mask) {
  if (colour.size() != mask.size()) return {};
  std::vector<Color32> out(colour.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t alpha = static_cast<uint8_t>(255 - mask[i].r);
    out[i] = {colour[i].r, colour[i].g, colour[i].b, alpha <= kMostTransparentKept ? uint8_t{0} : alpha};
  }
  return out;
}

std::string CarToPNG::FileNameFor(const std::string& name, const std::string& view) {
  // The default name carries no placeholder, so the view is appended; otherwise the two views of
  // one run would write to the same file.
  std::string file = name == Texts::CaptureDefaultFileName
                         ? name + Texts::CaptureNameJoin + view
                         : std::regex_replace(name, std::regex(Texts::CaptureViewPlaceholder), view);
  const bool plain = !file.empty() && file != "." && file != ".." &&
                     file.find_first_of("/\\") == std::string::npos &&
                     std::none_of(file.begin(), file.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return plain ? file : std::string();
}

std::string CarToPNG::PathFor(const std::string& fileName) {
  return (DataFolder::Path() / Texts::CaptureSubFolder / (fileName + Texts::CarImageExtension)).string();
}

// Tests run in dependency order, since the sprite and the wheels are looked up on the car, and the
// first one that fails is the one logged. The sprite is handed back through the argument and is
// only sure to be non-null when the result is true.
bool CarToPNG::CanCapture(CarSprite*& sprite) const {
  GameObject* carObject = car.Get();
  sprite = carObject ? carObject->GetComponent<CarSprite>() : nullptr;
  std::string missing;
  if (!carObject) {
    missing = "no car";
  } else if (!sprite) {
    missing = "no CarSprite on the car";
  } else if (!FindWheel(carObject, 0) || !FindWheel(carObject, 1)) {
    missing = "the car has no steerable wheels";
  } else if (!camera()) {
    missing = "no capture camera";
  } else if (!maskMaterial) {
    missing = "no mask material";
  }
  if (missing.empty()) return true;
  Debug::LogError("CarToPNG: nothing captured: " + missing);
  return false;
}

Coroutine CarToPNG::saveToPNG(std::string name) {
  if (name.empty()) name = Texts::CaptureDefaultFileName;
  CarSprite* sprite = nullptr;
  if (!CanCapture(sprite)) co_return;
  // Read before the first picture, because generateImage overwrites the wheels' rotation.
  // turnWheels falls back to this value for a view its table does not list.
  wheelRotation = FindWheel(car.Get(), 0)->transform()->eulerAngles();
  Camera* capture = camera();
  capture->gameObject()->SetActive(true);
  capture->SetEnabled(true);
  auto* orbit = gameObject()->GetComponent<SceneCameraTouchOrbit>();
  // Switched off for the length of both pictures and on again afterwards, so that this component
  // does not refocus the camera on a part change in between.
  if (orbit) orbit->focusOnPartChange = false;

  co_await StartCoroutine(generateImage(name, Texts::CaptureFrontQuarterView));
  co_await StartCoroutine(generateImage(name, Texts::CaptureSteeredQuarterView));

  if (orbit) orbit->focusOnPartChange = true;
  // Looked up again because frames have passed since the capture began and the camera may be gone.
  if ((capture = camera())) {
    capture->SetEnabled(false);
    capture->gameObject()->SetActive(false);
  }
  turnWheels(car.Get(), "");
  co_await NextFrame();
}

// Needs a camera and an active target of imageWidth by imageHeight, so it runs only after
// CanCapture has passed and positionCamera has set the target.
std::vector<Color32> CarToPNG::RenderPixels(TextureFormat format) {
  Texture2D picture(imageWidth, imageHeight, format, false);
  camera()->Render();
  picture.ReadPixels(Rect{0.0f, 0.0f, static_cast<float>(imageWidth), static_cast<float>(imageHeight)}, 0, 0,
                     false);
  return picture.GetPixels32();
}

Coroutine CarToPNG::generateImage(std::string name, std::string view) {
  // Cleared before any check, so every early exit leaves it empty and a caller can't mistake an
  // older picture for this one.
  lastWrittenPath.clear();
  CarSprite* sprite = nullptr;
  if (!CanCapture(sprite)) co_return;
  GameObject* carObject = car.Get();
  if (IsQuarterSized(view)) {
    imageWidth = kQuarterWidth;
    imageHeight = kQuarterHeight;
  } else {
    imageWidth = std::min(Screen::width(), kMaxWidth);
    imageHeight = std::min(Screen::height(), kMaxHeight);
  }
  if (imageWidth <= 0 || imageHeight <= 0) {
    Debug::LogError("CarToPNG: nothing captured: a picture of " + std::to_string(imageWidth) + " by " +
                    std::to_string(imageHeight) + " for the " + view);
    co_return;
  }
  // Kept because positionCamera may turn the car to correct the perspective; it is put back after
  // the file is written.
  const Quaternion carRotation = carObject->transform()->rotation();
  // The wheels turn before the framing, so the bounds that positionCamera measures belong to the
  // pose that is rendered.
  turnWheels(carObject, view);
  positionCamera(view);

  // Must come before the material swap below, which would otherwise show up in the picture's
  // colours.
  const std::vector<Color32> colour = RenderPixels(TextureFormat::RGB24);

  std::vector<Renderer*> renderers = carObject->GetComponentsInChildren<Renderer>(true);
  std::map<std::string, std::shared_ptr<Material>> saved;
  for (Renderer* renderer : renderers) {
    const std::string& objectName = renderer->gameObject()->name();
    if (!IsMarkedPart(objectName)) continue;
    if (!saved.contains(objectName)) {
      const std::shared_ptr<Material> current = renderer->sharedMaterial();
      // A copy is stored under the object's name, and the first renderer with that name decides
      // it. The name is the key used again when the materials are put back.
      saved.emplace(objectName, current ? std::make_shared<Material>(*current) : nullptr);
    }
    renderer->SetMaterial(maskMaterial);
  }
  // Read before the mask set is applied, so the car's own set is still known when it has to
  // return.
  const std::string materialSet = sprite->definition ? sprite->definition->carMaterial : std::string();
  sprite->SetMaterial(Texts::CaptureMaskMaterialSet);
  const std::vector<Color32> mask = RenderPixels(TextureFormat::ARGB32);
  sprite->SetMaterial(materialSet);

  Texture2D picture(imageWidth, imageHeight, TextureFormat::ARGB32, false);
  // Background pixels are white in the mask, so red 255 gives alpha 0; a black part gives alpha
  // 255.
  picture.SetPixels32(CombineMask(colour, mask));
  const std::vector<uint8_t> png = picture.EncodeToPNG();

  const std::string fileName = FileNameFor(name, view);
  if (fileName.empty()) {
    Debug::LogError("CarToPNG: the file name '" + name + "' is refused for the " + view + " picture");
  } else if (png.empty()) {
    Debug::LogError("CarToPNG: the " + view + " picture could not be encoded");
  } else {
    const std::filesystem::path path = PathFor(fileName);
    // The error code overload keeps a folder failure from throwing out of the coroutine; the write
    // that follows then fails and is logged.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (AtomicFile::Write(path, png, &error)) {
      lastWrittenPath = path.string();
    } else {
      Debug::LogError("CarToPNG: " + path.string() + " not written: " + error);
    }
  }

  // The target made for this picture goes with it; the camera keeps its framing.
  if (Camera* capture = camera()) {
    // The active target is released first, so the global slot does not go on holding a texture the
    // camera has dropped.
    if (RenderTexture::active() == capture->targetTexture) RenderTexture::SetActive(nullptr);
    capture->targetTexture.reset();
  }
  for (Renderer* renderer : renderers) {
    const auto it = saved.find(renderer->gameObject()->name());
    // Runs after the sprite's own set is restored, so the saved part materials are the last ones
    // assigned.
    if (it != saved.end() && it->second) renderer->SetMaterial(it->second);
  }
  carObject->transform()->SetRotation(carRotation);
  co_await NextFrame();
}

void CarToPNG::positionCamera(const std::string& view) {
  Camera* capture = camera();
  GameObject* carObject = car.Get();
  if (!capture || !carObject) return;
  auto target = std::make_shared<RenderTexture>(imageWidth, imageHeight, 24, RenderTextureFormat::ARGB32);
  RenderTexture::SetActive(target);
  capture->targetTexture = target;

  capture->backgroundColor = Color::white();
  capture->clearFlags = CameraClearFlags::SolidColor;
  capture->cullingMask = CullingMask();
  // Reset on each call because the fit step multiplies this angle; without it, one picture's zoom
  // would carry into the next. The orthographic flag is reset for the same reason, as the side
  // view turns it on.
  capture->fieldOfView = kCaptureFieldOfView;
  capture->SetAspect(kCaptureAspect);
  capture->orthographic = false;
  Transform* cam = capture->transform();
  cam->SetRotation(Quaternion::identity());

  Transform* carTransform = carObject->transform();
  const CameraPreset* preset = PresetFor(view);
  Vector3 direction;
  if (preset) {
    direction = preset->alongRight ? carTransform->right() : carTransform->forward() + preset->offset;
    // Normalising first makes the distance exact whatever the offset. For a car facing (0, 0, 1),
    // the front quarter view sums to (0.32, 0.15, 0.9), and at 18.5 the camera stands about (6.1,
    // 2.9, 17.2) from the car.
    direction = direction.normalized() * preset->distance;
    if (!preset->perspective) {
      capture->orthographic = true;
      capture->orthographicSize = kSideOrthographicSize;
    }
  }
  cam->SetPosition(carTransform->position() + direction);
  cam->SetRotation(preset ? Quaternion::LookRotation(preset->forward, preset->up) : Quaternion::identity());

  // Framing: shift the camera so that the car's screen rectangle sits in the middle of the frame.
  const Vector3 c = cam->position();
  const Vector3 f = cam->forward(), r = cam->right(), u = cam->up();
  const ScreenBoundsData data = ScreenBoundsUtil::GetGameObjectScreenData(carObject, *capture);
  const auto centre = data.gameObjectBoundsWorldPoints.find(4);
  Vector3 p0, p1, p2;
  if (centre == data.gameObjectBoundsWorldPoints.end() || !Corners(data, p0, p1, p2)) return;
  const float d = Vector3::Distance(c, centre->second);
  // Half the frame's height at the car's distance: at 35 degrees and d = 18.5, h is about 5.83 and
  // w, at 1.5 times that, about 8.75.
  const float h = std::tan(capture->fieldOfView / 2.0f * kDegreesToRadians) * d;
  const float w = h * capture->aspect();
  const Vector3 lowerLeft = c - r * w - u * h + f * d;
  const Vector3 upperLeft = c - r * w + u * h + f * d;
  const Vector3 upperRight = c + r * w + u * h + f * d;
  const Vector3 lowerRight = c + r * w - u * h + f * d;
  const float frameWidth = Vector3::Distance(upperLeft, upperRight);
  const float frameHeight = Vector3::Distance(lowerRight, upperRight);
  const float carWidth = Vector3::Distance(p1, p2);
  const float carHeight = Vector3::Distance(p0, p1);
  // Margins that would centre the car: a frame 17.5 wide and a car 10 wide leave 3.75 on each
  // side. The shift is the gap between the car's actual bottom-left corner and the one these
  // margins ask for.
  const float mx = frameWidth / 2.0f - carWidth / 2.0f;
  const float my = frameHeight / 2.0f - carHeight / 2.0f;
  const Vector3 shift = p0 - (lowerLeft + u * my + r * mx);
  cam->SetPosition(c + shift);
  if (preset && preset->perspective && d > 0.0f) {
    // Moving a perspective camera sideways changes the angle from which the car is seen, so the
    // car turns by that angle to keep its look: a shift of 1 at d = 18.5 is about 3.1 degrees.
    // Parallel rays need no such turn. A zero axis means there is nothing to correct.
    const float angle = std::atan(shift.magnitude() / d) / kDegreesToRadians;
    const Vector3 axis = Vector3::Cross(shift, f);
    carTransform->SetRotation(axis.sqrMagnitude() > 0.0f ? Quaternion::AngleAxis(angle, axis)
                                                         : Quaternion::identity());
  }

  // Fit: widen or narrow the view so that the car, scaled to the fitting box, fills the frame.
  const ScreenBoundsData scaled = ScreenBoundsUtil::ScaleBoundsData(
      *capture, ScreenBoundsUtil::GetGameObjectScreenData(carObject, *capture), {3.0f, 2.0f, 6.0f}, 13);
  if (!Corners(scaled, p0, p1, p2)) return;
  const float scaledWidth = Vector3::Distance(p1, p2);
  const float scaledHeight = Vector3::Distance(p0, p1);
  // The larger extent decides the zoom: 14 wide in a frame 17.5 wide gives 0.8, taking 35 degrees
  // to 28. The finite and positive test rejects a division by an empty frame.
  const float ratio = scaledHeight >= scaledWidth ? scaledHeight / frameHeight : scaledWidth / frameWidth;
  if (std::isfinite(ratio) && ratio > 0.0f) capture->fieldOfView *= ratio;
}

void CarToPNG::turnWheels(GameObject* carObject, const std::string& view) {
  static const std::map<std::string, Vector3> steering = {
      {Texts::CaptureFrontQuarterView, {0.0f, 0.0f, 0.0f}},
      {Texts::CaptureSideView, {0.0f, 0.0f, 0.0f}},
      {Texts::CaptureSteeredQuarterView, {0.0f, 25.0f, 0.0f}},
  };
  const auto it = steering.find(view);
  // An unlisted view takes the angles stored by saveToPNG. Both wheels get the same angles, and a
  // wheel that isn't found is skipped.
  const Vector3 angles = it == steering.end() ? wheelRotation : it->second;
  for (int index = 0; index < 2; ++index) {
    if (GameObject* wheel = FindWheel(carObject, index)) {
      wheel->transform()->localRotation = Quaternion::Euler(angles.x, angles.y, angles.z);
    }
  }
}
