/*
 * Builds a live-race SSUser by filling a newly made record from four values of a User, so each
 * successful call hands out its own record.
 */
#include "model/ss_user_helper.h"

#include "foundation/juv_log.h"
#include "model/ss_user.h"
#include "model/user.h"

std::shared_ptr<SSUser> SSUserHelper::SsUserForUser(const User* user) {
  if (user == nullptr) {
    JUVLog::Error("SSUserHelper: no user to make a race-room record of");
    return nullptr;
  }
  auto record = std::make_shared<SSUser>();
  record->UserID = user->UserID;
  record->NickName = user->Username();
  record->ImgVersion = user->ImgVersion;
  record->StreetCred = user->StreetCredits;
  return record;
}
