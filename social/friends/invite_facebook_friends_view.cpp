/*
 * Lets the player choose friends from a scrolling list and hands the chosen ones to a callback.
 * Initialize wraps each friend in a decorator that carries its checked flag, then has the cycler
 * reload; the cycler asks back through NumberOfViews, CreateView and ConfigureViewAtIndex. friends
 * and selection run in parallel by index, and a row's Index is the link into both. A click on a
 * row has two listeners: the row flips its own sprite, the popup flips the flag and the count that
 * enables the send button. Send and cancel both destroy the popup.
 */
#include "social/friends/invite_facebook_friends_view.h"

#include <ctime>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "social/facebook_services_manager.h"
#include "social/friends/friends_texts.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

using Picker = InviteFacebookFriendsView;
using Row = InviteFacebookFriendsItemView;

// The image cache's mode for friends' pictures.
constexpr int32_t kPictureCacheMode = 1;
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

// Switches the holder around a button, not the button itself, so whatever else sits in the holder
// goes with it.
void SetParentActive(UIEventButton* button, bool active) {
  if (!button) return;
  if (Transform* parent = button->transform()->parent()) parent->gameObject()->SetActive(active);
}

}  // namespace

// ---- Row ----------------------------------------------------------------------------------------

Row::InviteFacebookFriendsItemView(const InviteFacebookFriendsItemView& other)
    : UIView(other),
      avatarView(other.avatarView),
      nameLabel(other.nameLabel),
      checkBox(other.checkBox),
      rowButton(other.rowButton),
      Index(other.Index) {}

// The copy constructor takes the handles over unchanged and this passes each through the map, so a
// new handle field needs a line in both. pictureRequest_ is left out of the copy: a cloned row
// starts with no picture pending.
void Row::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  avatarView = map.Map(avatarView);
  nameLabel = map.Map(nameLabel);
  checkBox = map.Map(checkBox);
  rowButton = map.Map(rowButton);
}

// This listener changes only the check box sprite; the popup adds its own in ConfigureViewAtIndex.
// It holds a handle, so a click after the row is gone does nothing.
void Row::GetUIComponents() {
  UIEventButton* button = rowButton.Get();
  if (!button) return;
  const Handle<Row> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self](UIEventButton*) {
    if (Row* row = self.Get()) row->OnSelect();
  });
}

// gmtime_r keeps the day in UTC whatever the device's time zone. Seconds 0 to 86399 give 19700101
// and 86400 gives 19700102, so the version changes at midnight UTC.
int32_t Row::PictureVersion(int64_t utcSeconds) {
  const std::time_t time = static_cast<std::time_t>(utcSeconds);
  std::tm day{};
  gmtime_r(&time, &day);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, FriendsTexts::DayStampPattern, &day);
  return static_cast<int32_t>(std::stol(stamp));
}

// Runs again when the cycler reuses the row for another index. Replacing pictureRequest_ lets go
// of the completion for the friend shown before, so that a late picture does not land on the wrong
// row.
void Row::Initialize(const SelectableFacebookFriendDecorator& selectableFriend, int index) {
  Index = index;
  if (UILabel* label = nameLabel.Get()) label->SetText(selectableFriend.Name());
  SetChecked(selectableFriend.Selected);
  const Handle<Row> self = ObjectMap::HandleOf(this);
  // The cache holds the completion weakly: a row that goes drops it with itself.
  pictureRequest_ = std::make_shared<ImageCacheManager::GetImageDone>([self](ImageCacheManager::ImageCacheData& data) {
    if (Row* row = self.Get()) row->GetImageDone(data);
  });
  const auto now = static_cast<int64_t>(std::time(nullptr));
  ImageCacheManager::Instance().GetImage(selectableFriend.FBId(), PictureVersion(now), selectableFriend.ProfilePicURL(),
                                         pictureRequest_, kPictureCacheMode, false);
}

void Row::GetImageDone(ImageCacheManager::ImageCacheData& data) {
  if (!data.texture) return;
  if (AvatarImageView* avatar = avatarView.Get()) avatar->SetAvatarImage(data.texture);
}

void Row::SetChecked(bool checked) {
  if (UISprite* box = checkBox.Get()) box->SetSpriteName(checked ? FriendsTexts::CheckedSprite : FriendsTexts::UncheckedSprite);
}

// Reads the state back from the sprite name: friends_check_on turns to friends_check_off, and
// another sprite to friends_check_on. The popup's flag flips separately in OnFriendSelect, so both
// listeners must run once per click or box and flag drift apart.
void Row::OnSelect() {
  UISprite* box = checkBox.Get();
  if (box) SetChecked(box->spriteName() != FriendsTexts::CheckedSprite);
}

