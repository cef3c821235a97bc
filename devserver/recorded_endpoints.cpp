#include "devserver/recorded_endpoints.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "api/vc_tool_paths.h"
#include "api/vc_web_constants.h"

namespace devserver {
namespace {

namespace ops = VCWebPaths;

constexpr std::string_view kFixedPaths[] = {
    // Account, device, profile and look-up (the Facebook and game-service links are the double's
    // own).
    ops::PushToken, ops::RaceInvitation, ops::Metrics, ops::UserInfo,
    ops::FacebookInstall, ops::GCMRegistration,
    ops::ADMRegistration,
    // Store, sales and rewards (the engine repairs, coupons, the daily bonus, the starter pack,
    // the rewarded videos and the offer wall are the double's own).
    ops::SplashScreensViewed,
    ops::HintRead, ops::OfflineNotification, ops::Sales,
    ops::StoreUser,
    // The player's cars (buying, painting, buying back, installing, finishing and rushing are
    // the double's own).
    ops::RegisterCar, ops::SellCar, ops::CurrentCar, ops::Uninstall,
    // Teams (creation is the double's own).
    ops::TeamStatusMessage, ops::CheckTeamName, ops::FindTeam, ops::CreateApplication,
    ops::UpdateApplication, ops::UpdateAllApplications, ops::CreateRecruitRequest,
    ops::FindRecruits, ops::UpdateRecruitRequest, ops::BankDeposit, ops::BankRequest,
    ops::BankAnswer, ops::BankClaim, ops::BankTransactions, ops::LeaveTeam, ops::MemberRank,
    ops::RemoveMember,
    // Turf wars (the trade-in of a won car is the double's own).
    ops::TurfWarLeaderboard, ops::TurfWarPrizeBoard, ops::TurfWarRank, ops::TurfWarScoreBoard,
    ops::TurfWarTeamCities, ops::TurfWarOwnership, ops::TurfWarUserClaim,
    ops::TurfWarEvents, ops::TurfWarEligibleCars, ops::TurfWarCarValidity, ops::TurfWarClaimPrize,
    ops::TurfWarCityDetails,
    // The race-engine tool's curve upload.
    VCToolPaths::EngineCurveUpload,
    // The rest, until their issues give them rules.
    "user/device"};

struct SegmentedPath {
  std::string_view prefix;
  int segments;
};

constexpr std::array kSegmentedPaths = {
    SegmentedPath{ops::ImageUpload, 3},
    SegmentedPath{ops::DropTeam, 1},
    SegmentedPath{ops::GetTeam, 1},          SegmentedPath{ops::TeamRecruitRequests, 1},
    SegmentedPath{ops::UserInvitations, 1},  SegmentedPath{ops::TeamChat, 1},
};

// The number of '/'-separated segments of a text, or -1 when one of them is empty.
int SegmentCount(std::string_view text) {
  int count = 0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('/', start);
    const std::string_view segment = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty()) return -1;
    ++count;
    if (end == std::string_view::npos) return count;
    start = end + 1;
  }
}

}  // namespace

bool IsRecordedOnlyEndpoint(const std::string& path) {
  if (std::find(std::begin(kFixedPaths), std::end(kFixedPaths), path) != std::end(kFixedPaths)) return true;
  const std::string_view view(path);
  for (const SegmentedPath& entry : kSegmentedPaths) {
    if (view.size() > entry.prefix.size() && view.substr(0, entry.prefix.size()) == entry.prefix &&
        view[entry.prefix.size()] == '/' &&
        SegmentCount(view.substr(entry.prefix.size() + 1)) == entry.segments) {
      return true;
    }
  }
  return false;
}

}  // namespace devserver
