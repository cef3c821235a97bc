/*
 * Builds the account table at load time, routes edits from its rows into the player's settings,
 * and registers the screen so it can be made by class name. GetUIComponents fits the list to the
 * screen and ends by calling ViewDidLoad, which fills the item lists before it makes headers and
 * rows, because the row counts are the sizes of those lists. The table sorts its children by name,
 * so the numbers in the object names decide the order on screen. The first LateUpdate finishes the
 * layout. Slider and switch changes return through SettingValueChanged into the in-memory
 * UserSettings.
 */
#include "social/account/my_account_view_controller.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "car/sound/juv_sound_volume.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/mission.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "social/account/account_texts.h"
#include "social/account/my_account_info_view.h"
#include "social/avatar_upload_helper.h"
#include "social/juv_language_selection.h"
#include "social/settings_texts.h"
#include "social/social_screen_parts.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/full_screen_text_box_view.h"

using Type = SettingObject::SettingsCellType;

namespace {

using SocialScreenParts::Nav;


// Formats a statistic for display. snprintf is bounded by the buffer, so text longer than 47
// characters is cut off and cannot run past the end.
std::string Decimal(double value) {
  char text[48];
  std::snprintf(text, sizeof text, AccountScreenTexts::DecimalFormat, value);
  return text;
}

// Upper-cases byte by byte. The cast to unsigned char is required because toupper has undefined
// behaviour for negative values, which a plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Gives a row its object name, which is also its sort key and the key SetUpTableViewRow finds it
// by. The row is padded to two digits so that row 10 sorts after row 09; section 4, row 2 becomes
// "4", the separator, then "02". From row 100 on, the text order would no longer match the row
// order.
std::string RowName(int section, int row) {
  char name[24];
  std::snprintf(name, sizeof name, "%d%s%02d", section, AccountScreenTexts::RowSeparator, row);
  return name;
}

// Names the view before it joins the table, since the name drives the sorting, then resets its
// local position and scale so that nothing left over from its creation shifts or stretches it. The
// view and the table must both be non-null.
void Place(UIView* view, UITable* table, const std::string& name) {
  view->gameObject()->SetName(name);
  view->transform()->SetParent(table->transform(), false);
  view->transform()->localPosition = {};
  view->transform()->localScale = {1.0f, 1.0f, 1.0f};
}

// Text colours of the statistics values; the components are fractions, so 8-bit values are divided
// by 255.
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kWinGreen{23.0f / 255.0f, 161.0f / 255.0f, 22.0f / 255.0f, 1.0f};
constexpr Color kRatioOrange{228.0f / 255.0f, 114.0f / 255.0f, 22.0f / 255.0f, 1.0f};

}  // namespace

// Copies just the four handles set on the prefab. The item lists, setting objects, card, photo
// helper and resize token start empty in the copy, which builds its own when its GetUIComponents
// runs.
MyAccountViewController::MyAccountViewController(const MyAccountViewController& other)
    : JUVBaseModalController(other),
      SettingsCellDelegate(other),
      NotificationObserver(other),
      ListPanel(other.ListPanel),
      Table(other.Table),
      Overlay(other.Overlay),
      RaisedPanel(other.RaisedPanel) {}

// The copied handles still refer to the source's children; the map swaps them for the matching
// objects of the clone. A new prefab handle has to be added both here and in the copy constructor.
void MyAccountViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  ListPanel = map.Map(ListPanel);
  Table = map.Map(Table);
  Overlay = map.Map(Overlay);
  RaisedPanel = map.Map(RaisedPanel);
}

