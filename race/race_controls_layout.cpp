// The HUD's object tree, built in code: the headless stand-in for the view's prefab. Positions
// are in UI units on a 1136 × 640 screen, the top part holding the instruments and the countdown,
// the bottom part the controls.
#include <memory>
#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "race/nos_usage_view.h"
#include "race/race_controls_texts.h"
#include "race/race_controls_view.h"

namespace {

// The position is set after the parenting, so it counts from the parent's origin: the launch
// hint's {-460, -80} is relative to the bottom part. With a null parent the object stays a root.
GameObject* Child(Transform* parent, const std::string& name, Vector3 position = {}) {
  GameObject* object = GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent, false);
  object->transform()->localPosition = position;
  return object;
}

// Adds the component first and sizes it afterwards, so T has to be a component with SetDimensions,
// such as UISprite or UILabel.
template <class T>
T* Widget(Transform* parent, const std::string& name, Vector3 position, int width, int height) {
  GameObject* object = Child(parent, name, position);
  T* widget = object->AddComponent<T>();
  widget->SetDimensions(static_cast<float>(width), static_cast<float>(height));
  return widget;
}

// The 80 × 30 box is only a starting size: with ResizeFreely the label follows its text, so a
// one-digit gear and a long message can share this function.
UILabel* Label(Transform* parent, const std::string& name, Vector3 position) {
  UILabel* label = Widget<UILabel>(parent, name, position, 80, 30);
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  return label;
}

// Sizes of the pictures that the view switches its sprites to, as the layout places them: a
// pixel-perfect sprite keeps its place.
constexpr int kLampSize = 80;
constexpr int kShiftLightSize = 40;
constexpr int kNosImageSize = 100;

// The HUD's atlas: every sprite name the view uses.
std::shared_ptr<UIAtlas> HudAtlas() {
  namespace T = RaceControlsTexts;
  auto atlas = std::make_shared<UIAtlas>(std::string(T::kAtlasName));
  // Every entry is square, and its size is what MakePixelPerfect later gives a sprite that shows
  // it. An entry that differs from the widget built below would make a shift light change size at
  // its first picture change.
  const auto add = [&atlas](std::string_view name, int size) {
    atlas->AddSprite({std::string(name), size, size, {}});
  };
  for (const auto name : T::kOuterLampSprites) add(name, kLampSize);
  for (const auto name : T::kMiddleLampSprites) add(name, kLampSize);
  for (const auto name : {T::kShiftLightOn, T::kShiftLightOff, T::kLastShiftLightOn,
                          T::kLastShiftLightOff, T::kShiftLightRed}) {
    add(name, kShiftLightSize);
  }
  add(T::kNosButtonEnabled, kNosImageSize);
  add(T::kNosButtonDisabled, kNosImageSize);
  return atlas;
}

// Callers that fill disabledAtInitialize name Component as T, so guides of a derived widget type
// fit one list of base handles.
template <class T>
Handle<T> HandleOf(T* object) {
  return ObjectMap::HandleOf(object);
}

// A game button: its object carries a background sprite; the framework adds the button itself.
GameObject* Button(Transform* parent, const std::string& name, Vector3 position, int width,
                   int height) {
  return Widget<UISprite>(parent, name, position, width, height)->gameObject();
}

}  // namespace

