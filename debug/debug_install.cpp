/*
 * Registration hands the screen registry two builder functions, each filed under a class name and
 * a path; they fill in the root object they are given. InstallDebugTools registers these first and
 * then runs the debug menu's and the race manager's own install steps.
 */
#include "debug/debug_install.h"

#include "debug/debug_texts.h"
#include "debug/menu/juv_debug_menu.h"
#include "debug/race/race_debug_manager.h"
#include "debug/rows/juv_debug_console_label.h"
#include "debug/rows/juv_debug_option.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"

namespace {

namespace T = DebugTexts;
using namespace PrefabParts;

constexpr float kRowWidth = 600.0f;
constexpr float kRowHeight = 60.0f;

void BuildOption(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);
  root.AddComponent<JUVDebugOption>();
  // The button leaves the sprite's colour alone: the row colours it by state.
  UISprite* background = Sprite(root, T::OptionBackground, "debug_row", kRowWidth, kRowHeight, 1);
  // The collider has the sprite's full size and sits on the same object as the button, so the
  // whole row takes clicks.
  background->gameObject()->AddComponent<BoxCollider>()->size = {kRowWidth, kRowHeight, 0.0f};
  background->gameObject()->AddComponent<UIEventButton>();
  Label(root, T::OptionNameLabel, 340.0f, 40.0f, 2, {-120.0f, 0.0f, 0.0f});
  Label(root, T::OptionValueLabel, 220.0f, 40.0f, 2, {180.0f, 0.0f, 0.0f});
}

void BuildConsoleLabel(GameObject& root) {
  root.AddComponent<UIPanel>();
  root.AddComponent<JUVDebugConsoleLabel>();
  // Placed anywhere on the prefab: the screen pins it to the world origin.
  Label(root, T::ConsoleLabelChild, 900.0f, 600.0f, 5, {0.0f, 200.0f, 0.0f});
}

}  // namespace

void RegisterDebugScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Makes a repeated call harmless for both rows: they are added together, so testing one is
  // enough.
  if (registry.IsRegistered(T::OptionClass)) return;
  registry.AddRow(T::OptionClass, T::OptionPath, BuildOption);
  registry.AddRow(T::ConsoleLabelClass, T::ConsoleLabelPath, BuildConsoleLabel);
}

// The guard above covers only the rows; the other two steps run again on every call.
void InstallDebugTools() {
  RegisterDebugScreens();
  JUVDebugMenu::InstallLogTweaks();
  RaceDebugManager::InstallRaceSceneSteps();
}
