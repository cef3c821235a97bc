// SSUserHelper: the live-race user record of the signed-in player. Main thread only.
#pragma once

#include <memory>

class SSUser;
class User;

struct SSUserHelper {
  // A new record with the user's id, user name, image version and street credit; null (logged)
  // without a user.
  static std::shared_ptr<SSUser> SsUserForUser(const User* user);
};
