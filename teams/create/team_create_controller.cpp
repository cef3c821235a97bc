/*
 * Runs the form that founds a team, from typing the name to the invitation page that follows.
 * Update turns focus changes of the two inputs into begin and end steps, which fade the form and
 * lock the exits. Submitting a name asks the server about it, and the answer is kept for OnCreate,
 * which checks cash, level and name before it sends the team. The pickers write pending values
 * that become real on confirmation. A chosen photo is uploaded after the team exists, because the
 * upload needs its id. Late callbacks reach the screen through handles, and request answers also
 * through a shared alive flag.
 */
#include "teams/create/team_create_controller.h"

#include <cmath>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_team_requests.h"
#include "engine/localization.h"
#include "engine/texture.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "foundation/utilities.h"
#include "model/team.h"
#include "model/team_catalogue.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "player/repair_and_currency_texts.h"
#include "social/avatar_upload_helper.h"
#include "social/chat_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/create/team_create_texts.h"
#include "teams/start/team_start_support.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"

using namespace teamstart;
namespace S = TeamScreenTexts;
using TeamScreenParts::Route;
using ImageType = TorvikConstants::UserImageType;

namespace {

GameSettings& Settings() { return StaticDataManager::SharedInstance().GameSettings(); }

std::string Formatted(const char* key, const std::string& value) { return Format(Localization::Get(key), "{0}", value); }

// Cuts white space from both ends and keeps it inside. For "  Red Foxes " the first kept character
// is at 2 and the last at 10, so 10 - 2 + 1 = 9 characters remain.
std::string TrimmedWhiteSpace(const std::string& text) {
  constexpr const char* kWhite = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kWhite);
  // Text of nothing but white space ends here; substr would throw on npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

// The one-button alert the team screens share.
void Tell(const std::string& title, const std::string& message, AlertCallback onButton = nullptr) {
  TeamScreenParts::ShowAlert(title, message, std::move(onButton));
}

// Takes a position in the type list, not a TeamTypeID. A missing list or an index out of range
// gives null. The pointer is borrowed from the static data, so use it at once and do not keep it.
const TeamType* TypeAt(int index) {
  const auto* types = StaticDataManager::SharedInstance().TeamTypes();
  if (!types || index < 0 || static_cast<size_t>(index) >= types->size()) return nullptr;
  return (*types)[static_cast<size_t>(index)].get();
}

}  // namespace

// Ids 0 and 1 have localised names; other types show the description from their own record. A null
// type gives empty text, which lets callers pass on TypeAt's result unchecked.
std::string TeamTypeLabelText(const TeamType* type) {
  if (!type) return {};
  if (type->TeamTypeID() == 0) return Localization::Get(TeamCreateTexts::kTypeZeroKey);
  if (type->TeamTypeID() == 1) return Localization::Get(TeamCreateTexts::kTypeOneKey);
  return type->TypeDescription();
}

// Copies the widget handles only. They still point at the source's widgets until RemapReferences
// replaces them, so a new handle must be added in both places. The picks, the editing state, the
// request flags and the alive flag are left out and start at their defaults in the copy.
TeamCreateController::TeamCreateController(const TeamCreateController& other)
    : JUVBaseModalController(other),
      NotificationObserver(other),
      NameField(other.NameField),
      DescriptionField(other.DescriptionField),
      DescriptionPanel(other.DescriptionPanel),
      TeamTypeLabel(other.TeamTypeLabel),
      TeamTypeButton(other.TeamTypeButton),
      LevelLabel(other.LevelLabel),
      LevelButton(other.LevelButton),
      TeamPhoto(other.TeamPhoto),
      PhotoButton(other.PhotoButton),
      CreateButton(other.CreateButton),
      CreateLabel(other.CreateLabel),
      BackButton(other.BackButton),
      CloseButton(other.CloseButton),
      Overlay(other.Overlay),
      FormGroup(other.FormGroup) {}

