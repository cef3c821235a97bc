// The prefabs of the world map's turf-war prizes, ranks and how-to-play screens and of the no-team
// popup, their registry rows, and the how-to-play pictures.
#include <memory>
#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "dealership/inventory/inventory_cells.h"
#include "foundation/device_targeting_util.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "teams/turf_war/world_map_turf_war_screens.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace P = PrefabParts;
// Base for the widget depths in these prefabs, where a higher depth draws in front: the
// how-to-play tint is at 9, backgrounds at 10, panel sprites at 12, buttons and most labels at 13,
// and captions that go over a picture at 14.
constexpr int kScreenDepth = 12;

using TurfWarScreenParts::At;

// The texture goes on a child object, so the parent stays free for the view component that drives
// it. Its depth of 13 leaves 14 for text on top.
UITexture* ScreenTexture(GameObject& parent, float w, float h) {
  auto* texture = P::Child(parent, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(w, h);
  texture->depth = kScreenDepth + 1;
  return texture;
}

// A picture view of class V whose texture is its child.
template <class V>
V* ScreenPicture(GameObject& root, const std::string& path, float w, float h, Vector3 at = {}, bool active = true) {
  // The active flag applies to the outer object, so a picture built inactive hides its texture
  // child too.
  GameObject* object = At(root, path, at, active);
  V* view = object->AddComponent<V>();
  // The view is given its texture here by handle, so it has no need to search for the child by
  // name.
  view->texture = ObjectMap::HandleOf(ScreenTexture(*object, w, h));
  return view;
}

// A message panel without a button. The 210 by 40 label is smaller than the 220 by 56 sprite
// behind it, and its depth is one higher so that the text stays in front.
void ScreenPanel(GameObject& root, const std::string& path, const char* sprite, Vector3 at, bool active) {
  GameObject* o = At(root, path, at, active);
  P::Sprite(*o, "Background", sprite, 220.0f, 56.0f, kScreenDepth);
  P::Label(*o, "Label", 210.0f, 40.0f, kScreenDepth + 1);
}

// Builds one action as an inactive group with a button inside. The button has the same name in
// each group, so a lookup has to go through the group's path to tell the actions apart.
void ScreenActionGroup(GameObject& root, const char* group, const char* sprite, const char* titleKey) {
  GameObject* o = At(root, group, {300.0f, -240.0f, 0.0f}, false);
  UIEventButton* button =
      P::Button(*o, TurfWarTexts::kActionButtonName, sprite, 220.0f, 56.0f, kScreenDepth + 1, {}, true);
  LocalizeTitle(button, titleKey);
}

// The parts shared by the prizes and ranks screens. The back button uses the path that
// FindBackButton searches, so both have to keep the same constant.
void ScreenFrame(GameObject& root, const char* background) {
  root.AddComponent<UIPanel>();
  P::Sprite(root, "Frame", background, 1100.0f, 640.0f, kScreenDepth - 2);
  P::Button(root, WorldMapTurfWarScreenTexts::kBackButton, "button_back", 80.0f, 60.0f, kScreenDepth + 1, {-500.0f, 280.0f, 0.0f});
}

// Panel and scroll view sit on the same object because the ranks view looks up both at the scroll
// view path.
void ScrollList(GameObject& root, Vector3 at) {
  GameObject* scroll = At(root, WorldMapTurfWarScreenTexts::kScrollView, at);
  auto* panel = scroll->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // Starting size only, with the top left corner at the object's position; FollowScreenSize
  // replaces it with one taken from the screen.
  panel->baseClipRegion = {400.0f, -200.0f, 800.0f, 400.0f};
  scroll->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  auto* table = P::Child(*scroll, "Table")->AddComponent<UITable>();
  // A single column stacks the rows downwards, matching the vertical scrolling.
  table->columns = 1;
}

// Builds the prizes screen with its grand prize pictures and action groups inactive, so a new
// screen shows none of them until code turns one on.
void BuildPrizes(GameObject& root) {
  ScreenFrame(root, "turf_war_prizes_background");
  root.AddComponent<WorldMapTurfWarPrizesView>();
  P::Label(root, WorldMapTurfWarScreenTexts::kPerkLabel, 500.0f, 30.0f, kScreenDepth + 1, {0.0f, 250.0f, 0.0f});
  GameObject* owner = At(root, "Owner", {300.0f, 160.0f, 0.0f});
  P::Label(*owner, "Name", 220.0f, 30.0f, kScreenDepth + 1);
  GameObject* avatar = P::Child(*owner, "Avatar", {0.0f, -60.0f, 0.0f});
  // The avatar view names its texture field differently from the other picture views, so it is
  // wired by hand instead of through ScreenPicture.
  avatar->AddComponent<AvatarImageView>()->AvatarTexture = ObjectMap::HandleOf(ScreenTexture(*avatar, 64.0f, 64.0f));
  At(root, "GrandPrize", {300.0f, -20.0f, 0.0f});
  auto* item = ScreenPicture<InventoryItemImageView>(root, WorldMapTurfWarScreenTexts::kItemPrize, 120.0f, 120.0f, {}, false);
  // The mystery box picture is a child of the item picture, as is the name label below it, so
  // neither can be seen unless the item picture's object is active. The box also has its own
  // inactive state to lift.
  ScreenPicture<MysteryBoxImageView>(*item->gameObject(), "MysteryBox", 120.0f, 120.0f, {}, false);
  P::Label(*item->gameObject(), "Name", 220.0f, 30.0f, kScreenDepth + 2, {0.0f, -80.0f, 0.0f});
  // The car has a group of its own outside the item picture, so the picture and its button appear
  // and disappear together.
  GameObject* car = At(root, WorldMapTurfWarScreenTexts::kCarGroup, {}, false);
  auto* picture = ScreenPicture<CarImageView>(*car, "Picture", 240.0f, 120.0f);
  (void)picture;
  UIEventButton* seeCar =
      P::Button(*car, "SeePrizeCarButton", "button_blue", 200.0f, 50.0f, kScreenDepth + 2, {0.0f, -100.0f, 0.0f}, true);
  LocalizeTitle(seeCar, WorldMapTurfWarScreenTexts::SeePrizeCarTitleKey);
  // The four action groups and the three message panels below share the position (300, -240) and
  // start inactive. They are alternatives: two active at once would be drawn over each other.
  ScreenActionGroup(root, TurfWarTexts::kRaceGroup, "button_green", WorldMapTurfWarScreenTexts::RaceTitleKey);
  ScreenActionGroup(root, TurfWarTexts::kJoinTeamGroup, "button_green",
                    WorldMapTurfWarScreenTexts::JoinTeamTitleKey);
  ScreenActionGroup(root, TurfWarTexts::kIneligibleGroup, "button_red",
                    WorldMapTurfWarScreenTexts::IneligibleTitleKey);
  ScreenActionGroup(root, TurfWarTexts::kClaimGroup, "button_gold", WorldMapTurfWarScreenTexts::ClaimTitleKey);
  ScreenPanel(root, TurfWarTexts::kCheckingIndicator, "turf_war_checking", {300.0f, -240.0f, 0.0f}, false);
  ScreenPanel(root, TurfWarTexts::kNoAction, "turf_war_no_action", {300.0f, -240.0f, 0.0f}, false);
  ScreenPanel(root, TurfWarTexts::kCalculatingIndicator, "turf_war_calculating", {300.0f, -240.0f, 0.0f}, false);
  P::Sprite(root, WorldMapTurfWarScreenTexts::kTeamPrizes, "turf_war_team_prizes", 200.0f, 40.0f, kScreenDepth, {-200.0f, 220.0f, 0.0f});
  P::Sprite(root, WorldMapTurfWarScreenTexts::kTeamRank, "turf_war_team_rank", 200.0f, 40.0f, kScreenDepth, {300.0f, 220.0f, 0.0f});
  // At the starting size the list covers y from 180 down to -220, inside the 640 high frame.
  ScrollList(root, {-480.0f, 180.0f, 0.0f});
}

void BuildRanks(GameObject& root) {
  ScreenFrame(root, "turf_war_ranks_background");
  root.AddComponent<WorldMapTurfWarRanksView>();
  // Both headers occupy the same place. The current one starts active and the previous one
  // inactive, the same state ViewDidLoad sets when the previous-event flag is false.
  GameObject* current = At(root, WorldMapTurfWarScreenTexts::kCurrentHeader, {0.0f, 250.0f, 0.0f});
  P::Sprite(*current, "Background", "turf_war_ranking_header", 500.0f, 40.0f, kScreenDepth);
  GameObject* previous = At(root, WorldMapTurfWarScreenTexts::kPreviousHeader, {0.0f, 250.0f, 0.0f}, false);
  P::Sprite(*previous, "Background", "turf_war_previous_header", 500.0f, 40.0f, kScreenDepth);
  // The date belongs to the previous header, so it is hidden along with it when the current event
  // is shown.
  P::Label(*previous, "Date", 400.0f, 30.0f, kScreenDepth + 1);
  ScrollList(root, {-480.0f, 180.0f, 0.0f});
}

// Does not use ScreenFrame, because the background here is a texture and not a named sprite. The
// panel and the back button are therefore added by hand, with the button at the same path and
// place as on the other screens.
void BuildHowToPlay(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* background = P::Child(root, WorldMapTurfWarScreenTexts::kBackground)->AddComponent<UITexture>();
  background->SetDimensions(WorldMapTurfWarScreenTexts::kPictureWidth, WorldMapTurfWarScreenTexts::kPictureHeight);
  background->depth = kScreenDepth - 2;
  // The tint has the same size as the picture and lies one depth behind it, so it shows only where
  // the picture is missing or transparent.
  auto* tint = P::Sprite(root, WorldMapTurfWarScreenTexts::kTint, "white", WorldMapTurfWarScreenTexts::kPictureWidth, WorldMapTurfWarScreenTexts::kPictureHeight, kScreenDepth - 3);
  tint->color = WorldMapTurfWarScreenTexts::kTurfWarTint;
  P::Button(root, WorldMapTurfWarScreenTexts::kBackButton, "button_back", 80.0f, 60.0f, kScreenDepth + 1, {-500.0f, 280.0f, 0.0f});
  root.AddComponent<WorldMapTurfWarSplashScreenView>();
  P::Label(root, WorldMapTurfWarScreenTexts::kTitleLabel, 600.0f, 50.0f, kScreenDepth + 1, {0.0f, 240.0f, 0.0f});
  GameObject* legs = P::Child(root, WorldMapTurfWarScreenTexts::kLegsRoot, {-200.0f, 120.0f, 0.0f});
  for (int i = 0; i < WorldMapTurfWarScreenTexts::kLegRows; ++i) {
    // Rows are named by index, starting at \"0\", and placed 60 units apart: row 2 is at -120
    // below the root, which is at y 120, so it ends up at y 0. Code that fills the rows has to use
    // the same names.
    GameObject* row = P::Child(*legs, std::to_string(i), {0.0f, -60.0f * static_cast<float>(i), 0.0f});
    P::Label(*row, WorldMapTurfWarScreenTexts::kLegDate, 160.0f, 30.0f, kScreenDepth + 1);
    P::Label(*row, WorldMapTurfWarScreenTexts::kLegName, 300.0f, 30.0f, kScreenDepth + 1, {240.0f, 0.0f, 0.0f});
  }
  P::Label(root, WorldMapTurfWarScreenTexts::kPrizeCount, 600.0f, 40.0f, kScreenDepth + 1, {0.0f, -200.0f, 0.0f});
}

// A popup with two choices and no back button of its own.
void BuildNoTeamPopup(GameObject& root) {
  root.AddComponent<UIPanel>();
  P::Blocker(root, "Blocker", 0.6f);
  auto* image = P::Child(root, WorldMapTurfWarScreenTexts::kPopupImage)->AddComponent<UITexture>();
  image->SetDimensions(600.0f, 360.0f);
  image->depth = kScreenDepth;
  // The buttons are centred 130 to either side of the middle, which puts 260 between their centres
  // and leaves a gap of 40 between the two 220 wide buttons.
  P::Button(root, WorldMapTurfWarScreenTexts::kJoinTeamButton, "button_green", 220.0f, 56.0f, kScreenDepth + 1, {-130.0f, -220.0f, 0.0f}, true);
  P::Button(root, WorldMapTurfWarScreenTexts::kSeeEventButton, "button_blue", 220.0f, 56.0f, kScreenDepth + 1, {130.0f, -220.0f, 0.0f}, true);
  root.AddComponent<VCTurfWarNoTeamSplashView>();
}

}  // namespace

