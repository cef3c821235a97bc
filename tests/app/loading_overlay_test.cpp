// The loading overlay over a loaded catalogue and the engine bridge's record of cached bundles:
// its layouts by state, its hints, when download progress replaces its own animation, and how a
// car load closes it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "car/assets/asset_to_download.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "engine/camera.h"
#include "engine/localization.h"
#include "engine/random.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/torvik_constants.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "records/mission_records.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "tests/app/unity_assets_fixture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

namespace unityqueue {
namespace {

namespace T = LoadingScreenTexts;
using storefixture::WriteStore;

// Car 40 and its wheel are cached; car 41 shares the wheel but its bundle is not.
constexpr int32_t kCachedCar = 40;
constexpr int32_t kUncachedCar = 41;
// Both cars use this wheel and it is cached, so a car's own bundle alone decides whether something
// is left to download.
constexpr int32_t kWheel = 4001;
constexpr int32_t kTournament = 500;
constexpr int32_t kClass = 4;

// Builds a small catalogue, a record of cached bundles, the UI tree and the texts, so that each
// test can make an overlay and read its labels, panels and bar directly.
class LoadingOverlayTest : public UnityAssetsTest {
 protected:
  void SetUp() override {
    MiniDataTypes::MiniCar uncached = CarRow(kUncachedCar, kClass);
    // Model and year are set because the download label names them. The row gets no brand, which
    // is why the expected text has an empty first field: "Downloading |Vantage|1999".
    uncached.set_model("Vantage");
    uncached.set_year(1999);
    WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(kCachedCar, kClass, 3), uncached});
    WriteStore(std::vector<MiniDataTypes::MiniWheel>{WheelRow(kWheel, 0)});
    WriteStore(std::vector<MiniDataTypes::MiniWheelToCar>{WheelToCarRow(kWheel, kCachedCar),
                                                          WheelToCarRow(kWheel, kUncachedCar)});
    MiniDataTypes::MiniCarClass carClass;
    carClass.set_car_class_id(kClass);
    carClass.set_name("Pro Street");
    // Sort order 3 selects the colour at index 2 of the palette, which LayoutByState checks on the
    // class badge.
    carClass.set_sort_order(3);
    WriteStore(std::vector<MiniDataTypes::MiniCarClass>{carClass});
    MiniDataTypes::MiniMission tournament;
    tournament.set_mission_id(kTournament);
    tournament.set_mission_type(2);
    // One class and no more, so the campaign event layout has a single name and colour to show.
    tournament.get_car_class_ids() = {kClass};
    WriteStore(std::vector<MiniDataTypes::MiniMission>{tournament});
    // The rows have to be in the store before this call, because the overlay looks cars and
    // classes up in the loaded catalogue.
    LoadCatalogue();
    // The two successes put the wheel and the bundle of car 40 on record as cached. None is
    // reported for car 41, and that absence is what makes it uncached.
    manager.UIMIndividualAssetDownloadSuccess(Url(std::to_string(77) + "_" + std::to_string(kWheel)));
    manager.UIMIndividualAssetDownloadSuccess(Url("car_" + std::to_string(kCachedCar), 3));

    // Root, camera and menu root carry the names NavigationCommander defines for them and must
    // exist before FindRoot below.
    GameObject* root = GameObject::Create(NavigationCommander::kUIRootName);
    root->AddComponent<UIRoot>()->manualHeight = 720;
    GameObject* camera = GameObject::Create(NavigationCommander::kCameraChildName);
    camera->transform()->SetParent(root->transform(), false);
    camera->AddComponent<Camera>();
    camera->AddComponent<UICamera>();
    GameObject::Create(NavigationCommander::kMenuRootChildName)->transform()->SetParent(root->transform(), false);
    RegisterUserInterfaceScreens();
    RegisterLoadingScreens();
    NavigationCommander::SharedInstance().FindRoot();