// Fits the list, the table and the drag area to the current screen, then starts the load. The
// order matters at the end: ViewDidLoad puts rows into the table placed here.
void MyAccountViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  if (UIPanel* panel = ListPanel.Get()) {
    const Vector2 screen = Nav().GetScreenDimensions();
    // The clip region is a centre followed by a size, and 80 units at the top are left to the bar.
    // On a 1136 x 640 screen it is centre (568, -280), size 1136 x 560, and the panel's origin
    // goes to (-568, 240).
    panel->baseClipRegion = {screen.x / 2.0f, -(screen.y - 80.0f) / 2.0f, screen.x, screen.y - 80.0f};
    // The list's corner is the screen's top left below the top bar, the table centred under it.
    panel->transform()->localPosition = {-screen.x / 2.0f, screen.y / 2.0f - 80.0f, 0.0f};
    if (UITable* table = Table.Get()) table->transform()->localPosition = {screen.x / 2.0f, -170.0f, 0.0f};
    // The area the rows scroll in takes the drags that no row takes itself, so every row below
    // the first screenful can be reached.
    if (Transform* area = transform()->Find(AccountTexts::DragAreaName)) {
      const Vector2 size{screen.x, screen.y - 80.0f};
      // Here the position is the centre of the area, so half its height is taken off as well. With
      // a height of 640 that gives 320 - 80 - 280 = -40, and the area spans from 240 down to -320,
      // the same band as the list.
      area->localPosition = {0.0f, screen.y / 2.0f - 80.0f - size.y / 2.0f, 0.0f};
      if (auto* widget = area->gameObject()->GetComponent<UIWidget>()) widget->SetDimensions(size.x, size.y);
      if (auto* box = area->gameObject()->GetComponent<BoxCollider>()) box->size = {size.x, size.y, 0.0f};
      if (auto* drag = area->gameObject()->GetComponent<UIDragScrollView>()) {
        drag->scrollView = panel->gameObject()->GetComponent<UIScrollView>();
      }
    }
  }
  // The listener captures a handle instead of this, so a resize that arrives after the screen is
  // gone finds null and does nothing.
  const Handle<MyAccountViewController> self = ObjectMap::HandleOf(this);
  resize_ = UICamera::AddScreenResizeListener([self] {
    if (MyAccountViewController* screen = self.Get()) screen->RepositionTable();
  });
  // Leaves the depth and scrollbar work to the next LateUpdate, after the rows have been created.
  needsLayout_ = true;
  if (GameObject* overlay = Overlay.Get()) overlay->SetActive(false);
  ViewDidLoad();
}

// Fills the table in dependency order: card and footer, then the data, then the headers and rows
// that read the data. If the table is missing, the card and footer are not set up and the header
// and row methods return at once.
void MyAccountViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(AccountScreenTexts::TitleKey));
  UITable* table = Table.Get();
  if (auto* card = Nav().UIViewFromClassName<MyAccountInfoView>(AccountTexts::CardClass); card && table) {
    Place(card, table, AccountTexts::CardObjectName);
    card->Initialize();
    card->SetupWithUser(UserDataManager::SharedInstance().User());
    // Kept as a handle, so Card() can be asked at any time; it stays empty when the card or the
    // table could not be found.
    card_ = ObjectMap::HandleOf(card);
  }
  if (UIView* footer = Nav().UIViewFromClassName(std::string(SettingsTexts::SettingsFooterViewClass)); footer && table) {
    footer->Initialize();
    Place(footer, table, AccountTexts::FooterObjectName);
  }
  // Both setups must come before the loop below, since NumberOfRowsInSection counts what they put
  // in the lists. Run later, they would leave every section without rows.
  SetupMyAccountProperties();
  SetupSettingsObject();
  // The notification centre is given this object itself, so OnDestroy has to remove the observer
  // again.
  NSNotificationCenter::DefaultCenter().AddObserver<&MyAccountViewController::TakePicture>(
      this, AccountTexts::TakeAvatarPhotoNotification);
  for (int section = 0; section < NumberOfSectionInTableView(); ++section) {
    SetupTableViewHeader(table, section);
    for (int row = 0; row < NumberOfRowsInSection(section); ++row) SetUpTableViewRow(table, section, row);
  }
  RepositionTable();
}

void MyAccountViewController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  // The title is set again on each appearance, because the bar is shared and may have been changed
  // while another screen was in front.
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(1, Localization::Get(AccountScreenTexts::TitleKey));
}

