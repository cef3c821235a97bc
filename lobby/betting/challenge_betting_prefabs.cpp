// The prefabs of the betting view and the three challenge alerts, and their registry rows.
#include "lobby/betting/challenge_betting_view.h"

#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/betting/challenge_alert_views.h"
#include "lobby/betting/challenge_betting_texts.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_prefabs.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/ui_smooth_center_on_child.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;

// The cell size sets the clip window, the spacing of the cells and their colliders together, so
// the list stays aligned when it changes.
constexpr float kCellWidth = 220.0f;
constexpr float kCellHeight = 50.0f;

UILabel* BettingLabel(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  return Widget<UILabel>(parent, name, w, h, 7, at);
}
// A button of the view with its English title.
UIEventButton* TitledButton(GameObject& parent, const char* name, const char* titleKey, float w, float h, Vector3 at) {
  // The title is given as a localisation key, not as finished text.
  return LocalizeTitle(TapButton(parent, name, w, h, at), titleKey);
}
using LobbyScreenParts::H;

// Fills the view's fields for the incoming challenge. The two buttons and the waiting group hang
// on the root, not on the panel, so switching the panel off leaves them as they are and each has
// to be switched by itself.
void BuildChallengePanel(GameObject& root, ChallengeBettingView& view) {
  GameObject* panel = Node(root, ChallengeBettingTexts::kChallengePanelName, {0.0f, 60.0f, 0.0f});
  view.challengePanel = panel->handle();
  Picture(*panel, "Background", "challenge_panel", 320.0f, 260.0f, 1);
  view.challengerAvatar = H(Avatar(*panel, ChallengeBettingTexts::kChallengerAvatarName, 80.0f, {-100.0f, 80.0f, 0.0f}, false));
  view.challengerNameLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kChallengerNameLabelName, 180.0f, 30.0f, {50.0f, 100.0f, 0.0f}));
  view.challengerCarLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kChallengerCarLabelName, 280.0f, 30.0f, {0.0f, 20.0f, 0.0f}));
  view.challengeStakeLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kChallengeStakeLabelName, 200.0f, 30.0f, {0.0f, -20.0f, 0.0f}));
  // Placed relative to the root. Each button is 140 wide and centred 75 from the middle, which
  // leaves a gap of 10 between the pair.
  view.acceptButton = H(TitledButton(root, ChallengeBettingTexts::kAcceptButtonName,
      ChallengeBettingTexts::kAcceptTitleKey, 140.0f, 56.0f, {-75.0f, -120.0f, 0.0f}));
  view.declineButton = H(TitledButton(root, ChallengeBettingTexts::kDeclineButtonName,
      ChallengeBettingTexts::kDeclineTitleKey, 140.0f, 56.0f, {75.0f, -120.0f, 0.0f}));
  // Sits at the height of the two buttons, so it can take their place once they are hidden.
  GameObject* waiting = Node(root, ChallengeBettingTexts::kAcceptWaitingGroupName, {0.0f, -120.0f, 0.0f});
  BettingLabel(*waiting, "WaitingLabel", 280.0f, 30.0f, {});
  view.acceptWaitingGroup = waiting->handle();
}