    Localization::Clear();
    // Hint numbers start at 1 and the key array at 0, so hint 16 uses HintKeys[15].
    for (int n = 1; n <= T::HintCount; ++n) Localization::Set(std::string(T::HintKeys[n - 1]), "Hint " + std::to_string(n));
    Localization::Set(std::string(T::TitleFormatKey), "Loading {0}");
    // The bars between the placeholders make an empty argument visible in the resulting text.
    Localization::Set(std::string(T::CarDownloadFormatKey), "Downloading {0}|{1}|{2}");
    // With no separators here, two empty arguments leave exactly "Downloading a part", the text
    // expected for a tire.
    Localization::Set(std::string(T::PartDownloadFormatKey), "Downloading a part{0}{1}");
    Localization::Set(std::string(T::EventClassFormatKey), "Class {0}");
    Localization::Set(std::string(T::SpecialEventKey), "Special event");
    // The fixed seed makes the random choice of hints the same on each run.
    Random::InitState(11);
  }
  void TearDown() override {
    // Tests put lambdas into the slots that capture their local variables by reference. Those
    // variables are gone by now, so the slots must be emptied before a later test can call them.
    LoadingScreenSlotsOf() = LoadingScreenSlots{};
    UserDataManager::SharedInstance().ClearData();
    Localization::Clear();
    UnityAssetsTest::TearDown();
  }

  // A new overlay, made and initialised as the screen stack and the last start-up step do.
  LoadingUnityOverlayView* Make() {
    // The view can be null, so callers assert on the result before they use it. Initialize already
    // draws the first hint: tests read hintLabel straight after Make.
    auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<LoadingUnityOverlayView>(
        NavigationCommander::kLoadingUnityOverlayViewClassName);
    if (view) view->Initialize();
    return view;
  }
  // The racer always carries the cached wheel, so carId alone settles whether it counts as cached.
  static std::shared_ptr<SSUserCar> Racer(int32_t carId) {
    auto car = std::make_shared<SSUserCar>();
    car->CarID = carId;
    car->WheelID = kWheel;
    return car;
  }
  // Sends the status the way a download reports it. With priority false the overlay stops its own
  // animation but leaves label and bar as they are; with true it shows the progress.
  static void PostDownload(int32_t id, std::string_view type, double progress, bool priority = true) {
    AssetDownloadStatus status;
    status.assetId = id;
    status.assetType = std::string(type);
    status.progress = progress;
    status.priority = priority;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status);
  }
  static float Fill(LoadingUnityOverlayView* view) { return view->progressFill->GetFillAmount(); }
  // Reads the object's own flag, not that of its parents, so a panel can count as shown while
  // something above it is inactive.
  static bool Shown(const Handle<GameObject>& object) { return object->activeSelf(); }
  static bool Shown(const Handle<UIPanel>& panel) { return panel->gameObject()->activeSelf(); }
};

TEST_F(LoadingOverlayTest, DownloadProgressIsShownOnlyAfterShowAndOnlyForAnUncachedCar) {
  // The second car counts in the car loading state but not for a campaign event. The opponent row
  // has a cached first car, so its result must come from the opponent's own car.
  const struct {
    const char* why;
    LoadingOverlayState state;
    int32_t car1, car2;  // 0: none
    bool user;
    bool shows;
  } rows[] = {
      {"car loading, only the second car uncached", LoadingOverlayState::CarLoading, kCachedCar, kUncachedCar, false, true},
      {"car loading, first car uncached", LoadingOverlayState::CarLoading, kUncachedCar, 0, false, true},
      {"car loading, both cached", LoadingOverlayState::CarLoading, kCachedCar, kCachedCar, false, false},
      {"car loading, no cars", LoadingOverlayState::CarLoading, 0, 0, false, false},
      {"campaign event, the second car does not count", LoadingOverlayState::CampaignEvent, kCachedCar, kUncachedCar,
       false, false},
      {"campaign event, first car uncached", LoadingOverlayState::CampaignEvent, kUncachedCar, 0, false, true},
      {"opponent with an uncached car", LoadingOverlayState::Opponent, kCachedCar, 0, true, true},
      {"plain", LoadingOverlayState::Plain, kUncachedCar, kUncachedCar, false, false},
  };
  for (const auto& row : rows) {
    LoadingUnityOverlayView* view = Make();
    ASSERT_NE(view, nullptr);
    view->SetOverlayState(row.state);
    if (row.car1) view->SSUserCar1 = Racer(row.car1);
    if (row.car2) view->SSUserCar2 = Racer(row.car2);
    if (row.user) {
      auto opponent = std::make_shared<SSUser>();
      // The opponent's car is uncached while SSUserCar1 is cached; the two differ so that it is
      // clear which one the opponent state looks at.
      opponent->SsUserCar = Racer(kUncachedCar);
      view->SetSsUser(opponent);
    }
    // The decision depends on state and cars alone and can be asked before Show, whereas the
    // reaction to a post begins with Show.
    EXPECT_EQ(view->ShouldShowDownloadProgress(), row.shows) << row.why;
    PostDownload(kUncachedCar, AssetToDownloadType::Car, 0.5);
    EXPECT_FLOAT_EQ(Fill(view), 0.0f) << row.why << ": before Show nothing changes";
    EXPECT_TRUE(view->hintLabel->text().starts_with("Hint ")) << row.why;

    view->Show();
    // The same post as before Show, now with a visible effect in the rows that allow it. No frame
    // runs between Show and the checks, so the overlay's own animation cannot have moved the bar
    // from 0.
    PostDownload(kUncachedCar, AssetToDownloadType::Car, 0.5);
    if (row.shows) {
      EXPECT_EQ(view->hintLabel->text(), "Downloading |Vantage|1999") << row.why;
      EXPECT_FLOAT_EQ(Fill(view), 0.5f) << row.why;
    } else {
      EXPECT_NE(view->hintLabel->text(), "Downloading |Vantage|1999") << row.why;
      EXPECT_FLOAT_EQ(Fill(view), 0.0f) << row.why;
    }
    // The frame lets the destruction take effect before the next row makes its overlay, so that
    // the old one no longer answers the posts.
    GameObject::Destroy(view->gameObject());
    engine.RunFrame();
  }
}