void MyAccountViewController::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
}

// ---- Items --------------------------------------------------------------------------------------

void MyAccountViewController::SetupMyAccountProperties() {
  // Both lists are rebuilt from nothing, so a second call does not double the rows. Without a
  // player the method stops here, which leaves the campaign list empty along with the statistics.
  stats_.clear();
  campaign_.clear();
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  if (!user) {
    JUVLog::Warning("MyAccountViewController: no player; no statistics");
    return;
  }
  // Appends one statistics row. Rows appear in the order of these calls, because the index in
  // stats_ becomes the row number in the object name.
  const auto add = [&](const char* icon, const char* key, std::string value, Color colour, std::string subValue = {},
                       std::string subIcon = {}) {
    stats_.emplace_back(icon, Localization::Get(key), std::move(value), colour, std::move(subValue), std::move(subIcon));
  };
  add(AccountScreenTexts::BestETIcon, AccountScreenTexts::BestETKey, Decimal(user->BestET), kBlack);
  add(AccountScreenTexts::BestRTIcon, AccountScreenTexts::BestRTKey, Decimal(user->BestRT), kBlack);
  add(AccountScreenTexts::StreetCreditsIcon, AccountScreenTexts::StreetCreditsKey, std::to_string(user->StreetCredits), kBlack);
  // The empty sub value is passed only to reach the last argument, the cash icon.
  add(AccountScreenTexts::BiggestWinIcon, AccountScreenTexts::BiggestWinKey, std::to_string(user->BiggestWin), kWinGreen, "", AccountScreenTexts::CashIcon);
  // The divisor is at least 1, so a player who has not raced gets 0 / 1 = 0 and no division by
  // zero. With 30 wins in 120 races the ratio is 0.25, shown as a fraction and not as a
  // percentage.
  add(AccountScreenTexts::WinRatioIcon, AccountScreenTexts::WinRatioKey,
      Decimal(static_cast<double>(user->RacesWon) / static_cast<double>(std::max(1, user->TotalRacesRan))),
      kRatioOrange);
  add(AccountScreenTexts::RacesWonIcon, AccountScreenTexts::RacesWonKey, std::to_string(user->RacesWon), kBlack);
  add(AccountScreenTexts::RacesRunIcon, AccountScreenTexts::RacesRunKey, std::to_string(user->TotalRacesRan), kBlack);
  add(AccountScreenTexts::CarsOwnedIcon, AccountScreenTexts::CarsOwnedKey, std::to_string(user->Cars.size()), kBlack);
  // Both names stay empty when the player has no fastest car or its model data is not found; the
  // row is still added, so the number of statistics rows does not change.
  std::string model;
  std::string make;
  if (const auto fastest = BusinessExtension::UserBusinessExtension::FastestCar(*user)) {
    if (const std::shared_ptr<Car> car = BusinessExtension::UserCarBusinessExtension::Car(*fastest)) {
      model = car->Model();
      make = BusinessExtension::CarBusinessExtension::MakeName(*car);
    }
  }
  add(AccountScreenTexts::FastestCarIcon, AccountScreenTexts::FastestCarKey, model, kGrey, make);

  StaticDataManager& data = StaticDataManager::SharedInstance();
  const std::shared_ptr<UserMission> current = store.CurrentTournament();
  std::shared_ptr<Mission> currentMission = current ? data.GetMissionWithMissionID(current->MissionID) : nullptr;
  // The player's stored record of the current tournament's mission; its WasCollected flag is read
  // in the loop below.
  const std::shared_ptr<UserMission> record = current ? store.GetUserMissionWithMissionID(current->MissionID) : nullptr;
  if (!currentMission) JUVLog::Warning("MyAccountViewController: no current tournament; no class row is checked");
  // Several tournament missions can belong to one car class. The set lets the first mission met
  // for a class make its row and skips the rest, so that mission's OrderBy alone decides how the
  // row looks.
  std::set<int32_t> classes;
  for (const std::shared_ptr<Mission>& mission : data.GetAllTournamentMissions()) {
    if (!mission) continue;
    const int32_t classId = data.CarClassIDForTournamentMissionID(mission->MissionID());
    if (!classes.insert(classId).second) continue;
    bool checked = false;
    bool dimmed = false;
    // Compares positions in the campaign. With the current tournament at OrderBy 3, a class at 2
    // is checked, the one at 3 is neither checked nor dimmed, and one at 4 is dimmed. With no
    // current tournament both flags stay false for all rows.
    if (currentMission) {
      // Kept as the game has it: once the current tournament is collected every class counts done.
      if (currentMission->OrderBy() > mission->OrderBy() || (record && record->WasCollected)) {
        checked = true;
      } else if (currentMission->OrderBy() != mission->OrderBy()) {
        dimmed = true;
      }
    }
    const std::shared_ptr<CarClass> carClass = data.GetCarClassWithClassID(classId);
    // The upper-case name goes into both the title and the icon name, so a change of case here
    // also changes which icon is asked for. An unknown class gives an empty name and still gets a
    // row.
    const std::string name = carClass ? Upper(carClass->Name()) : std::string();
    std::string title = Localization::Get(AccountScreenTexts::ClassTitleFormatKey);
    // Fills the first "{0}" of the translated text; 3 is the length of that mark. A translation
    // without the mark is shown as it is.
    if (const size_t at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, name);
    campaign_.emplace_back(AccountScreenTexts::ClassIconPrefix + name + AccountScreenTexts::ClassIconSuffix, title, checked, dimmed);
  }
}

