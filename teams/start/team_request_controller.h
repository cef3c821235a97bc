// The join-request screen of a team's managers: the applicants, deny all, invite. Created by class
// name (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/display/image_views.h"

class AvatarImageView;
class Team;
class TeamMemberCell;
class UIEventButton;
class UILabel;
class UIWidget;

class TeamRequestController : public JUVBaseModalController,
                              public IUIScrollCyclerDataSource,
                              public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamRequestController)
  TeamRequestController() = default;
  TeamRequestController(const TeamRequestController& other);
  ~TeamRequestController() override;

  // BuildRequestScreen in team_start_prefabs.cpp fills this handle and the ones below with
  // children of the prefab it builds, so a handle added here needs a matching line there.
  Handle<AvatarImageView> TeamPhoto;
  Handle<UILabel> MemberCountLabel;
  Handle<UILabel> MemberLimitLabel;
  Handle<UILabel> HeaderLabel;
  // Built inactive and at the same height as the applicant list, so it takes the list's place when
  // switched on. Like DenyAllGroup it has a widget of its own, which lets the whole group fade.
  Handle<GameObject> NoApplicationsView;
  Handle<GameObject> DenyAllGroup;
  Handle<UIEventButton> DenyAllButton;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UIEventButton> InviteButton;
  Handle<UIScrollCycler> ApplicantList;
  // The widget of a frame that is a sibling of the list, not its parent: moving or hiding it does
  // not affect the rows.
  Handle<UIWidget> ListContainer;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  // Declaring this override alone would hide the base class's other Initialize overloads; the
  // using-declaration above keeps them callable.
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizeClippingArea();
  void SetupLayout();
  void TeamApplicationsUpdate(const NSNotification& notification);
  void TeamUpdated(const NSNotification& notification);
  void OnDeny();
  void OnInvite();

  // Returns a reference to the member, so it follows a later change of team and ends with the
  // controller. Copy the pointer to hold on to one team.
  const std::shared_ptr<Team>& ShownTeam() const { return team_; }

 private:
  void DenyAll();
  void OpenApplicant(TeamMemberCell* row);
  std::shared_ptr<Team> team_;
  bool denyFading_ = false;
  GameObject* rowPrefab_ = nullptr;
  bool wired_ = false;
  UIResizeToken resizeToken_;
  // Shared so that a holder of a copy can still read the flag after this object is gone; a plain
  // bool would go with it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