TEST_F(LoadingOverlayTest, AShownDownloadStopsTheOwnAnimationAndNamesTheDownloadByType) {
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  view->SetOverlayState(LoadingOverlayState::CarLoading);
  view->SSUserCar1 = Racer(kUncachedCar);
  view->Show();
  engine.RunFor(1.0);
  EXPECT_GT(Fill(view), 0.0f) << "the bar animates by itself";

  // Not a progress report: the animation stops, the label stays.
  view->hintLabel->SetText("before");
  PostDownload(kUncachedCar, AssetToDownloadType::Car, 0.2, false);
  const float stopped = Fill(view);
  // Six seconds is longer than the five between two hints, so a rotation still running would have
  // replaced "before" by now.
  engine.RunFor(6.0);
  EXPECT_FLOAT_EQ(Fill(view), stopped) << "no self-animation after a relevant download";
  EXPECT_EQ(view->hintLabel->text(), "before") << "no hint rotation either";

  // The rows share one view and their order matters: the bar goes 0.3, 0.4, 0.6 and then keeps 0.6
  // for the last three. A negative progress still writes the label, while a post without an ID or
  // type changes neither, so its 0.9 never arrives.
  const struct {
    const char* why;
    int32_t id;
    std::string_view type;
    double progress;
    std::string label;
    float fill;
  } rows[] = {
      {"a tire names a part without look-up", 9, AssetToDownloadType::Tire, 0.3, "Downloading a part", 0.3f},
      {"an unknown wheel leaves the label", 123456, AssetToDownloadType::Wheel, 0.4, "before", 0.4f},
      {"another type leaves the label", 5, "environment", 0.6, "before", 0.6f},
      {"a negative progress leaves the bar", kUncachedCar, AssetToDownloadType::Car, -1.0,
       "Downloading |Vantage|1999", 0.6f},
      {"no item id", -1, AssetToDownloadType::Car, 0.9, "before", 0.6f},
      {"no type", kUncachedCar, "", 0.9, "before", 0.6f},
  };
  for (const auto& row : rows) {
    // The label is reset for each row, but the bar is not, which lets a row prove that it left the
    // earlier fill alone.
    view->hintLabel->SetText("before");
    PostDownload(row.id, row.type, row.progress);
    EXPECT_EQ(view->hintLabel->text(), row.label) << row.why;
    EXPECT_FLOAT_EQ(Fill(view), row.fill) << row.why;
  }
}