// Builds from the root down, noting a handle for each part in a local layout. The result is built
// but not set up: Initialize still has to subscribe the buttons and fill the message lists.
RaceControlsView* RaceControlsView::CreateWithLayout(Transform* parent) {
  GameObject* root = Child(parent, "RaceControlsView");
  RaceControlsLayout l;
  Transform* top = Child(root->transform(), "TopPart")->transform();
  Transform* bottom = Child(root->transform(), "BottomPart")->transform();
  l.topPart = top->gameObject()->handle();
  l.bottomPart = bottom->gameObject()->handle();
  // Each guide covers one half of the 640-unit screen height. Initialize switches off whatever is
  // in this list.
  l.disabledAtInitialize.push_back(
      HandleOf<Component>(Widget<UIWidget>(top, "TopGuide", {}, 1136, 320)));
  l.disabledAtInitialize.push_back(
      HandleOf<Component>(Widget<UIWidget>(bottom, "BottomGuide", {}, 1136, 320)));

  // Controls.
  l.gasPedal = Button(bottom, "GasPedal", {460, -220, 0}, 160, 200)->handle();
  GameObject* launch = Button(bottom, "LaunchButton", {-460, -220, 0}, 160, 160);
  l.launchButton = launch->handle();
  l.launchGlow = HandleOf(Widget<UIWidget>(launch->transform(), "LaunchGlow", {}, 180, 180));
  GameObject* nos = Button(bottom, "NosButton", {300, -240, 0}, 110, 110);
  l.nosButton = nos->handle();
  l.nosButtonImage =
      HandleOf(Widget<UISprite>(nos->transform(), "Image", {}, kNosImageSize, kNosImageSize));
  l.shiftUpButton = Button(bottom, "ShiftUpButton", {-300, -150, 0}, 130, 110)->handle();
  l.shiftDownButton = Button(bottom, "ShiftDownButton", {-300, -260, 0}, 130, 90)->handle();
  // This place becomes the hint's rest position: Initialize reads it and sets the swing 60 units
  // to the right, here from x -460 to -400.
  l.launchHint = Child(bottom, "LaunchHint", {-460, -80, 0})->handle();
  Widget<UISprite>(l.launchHint->transform(), "Arrow", {}, 60, 60);
  GameObject* shiftHint = Child(bottom, "ShiftHint", {-300, -30, 0});
  l.shiftHint = shiftHint->handle();
  Widget<UISprite>(shiftHint->transform(), "Arrow", {}, 60, 60);
  l.shiftHintLabel = HandleOf(Label(shiftHint->transform(), "Label", {0, 50, 0}));

  // Instruments.
  Transform* tach = Widget<UISprite>(top, "Tachometer", {0, 180, 0}, 260, 260)->transform();
  l.tachometerNeedle = Widget<UISprite>(tach, "Needle", {}, 12, 120)->gameObject()->handle();
  UISprite* arc = Widget<UISprite>(tach, "RedlineArc", {}, 250, 250);
  // SetRedLine works through the fill amount, which a sprite shows only when its type is Filled.
  arc->type = UISpriteType::Filled;
  l.redlineArc = HandleOf(arc);
  Transform* lights = Child(top, "ShiftLights", {0, 290, 0})->transform();
  // The lights stand at x -100, -50, 0, 50 and 100 and enter the list in that order. The view
  // lights them from the front and gives the last entry its own pictures, so the order must be
  // kept.
  for (int i = 0; i < 5; ++i) {
    l.shiftLights.push_back(HandleOf(Widget<UISprite>(lights, "Light" + std::to_string(i + 1),
                                                      {static_cast<float>(-100 + 50 * i), 0, 0},
                                                      kShiftLightSize, kShiftLightSize)));
  }
  l.gearLabel = HandleOf(Label(tach, "GearLabel", {0, -40, 0}));
  l.speedLabel = HandleOf(Label(tach, "SpeedLabel", {0, -80, 0}));
  Transform* elapsed = Child(top, "ElapsedTime", {-380, 260, 0})->transform();
  l.elapsedTimeCaption = HandleOf(Label(elapsed, "Caption", {0, 30, 0}));
  // Seconds and fraction are separate labels because ShowTime splits the number at its decimal
  // point.
  l.elapsedTimeSeconds = HandleOf(Label(elapsed, "Seconds", {-30, 0, 0}));
  l.elapsedTimeFraction = HandleOf(Label(elapsed, "Fraction", {30, 0, 0}));
  Transform* reaction = Child(top, "ReactionTime", {380, 260, 0})->transform();
  l.reactionTimeCaption = HandleOf(Label(reaction, "Caption", {0, 30, 0}));
  l.reactionTimeSeconds = HandleOf(Label(reaction, "Seconds", {-30, 0, 0}));
  l.reactionTimeFraction = HandleOf(Label(reaction, "Fraction", {30, 0, 0}));
  GameObject* gauge = Widget<UISprite>(top, "NosGauge", {200, 120, 0}, 60, 180)->gameObject();
  UISprite* fill = Widget<UISprite>(gauge->transform(), NOSUsageView::kFillChildName, {}, 50, 170);
  fill->type = UISpriteType::Filled;
  l.nosGauge = HandleOf(gauge->AddComponent<NOSUsageView>());
  l.tractionIndicator =
      Widget<UISprite>(top, "TractionIndicator", {-200, 120, 0}, 60, 60)->gameObject()->handle();
  l.engineDamageIndicator =
      Widget<UISprite>(top, "EngineDamageIndicator", {-200, 60, 0}, 60, 60)->gameObject()->handle();
  l.opponentFouledIndicator =
      Label(top, "OpponentFouledIndicator", {0, 0, 0})->gameObject()->handle();

  // Countdown.
  GameObject* countdown = Child(top, "Countdown", {0, 40, 0});
  l.countdownPanel = countdown->handle();
  l.disabledAtInitialize.push_back(
      HandleOf<Component>(Widget<UIWidget>(countdown->transform(), "Guide", {}, 300, 120)));
  for (int i = 0; i < 3; ++i) {
    // Lamps stand at x -90, 0 and 90. Index 1 has to be the middle one, since the view picks the
    // middle picture set by that index.
    l.countdownLamps[i] =
        HandleOf(Widget<UISprite>(countdown->transform(), "Lamp" + std::to_string(i + 1),
                                  {static_cast<float>(-90 + 90 * i), 0, 0}, kLampSize, kLampSize));
  }
  l.countdownCaption = HandleOf(Label(countdown->transform(), "Caption", {0, -70, 0}));
  l.greenLightPanel =
      HandleOf(Child(countdown->transform(), "GreenLight")->AddComponent<UIPanel>());
  // A child of the top part and not of the countdown panel, so hiding the panel leaves the foul
  // text as it was.
  l.foulView = Label(top, "FoulView", {0, -40, 0})->gameObject()->handle();

  // Messages, in type order.
  Transform* messages = Child(top, "Messages", {0, -100, 0})->transform();
  // The index is the message type: key, object name and layout slot all use it, and the view later
  // looks messages up by it. The text is localised once here; afterwards the view only shows or
  // hides the object.
  for (int i = 0; i < kAlertMessageViewTypeCount; ++i) {
    UILabel* message = Label(messages, "Message" + std::to_string(i), {});
    message->SetText(Localization::Get(std::string(RaceControlsTexts::kMessageKeys[i])));
    l.messages[i] = message->gameObject()->handle();
  }

  // One pass at the end gives the shared atlas to the sprites built above, inactive ones included.
  // A sprite created after this loop would have to be given the atlas separately.
  const std::shared_ptr<UIAtlas> atlas = HudAtlas();
  for (UISprite* sprite : root->GetComponentsInChildren<UISprite>(true)) sprite->atlas = atlas;

  // The view is added when the tree is complete and takes over the layout by move, so l must not
  // be read after this.
  RaceControlsView* view = root->AddComponent<RaceControlsView>();
  view->layout = std::move(l);
  return view;
}
