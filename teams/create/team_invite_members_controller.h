// The member invitation screen: the players a team may recruit, a search, and an invitation sent
// over the main socket. Created by class name (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_controller.h"

class Team;
class TeamRecruitRequest;
class UIWidget;
class User;

class TeamInviteMembersController : public JUVBaseModalController,
                                    public IUIScrollCyclerDataSource,
                                    public HeaderBarSearchDelegate,
                                    public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamInviteMembersController)
  TeamInviteMembersController() = default;
  TeamInviteMembersController(const TeamInviteMembersController& other);
  ~TeamInviteMembersController() override;

  Handle<GenericBlackHeaderBar> HeaderBar;
  Handle<UIScrollCycler> PlayerList;
  Handle<UIWidget> ListContainer;
  Handle<GameObject> NoPlayersView;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool /*animated*/) override {}
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SearchWithString(const std::string& text) override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizeClippingArea();
  void TeamRecruitRequestsUpdated(const NSNotification& notification);
  void SetupLayout();
  void InviteUser(const std::shared_ptr<User>& user);
  void SearchMembers();
  bool WasInvited(const User& user) const;

  const std::vector<std::shared_ptr<User>>& Players() const { return players_; }
  const std::shared_ptr<Team>& InvitingTeam() const { return team_; }
  bool Searching() const { return searching_; }
  bool Inviting() const { return inviting_; }
  bool LaidOut() const { return laidOut_; }

 private:
  using Requests = std::vector<std::shared_ptr<TeamRecruitRequest>>;
  const Requests& InvitedRequests() const;
  // The players of a list or search reply, the search guard cleared.
  void TakePlayers(const std::vector<std::shared_ptr<User>>& users);
  // A failed list: the guard cleared, the error logged, the empty view when nothing is shown.
  void ListFailed(const char* what, int code);

  std::shared_ptr<Team> team_;
  std::vector<std::shared_ptr<User>> players_;
  // The screen's own list until the team's invitation list arrives; then the player store's.
  Requests ownRequests_;
  bool invitationsLoaded_ = false;
  bool playersLoaded_ = false;
  bool searching_ = false;
  bool inviting_ = false;
  bool laidOut_ = false;
  GameObject* rowPrefab_ = nullptr;
  bool wired_ = false;
  UIResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
