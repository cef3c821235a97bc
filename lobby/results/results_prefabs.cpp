/*
 * Builds the object trees of the results screens in code and registers the builders under the
 * screens' class names. A builder adds the view component to the root it is given, hangs named
 * nodes and widgets below it, and stores a handle to each part the view works with in the view's
 * fields. The small part functions at the top do the repeated work and are shared through the
 * header, while the builders stay private here. Registration passes the builders on as functions,
 * so registering a screen does not build it.
 */
#include "lobby/results/results_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_panel.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/race_results_racer_progress_view.h"
#include "lobby/results/race_results_turf_war_view.h"
#include "lobby/results/results_texts.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace ResultsPrefabParts {

// The position is set after the parent, so it counts from the parent's origin and moving a group
// node carries its children along.
GameObject* Node(GameObject& parent, const std::string& name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

UISprite* Picture(GameObject& parent, const std::string& name, const char* sprite, float w, float h, int depth,
                  Vector3 at) {
  auto* s = Widget<UISprite>(parent, name, w, h, depth, at);
  s->SetSpriteName(sprite);
  return s;
}

// The background's own object carries the collider and the button, so the area that takes taps is
// exactly the picture's w by h. The title is a child one depth above the background and 10 units
// smaller each way: a 160 x 60 button gets a 150 x 50 title.
UIEventButton* TapButton(GameObject& parent, const std::string& name, float w, float h, Vector3 at) {
  UISprite* background = Picture(parent, name, "results_button", w, h, 6, at);
  GameObject* o = background->gameObject();
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  button->titleLabel = ObjectMap::HandleOf(Widget<UILabel>(*o, "Title", w - 10.0f, h - 10.0f, 7));
  return button;
}

UIEventButton* NextButton(GameObject& parent, Vector3 at) {
  return LocalizeTitle(TapButton(parent, "Next", 160.0f, 60.0f, at), ResultsTexts::NextButtonKey);
}

// The texture, the optional collider and the avatar view share one object. Without the collider
// the avatar has nothing of its own to receive a tap, which is how the small team avatars are
// made. MaxImageSize repeats the widget's square and has to follow it if the size is changed.
AvatarImageView* Avatar(GameObject& parent, const std::string& name, float size, Vector3 at, bool tappable) {
  auto* texture = Widget<UITexture>(parent, name, size, size, 5, at);
  if (tappable) texture->gameObject()->AddComponent<BoxCollider>()->size = {size, size, 0.0f};
  auto* avatar = texture->gameObject()->AddComponent<AvatarImageView>();
  avatar->AvatarTexture = ObjectMap::HandleOf(texture);
  avatar->MaxImageSize = {size, size};
  return avatar;
}

// The view sits on a plain node and the texture on a child of it, so the handle has to be set
// here. The maximum width and height repeat the texture's 200 x 100; change them together.
CarImageView* CarImage(GameObject& parent, const std::string& name, Vector3 at) {
  GameObject* o = Node(parent, name, at);
  auto* view = o->AddComponent<CarImageView>();
  view->texture = ObjectMap::HandleOf(Widget<UITexture>(*o, "Texture", 200.0f, 100.0f, 5));
  view->maxWidth = 200.0f;
  view->maxHeight = 100.0f;
  return view;
}

// Unlike the other parts, this one stores no handles: the children are only given the names from
// CarViewTexts. Keep those names, and keep the children made before the component is added.
CarClassView* ClassBadge(GameObject& parent, Vector3 at) {
  GameObject* o = Node(parent, "CarClass", at);
  Widget<UILabel>(*o, CarViewTexts::CarClassLabelName, 40.0f, 20.0f, 6);
  Widget<UILabel>(*o, CarViewTexts::CarRatingLabelName, 60.0f, 20.0f, 6, {0.0f, -20.0f, 0.0f});
  Picture(*o, CarViewTexts::ClassBadgeName, "class_badge", 60.0f, 40.0f, 5);
  return o->AddComponent<CarClassView>();
}

}  // namespace ResultsPrefabParts