// Builds the panel of the running bets. Each piece that the view has to reach later is stored as a
// handle, either to its object for switching it or to its label or button.
void BuildBettingPanel(GameObject& root, ChallengeBettingView& view) {
  GameObject* panel = Node(root, ChallengeBettingTexts::kBettingPanelName);
  view.bettingPanel = panel->handle();
  Picture(*panel, "Background", "challenge_betting_panel", 320.0f, 400.0f, 1);
  GameObject* pot = Node(*panel, ChallengeBettingTexts::kPotGroupName, {40.0f, 150.0f, 0.0f});
  view.potGroup = pot->handle();
  auto* potLabel = BettingLabel(*pot, ChallengeBettingTexts::kPotLabelName, 160.0f, 40.0f, {});
  // The label's size follows its text, so a large pot is not squeezed into the initial 160 by 40.
  potLabel->SetOverflow(UILabelOverflow::ResizeFreely);
  view.potLabel = H(potLabel);
  view.pinkSlipMarker = H(Picture(*panel, ChallengeBettingTexts::kPinkSlipMarkerName, "challenge_pink_slip_marker", 60.0f, 40.0f, 5,
                                  {-110.0f, 150.0f, 0.0f}));
  view.betMessageLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kBetMessageLabelName, 300.0f, 30.0f, {0.0f, 100.0f, 0.0f}));
  GameObject* row = Node(*panel, ChallengeBettingTexts::kCashBetRowName, {0.0f, 55.0f, 0.0f});
  view.cashBetRow = row->handle();
  // The label is a child of the badge, so switching the badge switches both.
  UISprite* cash = Picture(*row, ChallengeBettingTexts::kCashBetBadgeName, "challenge_bet_badge", 200.0f, 40.0f, 5);
  view.cashBetBadge = cash->gameObject()->handle();
  view.cashBetLabel = H(BettingLabel(*cash->gameObject(), ChallengeBettingTexts::kCashBetLabelName, 180.0f, 30.0f, {}));
  // Lies at the same spot as the cash row, (0, 55) in the panel, so the two would overlap if shown
  // together.
  UISprite* pink = Picture(*panel, ChallengeBettingTexts::kPinkSlipBetBadgeName, "challenge_pink_bet_badge", 200.0f, 40.0f, 5,
                           {0.0f, 55.0f, 0.0f});
  view.pinkSlipBetBadge = pink->gameObject()->handle();
  view.pinkSlipBetLabel = H(BettingLabel(*pink->gameObject(), ChallengeBettingTexts::kPinkSlipBetLabelName, 180.0f, 30.0f, {}));
  view.waitingMarker =
      Picture(*panel, ChallengeBettingTexts::kWaitingMarkerName, "challenge_waiting", 200.0f, 40.0f, 5, {0.0f, 10.0f, 0.0f})
          ->gameObject()
          ->handle();
  view.statusLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kStatusLabelName, 200.0f, 30.0f, {0.0f, -30.0f, 0.0f}));
  view.countdownLabel = H(BettingLabel(*panel, ChallengeBettingTexts::kCountdownLabelName, 60.0f, 30.0f, {120.0f, -30.0f, 0.0f}));
  view.callButton = H(TitledButton(*panel, ChallengeBettingTexts::kCallButtonName,
      ChallengeBettingTexts::kCallTitleKey, 140.0f, 56.0f, {75.0f, -90.0f, 0.0f}));
  view.raiseButton = H(TitledButton(*panel, ChallengeBettingTexts::kRaiseButtonName,
      ChallengeBettingTexts::kRaiseTitleKey, 140.0f, 56.0f, {-75.0f, -90.0f, 0.0f}));
  view.backOutButton = H(TitledButton(*panel, ChallengeBettingTexts::kBackOutButtonName,
      ChallengeBettingTexts::kBackOutTitleKey, 140.0f, 50.0f, {0.0f, -160.0f, 0.0f}));
}

// A vertical list of cells named by index, three in sight, centred by the smooth centring.
void BuildBetPicker(GameObject& root, ChallengeBettingView& view) {
  // Stands to the left of the betting panel: 260 wide around x -330, its right edge is at -200,
  // and the panel's left edge is at -160.
  GameObject* picker = Node(root, ChallengeBettingTexts::kBetPickerName, {-330.0f, 0.0f, 0.0f});
  view.betPicker = picker->handle();
  Picture(*picker, "Background", "challenge_picker", 260.0f, 330.0f, 10);
  GameObject* scroll = Node(*picker, ChallengeBettingTexts::kBetScrollName, {0.0f, 20.0f, 0.0f});
  // The scroll view moves the panel on its own object, so both components belong on this node,
  // with the panel added first.
  auto* clip = scroll->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  // The window is 220 by 150, three cells of 50. With the node at y 20 it covers -55 to 95 in the
  // picker, between the two tabs.
  clip->baseClipRegion = {0.0f, 0.0f, kCellWidth, kCellHeight * 3.0f};
  view.betPanel = H(clip);
  auto* scrollView = scroll->AddComponent<UIScrollView>();
  scrollView->movement = UIScrollView::Movement::Vertical;
  view.betScrollView = H(scrollView);
  GameObject* cells = Node(*scroll, ChallengeBettingTexts::kBetCellsName);
  // Ten cash amounts and the pink slip make eleven cells, named "0" to "10".
  for (int i = 0; i < ChallengeBettingTexts::kBetCellCount; ++i) {
    // Cells run downwards from the origin: cell 0 at y 0, cell 3 at -150, cell 10 at -500.
    auto* cell = Widget<UIWidget>(*cells, std::to_string(i), kCellWidth, kCellHeight, 11,
                                  {0.0f, -kCellHeight * static_cast<float>(i), 0.0f});
    GameObject* o = cell->gameObject();
    // Touches are found through colliders, so without one the cell could be neither tapped nor
    // dragged. It fills the whole cell, leaving no dead strip between neighbours.
    o->AddComponent<BoxCollider>()->size = {kCellWidth, kCellHeight, 0.0f};
    // Passes a drag that starts on the cell to the scroll view above it.
    o->AddComponent<UIDragScrollView>();
    ChallengeBettingView::BetCell entry;
    entry.root = o->handle();
    UISprite* sprite = Picture(*o, ChallengeBettingTexts::kCellSpriteName, "challenge_bet_cash", 40.0f, 40.0f, 12, {-80.0f, 0.0f, 0.0f});
    entry.sprite = H(sprite);
    // Repeats the size the sprite was just built with; keep the two equal.
    entry.spriteSize = {40.0f, 40.0f};
    entry.amountLabel = H(BettingLabel(*o, ChallengeBettingTexts::kCellAmountLabelName, 150.0f, 40.0f, {30.0f, 0.0f, 0.0f}));
    // Shares place and size with the amount label, so only one of the two should be visible at a
    // time.
    entry.zeroAmountLabel = H(BettingLabel(*o, ChallengeBettingTexts::kCellZeroLabelName, 150.0f, 40.0f, {30.0f, 0.0f, 0.0f}));
    // Pushed in loop order, so the index in betCells equals the number in the cell's name and its
    // place in the list.
    view.betCells.push_back(entry);
  }
  // Added to the parent of the cells, since it is this object's children that get centred.
  auto* centre = cells->AddComponent<UISmoothCenterOnChild>();
  centre->scrollView = H(scrollView);
  view.betCentre = H(centre);
  GameObject* up = Node(*picker, ChallengeBettingTexts::kUpTabGroupName, {0.0f, 120.0f, 0.0f});
  view.upTabGroup = up->handle();
  view.upTab = H(TitledButton(*up, ChallengeBettingTexts::kUpTabName,
      ChallengeBettingTexts::kUpTabTitleKey, 80.0f, 30.0f, {}));
  // The tabs are 100 above and 100 below the scroll node's y of 20, so they frame the window
  // evenly.
  GameObject* down = Node(*picker, ChallengeBettingTexts::kDownTabGroupName, {0.0f, -80.0f, 0.0f});
  view.downTabGroup = down->handle();
  view.downTab = H(TitledButton(*down, ChallengeBettingTexts::kDownTabName,
      ChallengeBettingTexts::kDownTabTitleKey, 80.0f, 30.0f, {}));
  view.pickerOkButton = H(TitledButton(*picker, ChallengeBettingTexts::kPickerOkButtonName,
      CommonTexts::kOkKey, 110.0f, 40.0f, {-60.0f, -135.0f, 0.0f}));
  view.pickerCancelButton = H(TitledButton(*picker, ChallengeBettingTexts::kPickerCancelButtonName,
      ChallengeBettingTexts::kBackOutCancelKey, 110.0f, 40.0f, {60.0f, -135.0f, 0.0f}));
  // The picker starts closed; its handles are already stored, so it can be opened through
  // betPicker.
  picker->SetActive(false);
}

