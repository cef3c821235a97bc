// The racer-licence screen.
#include "campaign/licence/racer_license_view_controller.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/licence/racer_license_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/results/results_prefabs.h"
#include "model/user.h"
#include "net/juv_network_constants.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

using Json = nlohmann::ordered_json;

namespace {

using CampaignScreenParts::Nav;

// Shows a message with an OK button and no follow-up action. When the alert view cannot be made,
// the message is silently skipped and the caller carries on.
void ShowAlert(const std::string& title, const std::string& message) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

// Player text reaches a label as it stands: no colour or symbol markup.
void SetPlainText(UILabel* label, const std::string& text) {
  if (!label) return;
  label->supportEncoding = false;
  label->color = Color::black();
  label->SetText(text);
}

// Index 7 becomes "007", and an index with more digits keeps them all. DidSelectRowAtIndexPath
// turns this name back into the index, so the two must agree. Sixteen bytes hold the longest int32
// with its sign and terminator.
std::string CellName(int32_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "%0*d", RacerLicenseTexts::CellNameDigits, static_cast<int>(index));
  return name;
}

// The button keeps a handle and not a pointer to the screen, so a click that arrives after the
// screen has gone does nothing. A button absent from the prefab is skipped.
void WireLicence(UIEventButton* button, const Handle<RacerLicenseViewController>& self,
          void (RacerLicenseViewController::*handler)(Component*)) {
  if (!button) return;
  button->OnClickCallback.Add([self, handler](UIEventButton* sender) {
    if (RacerLicenseViewController* screen = self.Get()) (screen->*handler)(sender);
  });
}

}  // namespace

// This implementation just logs. It posts no UserImageUpdatedNotification, so with it PictureTaken
// is not reached from here.
void LicencePhotoService::OpenImagePicker() {
  JUVLog::Warning("RacerLicenseViewController: no image picker on this platform");
}

// Copies what the prefab sets up and leaves the run-time state (completions, suggestions, spinner,
// save flag) at its defaults. The copied handles still refer to the source's objects until
// RemapReferences translates them, so a new component handle has to be added in both places.
RacerLicenseViewController::RacerLicenseViewController(const RacerLicenseViewController& other)
    : JUVBaseModalController(other),
      CompletionTakingScreen(other),
      FullScreenTextBoxDelegate(other),
      NotificationObserver(other),
      NameLabel(other.NameLabel),
      Avatar(other.Avatar),
      NameButton(other.NameButton),
      PhotoButton(other.PhotoButton),
      NameButtonTwo(other.NameButtonTwo),
      NameButtonThree(other.NameButtonThree),
      SuggestionsPanel(other.SuggestionsPanel),
      SuggestionsTable(other.SuggestionsTable),
      SuggestionsCentre(other.SuggestionsCentre),
      SelectSuggestionButton(other.SelectSuggestionButton),
      PickAnotherButton(other.PickAnotherButton),
      SuggestionCellPrefab(other.SuggestionCellPrefab) {}

RacerLicenseViewController::~RacerLicenseViewController() = default;

// Points the copied handles at the matching objects of the clone; a handle left out would keep
// acting on the source's component. SuggestionCellPrefab is a resource path and needs no mapping.
void RacerLicenseViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  NameLabel = map.Map(NameLabel);
  Avatar = map.Map(Avatar);
  NameButton = map.Map(NameButton);
  PhotoButton = map.Map(PhotoButton);
  NameButtonTwo = map.Map(NameButtonTwo);
  NameButtonThree = map.Map(NameButtonThree);
  SuggestionsPanel = map.Map(SuggestionsPanel);
  SuggestionsTable = map.Map(SuggestionsTable);
  SuggestionsCentre = map.Map(SuggestionsCentre);
  SelectSuggestionButton = map.Map(SelectSuggestionButton);
  PickAnotherButton = map.Map(PickAnotherButton);
}

void RacerLicenseViewController::Initialize(std::function<void(bool)> completion) { completion_ = std::move(completion); }

// Adapts a completion without arguments by dropping the flag. An empty function must become
// nullptr: wrapped, it would look set to JoinRaceRoom and throw std::bad_function_call when
// called.
void RacerLicenseViewController::SetCompletion(std::function<void()> completion) {
  completion_ = completion ? std::function<void(bool)>([completion](bool) { completion(); }) : nullptr;
}