// Repeats OnDestroy's lowering of the flag and removal of the observer, so that an object deleted
// without that call leaves neither behind.
TeamCreateController::~TeamCreateController() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void TeamCreateController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  NameField = map.Map(NameField);
  DescriptionField = map.Map(DescriptionField);
  DescriptionPanel = map.Map(DescriptionPanel);
  TeamTypeLabel = map.Map(TeamTypeLabel);
  TeamTypeButton = map.Map(TeamTypeButton);
  LevelLabel = map.Map(LevelLabel);
  LevelButton = map.Map(LevelButton);
  TeamPhoto = map.Map(TeamPhoto);
  PhotoButton = map.Map(PhotoButton);
  CreateButton = map.Map(CreateButton);
  CreateLabel = map.Map(CreateLabel);
  BackButton = map.Map(BackButton);
  CloseButton = map.Map(CloseButton);
  Overlay = map.Map(Overlay);
  FormGroup = map.Map(FormGroup);
}

// Must run while the fields are at rest: the name's size and the panel's position measured here
// are what the end of an edit goes back to. Measuring is repeated on a further call, wiring is
// not.
void TeamCreateController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  ShowLevelLabel();
  if (AvatarImageView* photo = TeamPhoto.Get()) photo->SetToDefaulAvatarImage(ImageType::TeamLogo);
  const Vector2 screen = Nav().GetScreenDimensions();
  if (UIInput* name = NameField.Get()) {
    name->defaultText = Localization::Get(TeamCreateTexts::kNamePlaceholderKey);
    name->characterLimit = TeamCreateTexts::kNameLimit;
    if (auto* widget = name->gameObject()->GetComponent<UIWidget>()) {
      nameSize_ = {static_cast<float>(widget->width()), static_cast<float>(widget->height())};
    }
    // Only the width changes while the name is edited; the height stays as measured.
    widenedNameSize_ = {TeamCreateTexts::kWidenedNameShare * screen.x, nameSize_.y};
  }
  if (GameObject* panel = DescriptionPanel.Get()) {
    descriptionRest_ = panel->transform()->localPosition;
    // The panel keeps its x and z and moves to a fixed drop below half the screen height. With a
    // height of 960 and a drop of 200, y would be 480 - 200 = 280.
    descriptionEditing_ = {descriptionRest_.x, screen.y / 2 - TeamCreateTexts::kDescriptionEditingDrop, descriptionRest_.z};
  }
  // A screen width of zero would make the label's width negative, so the layout is left alone
  // then.
  if (UIInput* description = DescriptionField.Get(); description && screen.x > 0) {
    const int width = static_cast<int>(TeamCreateTexts::kDescriptionShare * screen.x);
    if (auto* widget = description->gameObject()->GetComponent<UIWidget>()) {
      widget->SetDimensions(static_cast<float>(width), static_cast<float>(widget->height()));
    }
    if (UILabel* label = description->label) {
      // The label gets a margin of 10 on each side. For a field 600 wide it is 580 wide and starts
      // at x = -300 + 10 = -290, with x as its left edge.
      label->SetDimensions(static_cast<float>(width - 20), static_cast<float>(label->height()));
      label->transform()->localPosition.x = -static_cast<float>(width) / 2 + 10;
    }
  }
  // The submit handlers below are appended, so a second pass would make one submit run its step
  // twice.
  if (wired_) return;
  wired_ = true;
  using C = TeamCreateController;
  Route<C>(this, CreateButton.Get(), &C::OnCreate);
  Route<C>(this, TeamTypeButton.Get(), &C::OnTeamType);
  Route<C>(this, LevelButton.Get(), &C::OnLevel);
  Route<C>(this, CloseButton.Get(), &C::OnClose);
  Route<C>(this, BackButton.Get(), &C::OnBack);
  Route<C>(this, PhotoButton.Get(), &C::OnCustomize);
  // The inputs hold these closures, so they capture a handle, which gives null once the screen is
  // gone, rather than a bare pointer.
  const Handle<C> self = ObjectMap::HandleOf(this);
  if (UIInput* name = NameField.Get()) {
    name->onSubmit.push_back([self] {
      if (C* screen = self.Get()) screen->OnTeamNameSubmit();
    });
  }
  if (UIInput* description = DescriptionField.Get()) {
    description->onSubmit.push_back([self] {
      if (C* screen = self.Get()) screen->OnTeamDescriptionSubmit();
    });
  }
}

// Puts the form at the first type and level 1. The pending values start equal to the real ones, so
// confirming a picker that has reported nothing yet changes nothing.
void TeamCreateController::Initialize() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamCreateTexts::kTitleKey));
  teamTypeIndex_ = 0;
  pendingTypeIndex_ = 0;
  requiredLevel_ = 1;
  pendingLevel_ = 1;
  // OnCreate writes through this pointer without a check, so it has to be set before the create
  // button can be used.
  team_ = std::make_shared<Team>();
  ViewWillAppear(true);
}

