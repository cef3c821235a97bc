/*
 * Lays out one icon per turf-war city of the player's team and answers a tap with an alert about
 * that city's perk. SetupLayout runs when an owner calls it or the store announces new cities; it
 * reuses the icons in icons_, has MakeIcon add missing ones, then wires and places them. Icon and
 * city are tied only by index, kept as the icon's object name, which OnCityTapped reads back to
 * look the city up again.
 */
#include "teams/page/team_city_view.h"

#include <charconv>
#include <string>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

TeamCityView::~TeamCityView() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void TeamCityView::Initialize() {
  NSNotificationCenter::DefaultCenter().AddObserver<&TeamCityView::OnTurfWarCitiesUpdated>(
      this, UserDataManager::TeamTurfWarCitiesUpdatedNotification);
}

void TeamCityView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}

void TeamCityView::OnTurfWarCitiesUpdated(const NSNotification& /*notification*/) { SetupLayout(); }

GameObject* TeamCityView::MakeIcon(int index) {
  if (!iconPrefab_) iconPrefab_ = Resources::Load(kIconPrefab);
  if (!iconPrefab_) return nullptr;
  GameObject* icon = GameObject::Instantiate(iconPrefab_, transform());
  // The name is the icon's index in icons_ and in the city list; OnCityTapped parses it, so
  // another name would break the tap.
  icon->SetName(std::to_string(index));
  icon->transform()->localPosition = {};
  icon->transform()->localScale = {1.0f, 1.0f, 1.0f};
  // Negative means not measured yet: the first icon made sets the size for the whole row. If it
  // has no UIWidget the size is 0 and the icons all land on one spot.
  if (iconWidth_ < 0) {
    const UIWidget* frame = icon->GetComponent<UIWidget>();
    iconWidth_ = frame ? static_cast<float>(frame->width()) : 0.0f;
    iconHeight_ = frame ? static_cast<float>(frame->height()) : 0.0f;
  }
  icons_.push_back(icon->handle());
  return icon;
}

void TeamCityView::SetupLayout() {
  const auto& cities = UserDataManager::SharedInstance().TeamTurfWarCities();
  // The buttons keep this handle instead of a raw pointer, so a tap after the view is gone does
  // nothing.
  const Handle<TeamCityView> self = ObjectMap::HandleOf(this);
  float x = 0;
  size_t shown = 0;
  for (size_t i = 0; i < cities.size(); ++i) {
    GameObject* icon = i < icons_.size() ? icons_[i].Get() : MakeIcon(static_cast<int>(i));
    if (!icon) break;
    icon->SetActive(true);
    if (Transform* child = icon->transform()->Find(kIconChild)) {
      const int32_t cityId = cities[i] ? cities[i]->TurfWarCityID : 0;
      if (auto* sprite = child->gameObject()->GetComponent<UISprite>()) {
        sprite->SetSpriteName(kCitySpritePrefix + std::to_string(cityId));
      }
      if (auto* button = child->gameObject()->GetComponent<UIEventButton>()) {
        // Kept icons pass here again on a redraw; without the clear, one tap would open several
        // alerts.
        button->OnClickCallback.Clear();
        button->OnClickCallback.Add([self](UIEventButton* sender) {
          if (TeamCityView* view = self.Get()) view->OnCityTapped(sender);
        });
      }
    }
    Transform* place = icon->transform();
    // The row grows towards negative x, with odd icons shifted by half a height. At 100 by 80 the
    // first three sit at (0, 0), (-100, -40) and (-200, 0).
    place->localPosition = {x, i % 2 == 0 ? 0.0f : -iconHeight_ / 2, place->localPosition.z};
    x -= iconWidth_;
    shown = i + 1;
  }
  for (size_t i = shown; i < icons_.size(); ++i) {
    if (GameObject* icon = icons_[i].Get()) icon->SetActive(false);
  }
}

void TeamCityView::OnCityTapped(UIEventButton* sender) {
  Transform* parent = sender ? sender->transform()->parent() : nullptr;
  if (!parent) return;
  const std::string& name = parent->gameObject()->name();
  int index = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name has to be a non-negative number: "3" passes, while "3a", "-1" and an empty name
  // are ignored.
  if (error != std::errc() || end != name.data() + name.size() || index < 0) return;
  // The store's list of the moment: an icon past its end shows nothing.
  const auto& cities = UserDataManager::SharedInstance().TeamTurfWarCities();
  if (static_cast<size_t>(index) >= cities.size()) return;
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* perk = nav.UIViewFromClassName<TeamPerkView>(TeamPerkView::kClassName);
  if (!perk) return;
  perk->SetTurfWarCity(cities[static_cast<size_t>(index)]);
  auto* alert = nav.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle("", perk, Localization::Get(JUVAlertView::kConfirmCaptionKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

void TeamPerkView::GetUIComponents() {
  UIView::GetUIComponents();
  if (!CityLabel) {
    if (Transform* t = transform()->Find("CityLabel")) CityLabel = ObjectMap::HandleOf(t->gameObject()->GetComponent<UILabel>());
  }
  if (!PerkLabel) {
    if (Transform* t = transform()->Find("PerkLabel")) PerkLabel = ObjectMap::HandleOf(t->gameObject()->GetComponent<UILabel>());
  }
}

void TeamPerkView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  CityLabel = map.Map(CityLabel);
  PerkLabel = map.Map(PerkLabel);
}

void TeamPerkView::SetTurfWarCity(TurfWarCityPtr city) {
  city_ = std::move(city);
  // A null city or a missing text empties the labels, so nothing of the previous city stays.
  if (UILabel* label = CityLabel.Get()) label->SetText(city_ && city_->Name ? *city_->Name : std::string());
  if (UILabel* label = PerkLabel.Get()) {
    label->SetText(city_ && city_->PerkDescription ? *city_->PerkDescription : std::string());
  }
}
