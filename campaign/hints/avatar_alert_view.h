// AvatarAlertView: the popup in which the game's character speaks to the player: a character
// picture with a name, a message and one or two buttons. It shows hints (mode 0), the campaign
// car registration with its gem price (2), the misconduct report about another player (3) and its
// result (4), and a mechanic-boost offer (1) that no flow uses. Made by class name; a button
// destroys it, Back answers for its active button, HidePopupsNotification only switches it off
// (no callback). In hint mode it tells the hints engine when it opens and closes. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/notification_center.h"
#include "lobby/lobby_neighbours.h"
#include "ui/screens/juv_base_controller.h"

// Forward declarations are enough here because the header only names these classes in pointers and
// signatures; code that calls into them needs their full headers.
class UIEventButton;
class UILabel;
class UISprite;

// Keep the numbers stable. InitReportResult receives its mode as a bare int32_t, so a renumbered
// entry would still compile there while standing for another mode.
enum class AvatarAlertViewMode : int32_t {
  Hint = 0,
  MechanicBoost = 1,
  RegisterCar = 2,
  MisconductReport = 3,
  MisconductReportResult = 4,
};

// One class fills three roles: a popup made by name, a notification observer, and the form the
// lobby reaches through LobbyAvatarAlert. The order of use is the one in HintPopups::Show: make
// it, raise its panels if needed, run one Init method, then Show.
class AvatarAlertView : public AbstractPopup, public NotificationObserver, public LobbyAvatarAlert {
 public:
  COMPONENT_CLONE(AvatarAlertView)
  AvatarAlertView() = default;
  // Copies only the base parts. Mode, texts, callbacks, costs and closed_ fall back to their
  // in-class defaults, so a copy starts as an empty hint and needs its own Init call. A field
  // added below is not copied either unless it is named here.
  AvatarAlertView(const AvatarAlertView& other)
      : AbstractPopup(other), NotificationObserver(other), LobbyAvatarAlert(other) {}

  // Kept, never called.
  class AvatarAlertViewDelegate {
   public:
    virtual ~AvatarAlertViewDelegate() = default;
  };
  using Callback = std::function<void(bool)>;

  // Shared with the lobby's interface. RegisterHintViews adds the prefab row under this name and
  // HintPopups::Show makes the popup with it, so both have to use this constant.
  static constexpr std::string_view kClassName = LobbyAvatarAlert::kClassName;
  static constexpr const char* kPrefabPath = "Campaign/AvatarAlertView";
  // Child names of the prefab (docs/protocol.md).
  static constexpr const char* kCharacterName = "Character";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kMessageLabelName = "MessageLabel";
  static constexpr const char* kAcceptGroupName = "AcceptGroup";
  static constexpr const char* kCancelGroupName = "CancelGroup";
  static constexpr const char* kCloseGroupName = "CloseGroup";
  // The accept, cancel and close groups each have a child of this name and one named
  // kSideLabelName, so the name alone does not tell which button is meant; the group has to be
  // part of the lookup.
  static constexpr const char* kButtonName = "Button";
  static constexpr const char* kSideLabelName = "Label";
  // Sits inside AcceptGroup, not directly under the root, so it moves with the accept button. The
  // caption and the cost are its children.
  static constexpr const char* kGemCostGroupName = "GemCost";
  static constexpr const char* kGemCaptionName = "Caption";
  static constexpr const char* kGemCostName = "Cost";
  static constexpr const char* kBoostGroupName = "BoostGroup";
  static constexpr const char* kBoostAmountName = "BoostAmount";
  static constexpr const char* kCurrentHPName = "CurrentHP";
  static constexpr const char* kBoostedHPName = "BoostedHP";
  static constexpr const char* kMisconductGroupName = "MisconductGroup";
  // ReportOther and InappropriateName are the buttons themselves, without the inner Button child
  // that the three groups have.
  static constexpr const char* kReportOtherName = "ReportOther";
  static constexpr const char* kInappropriateNameName = "InappropriateName";
  static constexpr const char* kDecorationAName = "DecorationA";
  static constexpr const char* kDecorationBName = "DecorationB";
  // Sprites.
  static constexpr const char* kFirstCharacterSprite = "avatar_mechanic";
  static constexpr const char* kSecondCharacterSprite = "avatar_tuner";
  static constexpr const char* kAcceptBackground = "avatar_button_accept";
  static constexpr const char* kCancelBackground = "avatar_button_cancel";
  // The prefab puts this sprite on ReportOther and the cancel one on InappropriateName, although
  // both buttons answer with a report.
  static constexpr const char* kMisconductAcceptBackground = "avatar_button_report";
  static constexpr const char* kMisconductCancelBackground = "avatar_button_report_cancel";
  static constexpr const char* kCloseBackground = "avatar_button_close";
  // Localisation keys.
  static constexpr const char* kFirstCharacterNameKey = "AVATAR_NAME_MECHANIC";
  static constexpr const char* kSecondCharacterNameKey = "AVATAR_NAME_TUNER";
  static constexpr const char* kMisconductTitleKey = "AVATAR_MISCONDUCT_TITLE";
  static constexpr const char* kMisconductMessageKey = "AVATAR_MISCONDUCT_MESSAGE";
  static constexpr const char* kMisconductOtherKey = "AVATAR_MISCONDUCT_OTHER";
  static constexpr const char* kMisconductNameKey = "AVATAR_MISCONDUCT_NAME";
  static constexpr const char* kCloseKey = "AVATAR_CLOSE";
  static constexpr const char* kDeclineKey = "AVATAR_DECLINE";
  static constexpr const char* kBoostTextKey = "AVATAR_BOOST_TEXT";
  static constexpr const char* kGemButtonKey = "AVATAR_GEM_BUTTON";
  static constexpr const char* kRegisterGemButtonKey = "AVATAR_REGISTER_GEM_BUTTON";
  static constexpr const char* kFreeKey = "AVATAR_FREE";
  // The one-button layout.
  static constexpr float kOneButtonWidth = 335.0f;
  static constexpr float kOneButtonDrop = 45.0f;

