/*
 * Builds the object trees of the campaign intro and of three results screens in code, and
 * registers a builder for each. A results builder adds the overlay groups, a panel and the view
 * component to the root, then creates the widgets and stores handles to them in the view's public
 * fields. Widgets that should not show at first are switched off while building. The intro
 * differs: its view is given no handles, and its children carry names that the view class
 * declares.
 */
#include "lobby/results/campaign_results_prefabs.h"

#include <string>

#include "engine/ui/ui_panel.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/race_lobby_camp_intro_view.h"
#include "lobby/results/race_results_campaign_progress_view.h"
#include "lobby/results/race_results_drivers_challenge_view.h"
#include "lobby/results/race_results_tutorial_view.h"
#include "lobby/results/results_prefabs.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace C = CampaignResultsTexts;
using namespace ResultsPrefabParts;

namespace {

// Turns a plain component pointer into the handle type the view fields hold. T comes from the
// argument, so a sprite meant for a UIWidget field has to be cast before the call, as with the
// class colour, the stamp and the perk icon.
template <class T>
Handle<T> Ref(T* object) {
  return ObjectMap::HandleOf(object);
}

void BuildCampIntroView(GameObject& root) {
  root.AddComponent<UIPanel>();
  root.AddComponent<RaceLobbyCampIntroView>();
  // The two child names come from the view's own constants rather than from literals, so the tree
  // and the class cannot disagree about them.
  Widget<UILabel>(root, RaceLobbyCampIntroView::kDialogChildName, 600.0f, 80.0f, 5, {0.0f, -220.0f, 0.0f});
  TapButton(root, RaceLobbyCampIntroView::kSkipChildName, 160.0f, 60.0f, {400.0f, -300.0f, 0.0f});
}

void BuildCampaignProgressView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsCampaignProgressView>();
  view->HeaderLabel = Ref(Widget<UILabel>(root, "Header", 500.0f, 40.0f, 5, {0.0f, 260.0f, 0.0f}));
  // Picture gives a sprite while the field takes a plain widget, hence the cast to the base class.
  view->ClassColorWidget = Ref(static_cast<UIWidget*>(Picture(root, "ClassColor", "campaign_class_colour", 80.0f,
                                                              80.0f, 4, {-350.0f, 180.0f, 0.0f})));
  view->TournamentNumberLabel = Ref(Widget<UILabel>(root, "TournamentNumber", 200.0f, 30.0f, 5, {-150.0f, 200.0f, 0.0f}));
  view->TournamentTitleLabel = Ref(Widget<UILabel>(root, "TournamentTitle", 400.0f, 36.0f, 5, {-50.0f, 160.0f, 0.0f}));
  // The bar's parts are placed relative to this node, so the whole bar moves with it.
  GameObject* track = Node(root, "Rounds", {0.0f, 40.0f, 0.0f});
  for (int i = 0; i < RaceResultsCampaignProgressView::kLastRound; ++i) {
    // Dots stand 150 apart, the first at -300, the second at -150. A segment lies 75, half its
    // width, to the left of its dot: the second is at -225, midway between the first two dots. The
    // first segment leads up to the first dot.
    const float x = -300.0f + 150.0f * static_cast<float>(i);
    auto* segment = Picture(*track, "Segment" + std::to_string(i + 1), "campaign_bar_segment", 150.0f, 16.0f, 4,
                            {x - 75.0f, 0.0f, 0.0f});
    // Only the sprite component is disabled, so its game object stays active. To show a segment,
    // enable the sprite; activating the object would change nothing.
    segment->SetEnabled(false);
    // Both lists grow in step, so index i in either belongs to the round numbered i + 1, as in the
    // child names.
    view->BarSegments.push_back(Ref(segment));
    view->RoundDots.push_back(
        Ref(Picture(*track, "Dot" + std::to_string(i + 1), C::RoundMarkerSprite, 40.0f, 40.0f, 5, {x, 0.0f, 0.0f})));
  }
  view->RoundCoinsLabel = Ref(Widget<UILabel>(root, "RoundCoins", 200.0f, 30.0f, 5, {0.0f, -60.0f, 0.0f}));
  view->PrizeTextLabel = Ref(Widget<UILabel>(root, "PrizeText", 500.0f, 30.0f, 5, {0.0f, -120.0f, 0.0f}));
  GameObject* dialog = Node(root, "CampaignDialog", {0.0f, -200.0f, 0.0f});
  // The dialog starts hidden. Its label, made below as a child, is hidden with it and appears once
  // the box is activated.
  dialog->SetActive(false);
  view->DialogBox = dialog->handle();
  view->DialogLabel = Ref(Widget<UILabel>(*dialog, "Label", 500.0f, 40.0f, 5));
  // These two are bare nodes without a widget, left and right of the coins label at its height;
  // the view gets them as game objects, not as components.
  view->PreviewHiddenA = Node(root, "RoundCoinsIcon", {120.0f, -60.0f, 0.0f})->handle();
  view->PreviewHiddenB = Node(root, "RoundCoinsCaption", {-120.0f, -60.0f, 0.0f})->handle();
  view->NextButton = Ref(NextButton(root));
}

