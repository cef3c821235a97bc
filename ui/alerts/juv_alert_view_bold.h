// JUVAlertViewBold: a JUVAlertView with the bold prefab and ready-made forms: the turf-war alert
// for a car that is not eligible (body by reason) and the conversion-kit install and uninstall
// confirmations. The bodies are other folders' views made by class name; a class not registered
// leaves the body empty (the factory logs it). Everything else is the plain alert's.
//
// JUVAlertWarningView: a warning-styled alert with submit, cancel and destructive buttons over a
// dimmed window. A plain view, not a popup: Back does not reach it, it is not raised above other
// popups and a reload leaves it. A tap tells the delegate, then the callback, then hides. Its
// destruction ends every observation. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "foundation/notification_center.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/view/ui_view.h"

class UISprite;
class UITexture;

class JUVAlertViewBold : public JUVAlertView {
 public:
  COMPONENT_CLONE(JUVAlertViewBold)
  enum VCTurfWarCarIneligibleAlert : int { NoEligibleCars = 0, NoTurbo = 1, NoNitrous = 2, PurpleTag = 3 };

  // Body classes (other folders register them) and texts.
  static constexpr const char* kIneligibleCarTextViewClassName = "IneligibleCarTextView";
  static constexpr const char* kIneligibleCarPurpleTagViewClassName = "IneligibleCarPurpleTagView";
  static constexpr const char* kConversionKitInstallViewClassName = "ConversionKitInstallView";
  static constexpr const char* kPartUninstallViewClassName = "PartUninstallView";
  static constexpr const char* kFirstPartWord = "TURBO";
  static constexpr const char* kSecondPartWord = "NITROUS";
  static constexpr const char* kSubmitKey = "TURF_WAR_INELIGIBLE_SUBMIT";
  static constexpr const char* kCloseKey = "TURF_WAR_INELIGIBLE_CLOSE";
  static constexpr const char* kGarageKey = "TURF_WAR_INELIGIBLE_GARAGE";
  static constexpr const char* kIneligibleHeaderKey = "TURF_WAR_INELIGIBLE_HEADER";
  static constexpr const char* kNoEligibleCarsKey = "TURF_WAR_NO_ELIGIBLE_CARS";
  static constexpr const char* kMissingPartPatternKey = "TURF_WAR_MISSING_PART";
  static constexpr const char* kPurpleTagFirstKey = "TURF_WAR_PURPLE_TAG_1";
  static constexpr const char* kPurpleTagSecondKey = "TURF_WAR_PURPLE_TAG_2";
  static constexpr const char* kInstallKitTitlePatternKey = "CONVERSION_KIT_INSTALL_TITLE";
  static constexpr const char* kInstallKitSubmitKey = "CONVERSION_KIT_INSTALL";
  static constexpr const char* kUninstallKitTitleKey = "CONVERSION_KIT_UNINSTALL_TITLE";
  static constexpr const char* kUninstallKitCancelKey = "CONVERSION_KIT_KEEP";
  static constexpr int kKitTitleFontSize = 30;

  void InitWithCloseButtonAndTitle(const std::string& title, AlertCallback onSubmit, AlertCallback onCancel,
                                   int reason = PurpleTag);
  void InitWithGarageButtonAndTitle(const std::string& title, AlertCallback onSubmit, AlertCallback onCancel,
                                    int reason = PurpleTag);
  void InitForInstallConversionKit(const std::string& kitName, AlertCallback onSubmit, AlertCallback onCancel);
  // The category is accepted and not used.
  void InitForUninstallConversionKit(int category, AlertCallback onSubmit, AlertCallback onCancel);
  UIView* CustomViewTextWithNoEligibleCars();
  UIView* CustomViewTextWithNoTurbo(const std::string& partWord);
  UIView* CustomViewImagePurpleMarkWithCar();

 private:
  UIView* BodyForReason(int reason);
};

class JUVAlertWarningView;

class JUVAlertWarningViewDelegate {
 public:
  virtual ~JUVAlertWarningViewDelegate() = default;
  virtual void AlertViewSubmit(JUVAlertWarningView* alert) = 0;
  virtual void AlertViewCancel(JUVAlertWarningView* alert) = 0;
  virtual void AlertViewDestroy(JUVAlertWarningView* alert) = 0;
};

class JUVAlertWarningView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(JUVAlertWarningView)
  JUVAlertWarningView() = default;
  JUVAlertWarningView(const JUVAlertWarningView& other) : UIView(other), NotificationObserver(other) {}

  static constexpr const char* kContentViewName = "ContentView";
  static constexpr const char* kCancelButtonName = "CancelButton";
  static constexpr const char* kSubmitButtonName = "SubmitButton";
  static constexpr const char* kDestructiveButtonName = "DestructiveButton";
  static constexpr const char* kWindowSpriteName = "WindowSprite";
  static constexpr const char* kOverlayWarningViewName = "OverlayWarningView";
  static constexpr const char* kAppLoadedNotification = "AppLoadedNotification";
  static constexpr const char* kKeyboardNotification = "KeyboardNotification";
  static constexpr float kAnimationSeconds = 0.25f;
  static constexpr float kWindowAlpha = 0.4f;

  JUVAlertWarningViewDelegate* Delegate = nullptr;
  AlertCallback OnSubmitAction;
  AlertCallback OnCancelAction;
  AlertCallback OnDestroyAction;
  std::string Title;
  std::string CancelTitle;
  std::string SubmitTitle;
  std::string DestructiveTitle;
  Transform* View = nullptr;
  Transform* ContentView = nullptr;
  Transform* TitleView = nullptr;
  Transform* ButtonView = nullptr;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> MessageLabel;
  Handle<UIEventButton> CancelButton;
  Handle<UIEventButton> SubmitButton;
  Handle<UIEventButton> DestructiveButton;
  Handle<UISprite> WindowSprite;
  Handle<UITexture> OverlayWarningView;

  void InitWithTitle(const std::string& title, const std::string& message, const std::string& submitTitle,
                     const std::string& cancelTitle, JUVAlertWarningViewDelegate* delegate);
  void InitWithTitle(const std::string& title, const std::string& message, const std::string& submitTitle,
                     const std::string& cancelTitle, AlertCallback onSubmit, AlertCallback onCancel);
  void InitWithTitleDestructive(const std::string& title, const std::string& message,
                                const std::string& destructiveTitle, const std::string& cancelTitle,
                                AlertCallback onDestroy, AlertCallback onCancel);
  // The content-view forms only store their arguments.
  void InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                     const std::string& cancelTitle, JUVAlertWarningViewDelegate* delegate);
  void InitWithTitle(const std::string& title, UIView* contentView, const std::string& submitTitle,
                     const std::string& cancelTitle, AlertCallback onSubmit, AlertCallback onCancel);
  void InitWithTitleDestructive(const std::string& title, const std::string& destructiveTitle, UIView* contentView,
                                const std::string& cancelTitle, JUVAlertWarningViewDelegate* delegate);

  void GetUIComponents() override;
  void Show() override;
  void Hide() override;
  void ShowWithAnimation(bool animated);
  void HideWithAnimation(bool animated);
  void OnSubmit();
  void OnCancel();
  void OnDestroyView();
  void AlertViewSubmit();
  void AlertViewCancel();
  void AlertViewDestroy();
  void RotateWindow() {}
  void OnKeyboard() {}
  void Dealloc();
  void OnDestroy() override;

 private:
  void InitWithFrame();
};
