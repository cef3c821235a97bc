/*
 * Shows a list of cars as cells in a scroll cycler and keeps one of them marked as selected.
 * InitWithList stores the cars, reloads the cycler, for which the picker is the data source, and
 * clicks the first cell. A click on a cell, by the player or through VirtualClick, posts a
 * notification with the cell in it; OnCarSelected receives it, finds that cell in the pool, stores
 * its index and repaints the marks.
 */
#include "ui/carviews/thumb_car_picker.h"

#include <algorithm>
#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

// ---- Cell --------------------------------------------------------------------------------------

void ThumbCarPickerScrollerCell::Awake() {
  // The label stays hidden until SetThumbUserCar finds the car in the catalogue and has a name to
  // show.
  UIUtilities::SetActive(NameLabel, false);
  if (UIEventButton* button = Button.Get()) {
    button->OnClickCallback.Add([this](UIEventButton* sender) { onClicked(sender); });
  }
}

// The name comes from the catalogue entry, the picture from the racer's own body colour and wrap.
// A null car is stored, but the label and picture are not touched.
void ThumbCarPickerScrollerCell::SetThumbUserCar(std::shared_ptr<const IThumbCar> car) {
  car_ = std::move(car);
  if (!car_) return;
  if (const std::shared_ptr<Car> catalogue = StaticDataManager::SharedInstance().CarByCarID(car_->CarID())) {
    if (UILabel* label = NameLabel.Get()) {
      UIUtilities::SetActive(label, true);
      label->SetText(catalogue->ListingName());
    }
  }
  if (CarImageView* image = CarImage.Get()) {
    image->SetStockCarID(car_->CarID(), car_->BodyColorID(), TorvikConstants::UserImageIndex::Image2, true,
                         car_->WrapID());
  }
}

void ThumbCarPickerScrollerCell::setSelected(bool selected) {
  if (UISprite* sprite = SelectionSprite.Get()) {
    sprite->SetSpriteName(selected ? CarViewTexts::SelectedCellSpriteName : CarViewTexts::UnselectedCellSpriteName);
  }
}

void ThumbCarPickerScrollerCell::onClicked(UIEventButton* /*sender*/) {
  // The extra info must stay a plain ThumbCarPickerScrollerCell pointer: OnCarSelected casts to
  // exactly that type and ignores the notification otherwise.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(kThumbCarSelectedNotification, this);
}

void ThumbCarPickerScrollerCell::VirtualClick() {
  if (UIEventButton* button = Button.Get()) button->OnClick();
}

// ---- Picker ------------------------------------------------------------------------------------

namespace {

ThumbCarPickerScrollerCell* CellOf(Transform* view) {
  return view ? view->gameObject()->GetComponent<ThumbCarPickerScrollerCell>() : nullptr;
}

// The handle is tested on each call, so a prefab that failed to load, or has since gone, is loaded
// again.
GameObject* CellPrefab() {
  static Handle<GameObject> prefab;
  if (!prefab) {
    if (GameObject* loaded = UIUtilities::GetPrefabResource(CarViewTexts::ThumbCarCellPrefabPath)) {
      prefab = loaded->handle();
    }
  }
  return prefab.Get();
}

}  // namespace

void ThumbCarPickerScroller::Awake() {
  UIScrollCycler* cycler = gameObject()->GetComponent<UIScrollCycler>();
  cycler_ = ObjectMap::HandleOf(cycler);
  if (cycler) {
    cycler->Initialize();
    cycler->DataSourceDelegate = this;
    const UIPanel* panel = UIPanel::Find(cycler->transform());
    const float height = panel ? UIUtilities::GetPanelSize(panel).y : 0.0f;
    cycler->SetPanelDimensions(Vector2{NavigationCommander::SharedInstance().GetScreenDimensions().x, height});
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&ThumbCarPickerScroller::OnCarSelected>(
      this, ThumbCarPickerScrollerCell::kThumbCarSelectedNotification);
}

void ThumbCarPickerScroller::OnDestroy() {
  // Without this the center would go on calling a picker that no longer exists.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIUtilities::ReleaseUnusedAssets();
}

void ThumbCarPickerScroller::InitWithList(const std::optional<std::vector<std::shared_ptr<const IThumbCar>>>& cars) {
  // The list is replaced before the reload, because NumberOfViews and ConfigureViewAtIndex read
  // cars_.
  cars_ = cars.value_or(std::vector<std::shared_ptr<const IThumbCar>>{});
  if (UIScrollCycler* cycler = cycler_.Get()) cycler->ReloadData();
  SelectItemAtIndex(0);
}

void ThumbCarPickerScroller::SelectItemAtIndex(int32_t index) {
  UIScrollCycler* cycler = cycler_.Get();
  // The pool keeps views beyond the list's end: only those showing a car count.
  const int count = cycler ? std::min(cycler->poolSize(), NumberOfViews()) : 0;
  // With a pool of 8 and 3 cars the count is 3, so index 3 is refused; with 20 cars it is 8, since
  // only pooled cells can be clicked.
  if (index < 0 || index >= count) {
    JUVLog::Error(std::string(kOutOfRangeError) + std::to_string(index) + " of " + std::to_string(count));
    return;
  }
  if (ThumbCarPickerScrollerCell* cell = CellOf(cycler->GetViewForManagedIndex(index))) cell->VirtualClick();
}

void ThumbCarPickerScroller::OnCarSelected(const NSNotification& notification) {
  auto* const* clicked = std::any_cast<ThumbCarPickerScrollerCell*>(&notification.ExtraInfo);
  UIScrollCycler* cycler = cycler_.Get();
  if (!clicked || !cycler) return;
  // Every cell in the pool is repainted, which also clears the old mark. If the clicked cell is
  // not in this pool, selectedIndex_ keeps its value.
  for (int i = 0; i < cycler->poolSize(); ++i) {
    ThumbCarPickerScrollerCell* cell = CellOf(cycler->GetViewForManagedIndex(i));
    if (!cell) continue;
    const bool selected = cell == *clicked;
    if (selected) selectedIndex_ = i;
    cell->setSelected(selected);
  }
}

Transform* ThumbCarPickerScroller::CreateView() {
  GameObject* prefab = CellPrefab();
  GameObject* view = prefab ? GameObject::Instantiate(prefab) : UIUtilities::InstantiatePrefab(CarViewTexts::ThumbCarCellPrefabPath);
  return view ? view->transform() : nullptr;
}

void ThumbCarPickerScroller::ConfigureViewAtIndex(int index, Transform* view) {
  if (index < 0 || index >= static_cast<int>(cars_.size()) || !view) return;
  ThumbCarPickerScrollerCell* cell = CellOf(view);
  if (!cell) return;
  cell->Index = index;
  cell->SetThumbUserCar(cars_[static_cast<size_t>(index)]);
  // A view may have shown another car before, so its mark is set again along with the car.
  cell->setSelected(index == selectedIndex_);
}

// Posts no notification and repaints no cell itself. The index is stored before the scroll, so
// that cells configured from then on compare against the new one.
void ThumbCarPickerScroller::SetSelectedCarIndex(int32_t index) {
  selectedIndex_ = index;
  if (UIScrollCycler* cycler = cycler_.Get()) cycler->ScrollToIndex(index);
}
