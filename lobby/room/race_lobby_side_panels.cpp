/*
 * Gives the campaign, drivers' challenge and turf-war panels their button behaviour, and builds
 * and registers their prefabs. A builder creates the widgets and stores their handles in the
 * panel; GetUIComponents later connects the buttons in those handles to the panel's methods
 * through Wire. A tap then either gives the lobby manager a new state, runs a callback supplied
 * from outside, or leaves the lobby through the navigation commander. RemapReferences has to
 * follow the handle fields: whatever a builder fills must also be mapped there.
 */
#include "lobby/room/race_lobby_side_panels.h"

#include <memory>
#include <string>

#include "app/loading/loading_unity_overlay_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "player/user_data_manager.h"
#include "ui/carviews/car_class_views.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/screen_types.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// Wires a panel's button once; taps while the lobby info overlay is up do nothing.
template <class Panel>
void Wire(UIEventButton* button, Panel* panel, void (Panel::*action)()) {
  // An empty button handle resolves to null, and that button is simply left unwired.
  if (!button) return;
  // Clearing first keeps a repeated GetUIComponents from stacking a second listener, which would
  // run the action twice per tap. It also drops listeners added elsewhere, so extra ones must be
  // added after wiring.
  button->OnClickCallback.Clear();
  // The panel is captured as a handle, not a raw pointer, and looked up at each tap, because the
  // button's callback may outlive the panel.
  button->OnClickCallback.Add([self = ObjectMap::HandleOf(panel), action](UIEventButton*) {
    Panel* live = self.Get();
    // The overlay is checked at tap time, so one wiring serves both while it is up and after it
    // has gone.
    if (!live || RaceLobbyAbstractBaseView::LobbyOverlayActive()) return;
    (live->*action)();
  });
}

}  // namespace

// Replaces the handles with their counterparts in the map, base class first. A new handle field
// needs its own line here, or it keeps referring to the old object.
void TournamentIcon::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  frameSprite = map.Map(frameSprite);
  roundSprite = map.Map(roundSprite);
  stateSprite = map.Map(stateSprite);
}

// ---- The campaign panel ------------------------------------------------------------------------

void RaceLobbyCampaignView::GetUIComponents() {
  RaceLobbyAbstractBaseView::GetUIComponents();
  Wire(raceButton.Get(), this, &RaceLobbyCampaignView::OnRace);
  Wire(registerCarButton.Get(), this, &RaceLobbyCampaignView::OnRegisterCar);
}

void RaceLobbyCampaignView::Show() {
  RaceLobbyAbstractBaseView::Show();
  // Set after the base's Show, so this state replaces one chosen there. Without an overlay the
  // panel is still shown.
  if (LoadingUnityOverlayView* overlay = lobbyOverlay()) overlay->SetOverlayState(LoadingOverlayState::CampaignEvent);
}

void RaceLobbyCampaignView::OnRace() {
  // With no manager the tap does nothing. Otherwise a fresh state object is made for this tap and
  // handed over.
  if (RaceLobbyManager* manager = RoomLobbyManager("to race in")) manager->SetState(std::make_shared<RaceLobbyCampRacingState>());
}

void RaceLobbyCampaignView::OnRegisterCar() {
  if (RaceLobbyManager* manager = RoomLobbyManager("to register a car in")) {
    manager->SetState(std::make_shared<RaceLobbyCampRegisterCarState>());
  }
}

void RaceLobbyCampaignView::RemapReferences(const ObjectMap& map) {
  RaceLobbyAbstractBaseView::RemapReferences(map);
  titleLabel = map.Map(titleLabel);
  classBadge = map.Map(classBadge);
  for (auto& icon : roundIcons) icon = map.Map(icon);
  roundNumberLabel = map.Map(roundNumberLabel);
  coinPrizeLabel = map.Map(coinPrizeLabel);
  opponentAvatar = map.Map(opponentAvatar);
  raceButton = map.Map(raceButton);
  registerCarButton = map.Map(registerCarButton);
}

// ---- The drivers' challenge panel --------------------------------------------------------------

void RaceLobbyDriversChallengeView::GetUIComponents() {
  RaceLobbyAbstractBaseView::GetUIComponents();
  // The strip is optional: without it the race button is still wired, but there is no close button
  // to connect.
  if (RaceLobbyBar* bar = lobbyBar.Get()) {
    AddRaceLobbyBar(bar);
    // Wire deduces one Panel type from both arguments. The method belongs to the base class, so
    // the panel pointer is cast to the base as well; without the cast the two deductions conflict
    // and the call does not compile.
    Wire(bar->closeButton.Get(), static_cast<RaceLobbyAbstractBaseView*>(this),
         &RaceLobbyAbstractBaseView::RaceLobbyBarCloseClicked);
  }
  Wire(raceButton.Get(), this, &RaceLobbyDriversChallengeView::OnRace);
}

