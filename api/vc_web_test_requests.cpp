/*
 * Sends a post holding one user id to one of six test endpoints and passes the caller's two
 * callbacks on to the shared request queue. The public methods differ just in the path and the
 * retry flag; the local Test builds the post and queues it.
 */
#include "api/vc_web_test_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"

using Json = nlohmann::ordered_json;
using namespace VCWebRequestSupport;

namespace {
// The id is posted as given, unchecked and without looking at the signed-in player. The request
// that Queue hands back is dropped, so callers of these operations have nothing to cancel.
void Test(std::string_view path, const std::string& userID, bool retry,
          JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure) {
  Json post = Json::object();
  post[VCWebKeys::UserID] = userID;
  Queue({.path = path,
         .post = std::move(post),
         .retryOrRestart = retry,
         .success = std::move(success),
         .failure = std::move(failure)});
}
}  // namespace

void VCWebTestRequests::TestFiveHundredError(const std::string& userID, Success success,
                                             Failure failure) {
  Test(VCWebPaths::TestHttp500, userID, true, std::move(success), std::move(failure));
}
void VCWebTestRequests::TestFourHundredFourError(const std::string& userID, Success success,
                                                 Failure failure) {
  Test(VCWebPaths::TestHttp404, userID, true, std::move(success), std::move(failure));
}
void VCWebTestRequests::TestErrorWithoutReload(const std::string& userID, Success success,
                                               Failure failure) {
  Test(VCWebPaths::TestError, userID, true, std::move(success), std::move(failure));
}
void VCWebTestRequests::TestErrorWithReload(const std::string& userID, Success success,
                                            Failure failure) {
  Test(VCWebPaths::TestErrorReload, userID, true, std::move(success), std::move(failure));
}
void VCWebTestRequests::TestBadJSON(const std::string& userID, Success success, Failure failure) {
  Test(VCWebPaths::TestBadJson, userID, true, std::move(success), std::move(failure));
}
void VCWebTestRequests::TestErrorSyncUpdateWithErrorNoReload(const std::string& userID,
                                                             Success success, Failure failure) {
  // The one call that passes false: with true, as in the methods above, the retry alert would come
  // between the failure and the caller.
  Test(VCWebPaths::TestSyncError, userID, false, std::move(success), std::move(failure));
}
