// The garage organizer: the sixteen orders of the player's car list (GarageOrgType) and the sort
// panel the home screen owns. OrganizeCars sorts or filters a list of the player's cars by one
// order; the player store calls it (through the garage-organizer slot) with the saved order, so
// every screen sees the cars in garage order. The panel slides a menu of one button per order in
// and out; a press re-sorts the home screen's list, marks the button and saves the choice in the
// preference store. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_camera.h"
#include "player/player_car_neighbours.h"
#include "ui/screens/juv_base_overlay_view.h"

class BoxCollider;
class HomeView;
class UIEventButton;
class UILabel;
class UserCar;

enum class GarageOrgType : int32_t {
  UserCarIdDescending = 0,
  UserCarIdAscending = 1,
  MakeModelAscending = 2,
  MakeModelDescending = 3,
  CarClassDescending = 4,
  CarClassAscending = 5,
  BestEtAscending = 6,
  BestEtDescending = 7,
  HorsepowerDescending = 8,
  HorsepowerAscending = 9,
  ReadyToRace = 10,
  InTheShop = 11,
  TurfWarEligible = 12,
  ShowdownEligible = 13,
  DamageDescending = 14,
  DamageAscending = 15,
};

class GarageOrganizerView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(GarageOrganizerView)
  static constexpr const char* kClassName = "GarageOrganizerView";
  static constexpr int kOrderCount = 16;
  // The preference entry of the saved order (the player store reads the same key).
  static constexpr const char* OrgTypePrefsKey = "GarageOrganizerSortType";
  // The menu slides this far below its open position, in this time.
  static constexpr float kMenuDrop = 1000.0f;
  static constexpr float kMenuSeconds = 0.35f;
  static constexpr float kMenuWidthMargin = 240.0f;
  static constexpr float kMenuHeightMargin = 350.0f;
  static constexpr float kSelectedIconSide = 36.0f;

  // Shared by every panel: the marked order and the icon its button had before it was marked.
  static GarageOrgType CurrentOrgType;
  static std::string SelectedButtonIconName;

  Handle<GameObject> OrganizerRoot;
  Handle<UIEventButton> ToggleButton;
  Handle<GameObject> ToggleArrow;
  Handle<GameObject> MenuObject;
  // Holds the clipping panel and scroll view of the sort buttons.
  Handle<GameObject> ScrollPanel;
  // The scroll view's drag area: on only while the menu stands open.
  Handle<BoxCollider> ScrollCollider;
  Handle<GameObject> OpenMenuWidget;
  // Off while the menu moves.
  std::vector<Handle<BoxCollider>> DragColliders;
  std::array<Handle<UIEventButton>, kOrderCount> SortButtons;
  // Each sort button's icon size as the panel loaded it; a marked button's icon is the check.
  std::array<Vector2, kOrderCount> SortButtonIconSizes{};
  Handle<UILabel> SortedByLabel;
  // The sort buttons' view: the screen less the margins.
  Vector2 MenuSize;
  static constexpr Vector2 SelectedIconSize{kSelectedIconSide, kSelectedIconSide};

  // Replaces the list's contents with the player's cars in that order and answers true, or
  // answers false (the list unchanged) when the order keeps no car: with showAlert an alert
  // says so, without it the saved order falls back to 0 once. Ties keep store order.
  static bool OrganizeCars(int32_t type, std::vector<std::shared_ptr<UserCar>>& cars, bool showAlert);

  void Initialize(HomeView* home);
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ToggleOrganizer(bool show);
  void SetupToggle(bool show) { ToggleOrganizer(show); }
  void ShowOrganizer(bool show) { ToggleOrganizer(show); }
  void ToggleMenu(UIEventButton* sender);
  void OrgTypeSelected(UIEventButton* sender);
  // Marks the order's button; with unmark the previous mark is taken off and the order saved.
  void SetButtonSelected(GarageOrgType type, bool unmark);
  void SetButtonSelectedFromPlayerPrefs();
  void EnableDragging(bool on);
  void RefreshHomeViewCars();
  // Sizes the sort buttons' view to the screen (also on every screen resize). A screen without a
  // size keeps the last layout (one warning).
  void ResizeScrollView();

  bool MenuOpen() const { return menuOpen_; }
  bool MenuAnimating() const { return menuAnimating_; }
  GarageOrgType PreviousOrgType() const { return previousOrgType_; }
  HomeView* OwnerHomeView() const;

 private:
  void OnMenuTweenFinished();
  void SetIcon(int index, const std::string& sprite, Vector2 size);
  Handle<HomeView> owner_;
  UIResizeToken resize_;
  bool menuOpen_ = false;
  bool menuAnimating_ = false;
  GarageOrgType previousOrgType_ = GarageOrgType::UserCarIdDescending;
};

// The player store's slot answered by OrganizeCars.
class GarageOrganizerService : public PlayerGarageOrganizerService {
 public:
  bool OrganizeCars(int32_t type, std::vector<std::shared_ptr<UserCar>>& cars, bool showAlert) override {
    return GarageOrganizerView::OrganizeCars(type, cars, showAlert);
  }
};

// The panel's registry row and prefab. Once per process.
void RegisterGarageOrganizerView();
// Makes OrganizeCars the player store's garage-organizer slot (for the whole process).
void InstallGarageOrganizer();