void TeamCreateController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  if (UILabel* label = CreateLabel.Get()) {
    // The cost is shown in whole thousands by integer division: 250000 is shown as 250, and 1500
    // as 1.
    label->SetText(Formatted(TeamCreateTexts::kCreateFormatKey, std::to_string(Settings().TeamCreationCost / 1000)));
  }
  ShowTypeLabel();
}

// An index outside the type list leaves the label empty, by way of TypeAt's null.
void TeamCreateController::ShowTypeLabel() {
  if (UILabel* label = TeamTypeLabel.Get()) label->SetText(TeamTypeLabelText(TypeAt(teamTypeIndex_)));
}

void TeamCreateController::ShowLevelLabel() {
  if (UILabel* label = LevelLabel.Get()) label->SetText(Formatted(TeamCreateTexts::kLevelLabelFormatKey, std::to_string(requiredLevel_)));
}

// The flag is lowered first, so a request answered from here on is dropped even if the handle
// could still find the object. The base class is torn down last.
void TeamCreateController::OnDestroy() {
  *alive_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIInput::CloseKeyboard();
  JUVBaseModalController::OnDestroy();
}

// ---- Editing ------------------------------------------------------------------------------------

void TeamCreateController::Update() {
  // Focus is polled and compared with the value of the previous call, so a change runs its step
  // once and the frames in between do nothing. A missing input counts as not focused.
  const UIInput* name = NameField.Get();
  const UIInput* description = DescriptionField.Get();
  if (const bool focused = name && name->isSelected(); focused != nameFocused_) {
    // Stored before the step runs, so the same change is not seen again on the next frame.
    nameFocused_ = focused;
    focused ? OnTeamNameDidBeginEditing() : OnTeamNameDidEndEditing();
  }
  if (const bool focused = description && description->isSelected(); focused != descriptionFocused_) {
    descriptionFocused_ = focused;
    focused ? OnTeamDescriptionDidBeginEditing() : OnTeamDescriptionDidEndEditing();
  }
}

// Locks or frees the two ways out of the screen, so that it is not left in the middle of an edit.
void TeamCreateController::SetEditingButtons(bool enabled) {
  for (const Handle<UIEventButton>* button : {&BackButton, &CloseButton}) {
    TeamScreenParts::EnableButton(button->Get(), enabled);
  }
}

void TeamCreateController::FadeForm(float to) {
  if (UIWidget* form = FormGroup.Get()) TweenAlpha::Begin(form->gameObject(), TeamCreateTexts::kEditSeconds, to);
}

// The exits are locked at once here, while the description's begin step locks them after its panel
// has moved. The overlay must be active before it can be seen fading in, and it starts from a set
// alpha whatever an earlier fade left.
void TeamCreateController::OnTeamNameDidBeginEditing() {
  SetEditingButtons(false);
  if (UIWidget* overlay = Overlay.Get()) {
    overlay->gameObject()->SetActive(true);
    overlay->SetAlpha(TeamCreateTexts::kOverlayStartAlpha);
    TweenAlpha::Begin(overlay->gameObject(), TeamCreateTexts::kEditSeconds, TeamCreateTexts::kOverlayAlpha);
  }
  FadeForm(0.0f);
  UIInput* name = NameField.Get();
  auto* widget = name ? name->gameObject()->GetComponent<UIWidget>() : nullptr;
  if (!widget) return;
  // The label moves left by the growth and widens by the same amount, which keeps its right edge
  // in place when x is its left edge. From 300 to 500 the growth is 200: a label at -140 and 280
  // wide goes to -340 and 480, ending at 140 both times.
  const float growth = widenedNameSize_.x - nameSize_.x;
  widget->SetDimensions(widenedNameSize_.x, widenedNameSize_.y);
  if (UILabel* label = name->label) {
    label->transform()->localPosition.x -= growth;
    label->SetDimensions(static_cast<float>(label->width()) + growth, static_cast<float>(label->height()));
  }
}

