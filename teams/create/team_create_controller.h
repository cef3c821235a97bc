// The screen that founds a team: the name checked with the server, description, team type,
// required level and photo; cash and level checks; the creation request, the photo upload, the
// confirmation and the socket join. Created by class name (ui/team_screen_texts.h). Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "teams/create/team_pickers.h"
#include "ui/screens/juv_base_controller.h"

// Groups the form's state in one component: widgets are public handles that BuildCreateScreen in
// team_create_prefabs.cpp fills, while the choices and progress flags are private and read through
// const accessors. The picker handles at the end belong to separate views, which hand back a
// chosen value through the callback given to their Initialize.
class AvatarImageView;
class Team;
class Texture2D;
class UIEventButton;
class UIInput;
class UILabel;
class UIWidget;

class TeamCreateController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamCreateController)
  TeamCreateController() = default;
  // A member-wise copy would leave two screens sharing one alive_ flag. Any member this
  // constructor does not initialise takes the default written at its declaration.
  TeamCreateController(const TeamCreateController& other);
  ~TeamCreateController() override;

  Handle<UIInput> NameField;
  Handle<UIInput> DescriptionField;
  // Parent of DescriptionField. It hangs from the root, not from FormGroup, so moving or fading
  // the form group leaves it alone.
  Handle<GameObject> DescriptionPanel;
  Handle<UILabel> TeamTypeLabel;
  Handle<UIEventButton> TeamTypeButton;
  Handle<UILabel> LevelLabel;
  Handle<UIEventButton> LevelButton;
  Handle<AvatarImageView> TeamPhoto;
  Handle<UIEventButton> PhotoButton;
  Handle<UIEventButton> CreateButton;
  Handle<UILabel> CreateLabel;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UIWidget> Overlay;
  Handle<UIWidget> FormGroup;

  void ViewWillAppear(bool animated) override;
  using JUVBaseModalController::Initialize;
  // Declaring this override would hide the base class's other Initialize overloads; the
  // using-declaration above keeps them callable.
  void Initialize() override;
  void GetUIComponents() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnCreate();
  void OnTeamType();
  void OnLevel();
  void OnCustomize();
  void DismissKeyboard();
  void PictureTaken(const NSNotification& notification);
  void TeamCreated();
  void SearchName();
  void OnTeamNameDidBeginEditing();
  void OnTeamNameDidEndEditing();
  void OnTeamNameSubmit();
  void OnTeamDescriptionDidBeginEditing();
  void OnTeamDescriptionDidEndEditing();
  void OnTeamDescriptionSubmit();

  bool IsSearching() const { return searching_; }
  bool NameTaken() const { return nameTaken_; }
  bool Creating() const { return creating_; }
  bool PhotoChosen() const { return photoChosen_; }
  int TeamTypeIndex() const { return teamTypeIndex_; }
  int RequiredLevel() const { return requiredLevel_; }
  // Returns a reference to the member, so copy the pointer to keep the team beyond the screen's
  // life. Null until a team is set.
  const std::shared_ptr<Team>& BuiltTeam() const { return team_; }

 private:
  void Completion();
  void CreationFailed(int code, const std::string& description);
  void ShowTypeLabel();
  void ShowLevelLabel();
  void SetEditingButtons(bool enabled);
  void FadeForm(float to);

  std::shared_ptr<Team> team_;
  int teamTypeIndex_ = 0;
  int requiredLevel_ = 1;
  // Kept apart from teamTypeIndex_ and requiredLevel_, with the same starting values, so both
  // pairs agree until one is written.
  int pendingTypeIndex_ = 0;
  int pendingLevel_ = 1;
  bool searching_ = false;
  bool nameTaken_ = false;
  bool photoChosen_ = false;
  bool creating_ = false;
  bool nameFocused_ = false;
  bool descriptionFocused_ = false;
  std::string logoURL_;
  std::shared_ptr<Texture2D> photo_;
  Handle<TeamTypeSelectView> typePicker_;
  Handle<TeamLevelSelectView> levelPicker_;
  Vector2 nameSize_;
  Vector2 widenedNameSize_;
  Vector3 descriptionRest_;
  Vector3 descriptionEditing_;
  bool wired_ = false;
  // Lives on the heap apart from the screen, so a callback holding a copy of the pointer can still
  // read the flag after the screen is destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
