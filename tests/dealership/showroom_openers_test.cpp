// Opening the showroom on a mission's prize: the cars of the mission's last car award make the
// claim tree, with the click sound, the mission id and the claim entry mode, over the showroom
// scene. The tutorial results' Next opens it the ordinary way, through the lobby's tree service.
#include <gtest/gtest.h>

#include "app/loading/loading_screens.h"
#include "app/unity/unity_helper.h"
#include "dealership/showroom/showroom_openers.h"
#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/race_results_tutorial_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "model/mission.h"
#include "ui/interface_sounds.h"
#include "ui/screens/navigation_item.h"
#include "tests/dealership/showroom_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/support/log_capture.h"

namespace showroomtest {
namespace {

namespace T = ShowroomTexts;

struct SoundsDouble : InterfaceSounds {
  int clicks = 0;
  void PlayInterfaceSound() override { ++clicks; }
};

class ShowroomOpenersTest : public ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    catalogue.Load();
    SignIn();
    using namespace missionfixture;
    MiniMissionAward first = AwardRow(30, "Car", 1);
    first.get_details() = {112, 2};
    MiniMissionAward second = AwardRow(32, "Car", 1);
    second.get_details() = {7, 104};
    Load(Manager().MissionAwardLibrary(), std::vector<MiniMissionAward>{first, AwardRow(31, "Coin", 500), second});
    Manager().MissionAwardLibrary().ClearAllData();
  }
  void TearDown() override {
    missionfixture::Manager().MissionAwardLibrary().ClearAllData();
    ShowroomFixture::TearDown();
  }
  // The showroom screen on top of the main stack over the showroom scene, or null.
  static DealershipView* Opened() {
    NavigationItemList* stack = nav().MainStack();
    if (!stack || stack->Count() == 0) return nullptr;
    const NavigationItem& top = *stack->LastItem();
    if (top.Scene != UnityScenes::kShowroom) return nullptr;
    return dynamic_cast<DealershipView*>(top.OverlayView.Get());
  }
  static Mission MissionWithAwards(std::vector<int32_t> awards) {
    return Mission(missionfixture::MissionRow({.id = 77, .type = 2, .orderBy = 1, .awards = std::move(awards)}));
  }

  SoundsDouble sounds;
  SlotInstallation<InterfaceSounds> soundsSlot = InterfaceSounds::InstallScoped(sounds);
};

TEST_F(ShowroomOpenersTest, TheLastOfTwoCarAwardsMakesTheClaimTree) {
  DealershipLoadingHelper::LoadDealershipFromMission(MissionWithAwards({30, 31, 32}));
  engine->RunFrames(2);
  DealershipView* view = Opened();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Manager(), nullptr);
  ASSERT_NE(view->Manager()->Tree(), nullptr);
  EXPECT_EQ(Dump(*view->Manager()->Tree()), "Root\n  Claim 7\n  Claim 104\n");
  EXPECT_EQ(view->Manager()->CurrentMissionID, 77);
  EXPECT_EQ(view->EntryMode(), T::DealershipEntryModeClaim);
  EXPECT_EQ(sounds.clicks, 1);
}

TEST_F(ShowroomOpenersTest, AMissionWithoutACarAwardOpensAnEmptyClaim) {
  DealershipLoadingHelper::LoadDealershipFromMission(MissionWithAwards({31}));
  engine->RunFrames(2);
  DealershipView* view = Opened();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Manager()->Tree(), nullptr);
  EXPECT_EQ(Dump(*view->Manager()->Tree()), "Root\n");
  EXPECT_EQ(view->EntryMode(), T::DealershipEntryModeClaim);
  EXPECT_EQ(sounds.clicks, 1);
}

TEST_F(ShowroomOpenersTest, TheTutorialResultsOpenTheOrdinaryShowroomWithoutAClaim) {
  testsupport::LogCapture log;
  RegisterShowroomOpeners();
  RegisterCampaignResultsScreens();
  RegisterLoadingScreens();
  auto* results = nav().UIViewFromClassName<RaceResultsTutorialView>(CampaignResultsTexts::TutorialViewClassName);
  ASSERT_NE(results, nullptr);
  results->OnNext(nullptr);
  engine->RunFrames(2);
  DealershipView* view = Opened();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Manager(), nullptr);
  ASSERT_NE(view->Manager()->Tree(), nullptr);
  const std::string tree = Dump(*view->Manager()->Tree());
  EXPECT_EQ(tree.rfind("Root\n", 0), 0u) << tree;
  EXPECT_NE(tree.find("  Make "), std::string::npos) << tree;
  EXPECT_EQ(tree.find("Claim"), std::string::npos) << tree;
  EXPECT_EQ(view->EntryMode(), T::DealershipEntryModeDefault);
  EXPECT_EQ(sounds.clicks, 1);
  EXPECT_TRUE(log.Errors().empty()) << "the showroom has its tree";
}

}  // namespace
}  // namespace showroomtest