void BuildDriversChallengeView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsDriversChallengeView>();
  view->StageLabel = Ref(Widget<UILabel>(root, "Stage", 400.0f, 40.0f, 5, {0.0f, 220.0f, 0.0f}));
  view->PrizeLabel = Ref(Widget<UILabel>(root, "Prize", 200.0f, 40.0f, 5, {0.0f, 40.0f, 0.0f}));
  view->StampWidget = Ref(static_cast<UIWidget*>(Picture(root, "Stamp", "drivers_challenge_stamp", 160.0f, 160.0f, 6,
                                                         {250.0f, 120.0f, 0.0f})));
  // The three perk parts are kept as plain pointers first, because the loop below needs their game
  // objects to switch them off.
  auto* perk = Widget<UILabel>(root, "Perk", 300.0f, 30.0f, 5, {0.0f, -60.0f, 0.0f});
  auto* bonus = Widget<UILabel>(root, "PerkBonus", 300.0f, 30.0f, 5, {0.0f, -100.0f, 0.0f});
  auto* icon = Picture(root, "PerkIcon", "icon_turf_war_perk", 40.0f, 40.0f, 5, {-180.0f, -80.0f, 0.0f});
  // Here the game objects are switched off, not just the widgets, so showing the perk line means
  // activating all three objects.
  for (GameObject* o : {perk->gameObject(), bonus->gameObject(), icon->gameObject()}) o->SetActive(false);
  view->PerkLabel = Ref(perk);
  view->PerkBonusLabel = Ref(bonus);
  view->PerkIcon = Ref(static_cast<UIWidget*>(icon));
  view->NextButton = Ref(NextButton(root));
}

void BuildTutorialView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsTutorialView>();
  view->TitleLabel = Ref(Widget<UILabel>(root, "Title", 500.0f, 40.0f, 5, {0.0f, 260.0f, 0.0f}));
  view->TournamentIconView = Node(root, "TournamentIcon", {-300.0f, 150.0f, 0.0f})->handle();
  view->ClassValueLabel = Ref(Widget<UILabel>(root, "ClassValue", 80.0f, 30.0f, 5, {-300.0f, 100.0f, 0.0f}));
  view->TournamentCountLabel = Ref(Widget<UILabel>(root, "TournamentCount", 200.0f, 30.0f, 5, {-50.0f, 170.0f, 0.0f}));
  view->TournamentNameLabel = Ref(Widget<UILabel>(root, "TournamentName", 400.0f, 36.0f, 5, {-50.0f, 130.0f, 0.0f}));
  // The view has ten separate fields instead of lists. These tables of pointers to them let one
  // loop fill them all; index 0 stands for Round1 and Trophy1. The loop's bound has to match the
  // length of both tables.
  Handle<UISprite>* rounds[] = {&view->Round1, &view->Round2, &view->Round3, &view->Round4, &view->Round5};
  Handle<UISprite>* trophies[] = {&view->Trophy1, &view->Trophy2, &view->Trophy3, &view->Trophy4, &view->Trophy5};
  for (int i = 0; i < 5; ++i) {
    // The five columns run from -300 to 300 in steps of 150, each trophy 60 below its round
    // marker.
    const float x = -300.0f + 150.0f * static_cast<float>(i);
    *rounds[i] = Ref(Picture(root, "Round" + std::to_string(i + 1), C::RoundMarkerSprite, 40.0f, 40.0f, 5, {x, 20.0f, 0.0f}));
    *trophies[i] = Ref(Picture(root, "Trophy" + std::to_string(i + 1), "campaign_trophy", 40.0f, 40.0f, 5, {x, -40.0f, 0.0f}));
  }
  view->CoinValueLabel = Ref(Widget<UILabel>(root, "CoinValue", 150.0f, 30.0f, 5, {0.0f, -120.0f, 0.0f}));
  view->CoinIconView = Ref(Picture(root, "CoinIcon", "icon_coin", 30.0f, 30.0f, 5, {100.0f, -120.0f, 0.0f}));
  view->CollectLabel = Ref(Widget<UILabel>(root, "Collect", 300.0f, 30.0f, 5, {0.0f, -170.0f, 0.0f}));
  view->CashPrizeLabel = Ref(Widget<UILabel>(root, "CashPrize", 300.0f, 30.0f, 5, {0.0f, -210.0f, 0.0f}));
  // Unlike the other two results screens, the view gets no handle to its button. The link runs the
  // other way: a control component on the button holds a handle to the view.
  UIEventButton* next = NextButton(root);
  next->gameObject()->AddComponent<RaceResultsTutorialNextControl>()->view = Ref(view);
}

}  // namespace

void RegisterCampaignResultsScreens() {
  // Repeated calls return early, so each screen keeps a single row from here.
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(std::string(RaceLobbyCampIntroView::kClassName), RaceLobbyCampIntroView::kPrefabPath,
                  BuildCampIntroView);
  registry.AddRow(C::CampaignProgressViewClassName, C::CampaignProgressPrefabPath, BuildCampaignProgressView);
  registry.AddRow(C::DriversChallengeViewClassName, C::DriversChallengePrefabPath, BuildDriversChallengeView);
  registry.AddRow(C::TutorialViewClassName, C::TutorialPrefabPath, BuildTutorialView);
}
