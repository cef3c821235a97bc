// A small screen built from registered prefabs and driven only by taps, drags and keys by path;
// its tree dump is golden.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/resources.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_tweener.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// Counts the clicks on its button into its label; the summary shows in the dump.
struct Counter : Component, UIEventHandler {
  COMPONENT_CLONE(Counter)
  UILabel* label = nullptr;
  int clicks = 0;
  void OnClick() override {
    ++clicks;
    // The count goes on without a label; only the text is skipped.
    if (label) label->SetText("Clicked " + std::to_string(clicks));
  }
  // The prefab's builder sets label to the prefab's own child, so a copy has to swap it for its
  // counterpart, or clicks on the copy would write to the prefab's label.
  void RemapReferences(const ObjectMap& map) override { label = map.Map(label); }
  std::string DumpState() const override { return "clicks=" + std::to_string(clicks); }
};

// Follows drags; Escape fades the dialog out.
struct Knob : Component, UIEventHandler {
  COMPONENT_CLONE(Knob)
  void OnDrag(Vector2 delta) override {
    // Pixels to UI units on a 768-pixel screen 720 units high.
    transform()->localPosition.x += delta.x * 720.0f / 768.0f;
  }
  void Update() override {
    if (Input::Current()->GetKeyDown(KeyCode::Escape)) {
      // The knob has to be a direct child of the dialog's root, since its parent is what fades and
      // closes.
      GameObject* dialog = transform()->parent()->gameObject();
      // Deactivation waits for the end of the fade; at alpha 0 alone the dialog would still be
      // active.
      TweenAlpha::Begin(dialog, 0.1f, 0.0f)->AddOnFinished([dialog] { dialog->SetActive(false); });
    }
  }
};

void RegisterPrefabs() {
  Resources::RegisterPrefab("UI/Button", [](GameObject& root) {
    auto* sprite = root.AddComponent<UISprite>();
    sprite->SetSpriteName("button");
    sprite->SetDimensions(120, 40);
    sprite->depth = 2;
    GameObject* text = GameObject::Create("Label");
    text->transform()->SetParent(root.transform(), false);
    auto* label = text->AddComponent<UILabel>();
    label->SetFont("Fixture");
    label->SetOverflow(UILabelOverflow::ResizeFreely);
    label->SetText("OK");
    label->depth = 3;
    // The collider sits on the button's root and matches the sprite's 120 x 40; the label has
    // none, so taps must name the button.
    root.AddComponent<BoxCollider>()->size = {120, 40, 0};
    root.AddComponent<Counter>()->label = label;
  });
  Resources::RegisterPrefab("UI/Dialog", [](GameObject& root) {
    root.AddComponent<UIPanel>()->depth = 5;
    GameObject* frame = GameObject::Create("Frame");
    frame->transform()->SetParent(root.transform(), false);
    frame->AddComponent<UISprite>()->SetDimensions(400, 300);
    // This loads another prefab, so UI/Button has to be registered by the time a dialog is built.
    GameObject* ok = GameObject::Instantiate(Resources::Load("UI/Button"), root.transform());
    // The test's paths find the button by this name.
    ok->SetName("OK");
    ok->transform()->localPosition = {0, -100, 0};
    GameObject* knob = GameObject::Create("Knob");
    knob->transform()->SetParent(root.transform(), false);
    knob->transform()->localPosition = {-100, 50, 0};
    knob->AddComponent<UISprite>()->SetDimensions(30, 30);
    knob->GetComponent<UISprite>()->depth = 4;
    knob->AddComponent<BoxCollider>()->size = {30, 30, 0};
    knob->AddComponent<Knob>();
  });
}

using ScreenTest = UIFixture;

TEST_F(ScreenTest, DrivenByPathDumpsAGoldenText) {
  RegisterPrefabs();
  GameObject* dialog = GameObject::Instantiate(Resources::Load("UI/Dialog"), root->transform());
  ASSERT_NE(dialog, nullptr);
  engine->RunFrame();

  ASSERT_TRUE(UIDriver::Tap("UI Root/Dialog/OK"));
  // A tap plays out over the following frames, so these must run before its click can count.
  engine->RunFrames(UIDriver::kTapFrames);
  engine->RunFor(0.5);
  // A refused tap tells why; the two taps on OK itself bring the counter to 2.
  EXPECT_EQ(UIDriver::Tap("UI Root/Dialog/OK/Label").reason, "no collider on 'UI Root/Dialog/OK/Label'");
  ASSERT_TRUE(UIDriver::Tap("UI Root/Dialog/OK"));
  engine->RunFrames(UIDriver::kTapFrames);
  // 64 pixels are 64 * 720 / 768 = 60 units, so the knob goes from x = -100 to -40.
  ASSERT_TRUE(UIDriver::Drag("UI Root/Dialog/Knob", {64, 0}, 4));
  engine->RunFrames(6);
  // Taken before Escape, because the later dump shows the dialog closed.
  const std::string open = UIDump::All();

  UIDriver::Key(KeyCode::Escape);
  // The 0.1 s fade needs 6 frames of 1/60 s; 12 leave room for the key and the callback.
  engine->RunFrames(12);
  const UIDriveResult closed = UIDriver::Tap("UI Root/Dialog/OK");
  EXPECT_FALSE(closed);
  // Only the dialog was deactivated, yet its child counts as inactive too.
  EXPECT_EQ(closed.reason, "inactive: 'UI Root/Dialog/OK'");
  ExpectGolden("screen_dump.txt", open + "--- after Escape\n" + UIDump::All());
}

}  // namespace
