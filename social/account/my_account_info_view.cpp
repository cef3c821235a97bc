/*
 * Drives the account card, which shows the player's name, avatar, level and XP, links to Facebook
 * and Play Games, and lets the player change the racer name. SetupWithUser keeps the shared user
 * and fills the card from it, and the later steps read that same user. A rename runs from the name
 * button through the waiting and price checks to the text box, whose answer is checked, put into
 * the name label and saved from there. A refused save puts the old name back and may offer
 * suggestions, which go through the same save. Button, alert and save callbacks hold a handle to
 * the card and do nothing to it once it is gone, while notification observers and the text box's
 * delegate use the plain pointer and have to be released in OnDestroy. The builders at the end put
 * the card together in code and register it.
 */
#include "social/account/my_account_info_view.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "campaign/licence/racer_license_view_controller.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "model/extra_login_info.h"
#include "model/level.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "platform/game_services_sdk.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "social/account/account_texts.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/game_services_helper.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/not_enough_currency_prompt.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/common_texts.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/full_screen_text_box_view.h"
#include "ui/widgets/juv_social_center_button.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"
#include "ui/widgets/ui_utilities.h"

using Json = nlohmann::ordered_json;

namespace {

using SocialScreenParts::Nav;

// Replaces "{0}" and "{1}" of a localised format.
std::string Fill(std::string format, const std::string& first, const std::string& second = {}) {
  // The marks are replaced in two passes, first {0} and then {1}: "{0} / {1}" with "500" and
  // "2000" gives "500 / 2000". A format without a mark comes back unchanged.
  for (const auto& [mark, value] : {std::pair<std::string, const std::string&>{"{0}", first}, {"{1}", second}}) {
    // The search goes on behind the inserted value. Starting again at the same place would loop
    // forever on a value that contains its own mark.
    for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size())) {
      format.replace(at, mark.size(), value);
    }
  }
  return format;
}

using SocialScreenParts::MakeAlert;

// For messages that need no answer: both callbacks are empty, so closing the alert leads to no
// further step here. If no alert can be made, the message is dropped silently.
void ShowOk(const std::string& title, const std::string& message) {
  if (JUVAlertView* alert = MakeAlert()) {
    alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
    alert->ShowWithAnimation(true);
  }
}

using SocialScreenParts::ShowTopBar;

// Player text reaches a label as it stands: no colour or symbol markup.
void SetPlainText(UILabel* label, const std::string& text) {
  // Callers pass the result of Get() or GetComponent directly, so a missing label has to be
  // accepted here.
  if (!label) return;
  label->supportEncoding = false;
  label->SetText(text);
}

// The state is asked for at each call and not cached, so the icon colours and the button presses
// follow the sign-in state of that moment.
bool PlayGamesSignedIn() {
  return GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().DoesZorvexConsiderThemLoggedIn();
}

// The callback keeps a handle and looks the card up on each press, so a press after the card's
// destruction does nothing. An earlier callback is not removed here, which is why each button is
// wired in one place only, either GetUIComponents or SetupView.
template <class Method>
void Wire(UIEventButton* button, const Handle<MyAccountInfoView>& self, Method method) {
  if (!button) return;
  button->OnClickCallback.Add([self, method](UIEventButton*) {
    if (MyAccountInfoView* view = self.Get()) (view->*method)();
  });
}

// Two digits at least: 7 gives "07" and 100 gives "100". DidSelectRowAtIndexPath turns the name
// back into the index, so both must change together. Sixteen bytes hold any 32-bit number with its
// sign and end mark.
std::string CellName(int32_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "%0*d", AccountTexts::CellNameDigits, static_cast<int>(index));
  return name;
}

}  // namespace

// This version only logs, so a signed-in player who presses the button gets no screen from it. The
// card reaches it through AccountSocialCenter and does not depend on what it does.
void AccountSocialCenterService::ShowAchievements() {
  JUVLog::Warning("MyAccountInfoView: no achievements screen on this platform");
}

void AccountSocialCenterService::ShowLeaderboards() {
  JUVLog::Warning("MyAccountInfoView: no leaderboards screen on this platform");
}

// Copies the references and the row's prefab path, but none of the running state, such as the
// user, the save flag or signedOutToken_. With a copied token the clone's OnDestroy would remove
// the subscription of the original. The copied handles still point into the source until
// RemapReferences runs, so a new reference field has to be added in both places.
MyAccountInfoView::MyAccountInfoView(const MyAccountInfoView& other)
    : UIView(other),
      FullScreenTextBoxDelegate(other),
      NotificationObserver(other),
      PhotoButton(other.PhotoButton),
      NameLabel(other.NameLabel),
      Avatar(other.Avatar),
      LevelLabel(other.LevelLabel),
      ExperienceLabel(other.ExperienceLabel),
      ExperienceBar(other.ExperienceBar),
      Background(other.Background),
      FacebookButton(other.FacebookButton),
      NameEditButton(other.NameEditButton),
      SecondNameButton(other.SecondNameButton),
      NameStateObjects(other.NameStateObjects),
      FacebookSpinner(other.FacebookSpinner),
      FacebookNameLabel(other.FacebookNameLabel),
      FacebookConnectedMark(other.FacebookConnectedMark),
      AchievementsButton(other.AchievementsButton),
      LeaderboardsButton(other.LeaderboardsButton),
      SuggestionPanel(other.SuggestionPanel),
      SuggestionContainer(other.SuggestionContainer),
      SuggestionSelection(other.SuggestionSelection),
      PickAnotherButton(other.PickAnotherButton),
      SelectSuggestionButton(other.SelectSuggestionButton),
      SuggestionRowPrefab(other.SuggestionRowPrefab),
      PlayGamesButton(other.PlayGamesButton),
      GameCenterButton(other.GameCenterButton),
      StartHidden(other.StartHidden) {}