  void InitWithMode(AvatarAlertViewMode mode, int hintType, const std::string& message,
                    const std::string& acceptTitle, const std::string& cancelTitle, Callback accept,
                    Callback decline, double currentHP, double boostedHP, int32_t boostAmount,
                    int32_t gemCost, AvatarAlertViewDelegate* delegate);
  void InitHintsModeWithHintType(int hintType, const std::string& message,
                                 const std::string& acceptTitle, const std::string& cancelTitle,
                                 Callback accept, Callback decline);
  // The overloads are told apart by argument count: five with a delegate, six with two callbacks,
  // seven with the mode added. This lets a caller pass nullptr for either callback without
  // ambiguity.
  void InitHintsModeWithHintType(int hintType, const std::string& message,
                                 const std::string& acceptTitle, const std::string& cancelTitle,
                                 Callback accept, Callback decline, AvatarAlertViewMode mode);
  void InitHintsModeWithHintType(int hintType, const std::string& message,
                                 const std::string& acceptTitle, const std::string& cancelTitle,
                                 AvatarAlertViewDelegate* delegate);
  void InitMechanicBoostModeWithCurrentHP(double currentHP, double boostedHP, int32_t boostAmount,
                                          int32_t gemCost, Callback accept, Callback decline);
  void InitRegisterCar(int32_t gemCost, const std::string& message, Callback accept, Callback decline);
  // Both callbacks have the same type, so swapping them compiles. The one for the inappropriate
  // name comes first, here and in InitMisconductReport.
  void InitMisconductReportModeWithInnappropriateNameCallback(Callback inappropriateName,
                                                              Callback other);

  void ShowWithAnimation(bool animated) override;
  // Has no effect: the popup stays up and no callback runs.
  void HideWithAnimation(bool /*animated*/) {}
  void Show() override;
  void Hide() override;
  void NotifyHide();
  void AlertViewSubmit();
  void AlertViewCancel();
  void AlertViewDestroy();
  void ClosePopup() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  // Starts the popup's panels at this depth (above the panels under it).
  void RaisePanelsTo(int depth);

  // The lobby's hint form: one button running onButton.
  void InitHint(int32_t hintType, const std::string& text, const std::string& button,
                std::function<void()> onButton) override;
  // These handlers take no argument while accept_ and decline_ take a bool, so they have to be
  // wrapped before they can be stored there.
  void InitMisconductReport(std::function<void()> inappropriateName,
                            std::function<void()> other) override;
  void InitReportResult(int32_t hintType, const std::string& text, const std::string& acceptTitle,
                        const std::string& cancelTitle, int32_t popupMode,
                        std::function<void()> onAccept) override;

  AvatarAlertViewMode Mode() const { return mode_; }
  // The three text getters return references into the popup, so copy the text if it is needed
  // after a button has destroyed the popup.
  const std::string& MessageText() const { return message_; }
  const std::string& AcceptTitle() const { return acceptTitle_; }
  const std::string& CancelTitle() const { return cancelTitle_; }
  int32_t RegisterCarGemCost() const { return registerGemCost_; }

 private:
  void InitializeUI(int hintType);
  void SetupGemButton(int32_t cost);
  void SetupRegisterGemButton(int32_t cost);
  void ShowGemCost(const char* captionKey, int32_t cost);
  // The handler has to be a member without arguments, the shape of AlertViewSubmit,
  // AlertViewCancel and AlertViewDestroy.
  void Wire(UIEventButton* button, void (AvatarAlertView::*handler)());
  void Finish(const Callback& callback);
  Transform* Part(const char* path) const;
  template <class T>
  T* At(const char* path) const;

  AvatarAlertViewMode mode_ = AvatarAlertViewMode::Hint;
  std::string message_, acceptTitle_, cancelTitle_;
  // Either may be empty, since the hint rules pass nullptr for a button with nothing to do.
  // Calling an empty std::function throws std::bad_function_call, so test before calling.
  Callback accept_, decline_;
  double currentHP_ = 0, boostedHP_ = 0;
  // registerGemCost_ is the price that RegisterCarGemCost reports, and it stays 0 until it is set.
  // It is a separate field from gemCost_.
  int32_t boostAmount_ = 0, gemCost_ = 0, registerGemCost_ = 0;
  AvatarAlertViewDelegate* delegate_ = nullptr;
  bool closed_ = false;
};

// The popup's and the hint views' rows and prefabs (none is a link target). Once per process.
void RegisterHintViews();
