// InviteFacebookFriendsView: the popup that lists Facebook friends with a check box each, all
// checked at first, and hands the checked ones (in list order) to its caller on send; cancel and
// the framework's close never call it. Without friends only the message and a centred cancel
// button show. InviteFacebookFriendsItemView is one row: picture (renewed once per UTC day),
// name and check box. Both are made by class name. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/image_cache_manager.h"
#include "social/facebook_friend.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class UIEventButton;
class UILabel;
class UIScrollTabs;
class UISprite;

using InviteFacebookFriendsViewBlock = std::function<void(const std::vector<std::shared_ptr<FacebookFriend>>&)>;

class InviteFacebookFriendsItemView : public UIView {
 public:
  COMPONENT_CLONE(InviteFacebookFriendsItemView)

  Handle<AvatarImageView> avatarView;
  Handle<UILabel> nameLabel;
  Handle<UISprite> checkBox;
  Handle<UIEventButton> rowButton;
  int Index = 0;

  InviteFacebookFriendsItemView() = default;
  InviteFacebookFriendsItemView(const InviteFacebookFriendsItemView& other);
  void RemapReferences(const ObjectMap& map) override;
  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize(const SelectableFacebookFriendDecorator& selectableFriend, int index);
  void OnSelect();
  void GetImageDone(ImageCacheManager::ImageCacheData& data);
  void SetChecked(bool checked);

  // The picture version of a UTC time (seconds since 1970): its day as eight digits.
  static int32_t PictureVersion(int64_t utcSeconds);

 private:
  ImageCacheManager::GetImageDoneDelegate pictureRequest_;
};

class InviteFacebookFriendsView : public AbstractPopup, public IUIScrollCyclerDataSource {
 public:
  COMPONENT_CLONE(InviteFacebookFriendsView)
  using FriendList = std::vector<std::shared_ptr<FacebookFriend>>;

  Handle<UIEventButton> checkAllButton;
  Handle<UIEventButton> uncheckAllButton;
  Handle<UIEventButton> sendButton;
  Handle<UIEventButton> cancelButton;
  Handle<UILabel> titleLabel;
  Handle<UILabel> messageLabel;
  Handle<UIScrollCycler> listCycler;
  Handle<UIScrollTabs> scrollTabs;
  InviteFacebookFriendsViewBlock sendCallback;
  FriendList friends;
  std::vector<std::shared_ptr<SelectableFacebookFriendDecorator>> selection;
  int selectedCount = 0;

  InviteFacebookFriendsView() = default;
  InviteFacebookFriendsView(const InviteFacebookFriendsView& other);
  void RemapReferences(const ObjectMap& map) override;

  void GetUIComponents() override;
  void ClosePopup() override;
  using UIView::Initialize;
  // Without a list, the friends the Facebook manager loaded last.
  void Initialize(const std::string& title, const std::string& message, InviteFacebookFriendsViewBlock callback);
  void Initialize(const std::string& title, const std::string& message, InviteFacebookFriendsViewBlock callback,
                  std::optional<FriendList> list);

  void OnCheckAll();
  void OnUncheckAll();
  void OnSend();
  void OnCancel();
  void OnFriendSelect(UIEventButton* sender);
  void NumSelectedChanged();

  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

 private:
  std::vector<InviteFacebookFriendsItemView*> Rows();
  // The subscription each configured row carries, by row.
  std::vector<std::pair<Handle<InviteFacebookFriendsItemView>, uint64_t>> rowTokens_;
};