// Exchanges each copied handle for its counterpart in the map, so that a clone works on its own
// labels and buttons and not on those of the source. SuggestionRowPrefab is left out because it is
// a path and not a handle.
void MyAccountInfoView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  PhotoButton = map.Map(PhotoButton);
  NameLabel = map.Map(NameLabel);
  Avatar = map.Map(Avatar);
  LevelLabel = map.Map(LevelLabel);
  ExperienceLabel = map.Map(ExperienceLabel);
  ExperienceBar = map.Map(ExperienceBar);
  Background = map.Map(Background);
  FacebookButton = map.Map(FacebookButton);
  NameEditButton = map.Map(NameEditButton);
  SecondNameButton = map.Map(SecondNameButton);
  for (Handle<GameObject>& object : NameStateObjects) object = map.Map(object);
  FacebookSpinner = map.Map(FacebookSpinner);
  FacebookNameLabel = map.Map(FacebookNameLabel);
  FacebookConnectedMark = map.Map(FacebookConnectedMark);
  AchievementsButton = map.Map(AchievementsButton);
  LeaderboardsButton = map.Map(LeaderboardsButton);
  SuggestionPanel = map.Map(SuggestionPanel);
  SuggestionContainer = map.Map(SuggestionContainer);
  SuggestionSelection = map.Map(SuggestionSelection);
  PickAnotherButton = map.Map(PickAnotherButton);
  SelectSuggestionButton = map.Map(SelectSuggestionButton);
  PlayGamesButton = map.Map(PlayGamesButton);
  GameCenterButton = map.Map(GameCenterButton);
  StartHidden = map.Map(StartHidden);
}

// ---- Building -----------------------------------------------------------------------------------

void MyAccountInfoView::GetUIComponents() {
  if (UIWidget* background = Background.Get()) {
    // The background takes the screen's width less 600 and keeps its height. A screen 1024 wide
    // gives 424, the width BuildCard starts with, and one narrower than 600 gives 0 instead of a
    // negative width.
    const Vector2 screen = Nav().GetScreenDimensions();
    background->SetDimensions(std::max(0.0f, screen.x - 600.0f), static_cast<float>(background->height()));
  }
  if (JUVSocialCenterButton* gameCenter = GameCenterButton.Get()) gameCenter->Setup(ThirdPartyLoginType::GameCenter);
  if (JUVSocialCenterButton* playGames = PlayGamesButton.Get()) playGames->Setup(ThirdPartyLoginType::GooglePlayGames);
  // BuildCard creates the parents of these two buttons inactive, so activating the buttons alone
  // would not show them.
  for (UIEventButton* button : {AchievementsButton.Get(), LeaderboardsButton.Get()}) {
    if (button && button->transform()->parent()) button->transform()->parent()->gameObject()->SetActive(true);
  }
  const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
  Wire(AchievementsButton.Get(), self, &MyAccountInfoView::OnSocialAchievementsClicked);
  Wire(LeaderboardsButton.Get(), self, &MyAccountInfoView::OnSocialLeaderboardsClicked);
  Wire(NameEditButton.Get(), self, &MyAccountInfoView::ButtonNameTapped);
  Wire(SecondNameButton.Get(), self, &MyAccountInfoView::ButtonNameTapped);
  Wire(PickAnotherButton.Get(), self, &MyAccountInfoView::PressPickAnother);
  Wire(SelectSuggestionButton.Get(), self, &MyAccountInfoView::PressSelectSuggestion);
  // When the list comes to rest on a row, the card notes that row as the choice.
  // PressSelectSuggestion later reads only the noted index.
  if (UICenterOnChild* selection = SuggestionSelection.Get()) {
    selection->onFinished = [self] {
      if (MyAccountInfoView* view = self.Get()) view->DidSelectRowAtIndexPath();
    };
  }
  // Both objects are built active and get hidden here. The panel comes back through
  // ShowSuggestions.
  UIUtilities::SetActive(StartHidden.Get(), false);
  UIUtilities::SetActive(SuggestionPanel.Get(), false);
  // Dropped again when the card goes, so a later sign-out reaches no destroyed card.
  signedOutToken_ = GPGManager::userSignedOutEvent.Add([self](bool) {
    if (MyAccountInfoView* view = self.Get()) view->IosGoogleSignedOutByGoogleMenu();
  });
  Resources::UnloadUnusedAssets();
  Resources::CollectGarbage();
}

void MyAccountInfoView::SetupView() {
  const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
  Wire(FacebookButton.Get(), self, &MyAccountInfoView::FacebookButtonTapped);
  Wire(PhotoButton.Get(), self, &MyAccountInfoView::ButtonPhotoTapped);
  // The answer is kept in a field that FacebookButtonTapped uses to choose between logging in and
  // using the open session. FacebookLoggedIn sets it to true later.
  facebookSessionValid_ = FacebookServicesManager::SharedInstance().IsSessionValid();
  if (facebookSessionValid_) {
    MakeFacebookIconGrayAndStartSpinning();
    GetFacebookUserInfo(false);
  }
  // Sets the colours once for the present state; the observers below repeat it on changes. All
  // four notifications can share one handler because it reads the sign-in state itself and needs
  // nothing from the notification.
  GrayOutSocialIcons();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  for (const char* name : {JUVSocialCenterButton::kLoggedInWithAssociatedUserSuccessNotification,
                           JUVSocialCenterButton::kLoggedInWithAssociatedUserFailedNotification,
                           JUVSocialCenterButton::kGooglePlayDisassociationSuccessfulNotification,
                           JUVSocialCenterButton::kGooglePlayDisassociationUnsuccessfulNotification}) {
    center.AddObserver<&MyAccountInfoView::GrayOutSocialIcons>(this, name);
  }
}

// Gives the XP gained inside the current level and the XP that level spans. With 1500 XP, a level
// reached at 1000 and the next at 3000, progress is 500 and span is 2000. A missing lower level
// counts as 0 XP and a missing upper one as 1, so the span can be zero or negative, and the caller
// has to check it before dividing.
MyAccountInfoView::Experience MyAccountInfoView::ExperienceOf(const User& user) {
  StaticDataManager& data = StaticDataManager::SharedInstance();
  const int32_t xp = user.Xp();
  const std::shared_ptr<Level> previousLevel = data.PreviousLevelForXP(xp);
  const std::shared_ptr<Level> level = data.LevelModelForXP(xp);
  const int64_t previous = previousLevel ? previousLevel->Xp() : 0;
  const int64_t next = level ? level->Xp() : 1;
  const std::shared_ptr<Level> ownPrevious = BusinessExtension::UserBusinessExtension::PreviousLevel(user);
  return Experience{int64_t{xp} - (ownPrevious ? ownPrevious->Xp() : 0), next - previous};
}