// ---- Popup --------------------------------------------------------------------------------------

Picker::InviteFacebookFriendsView(const InviteFacebookFriendsView& other)
    : AbstractPopup(other),
      IUIScrollCyclerDataSource(other),
      checkAllButton(other.checkAllButton),
      uncheckAllButton(other.uncheckAllButton),
      sendButton(other.sendButton),
      cancelButton(other.cancelButton),
      titleLabel(other.titleLabel),
      messageLabel(other.messageLabel),
      listCycler(other.listCycler),
      scrollTabs(other.scrollTabs) {}

// The callback, the friends, the selection and the row subscriptions are not copied, so a clone
// shows nothing until it is initialized itself.
void Picker::RemapReferences(const ObjectMap& map) {
  AbstractPopup::RemapReferences(map);
  checkAllButton = map.Map(checkAllButton);
  uncheckAllButton = map.Map(uncheckAllButton);
  sendButton = map.Map(sendButton);
  cancelButton = map.Map(cancelButton);
  titleLabel = map.Map(titleLabel);
  messageLabel = map.Map(messageLabel);
  listCycler = map.Map(listCycler);
  scrollTabs = map.Map(scrollTabs);
}

void Picker::GetUIComponents() {
  AbstractPopup::GetUIComponents();
  const Handle<Picker> self = ObjectMap::HandleOf(this);
  // One listener shape for the four buttons: each keeps a handle and a method pointer, and a click
  // after the popup is gone is ignored.
  const auto wire = [&self](UIEventButton* button, void (Picker::*method)()) {
    if (!button) return;
    button->OnClickCallback.Add([self, method](UIEventButton*) {
      if (Picker* picker = self.Get()) (picker->*method)();
    });
  };
  wire(checkAllButton.Get(), &Picker::OnCheckAll);
  wire(uncheckAllButton.Get(), &Picker::OnUncheckAll);
  wire(sendButton.Get(), &Picker::OnSend);
  wire(cancelButton.Get(), &Picker::OnCancel);
  if (UIScrollCycler* list = listCycler.Get()) {
    list->DataSourceDelegate = this;
    list->Initialize();
  }
}

void Picker::Initialize(const std::string& title, const std::string& message, InviteFacebookFriendsViewBlock callback) {
  Initialize(title, message, std::move(callback), std::nullopt);
}

void Picker::Initialize(const std::string& title, const std::string& message, InviteFacebookFriendsViewBlock callback,
                        std::optional<FriendList> list) {
  if (UILabel* label = titleLabel.Get()) label->SetText(title);
  if (UILabel* label = messageLabel.Get()) label->SetText(message);
  sendCallback = std::move(callback);
  // An empty list still counts as given and leads to the view without friends; only a missing one
  // falls back to the Facebook manager's copy.
  if (list) {
    friends = std::move(*list);
  } else if (FacebookServicesManager::Exists()) {
    friends = FacebookServicesManager::SharedInstance().Friends;
  }
  // Null entries go before selection is built, because the later steps pair the two vectors by
  // index.
  std::erase(friends, nullptr);
  selection.clear();
  selection.reserve(friends.size());
  for (const auto& entry : friends) {
    auto selectable = std::make_shared<SelectableFacebookFriendDecorator>(entry);
    selectable->Selected = true;
    selection.push_back(std::move(selectable));
  }
  selectedCount = static_cast<int>(selection.size());
  UIScrollTabs* tabs = scrollTabs.Get();
  const bool none = friends.empty();
  if (UILabel* label = messageLabel.Get()) label->gameObject()->SetActive(none);
  if (tabs) tabs->gameObject()->SetActive(!none);
  if (none) {
    SetParentActive(checkAllButton.Get(), false);
    SetParentActive(uncheckAllButton.Get(), false);
    SetParentActive(sendButton.Get(), false);
    if (UIEventButton* cancel = cancelButton.Get()) {
      if (Transform* holder = cancel->transform()->parent()) {
        if (Transform* outer = holder->parent()) {
          // The holder takes its parent's own local x and keeps y and z: with the parent at x 40
          // the holder moves to 40.
          Vector3 at = holder->localPosition;
          at.x = outer->localPosition.x;
          holder->localPosition = at;
        }
      }
    }
  }
  UIScrollCycler* cycler = listCycler.Get();
  // Reloads only now, since the cycler gets its count and rows from selection.
  if (cycler) cycler->ReloadData();
  if (tabs) {
    tabs->CheckToShowScrollTabs();
    const UIScrollView* view = cycler ? cycler->GetScrollView() : nullptr;
    const UIPanel* listPanel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
    UIPanel* panel = tabs->tabsPanel.Get();
    if (panel && listPanel) {
      // The tabs go one depth above the list's panel, so 4 there gives 5 here.
      panel->depth = listPanel->depth + 1;
      panel->SetDirty();
    }
  }
}

