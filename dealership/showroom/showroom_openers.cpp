/*
 * Opens the showroom screen for code elsewhere in the game. Both openers follow one path: make and
 * initialize the view, fill a navigation dictionary with a tree and an entry mode, load the view
 * from it, then give the view to the navigation together with the showroom scene. The process step
 * opens the ordinary tree, at a deep link if it has one, while the mission opener builds a claim
 * tree from the cars a mission awards. Registration at the end puts these openers, a claim state
 * query and a tree service for the lobby into shared slots.
 */
#include "dealership/showroom/showroom_openers.h"

#include <typeinfo>
#include <vector>

#include "app/loading/loading_finish_slots.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_step_classes.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/localization.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_neighbours.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"

void ShowShowroomProcess::Process() {
  const std::shared_ptr<VCDealershipTree> tree = VCDealershipTreeBuilder(saleCarID).BuildTree();
  // The path is looked up in the very tree the view will receive, so the node belongs to what is
  // shown. An empty path gives a null node, which is still stored under its key below.
  const auto node = deepLinkPath.empty() ? nullptr : tree->FindTreeNodeByPath(deepLinkPath);
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* view = navigation.UIViewFromClassName<DealershipView>(DealershipView::kClassName);
  if (!view) {
    JUVLog::Error("ShowShowroomProcess: the showroom screen could not be made");
    // The tree was built before the view was asked for, so this early return has to clear it here.
    tree->Clear();
    return;
  }
  view->Initialize();
  NavigationData data = NavigationData::object();
  data.SetObject<VCDealershipTree>(ShowroomTexts::DealershipTreeKey, tree);
  data.SetObject<ITreeNode>(ShowroomTexts::DealershipDeepLinkNodeKey, node);
  data[ShowroomTexts::DealershipEntryModeKey] = ShowroomTexts::DealershipEntryModeDefault;
  view->LoadWithData(data);
  navigation.PushUnityControllerWithSceneAction(UnityScenes::kShowroom, true, view, nullptr, true);
}

namespace DealershipLoadingHelper {

namespace {

// The ids of the mission's last car award; empty without one.
std::vector<int32_t> AwardedCarIDs(const Mission& mission) {
  std::vector<int32_t> ids;
  for (const auto& award : mission.MissionAwards()) {
    // The null check must come before typeid dereferences the award. The match is on the exact
    // class, so a subclass of CarMissionAward is passed over. Each match replaces the list: awards
    // with details {11} and then {12, 13} give {12, 13}.
    if (award && typeid(*award) == typeid(CarMissionAward)) ids = award->Details();
  }
  return ids;
}

bool HasCarAward(const Mission& mission) {
  for (const auto& award : mission.MissionAwards()) {
    if (award && typeid(*award) == typeid(CarMissionAward)) return true;
  }
  return false;
}

}  // namespace

void LoadDealershipFromMission(const Mission& mission) {
  const std::vector<int32_t> ids = AwardedCarIDs(mission);
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* view = navigation.UIViewFromClassName<DealershipView>(DealershipView::kClassName);
  if (!view) {
    JUVLog::Error("DealershipLoadingHelper: the showroom screen could not be made");
    return;
  }
  view->Initialize();
  NavigationData data = NavigationData::object();
  AddDealershipClaimTree(data, ids);
  data[ShowroomTexts::DealershipMissionIDKey] = mission.MissionID();
  data[ShowroomTexts::DealershipEntryModeKey] = ShowroomTexts::DealershipEntryModeClaim;
  view->LoadWithData(data);
  auto* loading = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The loading overlay is optional: without it the showroom still opens, and null is passed on in
  // its place.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(ShowroomTexts::ShowroomTitleKey);
    loading->LoadWithData(text);
  }
  navigation.PopToUnityControllerWithScene(UnityScenes::kShowroom, true, view, loading);
}

// Opens the first usable mission only. With a null row, a mission without a car award and two with
// one, the third row is opened and the fourth is not looked at. False means no row qualified.
bool LoadDealershipForAwardedCar() {
  for (const auto& row : UserDataManager::SharedInstance().GetAwardedButNotCompletedMissions()) {
    if (!row) continue;
    const auto mission = StaticDataManager::SharedInstance().GetMissionWithMissionID(row->MissionID);
    if (!mission || !HasCarAward(*mission)) continue;
    LoadDealershipFromMission(*mission);
    return true;
  }
  return false;
}

}  // namespace DealershipLoadingHelper

namespace {

class ShowroomClaimTree : public LobbyClaimTreeService {
 public:
  void AddClaimTree(NavigationData& data, const std::vector<int32_t>& carIds) override {
    AddDealershipClaimTree(data, carIds);
  }
  // The tree the showroom opens on from anywhere else: every make, no sale section.
  void AddShowroomTree(NavigationData& data) override {
    data.SetObject<VCDealershipTree>(ShowroomTexts::DealershipTreeKey, VCDealershipTreeBuilder(0).BuildTree());
  }
};

}  // namespace

void RegisterShowroomOpeners() {
  static bool done = false;
  if (done) return;
  done = true;
  UnityStepClasses::SharedInstance().Register(
      std::string(UnityStepClassNames::ShowShowroomProcess), [](const nlohmann::ordered_json& arguments) {
        // A missing path becomes the empty string, which Process takes as no deep link.
        const std::string path = DictionaryExtension::GetString(arguments, "path").value_or(std::string());
        return std::make_shared<ShowShowroomProcess>(path, DictionaryExtension::GetInt(arguments, "id"));
      });
  LoadingFinishSlotsOf().LoadDealershipForAwardedCar = [] {
    return DealershipLoadingHelper::LoadDealershipForAwardedCar();
  };
  ScreenQueries::Get().DealershipClaimState = [](JUVBaseOverlayView& overlay) {
    // The pointer form of the cast gives null for any other overlay, so the answer is 0 only for a
    // showroom view that has a manager, and -1 otherwise.
    auto* view = dynamic_cast<DealershipView*>(&overlay);
    return view && view->Manager() ? 0 : -1;
  };
  // Static because the slot is given its address, which must stay valid after this function
  // returns.
  static ShowroomClaimTree claimTree;
  ServiceSlot<LobbyClaimTreeService>::Install(&claimTree);
}