// Can be called again to refresh the card. Without a user the labels keep what they showed, and
// the methods that need a user return early or treat it as missing.
void MyAccountInfoView::SetupWithUser(std::shared_ptr<User> user) {
  user_ = std::move(user);
  if (!user_) {
    JUVLog::Warning("MyAccountInfoView: no player to show");
    return;
  }
  const Experience experience = ExperienceOf(*user_);
  float fill = 0.0f;
  // Guards the division. With 500 of 2000 the bar is filled to 0.25.
  if (experience.span > 0) {
    fill = static_cast<float>(static_cast<double>(experience.progress) / static_cast<double>(experience.span));
  } else {
    JUVLog::Warning("MyAccountInfoView: a level of no XP span; the bar stays empty");
  }
  if (UISlicedFilledWrapper* bar = ExperienceBar.Get()) bar->SetFillAmount(fill);
  if (UILabel* label = ExperienceLabel.Get()) {
    label->SetText(Fill(Localization::Get(AccountTexts::ExperienceFormatKey), UtilityFunctions::FormatNumber(experience.progress),
                        UtilityFunctions::FormatNumber(experience.span)));
  }
  if (UILabel* label = LevelLabel.Get()) {
    label->SetText(Fill(Localization::Get(AccountTexts::LevelFormatKey),
                        UtilityFunctions::FormatNumber(BusinessExtension::UserBusinessExtension::CurrentLevelNumber(*user_))));
  }
  if (AvatarImageView* avatar = Avatar.Get()) {
    avatar->SetImageForUserID(user_->UserID, user_->UserID, user_->ImgVersion, std::string(AccountTexts::AvatarImageName));
  }
  // A complete licence shows the real name and locks the button while the waiting time runs.
  // Otherwise the placeholder stands there and the button stays open, since the first name is
  // subject to neither wait nor price in ButtonNameTapped.
  if (LicenceComplete()) {
    SetPlainText(NameLabel.Get(), user_->Username());
    SetupNameEditButton(!CanEditName());
  } else {
    SetPlainText(NameLabel.Get(), Localization::Get(AccountTexts::NamePlaceholderKey));
    SetupNameEditButton(false);
  }
}

bool MyAccountInfoView::LicenceComplete() const {
  // Login information that is not there counts as an incomplete licence, which leads to the
  // placeholder and the free first name.
  const std::shared_ptr<ExtraLoginInfo>& extra = UserDataManager::SharedInstance().ExtraLoginInfo;
  return extra && extra->LicenseInfoComplete;
}

void MyAccountInfoView::Update() {
  // Only ever unlocks: the button opens by itself when the waiting time ends with the card on
  // screen. Testing locked_ first spares the time calculation in frames where the button is open
  // already.
  if (locked_ && CanEditName()) SetupNameEditButton(false);
}

void MyAccountInfoView::OnDestroy() {
  // The event lives outside the card, so the subscription has to be removed by its token.
  GPGManager::userSignedOutEvent.Remove(signedOutToken_);
  signedOutToken_ = 0;
  // The text box usually hangs above the card in the tree and may outlive it. It holds the card as
  // a plain delegate pointer, so without this an entry confirmed later would call a destroyed
  // object.
  if (auto* entry = dynamic_cast<FullScreenTextBox*>(nameEntry_.Get())) entry->SetDelegate(nullptr);
  // Given no name, this drops what the card still observes, including the observers of a photo or
  // Facebook request that was never answered.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  HideActivity();
  UIView::OnDestroy();
}

// ---- Photo --------------------------------------------------------------------------------------

void MyAccountInfoView::ButtonPhotoTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The observer is added before the request is posted, so that even an answer given during the
  // post is received.
  center.AddObserver<&MyAccountInfoView::PictureTaken>(this, PlayerStoreTexts::UserImageUpdatedNotification);
  center.PostNotification(AccountTexts::TakeAvatarPhotoNotification);
}

void MyAccountInfoView::PictureTaken(const NSNotification& notification) {
  // Removed first, so that each of the early returns below also ends the observation. The next
  // press of the photo button adds it again.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, PlayerStoreTexts::UserImageUpdatedNotification);
  if (!notification.ExtraInfo.has_value()) {
    JUVLog::Error("MyAccountInfoView: the new picture's notification has no payload");
    return;
  }
  // The pointer form of any_cast returns null for another type instead of throwing. An empty
  // payload, a wrong type and a null texture are each logged, and the old picture stays.
  const auto* texture = std::any_cast<std::shared_ptr<Texture2D>>(&notification.ExtraInfo);
  if (!texture) {
    JUVLog::Error(std::string("MyAccountInfoView: the new picture is of another type: ") +
                  notification.ExtraInfo.type().name());
    return;
  }
  if (!*texture) {
    JUVLog::Error("MyAccountInfoView: the new picture is empty");
    return;
  }
  if (AvatarImageView* avatar = Avatar.Get()) avatar->SetAvatarImage(*texture);
}

// ---- Facebook -----------------------------------------------------------------------------------

void MyAccountInfoView::MakeFacebookIconGrayAndStartSpinning() {
  // The button is switched off along with the start of the spinner, so no second request can be
  // started by a tap while one is running.
  UIUtilities::SetActive(FacebookSpinner.Get(), true);
  if (UIEventButton* button = FacebookButton.Get()) button->SetEnabled(false);
}

void MyAccountInfoView::MakeFacebookIconNormalAndStopSpinning(bool connected) {
  UIUtilities::SetActive(FacebookSpinner.Get(), false);
  // Once connected, the button stays off and the mark is shown. After a failure the button is on
  // again, so the player can retry.
  if (UIEventButton* button = FacebookButton.Get()) button->SetEnabled(!connected);
  UIUtilities::SetActive(FacebookConnectedMark.Get(), connected);
}

void MyAccountInfoView::FacebookButtonTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  MakeFacebookIconGrayAndStartSpinning();
  if (facebookSessionValid_) {
    FacebookServicesHelper::SharedInstance().GetFacebookFriends();
    return;
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Both outcomes are observed before Login starts, and whichever arrives removes the pair.
  center.AddObserver<&MyAccountInfoView::FacebookLoggedIn>(this, SocialTexts::FacebookLoggedInNotification);
  center.AddObserver<&MyAccountInfoView::FacebookLogInFailed>(this, SocialTexts::FacebookLogInFailedNotification);
  FacebookServicesHelper::SharedInstance().Login(true, true);
}