// When set, this takes precedence after a save: OnLicenceSaved calls it and goes neither to the
// completion nor to the race lobby.
void RacerLicenseViewController::SetReturnHome(std::function<void()> returnHome) { returnHome_ = std::move(returnHome); }

void RacerLicenseViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->SetNavBarCurrentState(1, Localization::Get(RacerLicenseTexts::TitleKey));
  }
  const Handle<RacerLicenseViewController> self = ObjectMap::HandleOf(this);
  // The three buttons open the same name entry.
  for (UIEventButton* button : {NameButton.Get(), NameButtonTwo.Get(), NameButtonThree.Get()}) {
    WireLicence(button, self, &RacerLicenseViewController::ButtonNameTapped);
  }
  WireLicence(PhotoButton.Get(), self, &RacerLicenseViewController::ButtonPhotoTapped);
  WireLicence(PickAnotherButton.Get(), self, &RacerLicenseViewController::ButtonPickAnotherTapped);
  WireLicence(SelectSuggestionButton.Get(), self, &RacerLicenseViewController::ButtonSelectSugguestionTapped);
  // Runs when the list has settled on a row, which keeps selectedSuggestion_ in step with what the
  // player sees in the centre.
  if (UICenterOnChild* centre = SuggestionsCentre.Get()) {
    centre->onFinished = [self] {
      if (RacerLicenseViewController* screen = self.Get()) screen->DidSelectRowAtIndexPath();
    };
  }
  // Comes after the wiring, so the buttons already work when the view is set up.
  ViewDidLoad();
  Resources::UnloadUnusedAssets();
  Resources::CollectGarbage();
}

void RacerLicenseViewController::ViewDidLoad() {
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  JUVBaseModalController::ViewDidLoad();
  // The suggestions stay hidden until a refused name brings some; ShowSuggestions opens the panel.
  UIUtilities::SetActive(SuggestionsPanel.Get(), false);
  SetupView();
}

// Without a signed-in user, or without an avatar in the prefab, the picture is left as built.
void RacerLicenseViewController::SetupView() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  AvatarImageView* avatar = Avatar.Get();
  if (user && avatar) avatar->SetImageForUserID(user->UserID, user->UserID, user->ImgVersion, avatar->AvatarTexture.Get());
}

// Cuts the ties others hold to this screen before the base class tears it down. The name entry has
// this screen as its delegate and is attached to the screen's parent, so it can outlive the
// screen; the notification centre may still hold the picture observer if no picture arrived.
void RacerLicenseViewController::OnDestroy() {
  if (auto* entry = dynamic_cast<FullScreenTextBox*>(nameEntry_.Get())) entry->SetDelegate(nullptr);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  HideSpinner();
  JUVBaseModalController::OnDestroy();
}

// Opens the full-screen text entry with this screen as delegate; the typed name comes back through
// TextEntered.
void RacerLicenseViewController::ButtonNameTapped(Component* /*sender*/) {
  UIView* view = Nav().UIViewFromClassName(std::string(RacerLicenseTexts::TextBoxClass));
  auto* entry = dynamic_cast<FullScreenTextBox*>(view);
  if (!entry) {
    // A view of the wrong class was still created, so it is destroyed here and not left behind.
    if (view) GameObject::Destroy(view->gameObject());
    JUVLog::Warning("RacerLicenseViewController: no " + std::string(RacerLicenseTexts::TextBoxClass) + "; the name cannot be typed");
    return;
  }
  // Placed beside this screen, not beneath it. The false keeps the entry's local transform under
  // the new parent.
  if (Transform* parent = transform()->parent()) view->transform()->SetParent(parent, false);
  view->transform()->localPosition = {};
  entry->InitiWithDelegate(this);
  entry->SetMaxStringLength(kNameLimit);
  // Kept so that OnDestroy can withdraw the delegate if the entry is still open.
  nameEntry_ = ObjectMap::HandleOf(view);
}

