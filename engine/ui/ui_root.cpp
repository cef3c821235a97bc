/*
 * Converts between screen pixels, UI units and world space, and gives access to the current
 * engine's UIWorld. The first root in that world's list sets the scale for the static conversions;
 * with no root, one UI unit is one pixel and local space serves as world space.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "engine/ui/ui_world.h"

UIWorld* UIWorld::Current() {
  Engine* engine = Engine::Current();
  // Null without an engine, which callers must check.
  return engine ? &engine->Extension<UIWorld>() : nullptr;
}

namespace {
Vector2 ScreenPixels() {
  // At least 1 pixel each way, because the conversions divide by these sizes.
  return {static_cast<float>(std::max(1, Screen::width())),
          static_cast<float>(std::max(1, Screen::height()))};
}
}  // namespace

Vector2 UIRoot::UISize() const {
  const Vector2 px = ScreenPixels();
  const float h = static_cast<float>(activeHeight());
  // The height is fixed and the width follows the screen's aspect: height 720 on 1920x1080 gives
  // 1280.
  return {h * px.x / px.y, h};
}

UIRoot* UIRoot::Current() {
  UIWorld* world = UIWorld::Current();
  return world && !world->roots.empty() ? world->roots.front() : nullptr;
}

Vector2 UIRoot::ScreenSizeInUI() {
  if (const UIRoot* root = Current()) return root->UISize();
  return ScreenPixels();
}

Vector3 UIRoot::ScreenToWorld(Vector2 pixel) {
  const Vector2 px = ScreenPixels();
  const Vector2 size = ScreenSizeInUI();
  // Pixel (0, 0) maps to minus half the UI size and the screen's middle to the root's origin;
  // WorldToScreen reverses these steps.
  const Vector3 local{(pixel.x / px.x - 0.5f) * size.x, (pixel.y / px.y - 0.5f) * size.y, 0.0f};
  const UIRoot* root = Current();
  return root ? root->transform()->TransformPoint(local) : local;
}

Vector2 UIRoot::WorldToScreen(Vector3 world) {
  const Vector2 px = ScreenPixels();
  const Vector2 size = ScreenSizeInUI();
  const UIRoot* root = Current();
  const Vector3 local = root ? root->transform()->InverseTransformPoint(world) : world;
  return {(local.x / size.x + 0.5f) * px.x, (local.y / size.y + 0.5f) * px.y};
}

void UIRoot::OnEnable() {
  if (UIWorld* world = UIWorld::Current()) UIWorld::Add(world->roots, this);
}

void UIRoot::OnDisable() {
  if (UIWorld* world = UIWorld::Current()) UIWorld::Remove(world->roots, this);
}

std::string UIRoot::DumpState() const {
  const Vector2 size = UISize();
  return "height=" + std::to_string(activeHeight()) + " size=" + DumpFormat::Number(size.x) + "x" +
         DumpFormat::Number(size.y);
}