namespace {

using namespace ResultsPrefabParts;

// Fills one racer's half of the consolidated view; the caller's x puts the winner at -250 and the
// loser at 250. The column is passed by reference, so the handles land directly in the view's
// Winner or Loser.
void Column(GameObject& parent, const std::string& name, float x, RaceResultsConsolidatedView::RacerColumn& column) {
  GameObject* root = Node(parent, name, {x, 120.0f, 0.0f});
  column.NameLabel = ObjectMap::HandleOf(Widget<UILabel>(*root, "Name", 260.0f, 30.0f, 5, {0.0f, 80.0f, 0.0f}));
  column.Avatar = ObjectMap::HandleOf(Avatar(*root, "Avatar", 80.0f, {-100.0f, 20.0f, 0.0f}, true));
  column.CarImage = ObjectMap::HandleOf(CarImage(*root, "Car", {40.0f, 20.0f, 0.0f}));
  column.CarClass = ObjectMap::HandleOf(ClassBadge(*root, {130.0f, 20.0f, 0.0f}));
  // The team's name and avatar hang under one node, so switching TeamGroup shows or hides both
  // together.
  GameObject* team = Node(*root, "Team", {0.0f, -40.0f, 0.0f});
  column.TeamGroup = team->handle();
  column.TeamNameLabel = ObjectMap::HandleOf(Widget<UILabel>(*team, "TeamName", 200.0f, 24.0f, 5));
  column.TeamAvatar = ObjectMap::HandleOf(Avatar(*team, "TeamAvatar", 32.0f, {-120.0f, 0.0f, 0.0f}, false));
}

// Makes one row of the stats table, with the left and right values either both sprites or both
// labels. Depths 2 to 5 stack background, highlight, marker and values. The highlight is 300 wide,
// half of the 600 wide row, and the values sit at -150 and 150, the middles of the two halves.
RaceResultConsolidateSlot* StatRow(GameObject& table, const std::string& name, bool sprites) {
  GameObject* o = Node(table, name);
  auto* slot = o->AddComponent<RaceResultConsolidateSlot>();
  slot->Background = ObjectMap::HandleOf(static_cast<UIWidget*>(Picture(*o, "Background", "results_row", 600.0f, 36.0f, 2)));
  slot->Highlight = ObjectMap::HandleOf(Picture(*o, "Highlight", "results_row_highlight", 300.0f, 36.0f, 3));
  slot->Marker = ObjectMap::HandleOf(static_cast<UIWidget*>(Picture(*o, "Marker", "results_marker", 12.0f, 12.0f, 4)));
  // The slot keeps its values as plain UIWidget handles so that one slot type serves both kinds of
  // row. HandleOf takes the handle's type from the pointer it gets, hence the casts to the base
  // class.
  if (sprites) {
    slot->LeftValue = ObjectMap::HandleOf(static_cast<UIWidget*>(Picture(*o, "Left", "", 32.0f, 32.0f, 5, {-150.0f, 0.0f, 0.0f})));
    slot->RightValue = ObjectMap::HandleOf(static_cast<UIWidget*>(Picture(*o, "Right", "", 32.0f, 32.0f, 5, {150.0f, 0.0f, 0.0f})));
  } else {
    slot->LeftValue =
        ObjectMap::HandleOf(static_cast<UIWidget*>(Widget<UILabel>(*o, "Left", 200.0f, 30.0f, 5, {-150.0f, 0.0f, 0.0f})));
    slot->RightValue =
        ObjectMap::HandleOf(static_cast<UIWidget*>(Widget<UILabel>(*o, "Right", 200.0f, 30.0f, 5, {150.0f, 0.0f, 0.0f})));
  }
  return slot;
}

void BuildConsolidatedView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  // The view is added before its widgets because the code below writes their handles straight into
  // its fields.
  auto* view = root.AddComponent<RaceResultsConsolidatedView>();
  GameObject* header = Node(root, "Header", {0.0f, 300.0f, 0.0f});
  view->HeaderTexture = ObjectMap::HandleOf(Widget<UITexture>(*header, "HeaderTexture", 1024.0f, 120.0f, 1));
  view->HeaderTitleLabel = ObjectMap::HandleOf(Widget<UILabel>(*header, "Title", 275.0f, 40.0f, 4));
  view->WinnerDecoration = Picture(*header, "WinnerDecoration", "results_winner_decoration", 300.0f, 60.0f, 3)->gameObject()->handle();
  Column(root, "Winner", -250.0f, view->Winner);
  Column(root, "Loser", 250.0f, view->Loser);