void RacerLicenseViewController::TextEntered(const std::string& text) {
  bool valid = true;
  // Checked before the conversion, because fromUTF8 would replace malformed bytes with U+FFFD and
  // the name would be accepted with those characters in it.
  DecodeUtf8(text, &valid);
  if (!valid) {
    ShowAlert("", Localization::Get(RacerLicenseTexts::InvalidNameKey));
    return;
  }
  icu::UnicodeString name = icu::UnicodeString::fromUTF8(text);
  name.trim();
  // The root locale gives the same result whatever the device language: "i" becomes "I" even under
  // Turkish, where it would otherwise become a dotted capital. Upper-casing can lengthen text ("ß"
  // becomes "SS"), so the length is checked afterwards.
  name.toUpper(icu::Locale::getRoot());
  // The entry holds at most kNameLimit characters; longer text is cut at a whole character.
  if (name.countChar32() > kNameLimit) name.truncate(name.moveIndex32(0, kNameLimit));
  std::string upper;
  name.toUTF8String(upper);
  // The label is set before the length test because UpdateLicenseInfo takes the name from it. A
  // name that is too short is shown as well, but not sent.
  SetPlainText(NameLabel.Get(), upper);
  if (name.countChar32() >= kShortestName) {
    UpdateLicenseInfo();
  } else {
    ShowAlert("", Localization::Get(RacerLicenseTexts::TooShortKey));
  }
}

void RacerLicenseViewController::ButtonPhotoTapped(Component* /*sender*/) {
  // Registered before the picker opens, so that a picture announced while it is opening is not
  // missed.
  NSNotificationCenter::DefaultCenter().AddObserver<&RacerLicenseViewController::PictureTaken>(
      this, RacerLicenseTexts::UserImageUpdatedNotification);
  LicencePhotos::Get().OpenImagePicker();
}

void RacerLicenseViewController::PictureTaken(const NSNotification& notification) {
  // One picture per tap: the observer leaves at once, and the next tap registers it again.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, RacerLicenseTexts::UserImageUpdatedNotification);
  const auto* texture = std::any_cast<std::shared_ptr<Texture2D>>(&notification.ExtraInfo);
  AvatarImageView* avatar = Avatar.Get();
  // The payload has to be exactly a shared_ptr<Texture2D>; with anything else the current avatar
  // stays. The picture is put on the widget here, and nothing is sent.
  if (!texture || !*texture || !avatar) return;
  if (UITexture* widget = avatar->AvatarTexture.Get()) widget->mainTexture = *texture;
}

void RacerLicenseViewController::ButtonSelectSugguestionTapped(Component* /*sender*/) {
  UIUtilities::SetActive(SuggestionsPanel.Get(), false);
  // The index comes from a cell's name, so it is checked against the current list before use. Out
  // of range, the panel just closes.
  if (selectedSuggestion_ < 0 || static_cast<size_t>(selectedSuggestion_) >= suggestions_.size()) return;
  const std::string suggestion = suggestions_[static_cast<size_t>(selectedSuggestion_)];
  if (suggestion.empty()) return;
  // The label comes first, since UpdateLicenseInfo saves the text it finds there.
  SetPlainText(NameLabel.Get(), suggestion);
  UpdateLicenseInfo();
}

// Closes the suggestions and starts again with an empty choice of name, through the same entry as
// the name buttons.
void RacerLicenseViewController::ButtonPickAnotherTapped(Component* sender) {
  UIUtilities::SetActive(SuggestionsPanel.Get(), false);
  ButtonNameTapped(sender);
}

void RacerLicenseViewController::DidSelectRowAtIndexPath() {
  UICenterOnChild* centre = SuggestionsCentre.Get();
  GameObject* centred = centre ? centre->centeredObject() : nullptr;
  // The first row is the fallback when nothing is centred or the centred object's name is not a
  // number.
  selectedSuggestion_ = 0;
  if (!centred) return;
  const std::string& name = centred->name();
  // Digits alone and at most nine of them keep std::stoi from throwing, as 999999999 still fits an
  // int. "007" reads as 7, because the default base is ten. Whether the row exists is checked on
  // selection.
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      name.size() <= 9) {
    selectedSuggestion_ = std::stoi(name);
  }
}