// Creates the setting objects behind sections 2 to 6. The keys given to the sliders and switches
// are the ones SettingValueChanged compares against, so the two methods must be changed together.
void MyAccountViewController::SetupSettingsObject() {
  const UserSettings& settings = UserDataManager::SharedInstance().userSettings();
  // The sliders start from the volumes the sound layer is using now, while the switches below
  // start from the stored settings.
  sound_ = {std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::MusicTitleKey), Type::Slider,
                                            JUVSoundVolume::MasterMusicVolume(), AccountScreenTexts::MusicKey),
            std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::EffectsTitleKey), Type::Slider,
                                            JUVSoundVolume::MasterFXVolume(), AccountScreenTexts::EffectsKey)};
  notifications_.clear();
  for (const auto& [key, on] : {std::pair<const char*, bool>{AccountScreenTexts::NotiFriendsKey, settings.NotiFriends},
                                {AccountScreenTexts::NotiTeamKey, settings.NotiTeam},
                                {AccountScreenTexts::NotiCarDeliveryKey, settings.NotiCarDelivery},
                                {AccountScreenTexts::NotiRepairCompletedKey, settings.NotiRepairCompleted},
                                {AccountScreenTexts::NotiPartsCompletedKey, settings.NotiPartsCompleted}}) {
    // One key does two jobs: with the "ACCOUNT_" prefix it finds the translated title, and alone
    // it identifies the switch when its change is reported. Switches carry their state as a float,
    // 1 for on and 0 for off.
    notifications_.push_back(std::make_shared<SettingObject>(Localization::Get(std::string("ACCOUNT_") + key),
                                                             Type::Switch, on ? 1.0f : 0.0f, key));
  }
  section5_ = {std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::HelpTitleKey), Type::Button,
                                               Localization::Get(AccountScreenTexts::HelpButtonKey), std::optional<std::string>(AccountScreenTexts::HelpUrl)),
               std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::TermsTitleKey), Type::Button,
                                               Localization::Get(AccountScreenTexts::TermsButtonKey), std::optional<std::string>(AccountScreenTexts::TermsUrl))};
  // Matched to section5_ by index: the first row gets a second line, and the empty entry tells
  // SetUpTableViewRow to add none to the second.
  section5Subtitles_ = {Subtitle{Localization::Get(AccountScreenTexts::TermsTitleKey), AccountScreenTexts::PrivacyUrl, Localization::Get(AccountScreenTexts::PrivacyButtonKey)},
                        Subtitle{}};
  section6_ = {std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::CouponRowKey), Type::CouponField,
                                               Localization::Get(AccountScreenTexts::CouponButtonKey), SettingObject::Callback{})};
  language_ = {std::make_shared<SettingObject>(Localization::Get(AccountScreenTexts::LanguageRowKey), Type::LanguagePicker,
                                               JUVLanguageSelection::SharedInstance().GetCurrentPlayerPrefLanguage(),
                                               std::optional<std::string>())};
}

