// The join message a visitor writes when applying to a team. Created by class name
// (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_view_controller.h"
#include "ui/widgets/ui_event_button.h"

class Team;
class UIEventButton;
class UIInput;

class TeamJoinMessageEntryController : public UIViewController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamJoinMessageEntryController)
  TeamJoinMessageEntryController() = default;
  TeamJoinMessageEntryController(const TeamJoinMessageEntryController& other);
  ~TeamJoinMessageEntryController() override;

  Handle<UIInput> MessageField;
  Handle<UIEventButton> SubmitButton;
  Handle<UIEventButton> CancelButton;
  // Set by the presenting team page.
  std::shared_ptr<Team> team;

  void LoadWithData(const NavigationData& data) override;
  void ViewDidAppear(bool /*animated*/) override {}
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnSubmit();
  void OnCancel();
  void OnTextFieldSubmitted();
  bool Sending() const { return sending_; }

 private:
  bool wired_ = false;
  bool sending_ = false;
};