// Undoes the begin step. The exits are freed when the overlay's fade ends, or immediately when
// there is no overlay or no tween, so they cannot stay locked for want of an animation.
void TeamCreateController::OnTeamNameDidEndEditing() {
  FadeForm(1.0f);
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  if (UIWidget* overlay = Overlay.Get()) {
    TweenAlpha* fade = TweenAlpha::Begin(overlay->gameObject(), TeamCreateTexts::kEditSeconds, 0.0f);
    if (fade) {
      fade->SetOnFinished([self] {
        TeamCreateController* screen = self.Get();
        if (!screen) return;
        screen->SetEditingButtons(true);
        // Switched off only after the fade; done earlier, the overlay would vanish at once.
        if (UIWidget* o = screen->Overlay.Get()) o->gameObject()->SetActive(false);
      });
    } else {
      SetEditingButtons(true);
    }
  } else {
    SetEditingButtons(true);
  }
  UIInput* name = NameField.Get();
  auto* widget = name ? name->gameObject()->GetComponent<UIWidget>() : nullptr;
  if (!widget) return;
  // The same difference of the same two stored sizes as in the begin step, so adding it to x and
  // taking it from the width restores the label exactly.
  const float growth = widenedNameSize_.x - nameSize_.x;
  widget->SetDimensions(nameSize_.x, nameSize_.y);
  if (UILabel* label = name->label) {
    label->transform()->localPosition.x += growth;
    label->SetDimensions(static_cast<float>(label->width()) - growth, static_cast<float>(label->height()));
  }
}

// The form fades while the panel slides to its editing place, and the exits are locked on arrival.
// Without a panel or a tween there is no arrival to wait for, so they are locked directly.
void TeamCreateController::OnTeamDescriptionDidBeginEditing() {
  FadeForm(0.0f);
  GameObject* panel = DescriptionPanel.Get();
  TweenPosition* move = panel ? TweenPosition::Begin(panel, TeamCreateTexts::kEditSeconds, descriptionEditing_) : nullptr;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  if (!move) return SetEditingButtons(false);
  move->SetOnFinished([self] {
    if (TeamCreateController* screen = self.Get()) screen->SetEditingButtons(false);
  });
}

// Mirrors the begin step: the panel returns to the position measured in GetUIComponents, and the
// exits open when it gets there, or directly when nothing moves.
void TeamCreateController::OnTeamDescriptionDidEndEditing() {
  FadeForm(1.0f);
  GameObject* panel = DescriptionPanel.Get();
  TweenPosition* move = panel ? TweenPosition::Begin(panel, TeamCreateTexts::kEditSeconds, descriptionRest_) : nullptr;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  if (!move) return SetEditingButtons(true);
  move->SetOnFinished([self] {
    if (TeamCreateController* screen = self.Get()) screen->SetEditingButtons(true);
  });
}

// Dropping the focus lets the next Update run the end step. An empty name is not sent for
// checking; OnCreate turns it down later.
void TeamCreateController::OnTeamNameSubmit() {
  UIInput* name = NameField.Get();
  if (!name) return;
  name->RemoveFocus();
  if (!name->value().empty()) SearchName();
}

// The chat's filter is applied and its result written back, so the player sees the filtered text,
// and OnCreate reads that same field.
void TeamCreateController::OnTeamDescriptionSubmit() {
  UIInput* description = DescriptionField.Get();
  if (!description) return;
  description->RemoveFocus();
  description->SetValue(ChatManager::SharedInstance().FilteredString(description->value()));
}

// Takes the focus away without calling the name check or the filter, which belong to the submit
// handlers.
void TeamCreateController::DismissKeyboard() {
  InterfaceSounds::Get().PlayInterfaceSound();
  for (const Handle<UIInput>* field : {&NameField, &DescriptionField}) {
    if (UIInput* f = field->Get()) f->RemoveFocus();
  }
}

// ---- Name check ---------------------------------------------------------------------------------