// On the right of the room, where the racer panel was.
void BuildBettingView(GameObject& root) {
  // The component comes first because the three builders below write their handles into it.
  auto* view = root.AddComponent<ChallengeBettingView>();
  // The positions in the builders are relative to this point, so moving it moves the panels and
  // the picker together.
  root.transform()->localPosition = {300.0f, 40.0f, 0.0f};
  BuildChallengePanel(root, *view);
  BuildBettingPanel(root, *view);
  BuildBetPicker(root, *view);
}

// No handle is stored here: the view finds the banner by kBannerName when it is initialised, so
// the child must keep that name and stay directly under the root.
void BuildStartedAlert(GameObject& root) {
  root.AddComponent<ChallengeStartedAlertView>();
  GameObject* banner = Picture(root, ChallengeBettingTexts::kBannerName, "challenge_started_banner", 600.0f, 120.0f, 20)->gameObject();
  BettingLabel(*banner, "Label", 560.0f, 60.0f, {});
}

void BuildRaceStartedAlert(GameObject& root) {
  root.AddComponent<ChallengeRaceStartedAlertView>();
  Picture(root, ChallengeBettingTexts::kBannerName, "challenge_race_start_banner", 600.0f, 120.0f, 20);
  // Built without a texture. The view looks for a UITexture component on this child, so another
  // widget type would leave its picture handle empty.
  Widget<UITexture>(root, ChallengeBettingTexts::kPictureName, 300.0f, 300.0f, 19);
}

void BuildChallengeChickenOutView(GameObject& root) {
  auto* view = root.AddComponent<ChallengeChickenOutView>();
  BettingLabel(root, "Message", 300.0f, 30.0f, {0.0f, 30.0f, 0.0f});
  // Kept in a field of the view, unlike the alerts' pieces, and therefore remapped when the view
  // is copied.
  view->amountLabel = H(BettingLabel(root, ChallengeBettingTexts::kChickenOutAmountLabelName, 200.0f, 40.0f, {0.0f, -20.0f, 0.0f}));
}

}  // namespace

// Ties each class name to its prefab path and builder. Nothing is built here: the registry only
// receives the functions. It must run before one of these views is asked for by class name.
void RegisterChallengeBettingScreens() {
  static bool done = false;
  // Repeated calls do nothing, so several callers may ask for the registration without adding the
  // rows twice.
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(ChallengeBettingTexts::kBettingViewClassName, ChallengeBettingTexts::kBettingViewPrefabPath, BuildBettingView);
  registry.AddRow(ChallengeBettingTexts::kStartedAlertClassName, ChallengeBettingTexts::kStartedAlertPrefabPath, BuildStartedAlert);
  registry.AddRow(ChallengeBettingTexts::kRaceStartedAlertClassName, ChallengeBettingTexts::kRaceStartedAlertPrefabPath, BuildRaceStartedAlert);
  registry.AddRow(ChallengeBettingTexts::kChickenOutViewClassName, ChallengeBettingTexts::kChickenOutViewPrefabPath, BuildChallengeChickenOutView);
}
