// The social network's replies (Graph API results): the player's profile and friend list. The
// first byte picks which reply the rest is. The friends that read are listed in name order.
#include <string>

#include "foundation/natural_order.h"
#include "platform/facebook_sdk.h"
#include "social/facebook_services_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const fuzz::Picked input = fuzz::Pick(data, size);
  FacebookServicesManager& manager = FacebookServicesManager::SharedInstance();
  const FBResult result{std::string(input.text()), ""};
  if (input.pick % 2 == 0) {
    manager.GetUserInfoDone(result);
    return 0;
  }
  manager.GetFriendsDone(result);
  for (size_t i = 1; i < manager.Friends.size(); ++i) {
    fuzz::Check(manager.Friends[i - 1] && manager.Friends[i] &&
                    NaturalOrder::CompareText(manager.Friends[i - 1]->Name(),
                                              manager.Friends[i]->Name()) <= 0,
                "the friends are not in name order");
  }
  return 0;
}
