/*
 * Builds the object trees of the replay's intro card and header strip in code and enters each
 * builder in the screen registry beside its class name and path. Both trees use one helper for a
 * racer's column. A builder puts a panel and the view component on the root, then stores handles
 * to the widgets it makes in the view's fields, which the view reads when it is filled.
 */
#include "lobby/replay/race_replay_prefabs.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/replay/replay_race_texts.h"
#include "lobby/replay/replay_race_views.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"

using namespace ResultsPrefabParts;

namespace {

using LobbyScreenParts::H;

// One racer's column: avatar, name and, on the intro card, the car.
void RacerColumn(GameObject& root, const std::string& name, float x, float avatarSize,
                 SpectatorRacerWidgets& side, bool withCar) {
  // The column's children are placed relative to it: an avatar of 120 puts the name at y -120 and
  // the car at -156, an avatar of 48 puts the name at -48.
  GameObject* column = Node(root, name, {x, 0.0f, 0.0f});
  side.Avatar = H(Avatar(*column, "Avatar", avatarSize, {}, true));
  side.NameLabel = H(Widget<UILabel>(*column, "Name", 260.0f, 30.0f, 5, {0.0f, -avatarSize, 0.0f}));
  // The header passes false, so its CarLabel handles stay unset; its Init writes no car text.
  if (withCar) {
    side.CarLabel = H(Widget<UILabel>(*column, "Car", 300.0f, 30.0f, 5, {0.0f, -avatarSize - 36.0f, 0.0f}));
  }
}

void BuildIntroView(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<SpectatorRaceIntroView>();
  RacerColumn(root, "First", -260.0f, 120.0f, view->First, true);
  view->VersusWidget = Node(root, "Versus")->handle();
  RacerColumn(root, "Second", 260.0f, 120.0f, view->Second, true);
}

void BuildHeaderView(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<SpectatorRaceHeaderView>();
  // Everything visible hangs under this node, so moving it moves the columns and the marker
  // together.
  GameObject* strip = Node(root, "Strip", {0.0f, 300.0f, 0.0f});
  RacerColumn(*strip, "First", -200.0f, 48.0f, view->First, false);
  view->VersusWidget = Node(*strip, "Versus")->handle();
  RacerColumn(*strip, "Second", 200.0f, 48.0f, view->Second, false);
  view->BlinkingTriangle = Picture(*strip, "Triangle", "spectator_live_triangle", 16.0f, 16.0f, 6,
                                   {0.0f, -30.0f, 0.0f})->gameObject()->handle();
}

}  // namespace

void RegisterSpectatorRaceScreens() {
  // The flag turns a second call into a no-op, so no row is added twice.
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(SpectatorRaceTexts::IntroViewClassName, "Lobby/SpectatorRaceIntroView", BuildIntroView);
  registry.AddRow(SpectatorRaceTexts::HeaderViewClassName, "Lobby/SpectatorRaceHeaderView", BuildHeaderView);
}
