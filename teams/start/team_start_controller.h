// The team start screen of a player without a team: create a team, find one, and the invitations
// received, read from the player store. Created by class name (ui/team_screen_texts.h). Main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"

class TeamRecruitRequest;
class UIEventButton;
class UILabel;
class UIWidget;

class TeamStartController : public JUVBaseModalController,
                            public IUIScrollCyclerDataSource,
                            public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamStartController)
  TeamStartController() = default;
  // Written by hand so that a clone takes over only the handles. A new handle has to be added to
  // its list and to RemapReferences; run-time state stays out of both.
  TeamStartController(const TeamStartController& other);
  ~TeamStartController() override;

  Handle<UIScrollCycler> InvitationList;
  // Its height follows the screen in ResizePanels while its width stays as built.
  Handle<UIWidget> ListContainer;
  Handle<GameObject> HeaderGroup;
  Handle<UILabel> HeaderLabel;
  Handle<UILabel> ExplanationLabel;
  Handle<GameObject> NoInvitationsView;
  Handle<GameObject> CreateGroup;
  Handle<GameObject> FindGroup;
  Handle<UIEventButton> CreateButton;
  Handle<UIEventButton> FindButton;
  Handle<UIEventButton> CloseButton;

  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizePanels();
  void SetupLayout();
  void UserTeamUpdated(const NSNotification& notification);
  void TeamRecruitsUpdated(const NSNotification& notification);
  void OnFind();
  void OnCreate();

  // Refers to the member itself: the next TeamRecruitsUpdated replaces the contents, so iterators
  // and element references must not be kept across it.
  const std::vector<std::shared_ptr<TeamRecruitRequest>>& Invitations() const { return invitations_; }
  // False until the first SetupLayout, which tells an empty list that has been shown from one
  // still waited for.
  bool LaidOut() const { return laidOut_; }

 private:
  // A copy of the store's list that row indices refer to; it changes only in Initialize and
  // TeamRecruitsUpdated.
  std::vector<std::shared_ptr<TeamRecruitRequest>> invitations_;
  GameObject* rowPrefab_ = nullptr;
  // Local positions from the prefab, valid once positionsTaken_ is true. SetupLayout places
  // FindGroup at one or the other.
  Vector3 createPosition_;
  Vector3 findPosition_;
  bool positionsTaken_ = false;
  bool wired_ = false;
  bool laidOut_ = false;
  // Holds the resize listener's registration; OnDestroy assigns an empty token to give it up.
  UIResizeToken resizeToken_;
  // Set to false by both OnDestroy and the destructor, whichever comes first; a copy of the
  // pointer stays readable afterwards.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