void RaceLobbyDriversChallengeView::OnRace() {
  // The callback may be unset, and calling an empty std::function throws, hence the check.
  if (raceCallback) raceCallback();
}

// raceCallback has no line here because it is not a handle.
void RaceLobbyDriversChallengeView::RemapReferences(const ObjectMap& map) {
  RaceLobbyAbstractBaseView::RemapReferences(map);
  lobbyBar = map.Map(lobbyBar);
  carImage = map.Map(carImage);
  stageLabel = map.Map(stageLabel);
  prizeLabel = map.Map(prizeLabel);
  raceButton = map.Map(raceButton);
}

// ---- The turf-war invitation -------------------------------------------------------------------

void RaceLobbyTurfWarsSplashView::GetUIComponents() {
  RaceLobbyAbstractBaseView::GetUIComponents();
  Wire(goButton.Get(), this, &RaceLobbyTurfWarsSplashView::OnGo);
  Wire(laterButton.Get(), this, &RaceLobbyTurfWarsSplashView::OnLater);
}

void RaceLobbyTurfWarsSplashView::OnGo() {
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  // Popping the lobby leaves the race room.
  nav.PerformPop();
  // From here on the method uses only the commander, singletons and static names, not the panel's
  // own fields, so it does not depend on the panel outliving the popped lobby. Keep it that way
  // when adding steps.
  if (UserDataManager::SharedInstance().team()) {
    auto* turfWar = nav.UIViewFromClassName<JUVBaseOverlayView>(kTurfWarViewClassName);
    // The lobby has already been popped, so a failure here ends with a log entry and no new
    // screen; the pop is not undone.
    if (!turfWar) {
      JUVLog::Error("RaceLobbyTurfWarsSplashView: no turf-war screen could be made");
      return;
    }
    turfWar->Initialize();
    nav.PushUnityControllerWithScene(UnityScenes::kWorldMap, true, turfWar, nullptr);
    return;
  }
  UIView* popup = nav.UIViewFromClassName(kNoTeamPopupClassName);
  if (!popup) {
    JUVLog::Error("RaceLobbyTurfWarsSplashView: no team invitation could be made");
    return;
  }
  popup->Show();
}

void RaceLobbyTurfWarsSplashView::OnLater() {
  // Unlike OnGo, this pops nothing: the lobby stays open and only its state changes.
  if (RaceLobbyManager* manager = RoomLobbyManager("to return to")) manager->SetState(std::make_shared<RaceLobbyMPEnterState>());
}

void RaceLobbyTurfWarsSplashView::RemapReferences(const ObjectMap& map) {
  RaceLobbyAbstractBaseView::RemapReferences(map);
  goButton = map.Map(goButton);
  laterButton = map.Map(laterButton);
}

// ---- Prefabs -----------------------------------------------------------------------------------

