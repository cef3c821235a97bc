// MyAccountViewController: the modal account and settings screen. One scrolling table holds the
// player's card, the racing statistics, the campaign progress by car class, and the settings
// sections (language, sound volumes, notification switches, help links, the coupon row),
// followed by the footer. Settings change in memory at once and are written when the screen is
// destroyed. The card's photo button starts the avatar photo flow. Opened by class name (the top
// bar's account button); main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "car/sound/sound_services.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "social/account/my_account_stats_cell.h"
#include "social/settings_rows.h"
#include "ui/screens/juv_base_controller.h"

class AvatarUploadHelper;
class MyAccountInfoView;
class UIPanel;
class UITable;

class MyAccountViewController : public JUVBaseModalController,
                                public SettingsCellDelegate,
                                public NotificationObserver {
 public:
  COMPONENT_CLONE(MyAccountViewController)
  static constexpr int kSections = 7;
  MyAccountViewController() = default;
  MyAccountViewController(const MyAccountViewController& other);

  // Set on the prefab.
  Handle<UIPanel> ListPanel;
  Handle<UITable> Table;
  Handle<GameObject> Overlay;
  Handle<UIPanel> RaisedPanel;

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SetupMyAccountProperties();
  void SetupSettingsObject();
  int NumberOfSectionInTableView() const { return kSections; }
  int NumberOfRowsInSection(int section) const;
  void SetupTableViewHeader(UITable* table, int section);
  void SetUpTableViewRow(UITable* table, int section, int row);
  // The settings cells' report of a moved slider or switch.
  void SettingValueChanged(const std::string& key, float value) override;
  void RepositionTable();
  void TakePicture();

  const std::vector<MyAccountStatsCellInfoItem>& StatsItems() const { return stats_; }
  const std::vector<MyAccountStatsCellInfoItem>& CampaignItems() const { return campaign_; }
  MyAccountInfoView* Card() const;

 private:
  // A row of section 5 may carry a second line and link (subtitle, second link, its button).
  struct Subtitle {
    std::string text, url, buttonTitle;
  };
  const std::vector<std::shared_ptr<SettingObject>>* SettingsOf(int section) const;
  std::string SectionTitle(int section) const;

  std::vector<MyAccountStatsCellInfoItem> stats_;
  std::vector<MyAccountStatsCellInfoItem> campaign_;
  Handle<AvatarUploadHelper> uploadHelper_;
  std::vector<std::shared_ptr<SettingObject>> sound_, notifications_, section5_, section6_, language_;
  std::vector<Subtitle> section5Subtitles_;
  bool needsLayout_ = false;
  Handle<MyAccountInfoView> card_;
  UIResizeToken resize_;
};

// The screen's registry row with the card, rows and headers it makes (once).
void RegisterMyAccountScreens();

// The sound layer's view of the player's two volumes: those the account screen stores in the
// player's settings, so a volume set there holds at the next start.
class AccountSoundServices : public SoundServices {
 public:
  double PlayerSoundVolume() override;
  double PlayerMusicVolume() override;
};
// Installs one AccountSoundServices for the run (the composition root).
void InstallAccountSoundServices();