// Maps a section number to its list. Sections 0 and 1 yield null because their rows are
// MyAccountStatsCellInfoItem values and not setting objects.
const std::vector<std::shared_ptr<SettingObject>>* MyAccountViewController::SettingsOf(int section) const {
  switch (section) {
    case 2: return &language_;
    case 3: return &sound_;
    case 4: return &notifications_;
    case 5: return &section5_;
    case 6: return &section6_;
    default: return nullptr;
  }
}

// An unknown section counts as having no rows. SetUpTableViewRow relies on this: its range check
// turns such a section away before the pointer from SettingsOf is dereferenced.
int MyAccountViewController::NumberOfRowsInSection(int section) const {
  if (section == 0) return static_cast<int>(stats_.size());
  if (section == 1) return static_cast<int>(campaign_.size());
  const auto* rows = SettingsOf(section);
  return rows ? static_cast<int>(rows->size()) : 0;
}

// The section number indexes the array directly, so it needs one entry for each of the kSections
// sections. The first is a placeholder, as section 0 has no title.
std::string MyAccountViewController::SectionTitle(int section) const {
  static const char* const keys[] = {"", AccountScreenTexts::CampaignTitleKey, AccountScreenTexts::LanguageTitleKey, AccountScreenTexts::SoundTitleKey,
                                     AccountScreenTexts::NotificationsTitleKey, AccountScreenTexts::SupportTitleKey, AccountScreenTexts::CouponTitleKey};
  return section > 0 && section < kSections ? Localization::Get(keys[section]) : std::string();
}

// ---- Table --------------------------------------------------------------------------------------

void MyAccountViewController::SetupTableViewHeader(UITable* table, int section) {
  // Section 0 gets no header.
  if (!table || section <= 0 || section >= kSections) return;
  const std::string name = std::to_string(section) + AccountScreenTexts::HeaderSuffix;
  // A header that already exists under this name is reused, so calling this again refreshes the
  // title without adding a second header.
  auto* header = table->transform()->Find(name) ? table->transform()->Find(name)->gameObject()->GetComponent<MyAccountStatsHeaderView>()
                                                 : Nav().UIViewFromClassName<MyAccountStatsHeaderView>(AccountTexts::HeaderClass);
  if (!header) return;
  header->SetTitle(SectionTitle(section));
  Place(header, table, name);
}

// Creates the row, or refills the one already there under the same name, which lets a single row
// be refreshed in place. The check at the top keeps every index below inside its list.
void MyAccountViewController::SetUpTableViewRow(UITable* table, int section, int row) {
  if (!table || row < 0 || row >= NumberOfRowsInSection(section)) return;
  const std::string name = RowName(section, row);
  Transform* existing = table->transform()->Find(name);
  // The first two sections use the statistics cell and the others the settings cell, so a row
  // found by name is looked up as the component its section uses.
  if (section <= 1) {
    MyAccountStatsCell* cell = existing ? existing->gameObject()->GetComponent<MyAccountStatsCell>()
                                        : Nav().UIViewFromClassName<MyAccountStatsCell>(AccountTexts::StatsCellClass);
    if (!cell) return;
    if (!existing) Place(cell, table, name);
    if (section == 0) {
      cell->SetupWithStatsInfo(stats_[static_cast<size_t>(row)]);
    } else {
      cell->SetupWithStatsInfoCampaign(campaign_[static_cast<size_t>(row)], row);
    }
    return;
  }
  SettingsCell* cell = existing ? existing->gameObject()->GetComponent<SettingsCell>()
                                : Nav().UIViewFromClassName<SettingsCell>(std::string(SettingsTexts::SettingsCellClass));
  if (!cell) return;
  if (!existing) Place(cell, table, name);
  // Makes this screen the receiver of the cell's changes, which arrive in SettingValueChanged.
  cell->Delegate = this;
  cell->SetupWithSettingObject((*SettingsOf(section))[static_cast<size_t>(row)]);
  if (section == 5 && static_cast<size_t>(row) < section5Subtitles_.size()) {
    const Subtitle& subtitle = section5Subtitles_[static_cast<size_t>(row)];
    if (!subtitle.text.empty()) cell->AddSubtitle(subtitle.text, subtitle.url, subtitle.buttonTitle);
  }
}