// Fills the row for one suggestion, reusing the cell with that index's name or making it from the
// prefab. An index outside the list is ignored.
void RacerLicenseViewController::CellForRowAtIndexPath(UITable* table, int32_t index) {
  if (!table || index < 0 || static_cast<size_t>(index) >= suggestions_.size()) return;
  const std::string name = CellName(index);
  Transform* cell = table->transform()->Find(name);
  if (!cell) {
    GameObject* prefab = Resources::HasPrefab(SuggestionCellPrefab) ? Resources::Load(SuggestionCellPrefab) : nullptr;
    if (!prefab) {
      JUVLog::Error("RacerLicenseViewController: no suggestion cell at " + SuggestionCellPrefab);
      return;
    }
    GameObject* made = GameObject::Instantiate(prefab);
    // The name is what later lookups and DidSelectRowAtIndexPath identify the row by.
    made->SetName(name);
    made->transform()->SetParent(table->transform(), false);
    made->transform()->localPosition = {};
    made->transform()->localScale = {1.0f, 1.0f, 1.0f};
    made->SetActive(true);
    cell = made->transform();
  }
  if (Transform* caption = cell->Find(RacerLicenseTexts::CellCaptionLabel)) {
    if (auto* label = caption->gameObject()->GetComponent<UILabel>()) label->SetText(Localization::Get(RacerLicenseTexts::SuggestionCaptionKey));
  }
  // The caption is the game's own localised text, but the suggestion comes from the server's reply
  // and is therefore shown without markup.
  if (Transform* value = cell->Find(RacerLicenseTexts::CellValueLabel)) {
    SetPlainText(value->gameObject()->GetComponent<UILabel>(), suggestions_[static_cast<size_t>(index)]);
  }
}

void RacerLicenseViewController::ShowSuggestions() {
  UIUtilities::SetActive(SuggestionsPanel.Get(), true);
  UITable* table = SuggestionsTable.Get();
  if (!table) return;
  // Collected first, because detaching a child changes the list being walked.
  std::vector<GameObject*> old;
  for (Transform* child : table->transform()->children()) old.push_back(child->gameObject());
  for (GameObject* child : old) {
    // Detached as well as destroyed, so that CellForRowAtIndexPath does not find an old "000"
    // under the table and fill a cell that is on its way out.
    child->transform()->SetParent(nullptr, false);
    GameObject::Destroy(child);
  }
  for (size_t i = 0; i < suggestions_.size(); ++i) CellForRowAtIndexPath(table, static_cast<int32_t>(i));
  // Pressing select without scrolling then takes the first suggestion.
  selectedSuggestion_ = 0;
  table->repositionNow = true;
}

// Digs the names out of the error's payload and accepts them all or not at all: ["A1", "A2"] gives
// two names, whereas ["A1", 5], an empty list or a missing level gives nullopt, and the caller
// falls back to the error dialog.
std::optional<std::vector<std::string>> RacerLicenseViewController::SuggestionsOf(const Error& error) {
  const Json* info = error.UserInfo();
  if (!info || !info->is_object()) return std::nullopt;
  const auto payload = info->find(JUVNetworkConstants::ErrorPayloadKey);
  if (payload == info->end() || !payload->is_object()) return std::nullopt;
  const auto list = payload->find(RacerLicenseTexts::SuggestionsEntry);
  if (list == payload->end() || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<std::string> suggestions;
  for (const Json& entry : *list) {
    if (!entry.is_string()) return std::nullopt;
    suggestions.push_back(entry.get<std::string>());
  }
  return suggestions;
}

// Saves the name shown in the label. The user object is changed before the request goes out, and
// OnLicenceFailed puts the old name back if the server refuses.
void RacerLicenseViewController::UpdateLicenseInfo() {
  UILabel* label = NameLabel.Get();
  if (!label || label->text().empty()) {
    ShowAlert(Localization::Get(RacerLicenseTexts::EmptyTitleKey), Localization::Get(RacerLicenseTexts::EmptyMessageKey));
    return;
  }
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // saving_ lets one request run at a time. A second one would overwrite previousName_ with the
  // name still being tried, and a refusal could then no longer restore the real one.
  if (!user || saving_) return;
  if (!spinner_) {
    if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
      spinner->InitWithTitle(Localization::Get(RacerLicenseTexts::SavingKey), "", "", true, false);
      spinner_ = ObjectMap::HandleOf(spinner);
    }
  }
  if (JUVActivityView* spinner = spinner_.Get()) spinner->ShowWithAnimation(true);
  // Has to be read before SetUsername replaces it.
  previousName_ = user->Username();
  user->SetUsername(label->text());
  user->Gender = RacerLicenseTexts::Gender;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Set before the request starts, so that a reply delivered during the call itself can clear it
  // for good.
  saving_ = true;
  // The reply may come after the player has left; the handle then yields null and the reply is
  // ignored.
  const Handle<RacerLicenseViewController> self = ObjectMap::HandleOf(this);
  UserDataManager::SharedInstance().UpdateUserDriverLicense(
      [self](const Json&) {
        if (RacerLicenseViewController* screen = self.Get()) screen->OnLicenceSaved();
      },
      [self](const Error& error) {
        if (RacerLicenseViewController* screen = self.Get()) screen->OnLicenceFailed(error);
      });
}

