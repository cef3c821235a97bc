// The leader-board screen's prefab and its results header, the screen's registry row, and the
// display-factory maker every tier node takes its cell factory from.
#include <memory>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"

namespace {

namespace P = PrefabParts;
// Layers are set relative to this: the screen background at 9, element backgrounds at 10, buttons,
// labels and textures at 11.
constexpr int kDepth = 10;

using TurfWarScreenParts::At;

// The sprite sits on a child, so switching the returned object on or off takes the whole element
// with it.
GameObject* Element(GameObject& root, const std::string& path, const char* sprite, Vector3 at, bool active) {
  GameObject* o = At(root, path, at, active);
  P::Sprite(*o, "Background", sprite, 200.0f, 50.0f, kDepth);
  return o;
}

// Every group gets the same position and starts inactive, so two shown together would overlap. The
// buttons share one name as well, so a button has to be looked up through its group, not by name
// from the root.
void ActionGroup(GameObject& root, const char* group, const char* sprite) {
  GameObject* o = At(root, group, {250.0f, -230.0f, 0.0f}, false);
  P::Button(*o, TurfWarTexts::kActionButtonName, sprite, 220.0f, 60.0f, kDepth + 1, {}, true);
}

// Leaves the picture empty and returns the component, so the caller can hand its handle to the
// image view that will fill it.
UITexture* Texture(GameObject& parent, float w, float h) {
  auto* texture = P::Child(parent, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(w, h);
  texture->depth = kDepth + 1;
  return texture;
}

// Sets no handles on the controller, so names and nesting are the only link this function leaves
// between it and the children. Renaming or moving a child therefore affects any lookup by path.
void BuildScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  root.AddComponent<VCTurfWarLeaderboardViewController>();
  P::Sprite(root, "Background", "turf_war_leaderboard_background", 1100.0f, 640.0f, kDepth - 1);
  P::Button(root, TurfWarLeaderboardTexts::kCloseButton, "button_close", 60.0f, 60.0f, kDepth + 1, {400.0f, 290.0f, 0.0f});
  GameObject* tabs = At(root, "Tabs", {-300.0f, 230.0f, 0.0f});
  P::Button(*tabs, "PrizesTab", "turf_war_tab", 200.0f, 50.0f, kDepth + 1, {-110.0f, 0.0f, 0.0f}, true);
  P::Button(*tabs, "RankingTab", "turf_war_tab", 200.0f, 50.0f, kDepth + 1, {110.0f, 0.0f, 0.0f}, true);
  Element(root, TurfWarLeaderboardTexts::kPrizesHeader, "turf_war_prizes_header", {0.0f, 180.0f, 0.0f}, true);
  Element(root, TurfWarLeaderboardTexts::kRankingHeader, "turf_war_ranking_header", {0.0f, 180.0f, 0.0f}, true);
  GameObject* header = At(root, TurfWarLeaderboardTexts::kNormalHeader, {0.0f, 290.0f, 0.0f});
  P::Label(*header, "Title", 500.0f, 40.0f, kDepth + 1);
  P::Label(*header, "Perk", 500.0f, 30.0f, kDepth + 1, {0.0f, -40.0f, 0.0f});
  // Takes the same place as the normal header and starts hidden, so only one of the two shows at
  // first.
  GameObject* previous = At(root, TurfWarLeaderboardTexts::kPreviousResults, {0.0f, 290.0f, 0.0f}, false);
  P::Label(*previous, "Date", 400.0f, 30.0f, kDepth + 1);
  GameObject* list = At(root, "List", {-420.0f, 150.0f, 0.0f});
  GameObject* scroll = P::Child(*list, "ScrollView");
  auto* panel = scroll->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // Centre, then size: 800 by 400 around (400, -200) spans x from 0 to 800 and y from 0 down to
  // -400. The visible area thus begins at the list's own origin, its top left corner, and grows
  // right and down.
  panel->baseClipRegion = {400.0f, -200.0f, 800.0f, 400.0f};
  scroll->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  auto* table = P::Child(*scroll, "Table")->AddComponent<UITable>();
  // One column stacks the rows downwards, matching the scroll view's vertical movement.
  table->columns = 1;
  GameObject* owner = At(root, "Owner", {250.0f, 150.0f, 0.0f});
  P::Label(*owner, "Name", 200.0f, 30.0f, kDepth + 1);
  GameObject* avatar = P::Child(*owner, "Avatar", {0.0f, -60.0f, 0.0f});
  auto* avatarView = avatar->AddComponent<AvatarImageView>();
  avatarView->AvatarTexture = ObjectMap::HandleOf(Texture(*avatar, 64.0f, 64.0f));
  GameObject* prize = At(root, "GrandPrize", {250.0f, -20.0f, 0.0f});
  GameObject* car = P::Child(*prize, "Car");
  car->AddComponent<CarImageView>()->texture = ObjectMap::HandleOf(Texture(*car, 240.0f, 120.0f));
  P::Button(*prize, "SeePrizeCarButton", "button_blue", 200.0f, 50.0f, kDepth + 1, {0.0f, -100.0f, 0.0f}, true);
  // The four action groups and the three indicators after them share the spot at (250, -230) and
  // all start hidden, so nothing shows there until one is switched on.
  ActionGroup(root, TurfWarTexts::kJoinTeamGroup, "button_green");
  ActionGroup(root, TurfWarTexts::kIneligibleGroup, "button_red");
  ActionGroup(root, TurfWarTexts::kRaceGroup, "button_green");
  ActionGroup(root, TurfWarTexts::kClaimGroup, "button_gold");
  Element(root, TurfWarTexts::kCheckingIndicator, "turf_war_checking", {250.0f, -230.0f, 0.0f}, false);
  Element(root, TurfWarTexts::kCalculatingIndicator, "turf_war_calculating", {250.0f, -230.0f, 0.0f}, false);
  Element(root, TurfWarTexts::kNoAction, "turf_war_no_action", {250.0f, -230.0f, 0.0f}, false);
}

void BuildResultsHeader(GameObject& root) {
  auto* widget = root.AddComponent<UIWidget>();
  // With the pivot at the top left, the widget extends right and down from its origin. The label's
  // offset is half the size, 714 / 2 = 357 and 40 / 2 = 20 downwards, which puts its centre on the
  // widget's centre.
  widget->pivot = UIPivot::TopLeft;
  widget->SetDimensions(714.0f, 40.0f);
  P::Label(root, "Title", 714.0f, 40.0f, kDepth + 1, {357.0f, -20.0f, 0.0f});
}

}  // namespace

void RegisterTurfWarLeaderboardScreen() {
  // Set before the work starts, so a second call returns at once and the screen's row is not added
  // twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTurfWarLeaderboardCells();
  // Static because its address is handed over on the next line and must stay valid after this
  // function returns.
  static TurfWarLeaderboardDisplayFactoryMaker maker;
  LeaderboardRewardDisplayFactoryMakers::Install(&maker);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kResultsHeaderPrefab, BuildResultsHeader);
  // Passes the builder itself: no screen objects are made here, only when BuildScreen is called.
  ScreenRegistry::SharedInstance().AddRow(TurfWarLeaderboardTexts::kScreenClass, TurfWarLeaderboardTexts::kScreenPrefab, BuildScreen);
}
