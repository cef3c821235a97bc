// Cameras: field of view, depth, clear flags and colour, culling mask, viewport rect, the
// perspective or orthographic projection between world, viewport and screen points, and a flat
// software render into a render target (docs/engine.md says what it draws). Every camera that has
// woken in an engine is listed in creation order; `main()` is the first enabled one on an active
// object tagged "MainCamera". Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"

class RenderTexture;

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
  // An orthographic camera sees a box orthographicSize high on each side of its axis (times the
  // aspect wide), whatever the distance; the field of view is then unused.
  bool orthographic = false;
  float orthographicSize = 5.0f;
  // Where Render draws; null is the screen. With a target, the pixel rect is the rect over the
  // target's size instead of the screen's.
  std::shared_ptr<RenderTexture> targetTexture;

  // The covered part of the screen (or of the target) in pixels.
  Rect pixelRect() const;
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  // Pixel width over pixel height (1 when the height is 0), unless set: a set aspect stays until
  // ResetAspect (a value that is not finite and above 0 is refused with a warning).
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect() { aspectOverride_ = 0.0f; }

  // Draws into the target: cleared to the background colour (solid colour or skybox), then, far
  // to near, each enabled renderer on an active object of a seen layer as the filled screen
  // rectangle of its world bounds, in its first material's main colour. Renderers wholly or
  // partly behind the near plane, or with their centre past the far plane, are left out. Without
  // a target nothing is drawn (the screen holds nothing).
  void Render();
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
  // The half height and half width of the view at distance z along the axis (0 when undefined).
  void HalfExtents(float z, float& halfWidth, float& halfHeight) const;

  uint64_t creationOrder_;
  float aspectOverride_ = 0.0f;
  mutable bool warnedPlane_ = false;
};