void TeamCreateController::SearchName() {
  const UIInput* field = NameField.Get();
  // Cleaned in the same way as in OnCreate, except that white space at the ends is not cut here. A
  // missing field counts as an empty name.
  const std::string name = UnsupportedCharacterUtil::Fix(field ? field->value() : std::string());
  // One check at a time: both answers clear the flag, so a failed request does not block the next
  // one.
  if (searching_ || name.empty()) return;
  searching_ = true;
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  // Both callbacks go through this test before they touch the screen. It gives null when the
  // flag's owner is gone, when the flag has been lowered, or when the handle finds nothing.
  const auto screen = [alive, self]() -> TeamCreateController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  VCWebTeamRequests::CheckTeamName(
      name,
      [screen](const nlohmann::ordered_json&) {
        TeamCreateController* create = screen();
        if (!create) return;
        create->searching_ = false;
        create->nameTaken_ = false;
        if (UIInput* f = create->NameField.Get(); f && f->label) f->label->color = TeamCreateTexts::kNameColor;
      },
      [screen](const Error&) {
        TeamCreateController* create = screen();
        if (!create) return;
        create->searching_ = false;
        // Stays set until a later check succeeds, and OnCreate refuses the name as long as it is.
        create->nameTaken_ = true;
        if (UIInput* f = create->NameField.Get(); f && f->label) f->label->color = TeamCreateTexts::kNameWarningColor;
        Tell("", Localization::Get(TeamCreateTexts::kNameTakenKey));
      });
}

// ---- Creation -----------------------------------------------------------------------------------

void TeamCreateController::OnCreate() {
  const UIInput* name = NameField.Get();
  const UIInput* description = DescriptionField.Get();
  // Ignores a second tap while a request or the logo upload is running, and a tap while either
  // input is still being edited.
  if (creating_ || (name && name->isSelected()) || (description && description->isSelected())) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto user = Store().SignedInUser();
  if (!user) return;
  // Checks run in the order cash, level, name, and the first that fails is the one reported.
  // Having exactly the cost is enough: 250000 coins against a cost of 250000 pass.
  if (user->Coins() < Settings().TeamCreationCost) {
    auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (alert) {
      alert->InitWithTitle("", Localization::Get(TeamCreateTexts::kNotEnoughCashKey), Localization::Get(JUVAlertView::kConfirmCaptionKey),
                           Localization::Get(JUVAlertView::kCancelCaptionKey),
                           AlertCallback([](bool) {
                             NavigationData data = NavigationData::object();
                             data[TeamCreateTexts::kStoreShowBackKey] = true;
                             Nav().PushControllerWithClassName(TeamCreateTexts::kCurrencyStoreClassName, data);
                           }),
                           AlertCallback(nullptr));
      alert->ShowWithAnimation(true);
    }
    // Posted whether or not the alert could be made, so observers hear of the shortage in both
    // cases.
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry[std::string(CurrencyTexts::NotificationSourceKey)] = CurrencyTexts::NotificationSourceText;
    NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(CurrencyTexts::NotEnoughCurrencyNotification,
                                                                        std::move(entry));
    return;
  }
  const int32_t requirement = Settings().TeamCreationUserLevelRequirement;
  // Being exactly at the required level is enough.
  if (BusinessExtension::UserBusinessExtension::Level(*user) < requirement) {
    auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (alert) {
      alert->InitWithTitle(Localization::Get(TeamCreateTexts::kLevelTitleKey), Formatted(TeamCreateTexts::kLevelMessageKey, std::to_string(requirement)),
                           Localization::Get(JUVAlertView::kConfirmCaptionKey),
                           Localization::Get(JUVAlertView::kCancelCaptionKey), AlertCallback(nullptr),
                           AlertCallback(nullptr));
      alert->ShowWithAnimation(true);
    }
    return;
  }
  // Trimmed after the character clean-up, so white space left at the ends by that step goes too. A
  // name of blanks alone becomes empty and is refused below.
  const std::string teamName = TrimmedWhiteSpace(UnsupportedCharacterUtil::Fix(name ? name->value() : std::string()));
  if (nameTaken_) return Tell("", Localization::Get(TeamCreateTexts::kNameTakenKey));
  if (teamName.empty()) return Tell("", Localization::Get(TeamCreateTexts::kEnterNameKey));
  // Set only once the checks have passed, so a refused attempt leaves the button working.
  // CreationFailed and TeamCreated clear it.
  creating_ = true;
  team_->CreatorID = user->UserID;
  // The creation cost is sent as the new team's opening bank balance. These fields are written
  // afresh on each attempt, so a retry after a failure carries the form's present values.
  team_->TeamBankBalance = Settings().TeamCreationCost;
  team_->TeamLogoURL = logoURL_;
  team_->LevelReq = requiredLevel_;
  team_->TeamName = teamName;
  team_->TeamType = teamTypeIndex_;
  team_->StatusMessage = UnsupportedCharacterUtil::Fix(description ? description->value() : std::string());
  const std::weak_ptr<bool> alive = alive_;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  const auto screen = [alive, self]() -> TeamCreateController* {
    const auto flag = alive.lock();
    return flag && *flag ? self.Get() : nullptr;
  };
  VCWebTeamRequests::CreateTeam(
      *team_,
      [screen](const std::shared_ptr<Team>& created) {
        TeamCreateController* create = screen();
        if (!create) return;
        // The server's team replaces the local draft; Completion takes the team id from it.
        create->team_ = created;
        // Without a chosen photo there is nothing to upload and the flow ends here.
        if (!create->photoChosen_ || !create->photo_) return create->TeamCreated();
        if (const auto own = Store().team()) own->TeamImgVersion = 1;
        const std::string teamId = created->TeamID.value_or("");
        // Used for success and failure of the upload alike: the team already exists by then, so a
        // lost logo must not stop the player from going on.
        const auto done = [screen] {
          if (TeamCreateController* c = screen()) c->TeamCreated();
        };
        VCWebRequests::UploadImage(
            *create->photo_, teamId, static_cast<int32_t>(ImageType::TeamLogo), teamId, 1,
            [done](const std::string&) { done(); }, [done](const Error&) { done(); });
      },
      [screen](const Error& error) {
        if (TeamCreateController* create = screen()) create->CreationFailed(error.IntValue(), error.LocalizedDescription());
      });
}

