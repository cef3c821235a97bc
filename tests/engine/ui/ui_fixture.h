// A UI world for toolkit tests: an engine, a 1024 x 768 screen and a root 720 units high with a
// UI camera, so one UI unit is 768/720 pixels; fixed font metrics.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"

class UIFixture : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1024, 768);
    UIFontMetrics metrics;
    metrics.size = 10;
    metrics.lineHeight = 12;
    metrics.defaultAdvance = 5;
    metrics.advances[U'W'] = 10;
    metrics.advances[U' '] = 3;
    UIFont::SetMetrics("Fixture", metrics);
    root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = 720;
    Child(root, "Camera")->AddComponent<UICamera>();
  }

  static GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->localPosition = at;
    return o;
  }
  // A panel with a sprite button of the given size and a collider over it.
  static UISprite* Button(GameObject* parent, const std::string& name, Vector3 at, int w, int h,
                          int depth = 0) {
    GameObject* o = Child(parent, name, at);
    auto* sprite = o->AddComponent<UISprite>();
    sprite->SetDimensions(static_cast<float>(w), static_cast<float>(h));
    sprite->depth = depth;
    sprite->SetSpriteName("button");
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {static_cast<float>(w), static_cast<float>(h), 0};
    return sprite;
  }
  static UIPanel* Panel(GameObject* parent, const std::string& name, int depth) {
    GameObject* o = Child(parent, name);
    auto* panel = o->AddComponent<UIPanel>();
    panel->depth = depth;
    return panel;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  GameObject* root = nullptr;
};

// Records the toolkit events an object receives.
struct EventLog : Component, UIEventHandler {
  std::vector<std::string>* out = nullptr;
  void Add(const std::string& e) {
    if (out) out->push_back(gameObject()->name() + ":" + e);
  }
  void OnPress(bool p) override { Add(p ? "press" : "release"); }
  void OnClick() override { Add("click"); }
  void OnDoubleClick() override { Add("double"); }
  void OnHover(bool h) override { Add(h ? "hover" : "unhover"); }
  void OnDragStart() override { Add("dragstart"); }
  void OnDrag(Vector2) override { Add("drag"); }
  void OnDragEnd() override { Add("dragend"); }
};