  GameObject* stats = Node(root, "Stats", {0.0f, -20.0f, 0.0f});
  view->StatsTable = ObjectMap::HandleOf(stats->AddComponent<UITable>());
  view->StatsTable->columns = 1;
  // The table orders its rows by object name, so the leading digits of the names below fix the
  // order. Without them Nitrous and ReactionTime would come before TotalTime. A new row needs a
  // digit that puts it in its place.
  view->StatsTable->sorting = UISorting::Alphabetic;
  view->TotalTimeSlot = ObjectMap::HandleOf(StatRow(*stats, "0TotalTime", false));
  view->ReactionTimeSlot = ObjectMap::HandleOf(StatRow(*stats, "1ReactionTime", false));
  view->NitrousSlot = ObjectMap::HandleOf(StatRow(*stats, "2Nitrous", true));
  view->TractionSlot = ObjectMap::HandleOf(StatRow(*stats, "3Traction", true));

  // The campaign and drivers'-challenge headers are children of this group: switching the group
  // off hides them too, and either one shows only while the group is on.
  GameObject* raceType = Node(root, "RaceTypeHeader", {0.0f, 220.0f, 0.0f});
  view->RaceTypeHeaderGroup = raceType->handle();
  view->RaceTypeHeaderLabel = ObjectMap::HandleOf(Widget<UILabel>(*raceType, "Label", 300.0f, 30.0f, 5));
  GameObject* campaign = Node(*raceType, "Campaign");
  view->CampaignHeaderGroup = campaign->handle();
  view->CampaignHeaderSprite = ObjectMap::HandleOf(Picture(*campaign, "Sprite", ResultsTexts::CampaignRoundWonSprite, 40.0f, 40.0f, 5));
  view->DriversChallengeHeaderGroup = Node(*raceType, "DriversChallenge")->handle();

  GameObject* rewards = Node(root, "Rewards", {350.0f, -150.0f, 0.0f});
  GameObject* rewardsTable = Node(*rewards, "Table");
  view->RewardsTable = ObjectMap::HandleOf(rewardsTable->AddComponent<UITable>());
  view->RewardsTable->columns = 1;
  // No reward rows are built here, only the empty table. It sorts by name as text, where "10"
  // would come before "2"; names padded to three digits, such as "002" and "010", keep their
  // numeric order.
  view->RewardsTable->sorting = UISorting::Alphabetic;
  view->RewardsTotalLabel = ObjectMap::HandleOf(Widget<UILabel>(*rewards, "Total", 150.0f, 30.0f, 5, {0.0f, -160.0f, 0.0f}));
  auto* background = Picture(*rewards, "Background", "results_rewards", 300.0f, 200.0f, 1);
  view->RewardsStretch = ObjectMap::HandleOf(background->gameObject()->AddComponent<UIStretch>());

  GameObject* lostBet = Node(root, "LostBet", {-350.0f, -150.0f, 0.0f});
  view->LostBetBanner = lostBet->handle();
  view->LostBetLabel = ObjectMap::HandleOf(Widget<UILabel>(*lostBet, "Amount", 150.0f, 30.0f, 5));
  GameObject* pinkSlip = Node(root, "PinkSlip", {-350.0f, -220.0f, 0.0f});
  view->PinkSlipBanner = pinkSlip->handle();
  view->PinkSlipLabel = ObjectMap::HandleOf(Widget<UILabel>(*pinkSlip, "Label", 250.0f, 30.0f, 5));
  view->PinkSlipCarImage = ObjectMap::HandleOf(CarImage(*pinkSlip, "Car", {0.0f, 50.0f, 0.0f}));

