// Invitations to the game by mail, SMS and Twitter, and the viral invite reward for them and for
// Facebook invitations. Every invite type first posts its mission event; a reward is granted
// only while the player has viral rewards left, else the add-friends screen's invite-limit
// alert shows (through SocialInviteHooks). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "foundation/notification_center.h"

class SocialInviteHelper {
 public:
  enum InviteType { Twitter = 1, SMS = 2, Mail = 3, Facebook = 4 };

  // Whether an invitation was started.
  static bool CallEtceteraInvite(int inviteType);
  static void GetViralInviteReward(int inviteType);
  static void PostTwitterInvite(const NSNotification& notification);
  static void ClearTwitterListeners(const NSNotification& notification);
  static void smsComposerFinished(const std::string& result);
  // Whether the invite listener object exists (made on the first invitation).
  static bool HasInviteListener();
};

// The friends screen's invite-limit alert, installed by that screen's folder; the default logs
// one warning.
struct SocialInviteHooks {
  std::function<void()> ShowInviteLimitReached;
  static SocialInviteHooks& Get();
};
