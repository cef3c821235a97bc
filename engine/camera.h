// Cameras, never drawn: field of view, depth, clear flags and colour, culling mask, viewport rect
// and the perspective projection between world, viewport and screen points. Every camera that has
// woken in an engine is listed in creation order; `main()` is the first enabled one on an active
// object tagged "MainCamera". Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  COMPONENT_CLONE(Camera)
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  // The copy is a new camera (later in creation order) with the same settings.
  Camera(const Camera& other);

  // Vertical, in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
  // One bit per layer; -1 sees every layer.
  int32_t cullingMask = -1;
  // The part of the screen the camera covers, in 0..1 of the screen's width and height.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The covered part of the screen in pixels (the screen's size from Screen).
  Rect pixelRect() const;
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  // Pixel width over pixel height (1 when the height is 0).
  float aspect() const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1); }

  // Viewport points run 0..1 from the bottom-left of the camera's rect; z is the distance in
  // front of the camera along its forward axis, in world units. A point in the camera's own
  // plane (z = 0), or any point under a zero field of view, gives the viewport centre with one
  // warning per camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // Screen points are in pixels from the bottom-left of the screen, z as above.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera", in creation order; or null.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();
  static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }
  // Every camera that has woken and is not destroyed, enabled or not, active or not, in creation
  // order (the searches of game utilities start from it).
  static std::vector<Camera*> cameras();
  // The first of those (creation order) that `accept` takes; null when none. Allocates nothing
  // for a small callable.
  static Camera* First(const std::function<bool(const Camera&)>& accept);

  void Awake() override;
  void OnDestroy() override;
  std::string DumpState() const override;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
  mutable bool warnedPlane_ = false;
};