namespace {

using namespace ResultsPrefabParts;

UILabel* PanelLabel(GameObject& parent, const std::string& name, Vector3 at) {
  return Widget<UILabel>(parent, name, 300.0f, 30.0f, 10, at);
}

// Rounds sit 80 apart from x = -160: round 0 at -160, round 2 at 0, round 4 at 160. The row is
// centred only for five rounds, so a new kRoundCount needs a new start value. Frames are 64 wide,
// which leaves 16 between neighbours.
TournamentIcon* RoundIcon(GameObject& parent, int round) {
  GameObject* o = Node(parent, "Round" + std::to_string(round), {-160.0f + 80.0f * static_cast<float>(round), 40.0f, 0.0f});
  auto* icon = o->AddComponent<TournamentIcon>();
  icon->frameSprite = ObjectMap::HandleOf(Widget<UISprite>(*o, "Frame", 64.0f, 64.0f, 10));
  icon->roundSprite = ObjectMap::HandleOf(Widget<UISprite>(*o, "Picture", 56.0f, 56.0f, 11));
  icon->stateSprite = ObjectMap::HandleOf(Widget<UISprite>(*o, "State", 24.0f, 24.0f, 12, {22.0f, -22.0f, 0.0f}));
  return icon;
}

void BuildCampaignView(GameObject& root) {
  auto* panel = root.AddComponent<RaceLobbyCampaignView>();
  panel->screenName = "Campaign";
  panel->titleLabel = ObjectMap::HandleOf(PanelLabel(root, "Title", {0.0f, 200.0f, 0.0f}));
  panel->classBadge = ObjectMap::HandleOf(ClassBadge(root, {-150.0f, 140.0f, 0.0f}));
  for (int round = 0; round < RaceLobbyCampaignView::kRoundCount; ++round) {
    panel->roundIcons[static_cast<size_t>(round)] = ObjectMap::HandleOf(RoundIcon(root, round));
  }
  panel->roundNumberLabel = ObjectMap::HandleOf(PanelLabel(root, "RoundNumber", {0.0f, -20.0f, 0.0f}));
  panel->coinPrizeLabel = ObjectMap::HandleOf(PanelLabel(root, "CoinPrize", {0.0f, -60.0f, 0.0f}));
  panel->opponentAvatar = ObjectMap::HandleOf(Avatar(root, "OpponentAvatar", 80.0f, {120.0f, 140.0f, 0.0f}, false));
  // Both buttons are 160 wide and centred at -90 and 90, so they cover -170 to -10 and 10 to 170,
  // with a gap of 20.
  panel->raceButton = ObjectMap::HandleOf(TapButton(root, "RaceButton", 160.0f, 60.0f, {-90.0f, -160.0f, 0.0f}));
  panel->registerCarButton = ObjectMap::HandleOf(TapButton(root, "RegisterCarButton", 160.0f, 60.0f, {90.0f, -160.0f, 0.0f}));
}

void BuildDriversChallengeView(GameObject& root) {
  auto* panel = root.AddComponent<RaceLobbyDriversChallengeView>();
  panel->screenName = "Drivers Challenge";
  GameObject* strip = Node(root, "LobbyBar", {0.0f, 200.0f, 0.0f});
  auto* bar = strip->AddComponent<RaceLobbyBar>();
  bar->titleLabel = ObjectMap::HandleOf(PanelLabel(*strip, "Title", {}));
  // The position counts from the strip, not the panel: the strip is at y = 200, so the button
  // lands at (180, 200). At 60 wide it starts at x = 150, just where the 300-wide title ends.
  bar->closeButton = ObjectMap::HandleOf(TapButton(*strip, "CloseButton", 60.0f, 50.0f, {180.0f, 0.0f, 0.0f}));
  panel->lobbyBar = ObjectMap::HandleOf(bar);
  panel->carImage = ObjectMap::HandleOf(CarImage(root, "Car", {0.0f, 80.0f, 0.0f}));
  panel->stageLabel = ObjectMap::HandleOf(PanelLabel(root, "Stage", {0.0f, -20.0f, 0.0f}));
  panel->prizeLabel = ObjectMap::HandleOf(PanelLabel(root, "Prize", {0.0f, -60.0f, 0.0f}));
  panel->raceButton = ObjectMap::HandleOf(TapButton(root, "RaceButton", 160.0f, 60.0f, {0.0f, -160.0f, 0.0f}));
}

void BuildTurfWarsSplashView(GameObject& root) {
  auto* panel = root.AddComponent<RaceLobbyTurfWarsSplashView>();
  panel->screenName = "Turf War";
  // No field keeps this label, so the panel has no handle through which to change it.
  PanelLabel(root, "Title", {0.0f, 120.0f, 0.0f});
  panel->goButton = ObjectMap::HandleOf(TapButton(root, "GoButton", 160.0f, 60.0f, {-90.0f, -120.0f, 0.0f}));
  panel->laterButton = ObjectMap::HandleOf(TapButton(root, "LaterButton", 160.0f, 60.0f, {90.0f, -120.0f, 0.0f}));
}

}  // namespace

void RegisterRaceLobbySidePanels() {
  static bool done = false;
  if (done) return;
  // Set before the rows go in, so a later or nested call adds nothing twice.
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(RaceLobbyCampaignView::kClassName, "Lobby/RaceLobbyCampaignView", BuildCampaignView);
  registry.AddRow(RaceLobbyDriversChallengeView::kClassName, "Lobby/RaceLobbyDriversChallengeView", BuildDriversChallengeView);
  registry.AddRow(RaceLobbyTurfWarsSplashView::kClassName, "Lobby/RaceLobbyTurfWarsSplashView", BuildTurfWarsSplashView);
  // This prefab is a single component on the root, so a small lambda stands in for a builder
  // function.
  registry.AddRow(DateSelectView::kClassName, "Lobby/DateSelectView", [](GameObject& root) { root.AddComponent<DateSelectView>(); });
}