// Only raises a flag; the table does the arranging itself later. Several calls before that cost no
// more than one.
void MyAccountViewController::RepositionTable() {
  if (UITable* table = Table.Get()) table->repositionNow = true;
}

// Does its work once after GetUIComponents sets needsLayout_. The flag is cleared before the list
// panel is looked up, so a missing panel is not retried every frame.
void MyAccountViewController::LateUpdate() {
  JUVBaseModalController::LateUpdate();
  if (!needsLayout_) return;
  needsLayout_ = false;
  RepositionTable();
  UIPanel* list = ListPanel.Get();
  if (!list) return;
  if (GameObject* overlay = Overlay.Get()) {
    // Depths are set relative to the list's, so the order holds whatever depth the list was given:
    // with the list at 1, the overlay is at 3 and the raised panel at 4.
    if (auto* panel = overlay->GetComponent<UIPanel>()) panel->depth = list->depth + 2;
  }
  if (UIPanel* raised = RaisedPanel.Get()) raised->depth = list->depth + 3;
  if (auto* scroll = list->gameObject()->GetComponent<UIScrollView>()) scroll->UpdateScrollbars(true);
}

// ---- Settings -----------------------------------------------------------------------------------

void MyAccountViewController::SettingValueChanged(const std::string& key, float value) {
  UserSettings& settings = UserDataManager::SharedInstance().userSettings();
  // Pointers to the switches' fields, in the same order as keys below; the shared index pairs
  // them, so both arrays and the loop's count must grow together.
  bool* flags[] = {&settings.NotiFriends, &settings.NotiTeam, &settings.NotiCarDelivery, &settings.NotiRepairCompleted,
                   &settings.NotiPartsCompleted};
  const char* keys[] = {AccountScreenTexts::NotiFriendsKey, AccountScreenTexts::NotiTeamKey, AccountScreenTexts::NotiCarDeliveryKey, AccountScreenTexts::NotiRepairCompletedKey,
                        AccountScreenTexts::NotiPartsCompletedKey};
  for (size_t i = 0; i < 5; ++i) {
    if (key == keys[i]) {
      *flags[i] = value != 0.0f;
      return;
    }
  }
  // A key that is neither a switch nor a volume is ignored.
  if (key != AccountScreenTexts::MusicKey && key != AccountScreenTexts::EffectsKey) return;
  // This has to come before the clamp: comparisons with NaN are false, so NaN would pass through
  // std::min unchanged and reach the sound layer. An infinite value is also turned into 0 here.
  if (!std::isfinite(value)) {
    JUVLog::Warning("MyAccountViewController: a volume that is not a number counts as 0");
    value = 0.0f;
  }
  // Values at or below the threshold become exactly 0, so a slider left almost at its end is
  // silent. Larger values are capped at 1.
  const float volume = value <= AccountScreenTexts::MuteThreshold ? 0.0f : std::min(value, 1.0f);
  if (key == AccountScreenTexts::MusicKey) {
    // The volume goes to the sound layer, to be heard now, and to the settings, to be saved. The
    // changed flag is raised after the new volume is in place.
    JUVSoundVolume::SetMasterMusicVolume(volume);
    JUVSoundVolume::SetMusicVolumeChanged(true);
    settings.MusicVolume = volume;
  } else {
    JUVSoundVolume::SetMasterFXVolume(volume);
    JUVSoundVolume::SetFXVolumeChanged(true);
    settings.SoundVolume = volume;
  }
}