TEST_F(LoadingOverlayTest, LayoutByState) {
  auto user = std::make_shared<User>();
  auto row = std::make_shared<UserMission>();
  // Ties the player to mission 500 of the catalogue, whose one class is class 4. The hint and the
  // badge of the campaign event come from there.
  row->MissionID = kTournament;
  user->Missions.push_back(row);
  UserDataManager::SharedInstance().SetUser(user);
  auto opponent = std::make_shared<SSUser>();
  opponent->UserID = "77";
  opponent->NickName = "Rival";
  opponent->ImgVersion = 2;

  // The fifth row has the opponent state but no opponent: it falls back to the event panel and
  // root depth 300 of the plain layout, yet its hint stays empty. In the campaign row the class
  // name "Pro Street" is put in capitals before it fills "Class {0}".
  const struct {
    const char* why;
    LoadingOverlayState state;
    bool withOpponent;
    bool eventInfo, secondary, opponentGroup, classBadge;
    std::string hint;  // "*" any hint
    int rootDepth;
  } rows[] = {
      {"plain", LoadingOverlayState::Plain, false, true, false, false, false, "*", 300},
      {"campaign event", LoadingOverlayState::CampaignEvent, false, true, false, false, true, "Class PRO STREET", 300},
      {"car loading", LoadingOverlayState::CarLoading, false, true, true, false, false, "", 300},
      {"opponent", LoadingOverlayState::Opponent, true, false, false, true, false, "", -1},
      {"opponent state without an opponent", LoadingOverlayState::Opponent, false, true, false, false, false, "", 300},
  };
  for (const auto& r : rows) {
    LoadingUnityOverlayView* view = Make();
    ASSERT_NE(view, nullptr);
    NavigationData data;
    data[std::string(T::ScreenNameKey)] = "Garage";
    // The state travels in the navigation data as an int, so it is cast here and has to be turned
    // back when the data is loaded.
    data[std::string(T::OverlayStateKey)] = static_cast<int>(r.state);
    view->LoadWithData(data);
    // The opponent is set after the data and before Show, so that it is there when the layout is
    // checked.
    if (r.withOpponent) view->SetSsUser(opponent);
    view->Show();
    EXPECT_TRUE(view->IsShown()) << r.why;
    EXPECT_EQ(view->titleLabel->text(), "Loading Garage") << r.why;
    EXPECT_EQ(Shown(view->eventInfo), r.eventInfo) << r.why;
    EXPECT_EQ(Shown(view->secondaryPanel), r.secondary) << r.why;
    EXPECT_EQ(Shown(view->opponentGroup), r.opponentGroup) << r.why;
    EXPECT_EQ(Shown(view->classBadgeParent), r.classBadge) << r.why;
    EXPECT_FALSE(Shown(view->specialBadge)) << r.why;
    // A drawn hint is random, so the plain layout is checked by its prefix and not by a fixed
    // text.
    if (r.hint == "*") {
      EXPECT_TRUE(view->hintLabel->text().starts_with("Hint ")) << r.why;
    } else {
      EXPECT_EQ(view->hintLabel->text(), r.hint) << r.why;
    }
    EXPECT_EQ(view->rootPanel->depth, r.rootDepth) << r.why;
    if (r.state == LoadingOverlayState::CampaignEvent) {
      // Sort orders count from 1 and the palette from 0: order 3 gives index 2.
      EXPECT_EQ(view->classBadge->color, TorvikConstants::Palette()[2]) << "class colour of sort order 3";
    }
    if (r.withOpponent) {
      EXPECT_EQ(view->opponentNameLabel->text(), "Rival");
      // The opponent layout also moves the hint and the secondary panel, although that panel is
      // hidden in this state.
      EXPECT_EQ(view->hintLabel->transform()->localPosition, Vector3(0.0f, -25.0f, 0.0f));
      EXPECT_EQ(view->secondaryPanel->transform()->localPosition, Vector3(0.0f, -120.0f, -1.0f));
      EXPECT_EQ(view->opponentAvatar->UserID, "77");
    }
    GameObject::Destroy(view->gameObject());
    engine.RunFrame();
  }

  // A special tournament shows the special badge instead of the class.
  LoadingScreenSlotsOf().TournamentIsSpecial = [](const UserMission& t) { return t.MissionID == kTournament; };
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  view->SetOverlayState(LoadingOverlayState::CampaignEvent);
  // The slot is answered before Show, and mission 500 now counts as special. The hint therefore
  // comes from SpecialEventKey and the special badge takes the place of the class badge.
  view->Show();
  EXPECT_EQ(view->hintLabel->text(), "Special event");
  EXPECT_TRUE(Shown(view->specialBadge));
  EXPECT_FALSE(Shown(view->classBadgeParent));
}