// Also reached from OnLicenceFailed for the code that counts as saved. The name given to error
// reports is the new one, as the user object already holds it.
void RacerLicenseViewController::OnLicenceSaved() {
  saving_ = false;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (user) {
    ErrorPlatform::SharedInstance().AddCustomData(std::string(PlayerStoreTexts::UsernameReportKey), user->Username());
  }
  if (!returnHome_) {
    JoinRaceRoom();
    return;
  }
  // Done before the callback, which may take the screen down.
  HideSpinner();
  returnHome_();
}

void RacerLicenseViewController::OnLicenceFailed(const Error& error) {
  saving_ = false;
  const int32_t code = error.IntValue();
  // Tested before the name is restored, because here the new name stands.
  if (code == kSavedAnyway) {
    OnLicenceSaved();
    return;
  }
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (user) user->SetUsername(previousName_);
  // A refusal with one of these codes opens the suggestions if the reply carries a usable list.
  // Otherwise it ends in the dialog like the remaining errors.
  if (std::find(kSuggestionCodes.begin(), kSuggestionCodes.end(), code) != kSuggestionCodes.end()) {
    if (std::optional<std::vector<std::string>> suggestions = SuggestionsOf(error)) {
      suggestions_ = std::move(*suggestions);
      HideSpinner();
      ShowSuggestions();
      return;
    }
  } else if (user) {
    // The old name has been restored above, so that is the one reported.
    ErrorPlatform::SharedInstance().AddCustomData(std::string(PlayerStoreTexts::UsernameReportKey), user->Username());
  }
  ShowErrorDialog(error);
}

void RacerLicenseViewController::ShowErrorDialog(const Error& error) {
  // The player keeps the name they had: the refused one is not theirs, and the default name would
  // replace a real one.
  HideSpinner();
  std::string title;
  if (const Json* info = error.UserInfo(); info && info->is_object()) {
    const auto entry = info->find(RacerLicenseTexts::TitleEntry);
    // The entry is a localisation key, not finished text. Missing, empty or of another type, it
    // leaves the title blank and the dialog shows the description alone.
    if (entry != info->end() && entry->is_string() && !entry->get_ref<const std::string&>().empty()) {
      title = Localization::Get(entry->get<std::string>());
    }
  }
  ShowAlert(title, error.LocalizedDescription());
}

// Can be called with no spinner showing. Clearing the handle makes the next save create a new
// spinner.
void RacerLicenseViewController::HideSpinner() {
  if (JUVActivityView* spinner = spinner_.Get()) spinner->Hide();
  spinner_ = {};
}

