/*
 * Builds the tutorial's two prefabs in code, registers them with their textures, and fills the
 * slots through which lower layers reach the tutorial. The builders run when the registry makes a
 * screen and store handles to the nodes they create in the component's fields. The slot functions
 * fetch the manager afresh on every call, so they hold no pointer that ResetSharedInstance could
 * leave dangling. The race-scene slot is chained: it keeps the loader that was installed before
 * and passes on the requests the tutorial does not take.
 */
#include "campaign/tutorial/tutorial_install.h"

#include <string>

#include "app/loading/loading_finish_slots.h"
#include "app/startup_slots.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_helper.h"
#include "campaign/tutorial/tutorial_alert_view.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "campaign/tutorial/tutorial_race_overlay_view.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;
using namespace TutorialTexts;

std::string Name(std::string_view name) { return std::string(name); }

// The view, keys, credits and three credit pictures are stored as handles on the overlay. The
// avatar, arrows and race button are just created under their names from TutorialTexts, so a
// renamed constant changes the node name as well.
void BuildTutorialRaceOverlay(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* overlay = root.AddComponent<TutorialRaceOverlayView>();
  overlay->view = Node(root, Name(ViewName))->handle();
  overlay->keysView = Node(root, Name(KeysViewName), {0.0f, -250.0f, 0.0f})->handle();
  GameObject* credits = Node(root, Name(CreditsViewName));
  overlay->creditsView = credits->handle();
  overlay->juvImageView = ObjectMap::HandleOf(Picture(*credits, Name(JuvImageName), "intro_juv", 512.0f, 256.0f, 20));
  overlay->sponsorImageView =
      ObjectMap::HandleOf(Picture(*credits, Name(SponsorImageName), "intro_sponsor", 512.0f, 256.0f, 20));
  overlay->logoImageView = ObjectMap::HandleOf(Picture(*credits, Name(LogoImageName), "intro_logo", 512.0f, 256.0f, 20));
  GameObject* avatar = Node(root, Name(AvatarViewName), {0.0f, -200.0f, 0.0f});
  avatar->AddComponent<UIWidget>()->SetDimensions(700, 160);
  Picture(*avatar, Name(AvatarImageName), "avatar_mechanic", 140.0f, 140.0f, 11, {-280.0f, 0.0f, 0.0f});
  Widget<UILabel>(*avatar, Name(AvatarLabelName), 520.0f, 140.0f, 12, {70.0f, 0.0f, 0.0f});
  Node(root, Name(ArrowLaunchName), {-300.0f, -250.0f, 0.0f});
  Node(root, Name(ArrowShiftName), {300.0f, -250.0f, 0.0f});
  TapButton(root, Name(RaceButtonName), 200.0f, 80.0f, {380.0f, -260.0f, 0.0f});
  Picture(root, Name(RaceButtonArrowName), "tutorial_go_arrow", 60.0f, 60.0f, 13, {380.0f, -190.0f, 0.0f});
}

// Fills every handle that TutorialAlertView's layout code uses. The sizes of labels and anchors
// set the loop bounds, so the name and position arrays need at least four entries.
void BuildTutorialAlert(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = 60;
  auto* alert = root.AddComponent<TutorialAlertView>();
  alert->background = ObjectMap::HandleOf(Widget<UITexture>(root, Name(AlertBackgroundName), 800.0f, 500.0f, 1));
  // Heights of the four labels. The second panel sits at -60, between the lower labels at -20 and
  // -80, which works because a layout shows either those labels or the panel.
  const float rows[] = {170.0f, 90.0f, -20.0f, -80.0f};
  for (size_t i = 0; i < alert->labels.size(); ++i) {
    alert->labels[i] = ObjectMap::HandleOf(Widget<UILabel>(root, Name(AlertLabelNames[i]), 700.0f, 60.0f, 5, {0.0f, rows[i], 0.0f}));
  }
  GameObject* second = Node(root, Name(AlertSecondPanelName), {0.0f, -60.0f, 0.0f});
  second->AddComponent<UIWidget>()->SetDimensions(700, 120);
  alert->secondPanel = second->handle();
  // The cast gives a handle of the field's type, since highlight is held as a plain UIWidget.
  alert->highlight = ObjectMap::HandleOf(static_cast<UIWidget*>(
      Picture(root, Name(AlertHighlightName), "tutorial_highlight", 200.0f, 200.0f, 3, {0.0f, -150.0f, 0.0f})));
  // The button gets a group node of its own because Init switches the button's parent on and off.
  // Hung directly on the root, hiding the button would switch off the whole alert.
  GameObject* okGroup = Node(root, Name(AlertOKGroupName), {0.0f, -200.0f, 0.0f});
  alert->okButton = ObjectMap::HandleOf(TapButton(*okGroup, Name(AlertOKButtonName), 200.0f, 70.0f, {}));
  // Indexed by the anchor number of the alert's layout: 0 for a foul, 1 for launch, 2 for a slow
  // start at the same spot as 1, and 3 on the right for shift and lost.
  const Vector3 anchorAt[] = {{-300.0f, -150.0f, 0.0f}, {-200.0f, -200.0f, 0.0f},
                              {-200.0f, -200.0f, 0.0f}, {250.0f, -200.0f, 0.0f}};
  for (size_t i = 0; i < alert->anchors.size(); ++i) {
    alert->anchors[i] = Node(root, Name(AlertAnchorNames[i]), anchorAt[i])->handle();
  }
  alert->pointer = Picture(root, Name(AlertPointerName), "tutorial_pointer", 60.0f, 60.0f, 6)->gameObject()->handle();
}

