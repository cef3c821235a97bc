/*
 * Keeps the woken cameras of the current engine in one sorted list, converts points between world,
 * viewport and screen space, and paints renderers into a render target as flat rectangles. Awake
 * inserts into the list, OnDestroy takes out of it, and the static searches walk it through First.
 * The projections and Render share HalfExtents for the size of the view at a depth and pixelRect
 * for the area in pixels, which also gives the aspect when none is set. A change to either
 * function therefore moves both the converted points and the drawn picture.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/system_info.h"

namespace {

// One counter serves the whole process, so numbers start at 1 and are not reused, even across
// engines.
uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

// Cameras of one engine that have woken, kept sorted by creation order.
struct CameraRegistry {
  explicit CameraRegistry(Engine&) {}
  std::vector<std::weak_ptr<Component>> cameras;
};

CameraRegistry* TheCameraRegistry() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<CameraRegistry>() : nullptr;
}

bool Looking(const Camera& camera) { return camera.isActiveAndEnabled(); }

}  // namespace

Camera::Camera() : creationOrder_(NextCreationOrder()) {}

// The members are listed by hand, so a new setting must be added here or copies lose it. The copy
// takes its own creation order, may give the plane warning again, and joins the list only in its
// own Awake.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask),
      rect(other.rect),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      targetTexture(other.targetTexture),
      creationOrder_(NextCreationOrder()),
      aspectOverride_(other.aspectOverride_) {}

void Camera::Awake() {
  CameraRegistry* registry = TheCameraRegistry();
  if (!registry) return;
  auto& list = registry->cameras;
  // Expired entries must go first: the search below dereferences each locked pointer without a
  // null check.
  std::erase_if(list, [](const std::weak_ptr<Component>& w) { return w.expired(); });
  // Finds the first camera created later and inserts before it, so waking order does not matter:
  // if cameras 1 and 3 are listed and 2 wakes, the list becomes 1, 2, 3.
  const auto at = std::find_if(list.begin(), list.end(), [this](const std::weak_ptr<Component>& w) {
    const auto other = std::static_pointer_cast<Camera>(w.lock());
    return other->creationOrder_ > creationOrder_;
  });
  list.insert(at, weak_from_this());
}

void Camera::OnDestroy() {
  if (CameraRegistry* registry = TheCameraRegistry()) {
    std::erase_if(registry->cameras, [this](const std::weak_ptr<Component>& w) {
      const auto other = w.lock();
      return !other || other.get() == this;
    });
  }
}

// `accept` must not wake or destroy a camera, because Awake and OnDestroy change the vector being
// walked here.
Camera* Camera::First(const std::function<bool(const Camera&)>& accept) {
  CameraRegistry* registry = TheCameraRegistry();
  if (!registry) return nullptr;
  for (const auto& w : registry->cameras) {
    const auto c = w.lock();
    if (!c || c->destroyed()) continue;
    auto* camera = static_cast<Camera*>(c.get());
    if (accept(*camera)) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::cameras() {
  std::vector<Camera*> result;
  // The callback refuses each camera, so First runs through the whole list and ends up visiting
  // them all.
  First([&](const Camera& c) {
    result.push_back(const_cast<Camera*>(&c));
    return false;
  });
  return result;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> result = cameras();
  std::erase_if(result, [](const Camera* c) { return !Looking(*c); });
  return result;
}

Camera* Camera::main() {
  return First([](const Camera& c) { return Looking(c) && c.gameObject()->tag() == kMainCameraTag; });
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  // The rect is clipped to the screen, as the engine clips it.
  const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  // With a rect from 0.5 to 1.5 across an 800 pixel wide screen, the right edge is clamped to 1
  // and the result spans 400 to 800.
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int32_t Camera::pixelWidth() const { return Mathf::ToIntClamped(std::round(pixelRect().width)); }
int32_t Camera::pixelHeight() const { return Mathf::ToIntClamped(std::round(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float value) {
  // Written as !(value > 0) so that NaN is refused too. Zero cannot be accepted, since it marks
  // the override as unset; a refused value leaves the earlier override in place.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Debug::LogWarning("Camera: an aspect of " + std::to_string(value) + " is refused");
    return;
  }
  aspectOverride_ = value;
}

void Camera::HalfExtents(float z, float& halfWidth, float& halfHeight) const {
  // In perspective the size grows with z: at 60 degrees and z = 10 the half height is 10 *
  // tan(30°), about 5.77, and an aspect of 2 makes the half width about 11.55. A negative z gives
  // negative extents, which Render rejects.
  halfHeight = orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  // Undoes the position first and the rotation second, the reverse of ViewportToWorldPoint. The
  // transform's scale plays no part.
  const Vector3 local =
      t ? Quaternion::Inverse(t->rotation()) * (world - t->position()) : world;
  float halfWidth = 0.0f, halfHeight = 0.0f;
  HalfExtents(local.z, halfWidth, halfHeight);
  // Guards the divisions below; an orthographic size of zero ends up here as well.
  if (halfHeight == 0.0f || halfWidth == 0.0f || !std::isfinite(halfWidth)) {
    if (!warnedPlane_) {
      warnedPlane_ = true;
      Debug::LogWarning("Camera: no viewport point for a point in the camera's own plane or a zero "
                        "field of view" +
                        std::string(gameObject() ? " ('" + gameObject()->name() + "')" : ""));
    }
    return {0.5f, 0.5f, local.z};
  }
  // The axis maps to 0.5 and the edges of the view to 0 and 1: a local x of half the half width
  // gives 0.5 + 0.25 = 0.75.
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float halfWidth = 0.0f, halfHeight = 0.0f;
  HalfExtents(viewport.z, halfWidth, halfHeight);
  // Inverts the viewport formula: 0.75 becomes half of the half width. In perspective a z of 0
  // collapses each viewport point onto the camera's position.
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                      viewport.z};
  const Transform* t = transform();
  return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An area without width or height has no position to divide out, so the view's centre is used.
  const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
  const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

namespace {

uint8_t ToByte(float channel) {
  // NaN and both infinities become 0, so positive infinity gives 0 and not 255. A channel of 0.5
  // is 127.5 before rounding and becomes 128.
  const float c = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
  return static_cast<uint8_t>(std::lround(c * 255.0f));
}

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void CollectRenderers(const Transform* t, std::vector<const Renderer*>& out) {
  // An inactive object cuts off its whole subtree. Checking only activeSelf is enough because the
  // walk starts at the roots, so each ancestor has been tested already.
  if (!t->gameObject()->activeSelf()) return;
  for (const auto& component : t->gameObject()->components()) {
    if (const auto* renderer = dynamic_cast<const Renderer*>(component.get());
        renderer && renderer->enabled() && !component->destroyed()) {
      out.push_back(renderer);
    }
  }
  for (const Transform* child : t->children()) CollectRenderers(child, out);
}

}  // namespace

void Camera::Render() {
  RenderTexture* target = targetTexture.get();
  if (!target) return;
  // Clears the target before the engine is looked up, so it is cleared even when there is nothing
  // to draw. The other two flags keep the earlier pixels.
  if (clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox) {
    target->Clear(ToColor32(backgroundColor));
  }
  Engine* engine = gameObject() ? gameObject()->engine() : Engine::Current();
  if (!engine) return;
  std::vector<const Renderer*> renderers;
  for (const GameObject* root : engine->rootObjects()) CollectRenderers(root->transform(), renderers);

  const Transform* t = transform();
  const Quaternion toLocal = t ? Quaternion::Inverse(t->rotation()) : Quaternion::identity();
  const Vector3 origin = t ? t->position() : Vector3{};
  const Rect r = pixelRect();
  struct Shape {
    float depth;
    float xMin, yMin, xMax, yMax;
    Color32 colour;
  };
  std::vector<Shape> shapes;
  for (const Renderer* renderer : renderers) {
    if (!SeesLayer(renderer->gameObject()->layer())) continue;
    const std::shared_ptr<Material> material = renderer->sharedMaterial();
    if (!material) continue;
    const Bounds box = renderer->bounds();
    const Vector3 centre = toLocal * (box.center - origin);
    // Only the centre is tested against the far plane, so a box reaching past it is still drawn
    // whole.
    if (centre.z > farClipPlane) continue;
    // The bounds start inside out, so the first projected corner sets all four sides.
    Shape shape{centre.z, INFINITY, INFINITY, -INFINITY, -INFINITY, ToColor32(material->color())};
    bool inFront = true;
    for (int corner = 0; corner < 8 && inFront; ++corner) {
      // Bits 0, 1 and 2 of the corner number choose max over min for x, y and z: corner 5 takes
      // max x, min y and max z.
      const Vector3 world{corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                          corner & 4 ? box.max().z : box.min().z};
      const Vector3 local = toLocal * (world - origin);
      float halfWidth = 0.0f, halfHeight = 0.0f;
      HalfExtents(local.z, halfWidth, halfHeight);
      // One failing corner drops the whole shape, as there is no clipping against the near plane.
      // An orthographic camera skips the near test. The extents must be positive before they are
      // divided by.
      inFront = (orthographic || local.z >= nearClipPlane) && halfWidth > 0.0f && halfHeight > 0.0f &&
                std::isfinite(halfWidth);
      if (!inFront) break;
      const float x = r.x + (0.5f + 0.5f * local.x / halfWidth) * r.width;
      const float y = r.y + (0.5f + 0.5f * local.y / halfHeight) * r.height;
      shape.xMin = std::min(shape.xMin, x);
      shape.xMax = std::max(shape.xMax, x);
      shape.yMin = std::min(shape.yMin, y);
      shape.yMax = std::max(shape.yMax, y);
    }
    if (inFront) shapes.push_back(shape);
  }
  // Far shapes are painted first so that nearer ones cover them. The sort is stable, so at equal
  // depth the renderer found later in the hierarchy walk ends on top.
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
  // A pixel is covered when its centre lies inside the rectangle (and inside the camera's rect).
  // NaN and infinities (a degenerate rect or transform) cover nothing.
  const auto firstPixel = [](float from, float limit) {
    const float last = std::isfinite(limit) ? std::max(limit, 0.0f) : 0.0f;
    // Pixel i has its centre at i + 0.5, so an edge at 2.3 gives pixel 2 and one at 2.6 gives
    // pixel 3. The same rounding serves as the exclusive end, so two shapes sharing an edge do not
    // both paint a pixel there.
    const float pixel = std::ceil(from - 0.5f);
    return std::isfinite(pixel) ? static_cast<int32_t>(std::clamp(pixel, 0.0f, last)) : 0;
  };
  // Bounding by the target's size keeps the loops below from passing its last column and row.
  const float xLimit = std::min(r.xMax(), static_cast<float>(target->width()));
  const float yLimit = std::min(r.yMax(), static_cast<float>(target->height()));
  for (const Shape& shape : shapes) {
    // A shape wholly outside the camera's area gets a start at or past its end, and its loops do
    // not run.
    const int32_t x0 = firstPixel(std::max(shape.xMin, r.x), xLimit);
    const int32_t x1 = firstPixel(std::min(shape.xMax, xLimit), xLimit);
    const int32_t y0 = firstPixel(std::max(shape.yMin, r.y), yLimit);
    const int32_t y1 = firstPixel(std::min(shape.yMax, yLimit), yLimit);
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) target->SetPixel(x, y, shape.colour);
    }
  }
}

std::string Camera::DumpState() const {
  return "fov=" + DumpFormat::Number(fieldOfView) + " depth=" + DumpFormat::Number(depth) +
         " clear=" + std::to_string(static_cast<int>(clearFlags)) +
         " mask=" + std::to_string(cullingMask) + (enabled() ? "" : " off");
}