TEST_F(LoadingOverlayTest, HintsChangeEveryFiveSecondsAndAllSixteenAppear) {
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  const std::string first = view->hintLabel->text();
  // The clock stands at 4.8 s after this. Each 5 s step below then ends just short of the next
  // change, at 9.8 s, 14.8 s and so on, and takes in one draw.
  engine.RunFor(4.8);
  EXPECT_EQ(view->hintLabel->text(), first) << "no new draw before 5 s";
  std::set<std::string> seen{first};
  // A draw can repeat an earlier hint, so the loop runs until all 16 have come up. The limit of
  // 400 draws ends it if one never does.
  for (int period = 0; period < 400 && seen.size() < 16; ++period) {
    engine.RunFor(5.0);
    seen.insert(view->hintLabel->text());
  }
  EXPECT_EQ(seen.size(), 16u);
  for (const std::string& text : seen) EXPECT_TRUE(text.starts_with("Hint ")) << text;
}

TEST_F(LoadingOverlayTest, AHintWithoutTranslationShowsHintOne) {
  // Clearing drops the texts of SetUp as well. Eight of the sixteen hints get a translation again;
  // the other eight have none.
  Localization::Clear();
  for (int n = 1; n <= 8; ++n) Localization::Set(std::string(T::HintKeys[n - 1]), "Hint " + std::to_string(n));
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  // The hint drawn by Make counts as the first sample, which makes 201 with the 200 periods below.
  std::map<std::string, int> counts{{view->hintLabel->text(), 1}};
  for (int period = 0; period < 200; ++period) {
    engine.RunFor(5.0);
    ++counts[view->hintLabel->text()];
  }
  for (const auto& [text, count] : counts) {
    EXPECT_TRUE(text.starts_with("Hint ")) << "a raw key is never shown: " << text;
  }
  // Hints 9 to 16 fall back to hint 1, so it comes up about nine times as often as another.
  EXPECT_GT(counts["Hint 1"], 3 * counts["Hint 2"]);
}

TEST_F(LoadingOverlayTest, ACarLoadForAnotherCarLeavesItUpTheAwaitedOneClosesIt) {
  int lobbyCalls = 0;
  LoadingScreenSlotsOf().RaceLobbyCarLoaded = [&] { ++lobbyCalls; };
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  view->SetOverlayState(LoadingOverlayState::CarLoading);
  view->SSUserCar1 = Racer(kUncachedCar);
  view->Show();
  // From here on the overlay waits for car 41; Show alone does not name the car to wait for.
  view->ShowForLoadingCar(kUncachedCar);
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Car 40 is a valid loaded car, but not the awaited one: the overlay stays up and the lobby is
  // not told.
  center.PostNotificationWithExtraInfo(CarLoadedNotification,
                                       std::make_shared<CarDefinition>(catalogue.CarByCarID(kCachedCar)));
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(lobbyCalls, 0);

  center.PostNotificationWithExtraInfo(CarLoadedNotification,
                                       std::make_shared<CarDefinition>(catalogue.CarByCarID(kUncachedCar)));
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(lobbyCalls, 1);
  // Closing also fills the progress to 1. No frame has run since the post, so view can still be
  // read here even if closing destroys it.
  EXPECT_FLOAT_EQ(view->ProgressValue(), 1.0f);
  EXPECT_FALSE(center.IsRegistered(view)) << "clean-up removed every observation";

  // An aborted wait ignores the car.
  LoadingUnityOverlayView* other = Make();
  ASSERT_NE(other, nullptr);
  other->ShowForLoadingCar(kUncachedCar);
  // The abort forgets the awaited car without closing the overlay, so the same notification that
  // closed the first one now leaves this one active.
  other->AbortPendingCarLoad();
  center.PostNotificationWithExtraInfo(CarLoadedNotification,
                                       std::make_shared<CarDefinition>(catalogue.CarByCarID(kUncachedCar)));
  EXPECT_TRUE(other->gameObject()->activeSelf());
}

TEST_F(LoadingOverlayTest, HideDestroysItAndTheUICameraGoesBackToClearingDepth) {
  LoadingUnityOverlayView* view = Make();
  ASSERT_NE(view, nullptr);
  Camera* camera = NavigationCommander::SharedInstance().GetUICamera()->gameObject()->GetComponent<Camera>();
  // The camera is switched by Make, before Show is called.
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  view->Show();
  ASSERT_NE(view->background->mainTexture, nullptr);
  // The handle is taken while the view lives. After the frame below the raw pointer must not be
  // used, but the handle can still be asked and then tests false.
  const Handle<LoadingUnityOverlayView> handle = ObjectMap::HandleOf(view);
  view->Hide();
  engine.RunFrame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
}

}  // namespace
}  // namespace unityqueue