  // Everything below is placed relative to the bar, so Next at x 400 on the bar ends up at (400,
  // -320) in the root's space.
  GameObject* bar = Node(root, "BottomBar", {0.0f, -320.0f, 0.0f});
  view->BottomBar = bar->handle();
  view->NextButton = ObjectMap::HandleOf(NextButton(*bar, {400.0f, 0.0f, 0.0f}));
  GameObject* dialog = Node(*bar, "CampaignDialog", {-100.0f, 0.0f, 0.0f});
  view->CampaignDialogBox = dialog->handle();
  view->CampaignDialogLabel = ObjectMap::HandleOf(Widget<UILabel>(*dialog, "Label", 500.0f, 40.0f, 5));
  // Each share button gets a parent node of its own because ResultsShare switches off or moves a
  // button's parent, not the button. Placed directly on the bar, hiding one button would take the
  // whole bar with it, Next included.
  view->FacebookButton =
      ObjectMap::HandleOf(TapButton(*Node(*bar, "FacebookGroup", {-300.0f, 0.0f, 0.0f}), "Facebook", 140.0f, 50.0f, {}));
  LocalizeTitle(view->FacebookButton.Get(), ResultsTexts::ShareOnFacebookKey);
  view->GoogleButton =
      ObjectMap::HandleOf(TapButton(*Node(*bar, "GoogleGroup", {-140.0f, 0.0f, 0.0f}), "Google", 140.0f, 50.0f, {}));
  view->DailyWinLimitNotice = Widget<UILabel>(*bar, "DailyWinLimit", 300.0f, 24.0f, 5, {100.0f, 40.0f, 0.0f})->gameObject()->handle();
}

// Builds one reward row, registered as a prefab under its own path rather than as a screen. From
// left to right come icon, title, value and currency, at x -120 to 125 inside the 280 wide
// background.
void BuildPrizeSlot(GameObject& root) {
  auto* slot = root.AddComponent<RaceResultsPrizeSlot>();
  Picture(root, "Background", "results_prize_row", 280.0f, 36.0f, 2);
  slot->IconSprite = ObjectMap::HandleOf(Picture(root, "Icon", "", 30.0f, 30.0f, 3, {-120.0f, 0.0f, 0.0f}));
  slot->TitleLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Title", 150.0f, 30.0f, 3, {-30.0f, 0.0f, 0.0f}));
  slot->ValueLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Value", 80.0f, 30.0f, 3, {80.0f, 0.0f, 0.0f}));
  slot->CurrencySprite = ObjectMap::HandleOf(Picture(root, "Currency", ResultsTexts::CoinSprite, 24.0f, 24.0f, 3, {125.0f, 0.0f, 0.0f}));
}