void MyAccountInfoView::FacebookLoggedIn() {
  // A successful login does not stop the spinner yet. The observers change from the login pair to
  // the pair for the loaded user, and the outcome of that step settles the button.
  facebookSessionValid_ = true;
  FacebookServicesHelper::SharedInstance().GetFacebookFriends();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  center.RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
  center.AddObserver<&MyAccountInfoView::FacebookUserLoaded>(this, SocialTexts::FacebookUserLoadedNotification);
  center.AddObserver<&MyAccountInfoView::FacebookUserLoadingFailed>(this,
                                                                   SocialTexts::FacebookUserLoadingFailedNotification);
}

void MyAccountInfoView::GetFacebookUserInfo(bool associate) {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Observers first, request second, so that an answer given during the call is not missed. Either
  // outcome removes both.
  center.AddObserver<&MyAccountInfoView::FacebookUserLoaded>(this, SocialTexts::FacebookUserLoadedNotification);
  center.AddObserver<&MyAccountInfoView::FacebookUserLoadingFailed>(this,
                                                                   SocialTexts::FacebookUserLoadingFailedNotification);
  FacebookServicesHelper::SharedInstance().GetFacebookUserInfo(associate, false);
}

void MyAccountInfoView::FacebookUserLoaded(const NSNotification& notification) {
  ShowTopBar();
  // The connected state is shown before the payload is looked at. A profile without a first name
  // therefore still counts as connected and only leaves the name label as it was.
  MakeFacebookIconNormalAndStopSpinning(true);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
  const auto* firstName = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!firstName) {
    JUVLog::Warning("MyAccountInfoView: the Facebook profile came without a first name");
    return;
  }
  if (user_) user_->FirstName = *firstName;
  SetPlainText(FacebookNameLabel.Get(), *firstName);
}

// Removes the login pair only, because the observers for the loaded user are added after a
// successful login. FacebookUserLoadingFailed does the same for the other pair.
void MyAccountInfoView::FacebookLogInFailed() {
  ShowTopBar();
  MakeFacebookIconNormalAndStopSpinning(false);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  center.RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
}

void MyAccountInfoView::FacebookUserLoadingFailed() {
  ShowTopBar();
  MakeFacebookIconNormalAndStopSpinning(false);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  center.RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
}

// ---- Play Games ---------------------------------------------------------------------------------

void MyAccountInfoView::GrayOutSocialIcons() {
  // White leaves the sprites in their own colours and half grey darkens them. The grey buttons
  // stay enabled on purpose of the flow: a press then leads to the message about signing in.
  const Color colour = PlayGamesSignedIn() ? Color::white() : Color{0.5f, 0.5f, 0.5f, 1.0f};
  for (UIEventButton* button : {AchievementsButton.Get(), LeaderboardsButton.Get()}) {
    if (!button) continue;
    button->SetBackgroundColorForState(colour, UIControlState::Normal);
    button->SetBackgroundColorForState(colour, UIControlState::Selected);
  }
}

void MyAccountInfoView::OnSocialAchievementsClicked() {
  if (PlayGamesSignedIn()) {
    AccountSocialCenter::Get().ShowAchievements();
  } else {
    ShowNeedToLoginToSocialCenter();
  }
}

void MyAccountInfoView::OnSocialLeaderboardsClicked() {
  if (PlayGamesSignedIn()) {
    AccountSocialCenter::Get().ShowLeaderboards();
  } else {
    ShowNeedToLoginToSocialCenter();
  }
}

void MyAccountInfoView::ShowNeedToLoginToSocialCenter() {
  // The service's name is localised first and then set into the sentence's {0}, so each language
  // can place it where it fits.
  ShowOk("", Fill(Localization::Get(AccountTexts::NeedSignInFormatKey), Localization::Get(AccountTexts::PlayGamesNameKey)));
}

void MyAccountInfoView::IosGoogleSignedOutByGoogleMenu() {
  // The icons are recoloured before the notification goes out, so its receivers find the card
  // already in the signed-out state.
  GrayOutSocialIcons();
  NSNotificationCenter::DefaultCenter().PostNotification(AccountTexts::IosSignoutCompleteNotification);
}

// ---- Name editing -------------------------------------------------------------------------------

int64_t MyAccountInfoView::EditNameWaitTime() const {
  // The result is the number of seconds until the next rename, and zero or less means it is
  // allowed now. Without a user it is 0, so CanEditName then says yes and callers have to check
  // the user themselves.
  if (!user_) return 0;
  // With an interval of 30 days this is 2592000 seconds; a name changed 10 days ago leaves
  // 1728000, or 20 days. The days are widened to 64 bits before multiplying, because from 24856
  // days on the product no longer fits in 32 bits.
  const int64_t interval =
      int64_t{StaticDataManager::SharedInstance().GameSettings().EditUsernameIntervalInDays} * 86400;
  const auto now = static_cast<int64_t>(std::trunc(GameTimer::SharedInstance().GetTime()));
  return user_->DateLastEditedUsername + interval - now;
}

bool MyAccountInfoView::CanEditName() const { return EditNameWaitTime() <= 0; }

void MyAccountInfoView::SetupNameEditButton(bool locked) {
  // Kept for Update, which looks for the end of the wait only while this is true.
  locked_ = locked;
  const bool complete = LicenceComplete();
  if (UIEventButton* button = NameEditButton.Get()) {
    // The condition reads as (complete && locked). An incomplete licence shows the editable sprite
    // even when the caller asks for a lock.
    button->SetBackgroundImageForAllStates(complete && locked ? AccountTexts::LockedSprite : AccountTexts::EditableSprite);
  }
  for (size_t i = 0; i < NameStateObjects.size(); ++i) {
    // Objects 0 and 1 belong to the incomplete licence, 2 and 3 to the complete one. With an
    // incomplete licence and i = 1 the test is false == false, so the object is shown.
    UIUtilities::SetActive(NameStateObjects[i].Get(), complete == (i >= 2));
  }
}

