// The rewards won in one turf-war event, as a prize claim's reply lists them: carried by the
// claim flow and the prize popup. A plain value; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "model/extra_login_info.h"

class EventRewards {
 public:
  // In the reply's order.
  std::vector<std::shared_ptr<EventRewardPayload>> EventRewardPayloadList;
};
