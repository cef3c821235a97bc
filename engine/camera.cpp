#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"

namespace {

uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

// Cameras of one engine that have woken, kept sorted by creation order.
struct CameraRegistry {
  explicit CameraRegistry(Engine&) {}
  std::vector<std::weak_ptr<Component>> cameras;
};

CameraRegistry* Registry() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<CameraRegistry>() : nullptr;
}

bool Looking(const Camera& camera) { return camera.isActiveAndEnabled(); }

}  // namespace

Camera::Camera() : creationOrder_(NextCreationOrder()) {}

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
      creationOrder_(NextCreationOrder()) {}

void Camera::Awake() {
  CameraRegistry* registry = Registry();
  if (!registry) return;
  auto& list = registry->cameras;
  std::erase_if(list, [](const std::weak_ptr<Component>& w) { return w.expired(); });
  const auto at = std::find_if(list.begin(), list.end(), [this](const std::weak_ptr<Component>& w) {
    const auto other = std::static_pointer_cast<Camera>(w.lock());
    return other->creationOrder_ > creationOrder_;
  });
  list.insert(at, weak_from_this());
}

void Camera::OnDestroy() {
  if (CameraRegistry* registry = Registry()) {
    std::erase_if(registry->cameras, [this](const std::weak_ptr<Component>& w) {
      const auto other = w.lock();
      return !other || other.get() == this;
    });
  }
}

Camera* Camera::First(const std::function<bool(const Camera&)>& accept) {
  CameraRegistry* registry = Registry();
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
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // The rect is clipped to the screen, as the engine clips it.
  const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int32_t Camera::pixelWidth() const { return Mathf::ToIntClamped(std::round(pixelRect().width)); }
int32_t Camera::pixelHeight() const { return Mathf::ToIntClamped(std::round(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 local =
      t ? Quaternion::Inverse(t->rotation()) * (world - t->position()) : world;
  const float halfHeight = local.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float halfWidth = halfHeight * aspect();
  if (halfHeight == 0.0f || halfWidth == 0.0f || !std::isfinite(halfWidth)) {
    if (!warnedPlane_) {
      warnedPlane_ = true;
      Debug::LogWarning("Camera: no viewport point for a point in the camera's own plane or a zero "
                        "field of view" +
                        std::string(gameObject() ? " ('" + gameObject()->name() + "')" : ""));
    }
    return {0.5f, 0.5f, local.z};
  }
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float halfHeight = viewport.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float halfWidth = halfHeight * aspect();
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
  const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
  const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

std::string Camera::DumpState() const {
  return "fov=" + DumpFormat::Number(fieldOfView) + " depth=" + DumpFormat::Number(depth) +
         " clear=" + std::to_string(static_cast<int>(clearFlags)) +
         " mask=" + std::to_string(cullingMask) + (enabled() ? "" : " off");
}