void MyAccountInfoView::ButtonNameTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!user_) return;
  // The order of the checks matters: a player without a complete licence goes straight to the text
  // box, before the waiting time and the price are looked at.
  if (!LicenceComplete()) {
    ShowNameEditTextBox();
    return;
  }
  if (!CanEditName()) {
    ShowOk("", Fill(Localization::Get(AccountTexts::WaitFormatKey), WaitText(EditNameWaitTime())));
    return;
  }
  const int32_t price = StaticDataManager::SharedInstance().GameSettings().EditUsernameCostPoints;
  // Having exactly the price is enough. The points are only compared here and not taken; the
  // confirmation and the text box follow first.
  if (user_->Points() >= price) {
    ShowNameEditConfirm();
    return;
  }
  if (JUVAlertView* alert = MakeAlert()) {
    alert->InitWithTitle(
        "", Fill(Localization::Get(AccountTexts::NotEnoughGemsFormatKey), UtilityFunctions::FormatNumber(price)),
        Localization::Get(CommonTexts::kOkKey), Localization::Get(CommonTexts::kCancelKey),
        [](bool) { Nav().LoadControllerWithClassName(NotEnoughCurrencyPrompt::kStoreScreenClassName); },
        AlertCallback{});
    alert->ShowWithAnimation(true);
  }
}

std::string MyAccountInfoView::WaitText(int64_t seconds) {
  // Adding 59 rounds up to whole minutes, so 1 second left reads as 1 minute and not as nothing.
  // For 93784 seconds the sum is 93843, which splits into 1 day, 2 hours and 4 minutes. Zero or a
  // negative wait gives an empty text.
  const int64_t remaining = std::max<int64_t>(0, seconds + 59);
  const int64_t parts[] = {remaining / 86400, remaining % 86400 / 3600, remaining % 3600 / 60};
  const char* words[][2] = {{AccountTexts::DaySingularKey, AccountTexts::DayPluralKey},
                            {AccountTexts::HourSingularKey, AccountTexts::HourPluralKey},
                            {AccountTexts::MinuteSingularKey, AccountTexts::MinutePluralKey}};
  std::string text;
  for (size_t i = 0; i < 3; ++i) {
    // Parts of zero are dropped wherever they stand, and the separator is added only when some
    // text is there already.
    if (parts[i] <= 0) continue;
    if (!text.empty()) text += AccountTexts::WaitSeparator;
    text += AccountTexts::WaitFragmentBefore;
    text += std::to_string(parts[i]);
    text += AccountTexts::WaitFragmentAfter;
    text += Localization::Get(words[i][parts[i] == 1 ? 0 : 1]);
  }
  return text;
}

void MyAccountInfoView::ShowNameEditConfirm() {
  auto* body = Nav().UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  // The alert is only asked for when its body exists. If the alert then fails, the body has no
  // owner and is destroyed below; otherwise it is handed to the alert.
  JUVAlertView* alert = body ? MakeAlert() : nullptr;
  if (!alert) {
    if (body) GameObject::Destroy(body->gameObject());
    JUVLog::Error("MyAccountInfoView: the price confirmation could not be made");
    return;
  }
  body->InitWithFrame(Localization::Get(AccountTexts::ConfirmTitleKey),
                      UtilityFunctions::FormatNumber(
                          StaticDataManager::SharedInstance().GameSettings().EditUsernameCostPoints),
                      true);
  const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(
      "", body, Localization::Get(CommonTexts::kOkKey), Localization::Get(AccountTexts::BackKey),
      [self](bool) {
        if (MyAccountInfoView* view = self.Get()) view->ShowNameEditTextBox();
      },
      AlertCallback{});
  alert->ShowWithAnimation(true);
}

void MyAccountInfoView::ShowNameEditTextBox() {
  UIView* view = Nav().UIViewFromClassName(std::string(kFullScreenTextBoxClass));
  auto* entry = dynamic_cast<FullScreenTextBox*>(view);
  // A view that exists but is not a text box would stay around unused, so it is destroyed before
  // giving up.
  if (!entry) {
    if (view) GameObject::Destroy(view->gameObject());
    JUVLog::Warning(std::string("MyAccountInfoView: no ") + std::string(kFullScreenTextBoxClass) +
                    "; the name cannot be typed");
    return;
  }
  Transform* parent = transform();
  // Climbs at most three levels and stops early at the root, so a card with two ancestors hangs
  // the box on the topmost one. The box is then not a child of the card, which is why OnDestroy
  // has to clear its delegate.
  for (int i = 0; i < 3 && parent->parent(); ++i) parent = parent->parent();
  view->transform()->SetParent(parent, false);
  view->transform()->localPosition = {};
  entry->InitiWithDelegate(this);
  entry->SetMaxStringLength(AccountTexts::EntryLimit);
  if (auto* box = dynamic_cast<FullScreenTextBoxView*>(view)) box->SetAutoCorrect(false);
  // Kept only so that OnDestroy can reach the box; TextEntered clears it once the entry has
  // arrived.
  nameEntry_ = ObjectMap::HandleOf(view);
}

// For an entry that was refused before anything changed: the name label and the user still hold
// the old name, so going back needs no clean-up.
void MyAccountInfoView::ShowNameAlert(const std::string& message) {
  JUVAlertView* alert = MakeAlert();
  if (!alert) return;
  const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(
      "", message, Localization::Get(AccountTexts::TryAgainKey), Localization::Get(AccountTexts::BackKey),
      [self](bool) {
        if (MyAccountInfoView* view = self.Get()) view->ShowNameEditTextBox();
      },
      AlertCallback{});
  alert->ShowWithAnimation(true);
}

void MyAccountInfoView::TextEntered(const std::string& text) {
  // The box has delivered its text, so OnDestroy no longer needs to detach it.
  nameEntry_ = {};
  ShowTopBar();
  if (!user_) return;
  // The text is fixed and trimmed before it is measured, so spaces at the ends do not help a short
  // name over the limit. countChar32 counts code points, so a character that takes two UTF-16
  // units counts once.
  icu::UnicodeString name = icu::UnicodeString::fromUTF8(UnsupportedCharacterUtil::Fix(text));
  name.trim();
  const int32_t length = name.countChar32();
  if (length < AccountTexts::ShortestName || length > AccountTexts::LongestName) {
    ShowNameAlert(Localization::Get(AccountTexts::InvalidNameKey));
    return;
  }
  // The root locale makes the result the same on every device. Under Turkish rules "i" would
  // become a dotted capital, and the same entry would give another name.
  name.toUpper(icu::Locale::getRoot());
  std::string upper;
  name.toUTF8String(upper);
  // Compared after the change to capitals, so typing "Max" when the name is "MAX" counts as the
  // same name and starts no save.
  if (upper == user_->Username()) {
    ShowNameAlert(Localization::Get(AccountTexts::SameNameKey));
    return;
  }
  // The label carries the name to the next step: UpdateLicenseInfo takes no argument and reads the
  // text back from it.
  SetPlainText(NameLabel.Get(), upper);
  UpdateLicenseInfo();
}