// The flag is cleared before the switch, so each branch, the silent one included, lets the player
// try again.
void TeamCreateController::CreationFailed(int code, const std::string& description) {
  creating_ = false;
  switch (code) {
    case TeamCreateTexts::kNoCashCode:
      return Tell(Localization::Get(TeamCreateTexts::kFailureTitleKey), Localization::Get(TeamCreateTexts::kNoCashFailureKey));
    case TeamCreateTexts::kNameTakenCode:
      return Tell("", Localization::Get(TeamCreateTexts::kNameTakenKey));
    // These two show the text that came with the error; the other listed codes use fixed localised
    // messages.
    case TeamCreateTexts::kNameTooLongCode:
    case TeamCreateTexts::kInTeamCode:
      return Tell(Localization::Get(TeamCreateTexts::kErrorTitleKey), description);
    case TeamCreateTexts::kOtherCode:
      return Tell(Localization::Get(TeamCreateTexts::kFailureTitleKey), Localization::Get(TeamCreateTexts::kOtherFailureKey));
    default:
      // Kept as the game has it: another refusal shows nothing and leaves the screen usable.
      return;
  }
}

// Moving on waits for the alert's button, and the handle makes that tap harmless if the screen has
// gone in the meantime.
void TeamCreateController::TeamCreated() {
  creating_ = false;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  Tell("", Localization::Get(TeamCreateTexts::kCreatedKey), AlertCallback([self](bool) {
         if (TeamCreateController* screen = self.Get()) screen->Completion();
       }));
}

void TeamCreateController::Completion() {
  if (!team_) return;
  const std::string teamId = team_->TeamID.value_or("");
  // Sent without callbacks, so the page change below does not wait for the socket's answer.
  VCSocketRequests::JoinTeam(teamId, nullptr, nullptr);
  NavigationData page = NavigationData::object();
  // Two dictionaries use the same mode key: this inner one, in manager mode, is for the team page,
  // and the outer one, in invitation mode, is for the screen pushed now. The inner one travels
  // inside the outer as the data of the next screen.
  page[S::kModeKey] = S::kManagerMode;
  page[S::kRefreshKey] = false;
  page.SetObject(S::kTeamKey, team_);
  NavigationData data = NavigationData::object();
  data[S::kNextScreenKey] = S::kTeamPage;
  // The inner dictionary is moved from here, so it has to be complete by this line.
  data.SetObject(S::kNextScreenDataKey, std::make_shared<NavigationData>(std::move(page)));
  data.SetObject(S::kTeamKey, team_);
  data[S::kModeKey] = S::kInvitationMode;
  Nav().PushControllerWithClassName(S::kTeamInviteMembers, data);
}

// ---- Photo --------------------------------------------------------------------------------------