// Runs when the photo notification is posted. The helper is made on first need and held by handle,
// since it lives on an object of its own and destroys itself when its work ends. Without a running
// engine none is made, and only the warning follows.
void MyAccountViewController::TakePicture() {
  if (!uploadHelper_) uploadHelper_ = ObjectMap::HandleOf(AvatarUploadHelper::GetAvatarUploadHelper());
  if (AvatarUploadHelper* helper = uploadHelper_.Get()) {
    helper->ShowImagePicker();
  } else {
    JUVLog::Warning("MyAccountViewController: no photo helper; the picker does not open");
  }
}

void MyAccountViewController::OnDestroy() {
  // Kept as the game has it: the settings are written only when the screen goes.
  UserDataManager::SharedInstance().SaveUserSettings();
  // Must happen before the object is gone, or a later photo notification would call into a
  // destroyed screen.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resize_ = UIResizeToken();
  JUVBaseModalController::OnDestroy();
}

// ---- Registry -----------------------------------------------------------------------------------

namespace {

// Assembles the screen's object tree in code and hands its parts to the controller. Sizes and the
// link from drag area to scroll view are left out here, because GetUIComponents sets them from the
// real screen.
void BuildScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<MyAccountViewController>();
  GameObject* list = PrefabParts::Child(root, "List");
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->depth = 1;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  screen->ListPanel = ObjectMap::HandleOf(panel);
  GameObject* tableObject = PrefabParts::Child(*list, "Table", {0.0f, 250.0f, 0.0f});
  auto* table = tableObject->AddComponent<UITable>();
  table->columns = 1;
  // Sorting by name is what the numbered names from RowName and SetupTableViewHeader depend on.
  table->sorting = UISorting::Alphabetic;
  table->padding = {0.0f, 6.0f};
  screen->Table = ObjectMap::HandleOf(table);
  GameObject* area = PrefabParts::Child(root, AccountTexts::DragAreaName);
  // The negative depth puts the area behind the rows, so a row gets a touch first and the area
  // takes the remaining ones.
  area->AddComponent<UIWidget>()->depth = -1;
  area->AddComponent<BoxCollider>();
  area->AddComponent<UIDragScrollView>();
  GameObject* overlay = PrefabParts::Child(root, "Overlay");
  overlay->AddComponent<UIPanel>();
  screen->Overlay = overlay->handle();
  GameObject* raised = PrefabParts::Child(root, "TopShade");
  screen->RaisedPanel = ObjectMap::HandleOf(raised->AddComponent<UIPanel>());
}

}  // namespace

// Registers the views the screen creates by class name, then the screen. The check below covers
// only the screen's own entry, so a repeated call does not add a second one.
void RegisterMyAccountScreens() {
  RegisterMyAccountInfoView();
  RegisterMyAccountStatsViews();
  RegisterSettingsRows();
  RegisterFullScreenTextBox();
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(AccountTexts::ScreenClass)) return;
  registry.AddRow(AccountTexts::ScreenClass, AccountTexts::ScreenPath, BuildScreen);
}

double AccountSoundServices::PlayerSoundVolume() { return UserDataManager::SharedInstance().userSettings().SoundVolume; }

double AccountSoundServices::PlayerMusicVolume() { return UserDataManager::SharedInstance().userSettings().MusicVolume; }

void InstallAccountSoundServices() {
  // The slot is given a pointer, so the object is a function-local static: it is created on the
  // first call and lasts until the program ends.
  static AccountSoundServices services;
  ServiceSlot<SoundServices>::Install(&services);
}

// Null until ViewDidLoad has made the card, and again once the card is destroyed.
MyAccountInfoView* MyAccountViewController::Card() const { return card_.Get(); }