void MyAccountInfoView::UpdateLicenseInfo() {
  UILabel* label = NameLabel.Get();
  // Covers a missing label as well as an empty one, since the name to save comes from there.
  if (!label || label->text().empty()) {
    ShowOk(Localization::Get(AccountTexts::EmptyTitleKey), Localization::Get(AccountTexts::EmptyMessageKey));
    return;
  }
  // One save at a time. OnLicenceSaved and OnLicenceFailed clear the flag.
  if (!user_ || saving_) return;
  if (!activity_) {
    if (auto* activity = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
      activity->InitWithTitle(Localization::Get(AccountTexts::SavingKey), "", "", true, false);
      activity_ = ObjectMap::HandleOf(activity);
    }
  }
  // The activity view is optional: if it could not be made, the save goes on without it.
  if (JUVActivityView* activity = activity_.Get()) activity->ShowWithAnimation(true);
  // The request below gets no name as an argument, so the user is changed before the answer is
  // known. The old name is kept here first so that a failure can put it back.
  previousName_ = user_->Username();
  user_->SetUsername(label->text());
  // Kept as the licence screen sends it: a rename also sends the fixed gender text.
  user_->Gender = AccountTexts::Gender;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Set before the request, because a callback that ran during the call would clear it first, and
  // setting it afterwards would block later saves.
  saving_ = true;
  const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
  UserDataManager::SharedInstance().UpdateUserDriverLicense(
      [self](const Json&) {
        if (MyAccountInfoView* view = self.Get()) view->OnLicenceSaved();
      },
      [self, user = user_, previous = previousName_](const Error& error) {
        // With the card still there, OnLicenceFailed restores the name and informs the player. If
        // the card is gone, its fields are out of reach, so the callback restores the shared user
        // from its own copies.
        if (MyAccountInfoView* view = self.Get()) {
          view->OnLicenceFailed(error);
        } else if (user) {
          user->SetUsername(previous);
        }
      });
}

void MyAccountInfoView::OnLicenceSaved() {
  saving_ = false;
  if (user_) {
    if (UILabel* label = NameLabel.Get()) user_->SetUsername(label->text());
    ErrorPlatform::SharedInstance().AddCustomData(std::string(PlayerStoreTexts::UsernameReportKey), user_->Username());
  }
  // Locks the button at once. Update opens it again as soon as CanEditName holds, so how long the
  // lock lasts follows from the user's DateLastEditedUsername and not from this call.
  SetupNameEditButton(true);
  HideActivity();
}

void MyAccountInfoView::OnLicenceFailed(const Error& error) {
  saving_ = false;
  // The user gets the old name back before the label is set, because the label is filled from the
  // user in the next step.
  if (user_) user_->SetUsername(previousName_);
  SetPlainText(NameLabel.Get(), LicenceComplete() && user_ ? user_->Username()
                                                           : Localization::Get(AccountTexts::NamePlaceholderKey));
  HideActivity();
  const int32_t code = error.IntValue();
  // For these three codes the error may carry other names to choose from. If SuggestionsOf finds
  // none, the flow drops to the ordinary error dialog, as it does for other codes.
  if (code == 244 || code == 255 || code == 256) {
    if (std::optional<std::vector<std::string>> suggestions = RacerLicenseViewController::SuggestionsOf(error)) {
      suggestions_ = std::move(*suggestions);
      ShowSuggestions();
      return;
    }
  }
  ShowErrorDialog(error);
}

void MyAccountInfoView::HideActivity() {
  if (JUVActivityView* activity = activity_.Get()) activity->HideWithAnimation(true);
  // Forgetting the handle lets the next save make a new view, and makes a second call do nothing.
  // ShowErrorDialog relies on that when it follows OnLicenceFailed.
  activity_ = {};
}

void MyAccountInfoView::ShowSuggestions() {
  UIUtilities::SetActive(SuggestionPanel.Get(), true);
  UITable* container = SuggestionContainer.Get();
  if (!container) return;
  // The children are collected first because taking them out of the parent changes the list being
  // walked.
  std::vector<GameObject*> old;
  for (Transform* child : container->transform()->children()) old.push_back(child->gameObject());
  for (GameObject* child : old) {
    // Detached before being destroyed: CellForRowAtIndexPath looks rows up by name, and an old
    // "00" still under the container would be found and reused.
    child->transform()->SetParent(nullptr, false);
    GameObject::Destroy(child);
  }
  for (size_t i = 0; i < suggestions_.size(); ++i) CellForRowAtIndexPath(container, static_cast<int32_t>(i));
  // The first row counts as chosen until the list has settled on another one, so the select button
  // works without any scrolling.
  selectedSuggestion_ = 0;
  container->repositionNow = true;
}

void MyAccountInfoView::HideSuggstions() { UIUtilities::SetActive(SuggestionPanel.Get(), false); }

void MyAccountInfoView::CellForRowAtIndexPath(UITable* container, int32_t index) {
  // Rejects a negative index before the cast to size_t, which would turn it into a huge number.
  if (!container || index < 0 || static_cast<size_t>(index) >= suggestions_.size()) return;
  const std::string name = CellName(index);
  Transform* row = container->transform()->Find(name);
  // A row of that name is refilled instead of made twice, so the method can be called again for
  // the same index.
  if (!row) {
    GameObject* prefab = Resources::HasPrefab(SuggestionRowPrefab) ? Resources::Load(SuggestionRowPrefab) : nullptr;
    if (!prefab) {
      JUVLog::Error("MyAccountInfoView: no suggestion row at " + SuggestionRowPrefab);
      return;
    }
    GameObject* made = GameObject::Instantiate(prefab);
    made->SetName(name);
    made->transform()->SetParent(container->transform(), false);
    // The place and scale are reset after the row is attached, so nothing set in the prefab shifts
    // it; the table lays the rows out later.
    made->transform()->localPosition = {};
    made->transform()->localScale = {1.0f, 1.0f, 1.0f};
    made->SetActive(true);
    row = made->transform();
  }
  if (Transform* caption = row->Find(AccountTexts::CellCaptionLabel)) {
    if (auto* label = caption->gameObject()->GetComponent<UILabel>()) label->SetText(Localization::Get(AccountTexts::SuggestionCaptionKey));
  }
  if (Transform* value = row->Find(AccountTexts::CellValueLabel)) {
    // The suggested names come from the error's data and are shown as plain text, unlike the
    // localised caption above.
    SetPlainText(value->gameObject()->GetComponent<UILabel>(), suggestions_[static_cast<size_t>(index)]);
  }
}