// Leaves the screen after a save that has no return-home callback: through the completion if one
// was given, otherwise straight into the race lobby.
void RacerLicenseViewController::JoinRaceRoom() {
  HideSpinner();
  if (completion_) {
    // Once: the screen may be asked again before it goes.
    std::function<void(bool)> completion = std::move(completion_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Calling
    // the local copy also lets the completion destroy this screen or set a new one.
    completion_ = nullptr;
    completion(false);
    return;
  }
  // Held as a member, so the helper lives on after this call and is reused by the next.
  if (!joinHelper_) joinHelper_ = std::make_shared<JoinRaceChatHelper>();
  joinHelper_->JoinRaceChatAndGotoRaceLobby();
}

// ---- Registry -----------------------------------------------------------------------------------

namespace {

using namespace ResultsPrefabParts;

// Builds the screen's object tree and stores handles to the parts the controller uses. A part it
// does not find at run time is mostly skipped by null checks, so a handle forgotten here shows up
// as a dead control and not as a crash.
void BuildRacerLicense(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<RacerLicenseViewController>();
  screen->SuggestionCellPrefab = RacerLicenseTexts::SuggestionCellPrefab;
  GameObject* card = Node(root, "Licence", {0.0f, 40.0f, 0.0f});
  Picture(*card, "Card", "licence_card", 620.0f, 360.0f, 1);
  screen->Avatar = ObjectMap::HandleOf(Avatar(*card, "Avatar", 160.0f, {-180.0f, 20.0f, 0.0f}, false));
  screen->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(*card, "NameLabel", 320.0f, 40.0f, 4, {120.0f, 60.0f, 0.0f}));
  screen->NameButton = ObjectMap::HandleOf(TapButton(*card, "NameButton", 320.0f, 50.0f, {120.0f, 0.0f, 0.0f}));
  LocalizeTitle(screen->NameButton.Get(), RacerLicenseTexts::NameButtonKey);
  // Lies exactly over NameLabel, with the same size and position, so tapping the name itself opens
  // the entry. It has no title of its own.
  screen->NameButtonTwo = ObjectMap::HandleOf(TapButton(*card, "NameFieldButton", 320.0f, 40.0f, {120.0f, 60.0f, 0.0f}));
  screen->NameButtonThree = ObjectMap::HandleOf(TapButton(*card, "EditButton", 80.0f, 40.0f, {240.0f, -60.0f, 0.0f}));
  LocalizeTitle(screen->NameButtonThree.Get(), RacerLicenseTexts::EditButtonKey);
  screen->PhotoButton = ObjectMap::HandleOf(TapButton(*card, "PhotoButton", 160.0f, 50.0f, {-180.0f, -110.0f, 0.0f}));
  LocalizeTitle(screen->PhotoButton.Get(), RacerLicenseTexts::PhotoButtonKey);
  GameObject* panel = Node(root, "SuggestionsPanel", {0.0f, -40.0f, 0.0f});
  screen->SuggestionsPanel = panel->handle();
  Picture(*panel, "Background", "licence_suggestions", 500.0f, 300.0f, 10);
  GameObject* list = Node(*panel, "List", {0.0f, 30.0f, 0.0f});
  auto* clip = list->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  // At 150 high the window has the height of three suggestion cells of 50; the rest is reached by
  // scrolling.
  clip->baseClipRegion = {0.0f, 0.0f, 460.0f, 150.0f};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  GameObject* tableObject = Node(*list, "Table");
  auto* table = tableObject->AddComponent<UITable>();
  table->columns = 1;
  screen->SuggestionsTable = ObjectMap::HandleOf(table);
  // Sits on the table's own object because the cells it centres are that object's children.
  screen->SuggestionsCentre = ObjectMap::HandleOf(tableObject->AddComponent<UICenterOnChild>());
  screen->SelectSuggestionButton =
      ObjectMap::HandleOf(TapButton(*panel, "SelectButton", 200.0f, 50.0f, {-110.0f, -110.0f, 0.0f}));
  screen->PickAnotherButton =
      ObjectMap::HandleOf(TapButton(*panel, "PickAnotherButton", 200.0f, 50.0f, {110.0f, -110.0f, 0.0f}));
}

// The two label names are the ones CellForRowAtIndexPath looks up; under another name a label
// would stay unfilled without an error.
void BuildSuggestionCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(440, 50);
  Widget<UILabel>(root, RacerLicenseTexts::CellCaptionLabel, 200.0f, 40.0f, 12, {-110.0f, 0.0f, 0.0f});
  Widget<UILabel>(root, RacerLicenseTexts::CellValueLabel, 220.0f, 40.0f, 12, {110.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterRacerLicenseScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Makes repeated calls harmless. The one test covers the cell prefab too, as both are registered
  // together.
  if (registry.IsRegistered(RacerLicenseTexts::ScreenClass)) return;
  registry.AddRow(RacerLicenseTexts::ScreenClass, RacerLicenseTexts::ScreenPath, BuildRacerLicense);
  Resources::RegisterPrefab(RacerLicenseTexts::SuggestionCellPrefab, BuildSuggestionCell);
}
