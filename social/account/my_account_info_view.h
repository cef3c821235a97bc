// MyAccountInfoView: the player's card at the top of the account screen: avatar with a photo
// button, racer name with its edit button, level and experience bar, the Facebook connect button
// (the Facebook first name once connected), the Game Center and Play Games sign-in buttons, and
// the achievements and leaderboards buttons, live only while signed in to Play Games.
//
// The racer name is set once for free (completing the licence) and afterwards changed for gems
// once per configured interval: the card checks the wait and the price, confirms the price, opens
// the full-screen text entry, checks the typed name and sends the licence; a name the server
// refuses may come back with suggested names to pick from. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/full_screen_text_box.h"

class AvatarImageView;
class JUVActivityView;
class JUVSocialCenterButton;
class UICenterOnChild;
class UIEventButton;
class UILabel;
class UISlicedFilledWrapper;
class UISprite;
class UITable;
class UIWidget;
class User;

// The Play Games achievements and leaderboards as the card opens them. The default has none
// (a warning, nothing opens); the game-services folder installs the real ones.
class AccountSocialCenterService {
 public:
  virtual ~AccountSocialCenterService() = default;
  virtual void ShowAchievements();
  virtual void ShowLeaderboards();
};
using AccountSocialCenter = ServiceSlot<AccountSocialCenterService>;

class MyAccountInfoView : public UIView, public FullScreenTextBoxDelegate, public NotificationObserver {
 public:
  COMPONENT_CLONE(MyAccountInfoView)
  MyAccountInfoView() = default;
  MyAccountInfoView(const MyAccountInfoView& other);

  // Set on the prefab.
  Handle<UIEventButton> PhotoButton;
  Handle<UILabel> NameLabel;
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> LevelLabel;
  Handle<UILabel> ExperienceLabel;
  Handle<UISlicedFilledWrapper> ExperienceBar;
  Handle<UIWidget> Background;
  Handle<UIEventButton> FacebookButton;
  Handle<UIEventButton> NameEditButton;
  Handle<UIEventButton> SecondNameButton;
  // Shown while the licence is not complete (0, 1) or once it is (2, 3).
  std::array<Handle<GameObject>, 4> NameStateObjects;
  Handle<GameObject> FacebookSpinner;
  Handle<UILabel> FacebookNameLabel;
  Handle<GameObject> FacebookConnectedMark;
  Handle<UIEventButton> AchievementsButton;
  Handle<UIEventButton> LeaderboardsButton;
  Handle<GameObject> SuggestionPanel;
  Handle<UITable> SuggestionContainer;
  Handle<UICenterOnChild> SuggestionSelection;
  Handle<UIEventButton> PickAnotherButton;
  Handle<UIEventButton> SelectSuggestionButton;
  std::string SuggestionRowPrefab;
  Handle<JUVSocialCenterButton> PlayGamesButton;
  Handle<JUVSocialCenterButton> GameCenterButton;
  Handle<GameObject> StartHidden;

  void Initialize() override { SetupView(); }
  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void Update() override;
  void OnDestroy() override;

  void InitWithUser(std::shared_ptr<User> user) { SetupWithUser(std::move(user)); }
  void SetupWithUser(std::shared_ptr<User> user);

  void ButtonPhotoTapped();
  void PictureTaken(const NSNotification& notification);
  void FacebookButtonTapped();
  void FacebookLoggedIn();
  void FacebookLogInFailed();
  void FacebookUserLoaded(const NSNotification& notification);
  void FacebookUserLoadingFailed();
  void GetFacebookUserInfo(bool associate);
  void MakeFacebookIconGrayAndStartSpinning();
  void MakeFacebookIconNormalAndStopSpinning(bool connected);
  void GrayOutSocialIcons();
  void OnSocialAchievementsClicked();
  void OnSocialLeaderboardsClicked();
  void ShowNeedToLoginToSocialCenter();
  void IosGoogleSignedOutByGoogleMenu();

  // Name editing.
  bool CanEditName() const;
  int64_t EditNameWaitTime() const;
  void SetupNameEditButton(bool locked);
  void ButtonNameTapped();
  void ShowNameEditConfirm();
  void ShowNameEditTextBox();
  void TextEntered(const std::string& text) override;
  // Kept as the game has it: cancelling the entry checks and sends the typed text too.
  void TextCancelled(const std::string& text) override { TextEntered(text); }
  void UpdateLicenseInfo();
  void ShowSuggestions();
  void HideSuggstions();
  void CellForRowAtIndexPath(UITable* container, int32_t index);
  void DidSelectRowAtIndexPath();
  void PressPickAnother();
  void PressSelectSuggestion();
  void ShowErrorDialog(const Error& error);

  // The wait text of a number of seconds still to wait (a part minute counts whole).
  static std::string WaitText(int64_t seconds);
  // The experience shown for an XP total: progress within the level and the level's span.
  struct Experience {
    int64_t progress = 0;
    int64_t span = 1;
  };
  static Experience ExperienceOf(const User& user);

  bool IsNameEditLocked() const { return locked_; }
  // A licence request is in flight (another is not sent meanwhile).
  bool IsSaving() const { return saving_; }
  bool FacebookSessionValid() const { return facebookSessionValid_; }
  const std::vector<std::string>& Suggestions() const { return suggestions_; }
  int32_t SelectedSuggestion() const { return selectedSuggestion_; }

 private:
  void SetupView();
  void OnLicenceSaved();
  void OnLicenceFailed(const Error& error);
  void HideActivity();
  void ShowNameAlert(const std::string& message);
  bool LicenceComplete() const;

  std::shared_ptr<User> user_;
  Handle<JUVActivityView> activity_;
  std::vector<std::string> suggestions_;
  bool facebookSessionValid_ = false;
  int32_t selectedSuggestion_ = 0;
  bool locked_ = false;
  bool saving_ = false;
  std::string previousName_;
  int signedOutToken_ = 0;
  // The open name entry: it sits above the card and may outlive it.
  Handle<UIView> nameEntry_;
};

// The card's registry row and its suggestion row prefab (once).
void RegisterMyAccountInfoView();