void MyAccountInfoView::DidSelectRowAtIndexPath() {
  UICenterOnChild* selection = SuggestionSelection.Get();
  GameObject* centred = selection ? selection->centeredObject() : nullptr;
  // Falls back to the first row when nothing is centred or the centred object's name is not a row
  // number.
  selectedSuggestion_ = 0;
  if (!centred) return;
  const std::string& name = centred->name();
  // The empty name is excluded because all_of is true for it and stoi would throw. At most nine
  // digits means at most 999999999, which fits in 32 bits. "07" gives 7.
  if (!name.empty() && name.size() <= 9 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    selectedSuggestion_ = std::stoi(name);
  }
}

void MyAccountInfoView::PressSelectSuggestion() {
  InterfaceSounds::Get().PlayInterfaceSound();
  HideSuggstions();
  // Also covers an empty list, where even the default index 0 is out of range.
  if (selectedSuggestion_ < 0 || static_cast<size_t>(selectedSuggestion_) >= suggestions_.size()) return;
  const std::string suggestion = suggestions_[static_cast<size_t>(selectedSuggestion_)];
  if (suggestion.empty()) return;
  if (UILabel* label = NameLabel.Get()) label->color = Color::black();
  SetPlainText(NameLabel.Get(), suggestion);
  // A suggestion goes straight to the save as it was listed, without the length check and the
  // change to capitals that typed text gets in TextEntered.
  UpdateLicenseInfo();
}

void MyAccountInfoView::PressPickAnother() {
  InterfaceSounds::Get().PlayInterfaceSound();
  HideSuggstions();
  // Opens the box directly and skips the waiting and price checks, because the player has passed
  // them already in this rename.
  ShowNameEditTextBox();
}

void MyAccountInfoView::ShowErrorDialog(const Error& error) {
  HideActivity();
  std::string title;
  // The title is optional. Missing user info, or info that is no JSON object, leaves it empty and
  // the alert is still shown.
  if (const Json* info = error.UserInfo(); info && info->is_object()) {
    const auto entry = info->find(AccountTexts::TitleEntry);
    if (entry != info->end()) {
      // Checked first because get<std::string>() throws on a value that is not a string.
      if (entry->is_string()) {
        title = entry->get<std::string>();
      } else {
        JUVLog::Warning("MyAccountInfoView: the error's title is no text; the alert has none");
      }
    }
  }
  // This code offers the text box again through the first button. Other errors get an alert that
  // can only be closed.
  if (error.IntValue() == 245) {
    JUVAlertView* alert = MakeAlert();
    if (!alert) return;
    const Handle<MyAccountInfoView> self = ObjectMap::HandleOf(this);
    alert->InitWithTitle(
        title, error.LocalizedDescription(), Localization::Get(AccountTexts::TryAgainKey), Localization::Get(AccountTexts::BackKey),
        [self](bool) {
          if (MyAccountInfoView* view = self.Get()) view->ShowNameEditTextBox();
        },
        AlertCallback{});
    alert->ShowWithAnimation(true);
    return;
  }
  ShowOk(title, error.LocalizedDescription());
}

// ---- Registry -----------------------------------------------------------------------------------