void TeamCreateController::OnCustomize() {
  // Registered before the picker opens, so that a picture cannot arrive unheard. PictureTaken
  // removes it again, which makes it good for one picture.
  NSNotificationCenter::DefaultCenter().AddObserver<&TeamCreateController::PictureTaken>(
      this, AvatarUploadTexts::kPictureTakenNotification);
  AvatarUploadHelper* picker = AvatarUploadHelper::GetAvatarUploadHelper();
  if (!picker) return;
  picker->InitWithCropperMode(1);
  picker->ShowImagePicker();
}

void TeamCreateController::PictureTaken(const NSNotification& notification) {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, AvatarUploadTexts::kPictureTakenNotification);
  // The pointer form of any_cast gives null for another type instead of throwing. That case and a
  // null texture both show the failure alert and keep the photo chosen before.
  const auto* picture = std::any_cast<std::shared_ptr<Texture2D>>(&notification.ExtraInfo);
  if (!picture || !*picture) {
    auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (!alert) return;
    alert->InitWithTitle("", Localization::Get(TeamCreateTexts::kPhotoFailedKey), Localization::Get(JUVAlertView::kConfirmCaptionKey),
                         "", AlertCallback(nullptr), AlertCallback(nullptr));
    alert->ShowWithAnimation(false);
    return;
  }
  // Only kept and shown for now; OnCreate uploads it once the server has given the team an id.
  photo_ = *picture;
  photoChosen_ = true;
  if (AvatarImageView* photo = TeamPhoto.Get()) photo->SetAvatarImage(photo_);
}

// ---- Pickers ------------------------------------------------------------------------------------

void TeamCreateController::OnTeamType() {
  InterfaceSounds::Get().PlayInterfaceSound();
  auto* picker = Nav().UIViewFromClassName<TeamTypeSelectView>(TeamTypeSelectView::kClassName);
  if (!picker) return;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  // Scrolling changes the pending index alone. With type 0 set and 2 reported, cancelling leaves 0
  // and confirming makes it 2.
  picker->Initialize([self](int index) {
    if (TeamCreateController* screen = self.Get()) screen->pendingTypeIndex_ = index;
  });
  picker->SetCurrentTeamType(teamTypeIndex_);
  // Kept so that the confirm action can reach the picker inside the alert.
  typePicker_ = ObjectMap::HandleOf(picker);
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(TeamCreateTexts::kTypePickerTitleKey), picker, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(JUVAlertView::kCancelCaptionKey), AlertCallback([self](bool) {
                         TeamCreateController* screen = self.Get();
                         if (!screen) return;
                         if (TeamTypeSelectView* view = screen->typePicker_.Get()) {
                           // The list is centred and its handler called before the pending index
                           // is read; the other way round, the copy could miss the player's last
                           // scroll.
                           view->CenterSelectView();
                           view->OnTypeScrollViewCentered();
                         }
                         screen->teamTypeIndex_ = screen->pendingTypeIndex_;
                         screen->ShowTypeLabel();
                       }),
                       AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}

void TeamCreateController::OnLevel() {
  InterfaceSounds::Get().PlayInterfaceSound();
  auto* picker = Nav().UIViewFromClassName<TeamLevelSelectView>(TeamLevelSelectView::kClassName);
  if (!picker) return;
  const Handle<TeamCreateController> self = ObjectMap::HandleOf(this);
  // This picker reports the level itself, where the type picker reports a position in a list. The
  // real level is untouched until confirmation.
  picker->Initialize([self](int level) {
    if (TeamCreateController* screen = self.Get()) screen->pendingLevel_ = level;
  });
  picker->SetCurrentLevel(requiredLevel_);
  levelPicker_ = ObjectMap::HandleOf(picker);
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(TeamCreateTexts::kLevelPickerTitleKey), picker, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(JUVAlertView::kCancelCaptionKey), AlertCallback([self](bool) {
                         TeamCreateController* screen = self.Get();
                         if (!screen) return;
                         // Comes before the copy for the same reason as in the type picker. If the
                         // view is gone, the last reported level is used.
                         if (TeamLevelSelectView* view = screen->levelPicker_.Get()) view->Recenter();
                         screen->requiredLevel_ = screen->pendingLevel_;
                         screen->ShowLevelLabel();
                       }),
                       AlertCallback(nullptr));
  alert->ShowWithAnimation(true);
}