// Builds the progress screen: the racer's name and avatar on top, the three counters in a row
// below, then the level beside the XP bar, the campaign dialog and the buttons.
void BuildRacerProgressView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsRacerProgressView>();
  view->Avatar = ObjectMap::HandleOf(Avatar(root, "Avatar", 100.0f, {-300.0f, 150.0f, 0.0f}, true));
  view->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Name", 300.0f, 36.0f, 5, {-100.0f, 150.0f, 0.0f}));
  view->XpCounterLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "XpCounter", 150.0f, 30.0f, 5, {-200.0f, 60.0f, 0.0f}));
  view->XpEarnedLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "XpEarned", 150.0f, 30.0f, 5, {0.0f, 60.0f, 0.0f}));
  view->StreetCreditLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "StreetCredit", 150.0f, 30.0f, 5, {200.0f, 60.0f, 0.0f}));
  view->LevelLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Level", 60.0f, 40.0f, 6, {-340.0f, -20.0f, 0.0f}));
  auto* fill = Picture(root, "XpBar", "results_xp_fill", 600.0f, 24.0f, 5, {-300.0f, -20.0f, 0.0f});
  fill->type = UISpriteType::Sliced;
  // With the pivot on the left edge the bar starts at x -300 and, at its full 600, ends at 300. A
  // change of width then moves only the right end, so the bar fills from the left.
  fill->pivot = UIPivot::Left;
  auto* wrapper = fill->gameObject()->AddComponent<UISlicedFilledWrapper>();
  wrapper->sprite = ObjectMap::HandleOf(fill);
  // Must equal the width given to the fill picture above, since it stands for a full bar.
  wrapper->fullWidth = 600.0f;
  view->XpBar = ObjectMap::HandleOf(wrapper);
  GameObject* dialog = Node(root, "CampaignDialog", {0.0f, -150.0f, 0.0f});
  view->CampaignDialogBox = dialog->handle();
  view->CampaignDialogLabel = ObjectMap::HandleOf(Widget<UILabel>(*dialog, "Label", 500.0f, 40.0f, 5));
  view->SkipButton = ObjectMap::HandleOf(TapButton(root, "Skip", 140.0f, 50.0f, {200.0f, -300.0f, 0.0f}));
  LocalizeTitle(view->SkipButton.Get(), ResultsTexts::SkipButtonKey);
  // Takes the default place (400, -300), on one line with Skip at x 200. Next begins at x 320 and
  // Skip ends at 270, so their tap areas do not overlap.
  view->NextButton = ObjectMap::HandleOf(NextButton(root));
}

// Adds neither overlay groups nor a panel of its own, unlike the two larger screens.
void BuildLevelUpView(GameObject& root) {
  auto* view = root.AddComponent<LevelUpView>();
  view->LevelLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Level", 100.0f, 50.0f, 5, {0.0f, 40.0f, 0.0f}));
  view->AmountLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Amount", 120.0f, 30.0f, 5, {0.0f, -20.0f, 0.0f}));
  view->CurrencySprite = ObjectMap::HandleOf(Picture(root, "Currency", "icon_cash", 30.0f, 30.0f, 5, {80.0f, -20.0f, 0.0f}));
}

// Registers a blank texture of the given size for one header image, unless the path already has an
// asset, which then stays in use. The size is captured by value because the lambda outlives this
// call.
void RegisterHeader(const std::string& folder, const char* image, int width, int height) {
  const std::string path = std::string(ResultsTexts::HeaderFolder) + folder + image;
  if (Resources::HasAsset(path)) return;
  Resources::RegisterAsset(path, [width, height] { return std::make_shared<Texture2D>(width, height); });
}

}  // namespace

// The static flag makes later calls return at once, so the registry rows are not added twice. It
// is set before the work starts and has no lock, which fits use on the main thread.
void RegisterRaceResultsScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  // Two images in two folders give four assets; the low-memory ones have half the width and
  // height, 512 x 64 against 1024 x 128.
  for (const char* image : {ResultsTexts::HeaderWinImage, ResultsTexts::HeaderLossImage}) {
    RegisterHeader(ResultsTexts::HeaderNormalFolder, image, 1024, 128);
    RegisterHeader(ResultsTexts::HeaderLowMemoryFolder, image, 512, 64);
  }
  if (!Resources::HasPrefab(ResultsTexts::PrizeSlotPrefabPath)) Resources::RegisterPrefab(ResultsTexts::PrizeSlotPrefabPath, BuildPrizeSlot);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(ResultsTexts::ConsolidatedViewClassName, "Results/RaceResultsConsolidatedView", BuildConsolidatedView);
  registry.AddRow(ResultsTexts::RacerProgressViewClassName, "Results/RaceResultsRacerProgressView", BuildRacerProgressView);
  registry.AddRow(ResultsTexts::LevelUpViewClassName, "Results/LevelUpView", BuildLevelUpView);
  RegisterTurfWarResultsScreens(registry);
}