namespace {

using namespace PrefabParts;

// Builds a sign-in button whose parts carry the names that JUVSocialCenterButton defines, so the
// names stay the same on both sides. The collider has the background's 220 by 70, which makes the
// whole sprite react to taps, and the depths 3 to 5 put icon, text and check mark above it.
JUVSocialCenterButton* SignInButton(GameObject& parent, const std::string& name, Vector3 at) {
  UISprite* background = Sprite(parent, name, "button_social", 220.0f, 70.0f, 3, at);
  GameObject* o = background->gameObject();
  o->AddComponent<BoxCollider>()->size = {220.0f, 70.0f, 0.0f};
  Sprite(*o, JUVSocialCenterButton::kIconName, "", 50.0f, 50.0f, 4, {-80.0f, 0.0f, 0.0f});
  Label(*o, JUVSocialCenterButton::kStatusLabelName, 150.0f, 40.0f, 4, {30.0f, 0.0f, 0.0f});
  Child(*o, JUVSocialCenterButton::kSpinnerName, {}, false);
  Sprite(*o, JUVSocialCenterButton::kConnectedIconName, "icon_check", 30.0f, 30.0f, 5, {90.0f, 20.0f, 0.0f});
  auto* button = o->AddComponent<JUVSocialCenterButton>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  return button;
}

Handle<UIEventButton> Tappable(GameObject& parent, const std::string& name, const std::string& sprite, float w,
                               float h, Vector3 at) {
  return ObjectMap::HandleOf(Button(parent, name, sprite, w, h, 3, at));
}

void BuildCard(GameObject& root) {
  auto* card = root.AddComponent<MyAccountInfoView>();
  card->SuggestionRowPrefab = AccountTexts::SuggestionRowPrefab;
  // The width is only a starting value, as GetUIComponents fits it to the screen. The depth of 1
  // keeps it below the card's other parts.
  auto* background = Sprite(root, "Background", "account_card", 424.0f, 300.0f, 1);
  card->Background = ObjectMap::HandleOf(static_cast<UIWidget*>(background));
  // The avatar and its photo button.
  GameObject* avatarObject = Child(root, "Avatar", {-300.0f, 30.0f, 0.0f});
  auto* avatar = avatarObject->AddComponent<AvatarImageView>();
  auto* texture = Child(*avatarObject, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(160.0f, 160.0f);
  texture->depth = 2;
  avatar->AvatarTexture = ObjectMap::HandleOf(texture);
  card->Avatar = ObjectMap::HandleOf(avatar);
  card->PhotoButton = Tappable(root, "PhotoButton", "button_photo", 70.0f, 70.0f, {-240.0f, -40.0f, 0.0f});
  // The name, its two buttons and the edit state's two pairs.
  GameObject* name = Child(root, "Name", {0.0f, 100.0f, 0.0f});
  card->NameLabel = ObjectMap::HandleOf(Label(*name, "NameLabel", 360.0f, 50.0f, 4));
  // Buttons made by Tappable get depth 3, so this field lies under the name label, which has depth
  // 4.
  card->SecondNameButton = Tappable(*name, "NameButton", "account_name_field", 380.0f, 60.0f, {});
  card->NameEditButton = Tappable(*name, "EditButton", AccountTexts::EditableSprite, 60.0f, 60.0f, {220.0f, 0.0f, 0.0f});
  // The order is fixed by SetupNameEditButton: the first two are shown before the licence is
  // complete, the last two after. The loop runs over the size of NameStateObjects, so this list
  // must have at least that many names.
  const char* states[] = {"EnterNameHint", "FreeMark", "RenameHint", "PriceMark"};
  for (size_t i = 0; i < card->NameStateObjects.size(); ++i) {
    card->NameStateObjects[i] = Child(*name, states[i], {0.0f, -40.0f, 0.0f})->handle();
  }
  // Level and experience.
  card->LevelLabel = ObjectMap::HandleOf(Label(root, "LevelLabel", 200.0f, 40.0f, 4, {-60.0f, 30.0f, 0.0f}));
  card->ExperienceLabel = ObjectMap::HandleOf(Label(root, "ExperienceLabel", 200.0f, 30.0f, 5, {80.0f, -10.0f, 0.0f}));
  // Shares its position with the XP label, which has depth 5 and so stays readable on top of the
  // bar.
  UISprite* bar = Sprite(root, "ExperienceBar", "account_xp_fill", 300.0f, 24.0f, 4, {80.0f, -10.0f, 0.0f});
  card->ExperienceBar = ObjectMap::HandleOf(bar->gameObject()->AddComponent<UISlicedFilledWrapper>());
  // Facebook.
  GameObject* facebook = Child(root, "Facebook", {-200.0f, -110.0f, 0.0f});
  card->FacebookButton = Tappable(*facebook, "FacebookButton", "button_facebook", 220.0f, 70.0f, {});
  card->FacebookSpinner = Child(*facebook, "Spinner", {}, false)->handle();
  card->FacebookNameLabel = ObjectMap::HandleOf(Label(*facebook, "FirstNameLabel", 180.0f, 40.0f, 5));
  card->FacebookConnectedMark = Sprite(*facebook, "ConnectedMark", "icon_check", 30.0f, 30.0f, 5, {90.0f, 20.0f, 0.0f})
                                    ->gameObject()
                                    ->handle();
  // Hidden from the start and shown when a Facebook user has been loaded.
  UIUtilities::SetActive(card->FacebookConnectedMark.Get(), false);
  // The game services.
  card->GameCenterButton = ObjectMap::HandleOf(SignInButton(root, "GameCenterButton", {40.0f, -110.0f, 0.0f}));
  card->PlayGamesButton = ObjectMap::HandleOf(SignInButton(root, "PlayGamesButton", {280.0f, -110.0f, 0.0f}));
  // The parent starts inactive, as does the one for the leaderboards, and GetUIComponents
  // activates both.
  GameObject* achievements = Child(root, "Achievements", {340.0f, 60.0f, 0.0f}, false);
  card->AchievementsButton = Tappable(*achievements, "AchievementsButton", "button_achievements", 80.0f, 80.0f, {});
  GameObject* leaderboards = Child(root, "Leaderboards", {340.0f, -30.0f, 0.0f}, false);
  card->LeaderboardsButton = Tappable(*leaderboards, "LeaderboardsButton", "button_leaderboards", 80.0f, 80.0f, {});
  card->StartHidden = Child(root, "GameCircle", {}, true)->handle();
  // The name suggestions.
  GameObject* panel = Child(root, "SuggestionPanel", {0.0f, -20.0f, 0.0f});
  card->SuggestionPanel = panel->handle();
  // Depth 10 lifts the panel over the card's parts at 1 to 5, and the labels of its rows use 12 to
  // lie above it in turn.
  Sprite(*panel, "Background", "account_suggestions", 500.0f, 300.0f, 10);
  GameObject* list = Child(*panel, "List", {0.0f, 30.0f, 0.0f});
  auto* clip = list->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  // The visible window is 150 high, the height of three rows of 50, and 460 wide, a little more
  // than a row's 440. Further rows are reached by vertical scrolling.
  clip->baseClipRegion = {0.0f, 0.0f, 460.0f, 150.0f};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  GameObject* rows = Child(*list, "Rows");
  auto* table = rows->AddComponent<UITable>();
  table->columns = 1;
  card->SuggestionContainer = ObjectMap::HandleOf(table);
  // Sits on the same object as the table, so the children it centres are the rows themselves, and
  // their names can be read as indices.
  card->SuggestionSelection = ObjectMap::HandleOf(rows->AddComponent<UICenterOnChild>());
  card->SelectSuggestionButton = Tappable(*panel, "SelectButton", "button_green", 200.0f, 50.0f, {-110.0f, -110.0f, 0.0f});
  card->PickAnotherButton = Tappable(*panel, "PickAnotherButton", "button_grey", 200.0f, 50.0f, {110.0f, -110.0f, 0.0f});
}

void BuildSuggestionRow(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(440, 50);
  // In the row's 440 the caption covers -210 to -10 and the name 0 to 220, so the two do not
  // overlap.
  Label(root, AccountTexts::CellCaptionLabel, 200.0f, 40.0f, 12, {-110.0f, 0.0f, 0.0f});
  Label(root, AccountTexts::CellValueLabel, 220.0f, 40.0f, 12, {110.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterMyAccountInfoView() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Makes repeated calls harmless. The card and its suggestion row are registered together, so
  // testing the card's class is enough for both.
  if (registry.IsRegistered(AccountTexts::CardClass)) return;
  registry.AddRow(AccountTexts::CardClass, AccountTexts::CardPath, BuildCard);
  Resources::RegisterPrefab(AccountTexts::SuggestionRowPrefab, BuildSuggestionRow);
}