// The textures the tutorial loads are built in: the scene's billboard picture and the alert's
// backgrounds, each in its small and its large size.
void RegisterTutorialTextures() {
  const auto add = [](const std::string& path, int width, int height) {
    // A path that is already registered keeps its asset, which also makes repeated registration
    // harmless.
    if (Resources::HasAsset(path)) return;
    Resources::RegisterAsset(path, [width, height] { return std::make_shared<Texture2D>(width, height); });
  };
  add(Name(BillboardTextureName), 512, 256);
  // LoadBackground picks between these two names by device memory: 400 by 250 under the plain
  // name, 800 by 500 under the suffixed one.
  for (std::string_view background : {AlertBackgroundOne, AlertBackgroundTwo, AlertBackgroundThree}) {
    add(Name(background), 400, 250);
    add(Name(background) + Name(HighResolutionSuffix), 800, 500);
  }
}

}  // namespace

void RegisterTutorialScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  RegisterTutorialTextures();
  // The two rows are added together, so finding the first one registered stands for both.
  if (registry.IsRegistered(Name(TutorialRaceOverlayViewClass))) return;
  registry.AddRow(Name(TutorialRaceOverlayViewClass), Name(TutorialRaceOverlayViewPath),
                  BuildTutorialRaceOverlay);
  registry.AddRow(Name(TutorialAlertViewClass), Name(TutorialAlertViewPath), BuildTutorialAlert);
}

void InstallTutorial() {
  RegisterTutorialScreens();
  Startup().TutorialManager = []() -> const void* { return &TutorialManager::SharedInstance(); };
  LoadingFinishSlots& finish = LoadingFinishSlotsOf();
  finish.TutorialIsActive = [] { return TutorialManager::SharedInstance().isTutorialActive(); };
  // An overlay of another type casts to null, so the manager receives null instead of a wrongly
  // typed pointer.
  finish.SetTutorialOverlay = [](JUVBaseOverlayView* overlay) {
    TutorialManager::SharedInstance().SetTutorialOverlay(dynamic_cast<TutorialRaceOverlayView*>(overlay));
  };
  finish.StartTutorial = [] { TutorialManager::SharedInstance().StartTutorial(); };
  ScreenQueries& queries = ScreenQueries::Get();
  queries.IsTutorialActive = [] { return TutorialManager::SharedInstance().isTutorialActive(); };
  queries.TrackTutorialStep = [](const std::string& step, bool checkpoint) {
    TutorialManager::SharedInstance().TrackTutorialStep(step, checkpoint);
  };
  // The race scene takes the tutorial's steps while the tutorial is active; otherwise whatever
  // loader was there before (the debug race loader) answers.
  UnityBridgeSlots& bridge = UnityBridge();
  // The earlier loader is copied into the capture before the slot is overwritten. Reading the slot
  // at call time instead would make this function call itself without end.
  bridge.LoadRaceScene = [previous = bridge.LoadRaceScene](EmptyParentProcess& chain, UnityScene scene) {
    TutorialManager& tutorial = TutorialManager::SharedInstance();
    if (scene == UnityScenes::kRace && tutorial.isTutorialActive()) {
      tutorial.LoadTutorialScene(chain);
    } else if (previous) {
      previous(chain, scene);
    }
  };
}