// The true includes inactive rows, so rows that are hidden at the moment change as well.
std::vector<Row*> Picker::Rows() { return gameObject()->GetComponentsInChildren<Row>(true); }

// Sets the flags and the rows that exist now; a row configured later takes its state from its
// flag.
void Picker::OnCheckAll() {
  for (const auto& entry : selection) entry->Selected = true;
  for (Row* row : Rows()) row->SetChecked(true);
  selectedCount = static_cast<int>(selection.size());
  NumSelectedChanged();
}

void Picker::OnUncheckAll() {
  for (const auto& entry : selection) entry->Selected = false;
  for (Row* row : Rows()) row->SetChecked(false);
  selectedCount = 0;
  NumSelectedChanged();
}

// Finds the row on the button's parent, so the button must stay a direct child of the row's
// object. An index out of range changes nothing. With five checked, a click on a checked row
// leaves four.
void Picker::OnFriendSelect(UIEventButton* sender) {
  if (!sender) return;
  Transform* parent = sender->transform()->parent();
  Row* row = parent ? parent->gameObject()->GetComponent<Row>() : nullptr;
  if (!row || row->Index < 0 || row->Index >= static_cast<int>(selection.size())) return;
  SelectableFacebookFriendDecorator& entry = *selection[static_cast<size_t>(row->Index)];
  entry.Selected = !entry.Selected;
  selectedCount += entry.Selected ? 1 : -1;
  NumSelectedChanged();
}

// The count decides, not a scan of the flags, so code that changes a flag must keep selectedCount
// in step and then call this.
void Picker::NumSelectedChanged() {
  UIEventButton* send = sendButton.Get();
  if (!send) return;
  const bool any = selectedCount >= 1;
  send->SetBackgroundImageForAllStates(any ? FriendsTexts::SendEnabledSprite : FriendsTexts::SendDisabledSprite);
  if (UISprite* background = send->backgroundSprite.Get()) background->color = any ? Color::white() : kGray;
  send->SetEnabled(any);
}

void Picker::OnSend() {
  if (sendCallback) {
    FriendList chosen;
    // With A, B and C listed and B unchecked, the caller gets A and C.
    for (size_t i = 0; i < selection.size() && i < friends.size(); ++i) {
      if (selection[i]->Selected) chosen.push_back(friends[i]);
    }
    // Called once: the popup goes right after.
    const InviteFacebookFriendsViewBlock callback = std::move(sendCallback);
    sendCallback = nullptr;
    callback(chosen);
  }
  GameObject::Destroy(gameObject());
}

// The callback is dropped, not called, so the caller hears nothing of a cancel.
void Picker::OnCancel() {
  sendCallback = nullptr;
  GameObject::Destroy(gameObject());
}

void Picker::ClosePopup() { OnCancel(); }

int Picker::NumberOfViews() { return static_cast<int>(selection.size()); }

Transform* Picker::CreateView() {
  auto* row = NavigationCommander::SharedInstance().UIViewFromClassName<Row>(FriendsTexts::PickerRowClass);
  return row ? row->transform() : nullptr;
}

void Picker::ConfigureViewAtIndex(int index, Transform* view) {
  if (!view || index < 0 || index >= static_cast<int>(selection.size())) return;
  Row* row = view->gameObject()->GetComponent<Row>();
  if (!row) return;
  row->Initialize(*selection[static_cast<size_t>(index)], index);
  UIEventButton* button = row->rowButton.Get();
  if (!button) return;
  const Handle<Row> rowHandle = ObjectMap::HandleOf(row);
  // A recycled row carries exactly one selection subscription.
  for (auto it = rowTokens_.begin(); it != rowTokens_.end();) {
    // Drops this row's old token and those of rows that are gone; only a living row still has a
    // button to unsubscribe from. Without this a reused row would flip its flag twice per click
    // and end where it began.
    if (it->first.Get() == row || !it->first.Get()) {
      if (it->first.Get()) button->OnClickCallback.Remove(it->second);
      it = rowTokens_.erase(it);
    } else {
      ++it;
    }
  }
  const Handle<Picker> self = ObjectMap::HandleOf(this);
  const uint64_t token = button->OnClickCallback.Add([self](UIEventButton* sender) {
    if (Picker* picker = self.Get()) picker->OnFriendSelect(sender);
  });
  rowTokens_.emplace_back(rowHandle, token);
}