// Later calls return at once, so callers can repeat it without adding the registry rows again. The
// flag is set before the work, which also stops a nested call.
void RegisterWorldMapTurfWarScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  // The lists are those of the leader-board screen, with its cells.
  RegisterTurfWarLeaderboardScreen();
  // Two pictures in two device folders make four asset paths.
  for (const char* name : {WorldMapTurfWarScreenTexts::kTurfWarPicture, WorldMapTurfWarScreenTexts::kRacerShowdownPicture}) {
    for (const std::string_view device :
         {DeviceTargetingUtil::kStandardTexturePath, DeviceTargetingUtil::kLowMemoryTexturePath}) {
      // The parts are joined with nothing between them, so any separators have to be in the
      // constants themselves.
      const std::string path = std::string(WorldMapTurfWarScreenTexts::kPictureFolder) + std::string(device) + name;
      // An asset already registered under the path is kept; only a missing one gets a texture of
      // the picture's size.
      if (Resources::HasAsset(path)) continue;
      Resources::RegisterAsset(path, [] {
        return std::make_shared<Texture2D>(static_cast<int>(WorldMapTurfWarScreenTexts::kPictureWidth), static_cast<int>(WorldMapTurfWarScreenTexts::kPictureHeight));
      });
    }
  }
  // Each row ties a screen's class name to its prefab path and the function that builds it. The
  // class name is what a screen is opened by, so a wrong pairing here would open the wrong prefab.
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(WorldMapTurfWarScreenTexts::kPrizesClass, WorldMapTurfWarScreenTexts::kPrizesPrefab, BuildPrizes);
  registry.AddRow(WorldMapTurfWarScreenTexts::kRanksClass, WorldMapTurfWarScreenTexts::kRanksPrefab, BuildRanks);
  registry.AddRow(WorldMapTurfWarScreenTexts::kHowToPlayClass, WorldMapTurfWarScreenTexts::kHowToPlayPrefab, BuildHowToPlay);
  registry.AddRow(WorldMapTurfWarScreenTexts::kNoTeamPopupClass, WorldMapTurfWarScreenTexts::kNoTeamPopupPrefab, BuildNoTeamPopup);
}
