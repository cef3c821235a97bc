// The social network's replies for the mechanic boosts: the app requests (asks and gifts) and
// the result of sending boosts. The first byte picks which reply the rest is. The requests kept
// have an id each, none twice, and one ask at most from each friend.
#include <set>
#include <string>

#include "dealership/boosts/mechanic_boost_manager.h"
#include "platform/facebook_sdk.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const fuzz::Picked input = fuzz::Pick(data, size);
  MechanicBoostManager::ResetForTests();
  MechanicBoostManager& manager = MechanicBoostManager::SharedInstance();
  const FBResult result{std::string(input.text()), ""};
  if (input.pick % 2 == 1) {
    manager.SendBoostsFBCallback(result);
    return 0;
  }
  manager.GetFBAppRequestsDone(result);
  std::set<std::string> ids;
  std::set<std::string> askers;
  for (const auto* list : {&manager.FBHelpRequests, &manager.FBGifts}) {
    for (const BoostAppRequest& request : *list) {
      fuzz::Check(!request.FBRequestID.empty() && ids.insert(request.FBRequestID).second,
                  "a request kept without an id or twice");
    }
  }
  for (const BoostAppRequest& request : manager.FBHelpRequests) {
    fuzz::Check(askers.insert(request.FromFBID).second, "two asks kept from one friend");
  }
  return 0;
}
