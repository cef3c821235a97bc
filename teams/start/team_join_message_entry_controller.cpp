/*
 * Takes the player's message to a team and sends it as an application. GetUIComponents fills in a
 * default message and wires the field and buttons, and the team comes from the navigation data or
 * from the presenting page. OnSubmit filters the text, builds a local application record and gives
 * it to the socket request. Once sent, the record goes into the store's list and the player
 * returns to the team search; an error takes the same record out again. The flag sending_ keeps a
 * second submit from starting meanwhile.
 */
#include "teams/start/team_join_message_entry_controller.h"

#include <memory>

#include "api/socket/vc_team_socket_requests.h"
#include "engine/localization.h"
#include "engine/ui/ui_input.h"
#include "foundation/error.h"
#include "foundation/error_message_manager.h"
#include "model/team.h"
#include "model/team_application.h"
#include "social/chat_manager.h"
#include "teams/start/team_start_support.h"
#include "teams/start/team_start_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/widgets/ui_event_button.h"

using namespace teamstart;
namespace S = TeamScreenTexts;

// Only the three references are copied. The team and the two flags start at their defaults, so a
// copy has to be given its own team before it can submit.
TeamJoinMessageEntryController::TeamJoinMessageEntryController(const TeamJoinMessageEntryController& other)
    : UIViewController(other),
      NotificationObserver(other),
      MessageField(other.MessageField),
      SubmitButton(other.SubmitButton),
      CancelButton(other.CancelButton) {}

TeamJoinMessageEntryController::~TeamJoinMessageEntryController() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void TeamJoinMessageEntryController::RemapReferences(const ObjectMap& map) {
  UIViewController::RemapReferences(map);
  MessageField = map.Map(MessageField);
  SubmitButton = map.Map(SubmitButton);
  CancelButton = map.Map(CancelButton);
}

void TeamJoinMessageEntryController::GetUIComponents() {
  // Besides adding the handlers twice, a second pass would overwrite the player's text with the
  // default message.
  if (wired_) return;
  wired_ = true;
  const Handle<TeamJoinMessageEntryController> self = ObjectMap::HandleOf(this);
  if (UIInput* field = MessageField.Get()) {
    field->SetValue(Localization::Get(TeamStartTexts::kDefaultJoinMessageKey));
    field->onSubmit.push_back([self] {
      if (TeamJoinMessageEntryController* entry = self.Get()) entry->OnTextFieldSubmitted();
    });
  }
  TeamScreenParts::Route(this, SubmitButton.Get(), &TeamJoinMessageEntryController::OnSubmit);
  TeamScreenParts::Route(this, CancelButton.Get(), &TeamJoinMessageEntryController::OnCancel);
}

void TeamJoinMessageEntryController::Initialize() {
  if (UIInput* field = MessageField.Get()) field->SetSelected(true);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(TeamStartTexts::kTitleKey));
}

void TeamJoinMessageEntryController::LoadWithData(const NavigationData& data) {
  // Data without a team leaves the current one in place, so a team set directly by the presenting
  // page is kept.
  if (auto shown = data.Object<Team>(S::kTeamKey)) team = std::move(shown);
}

// Filters the text on keyboard submit and shows the result in the field. Nothing is sent from
// here; that takes the submit button.
void TeamJoinMessageEntryController::OnTextFieldSubmitted() {
  if (UIInput* field = MessageField.Get()) field->SetValue(ChatManager::SharedInstance().FilteredString(field->value()));
}

void TeamJoinMessageEntryController::OnSubmit() {
  InterfaceSounds::Get().PlayInterfaceSound();
  UIInput* field = MessageField.Get();
  // Without a team there is nothing to apply to, and a second tap during a send would apply twice.
  if (!field || !team || sending_) return;
  field->RemoveFocus();
  // Filtered again because the button can be pressed without a keyboard submit. The record and the
  // request both read the field afterwards, so they carry the text the player sees.
  field->SetValue(ChatManager::SharedInstance().FilteredString(field->value()));
  // Both handlers below capture this one object, which is how the error handler can find the entry
  // that the success handler added.
  auto application = std::make_shared<TeamApplication>();
  application->TeamID = team->TeamID;
  application->Message = field->value();
  application->ApplicantID = PlayerID();
  application->TeamName = team->TeamName;
  application->NumberOfMembers = team->NumberOfMembers;
  // Reset only by the error handler. After a successful send it stays set while the entry closes.
  sending_ = true;
  const Handle<TeamJoinMessageEntryController> self = ObjectMap::HandleOf(this);
  // The application counts as sent once the socket takes it; a failed send leaves the entry open
  // with its text, ready for another try. The server answers only a refusal, which takes the
  // application off the player's list again and shows the server's error.
  VCTeamSocketRequests::JoinTeamRequestSent(
      PlayerID(), team->TeamID.value_or(""), field->value(),
      [self, application] {
        TeamJoinMessageEntryController* entry = self.Get();
        if (!entry) return;
        UserDataManager& store = Store();
        const auto applications = store.teamApplications();
        // Goes in at the front, so the newest application is the first row of the team search.
        applications->insert(applications->begin(), application);
        // Posted after the insert, because the search screen copies the store's list when it hears
        // this.
        NSNotificationCenter::DefaultCenter().PostNotification(UserDataManager::TeamApplicationsUpdatedNotification);
        // The steps after the dismissal capture nothing, so they do not depend on this controller
        // still existing. The reload notification makes the search screen search again with its
        // current field text.
        entry->DismissViewControllerAnimated(false, [] {
          if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
          NSNotificationCenter::DefaultCenter().PostNotification(TeamStartTexts::kTeamSearchReloadNotification);
          Nav().PopToControllerWithClassName(S::kTeamFind);
        });
      },
      [self, application](const Error& error) {
        const auto applications = Store().teamApplications();
        // Compares pointers, so only this very record is removed and not another application to
        // the same team. If the send failed before the record was added, nothing is erased and no
        // notification goes out.
        if (std::erase(*applications, application) > 0) {
          NSNotificationCenter::DefaultCenter().PostNotification(UserDataManager::TeamApplicationsUpdatedNotification);
        }
        TeamJoinMessageEntryController* entry = self.Get();
        // Opens the entry for another try. The store update and the alert do not need the entry
        // and happen even if it is already closed.
        if (entry) entry->sending_ = false;
        const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
        // Falls back to the error's own description when there is no message for its code.
        ShowAlert("", message.Message.empty() ? error.LocalizedDescription() : message.Message, "");
      });
}

void TeamJoinMessageEntryController::OnCancel() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The bar is brought back here as it is after a successful send, since both ways leave the
  // entry.
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
  DismissViewControllerAnimated(true, nullptr);
}

void TeamJoinMessageEntryController::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // Initialize selects the field, so the keyboard may still be open when the screen goes away.
  UIInput::CloseKeyboard();
  UIViewController::OnDestroy();
}
