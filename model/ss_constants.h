// SSConstants: the message versions of the live-race records.
#pragma once

#include <cstdint>

struct SSConstants {
  // The MessageVersion of a new car record.
  static constexpr int32_t CarRecordMessageVersion = 1;
  // The MessageVersion of a new race record, also written in place of a race's version 0.
  static constexpr int32_t RaceRecordMessageVersion = 1;
};
