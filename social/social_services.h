// The Facebook services as the folders below them see them: the brag alert's AlertSocial, the
// race results' share service (LobbySocialShareService: Facebook and Google Play Games), the server
// operations' friend-sync service (FriendsSyncManager). InstallSocialServices installs them for
// the whole run. Main thread only.
#pragma once

#include "lobby/lobby_neighbours.h"

class ResultsShare : public LobbySocialShareService {
 public:
  bool FacebookSessionValid() override;
  void FacebookIsAllowedToPost(Done done) override;
  // Logs in without linking and loads the profile: done(true) once it is loaded.
  void FacebookLogin(Done done) override;
  void FacebookReauthorize(Done done) override;
  void FacebookPostMessageWithImageAndLink(const std::string& message, const std::string& link,
                                           const std::string& name, const std::string& caption,
                                           const std::string& description, const std::string& picture,
                                           Done done) override;
  // The Play Games helper counts the player signed in and linked.
  bool GoogleSignedIn() override;
  void GooglePostMessage(const std::string& message) override;
};

void InstallSocialServices();
