// RacerLicenseViewController: the modal screen that asks for a racer name (and optionally a photo)
// before the player races from the world map or joins a race room without a complete licence.
// Saving sends the licence to the server; a refused name may come back with suggested names, shown
// in a list to pick from. Once saved the screen runs the continuation it was given, or the
// return-home action, or else joins a race room. Opened by class name; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "model/text_limits.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/full_screen_text_box.h"

class AvatarImageView;
class JoinRaceChatHelper;
class JUVActivityView;
class UICenterOnChild;
class UIEventButton;
class UILabel;
class UITable;

// The photo helper: opens the image picker; the picture arrives with UserImageUpdatedNotification.
// The default has no picker (logged); the social folder installs the real one.
class LicencePhotoService {
 public:
  virtual ~LicencePhotoService() = default;
  virtual void OpenImagePicker();
};
using LicencePhotos = ServiceSlot<LicencePhotoService>;

class RacerLicenseViewController : public JUVBaseModalController,
                                   public CompletionTakingScreen,
                                   public FullScreenTextBoxDelegate,
                                   public NotificationObserver {
 public:
  COMPONENT_CLONE(RacerLicenseViewController)
  static constexpr int32_t kNameLimit = TextLimits::kLongestRacerName;
  static constexpr int32_t kShortestName = TextLimits::kShortestRacerName;
  // The server's licence codes: 242 counts as saved; 244, 255 and 256 may carry suggestions.
  static constexpr int32_t kSavedAnyway = 242;
  static constexpr std::array<int32_t, 3> kSuggestionCodes = {244, 255, 256};

  RacerLicenseViewController() = default;
  RacerLicenseViewController(const RacerLicenseViewController& other);
  ~RacerLicenseViewController() override;

  // Set on the prefab.
  Handle<UILabel> NameLabel;
  Handle<AvatarImageView> Avatar;
  Handle<UIEventButton> NameButton;
  Handle<UIEventButton> PhotoButton;
  Handle<UIEventButton> NameButtonTwo;
  Handle<UIEventButton> NameButtonThree;
  Handle<GameObject> SuggestionsPanel;
  Handle<UITable> SuggestionsTable;
  Handle<UICenterOnChild> SuggestionsCentre;
  Handle<UIEventButton> SelectSuggestionButton;
  Handle<UIEventButton> PickAnotherButton;
  std::string SuggestionCellPrefab;

  void Initialize(std::function<void(bool)> completion);
  using JUVBaseModalController::Initialize;
  // The top bar's form: the step runs on completion.
  void SetCompletion(std::function<void()> completion) override;
  void SetReturnHome(std::function<void()> returnHome);
  void GetUIComponents() override;
  void ViewDidLoad() override;
  void SetupView();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ButtonNameTapped(Component* sender);
  void TextEntered(const std::string& name) override;
  void TextCancelled(const std::string& /*text*/) override {}
  void ButtonPhotoTapped(Component* sender);
  void PictureTaken(const NSNotification& notification);
  void ButtonSelectSugguestionTapped(Component* sender);
  void ButtonPickAnotherTapped(Component* sender);
  void DidSelectRowAtIndexPath();
  void CellForRowAtIndexPath(UITable* table, int32_t index);
  void ShowSuggestions();
  void UpdateLicenseInfo();
  void ShowErrorDialog(const Error& error);
  void JoinRaceRoom();

  const std::vector<std::string>& Suggestions() const { return suggestions_; }
  int32_t SelectedSuggestion() const { return selectedSuggestion_; }
  // A save is in flight (a second one is ignored meanwhile).
  bool IsSaving() const { return saving_; }
  // The suggestions of a refusal: a non-empty list of texts under the reply's suggestions entry;
  // none for anything else.
  static std::optional<std::vector<std::string>> SuggestionsOf(const Error& error);

 private:
  void OnLicenceSaved();
  void OnLicenceFailed(const Error& error);
  void HideSpinner();

  std::function<void(bool)> completion_;
  std::function<void()> returnHome_;
  std::vector<std::string> suggestions_;
  int32_t selectedSuggestion_ = 0;
  std::string previousName_;
  bool saving_ = false;
  Handle<JUVActivityView> spinner_;
  // The open name entry: it sits beside the screen and may outlive it, so the screen leaves it
  // without a delegate when it goes.
  Handle<UIView> nameEntry_;
  std::shared_ptr<JoinRaceChatHelper> joinHelper_;
};

// The registry row of the licence screen (not a link target: it runs a continuation) and its
// suggestion cell. Added once by the composition root.
void RegisterRacerLicenseScreens();
