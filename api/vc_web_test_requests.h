// VCWebTestRequests: operations that ask the server, on endpoints kept for testing, for one
// particular failure (HTTP 500, HTTP 404, an error reply without and with the reload request, a
// reply that is no JSON, a sync-update error), so the client's failure handling can be exercised
// against a real server. Each posts only the user id it is given. Main thread only.
#pragma once

#include <string>

#include "net/juv_json_request.h"

class VCWebTestRequests {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;

  static void TestFiveHundredError(const std::string& userID, Success success, Failure failure);
  static void TestFourHundredFourError(const std::string& userID, Success success, Failure failure);
  static void TestErrorWithoutReload(const std::string& userID, Success success, Failure failure);
  static void TestErrorWithReload(const std::string& userID, Success success, Failure failure);
  static void TestBadJSON(const std::string& userID, Success success, Failure failure);
  // Without the retry alert: the failure reaches the caller directly.
  static void TestErrorSyncUpdateWithErrorNoReload(const std::string& userID, Success success,
                                                   Failure failure);
};
