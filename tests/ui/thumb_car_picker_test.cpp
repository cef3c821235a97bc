// The thumbnail car picker: cells made from their prefab, selection travelling through the
// cell's click and its notification, the out-of-range assertion and an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/resources.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/ui_handles.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/carviews/thumb_car_picker.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Cars = std::vector<std::shared_ptr<const IThumbCar>>;

// Builds one picker under a fresh root, with a cell prefab made by a function. A test hands the
// picker its list, runs a frame and reads the outcome back from the cells, so what is checked is
// what the player would see as well as the picker's own index.
class ThumbPickerTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    NavigationCommander::SharedInstance().FindRoot();
    // Registered before the picker is made, so that the path already resolves when cells are
    // needed. The widget, collider and button sit on the cell itself, so its whole 100 by 100 area
    // takes taps; the other parts are children, tied to the view through handles.
    Resources::RegisterPrefab(CarViewTexts::ThumbCarCellPrefabPath, [](GameObject& cell) {
      cell.AddComponent<UIWidget>()->SetDimensions(100, 100);
      cell.AddComponent<BoxCollider>()->size = {100, 100, 0};
      auto* button = cell.AddComponent<UIEventButton>();
      GameObject* name = GameObject::Create("Name");
      name->transform()->SetParent(cell.transform(), false);
      auto* label = name->AddComponent<UILabel>();
      GameObject* selection = GameObject::Create("Selection");
      selection->transform()->SetParent(cell.transform(), false);
      auto* sprite = selection->AddComponent<UISprite>();
      GameObject* image = GameObject::Create("Image");
      image->transform()->SetParent(cell.transform(), false);
      auto* texture = image->AddComponent<UITexture>();
      auto* carImage = image->AddComponent<CarImageView>();
      carImage->texture = H(texture);
      GameObject* spinner = GameObject::Create("Spinner");
      spinner->transform()->SetParent(image->transform(), false);
      carImage->loadingIndicator = spinner->handle();
      auto* view = cell.AddComponent<ThumbCarPickerScrollerCell>();
      view->NameLabel = H(label);
      view->SelectionSprite = H(sprite);
      view->Button = H(button);
      view->CarImage = H(carImage);
    });
    GameObject* o = Child(root, "Picker");
    // Held inactive while the components are added, so that the picker wakes with its panel,
    // scroll view and cycler already beside it.
    o->SetActive(false);
    auto* panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {200, 0, 400, 120};
    o->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
    o->AddComponent<UIScrollCycler>();
    picker = o->AddComponent<ThumbCarPickerScroller>();
    o->SetActive(true);
    engine->RunFrame();
  }
  // The pool and the list can differ in size, so the smaller one bounds the loop: three cars give
  // indices 0 to 2 even if the pool holds more cells, and an empty list gives no cells.
  std::vector<ThumbCarPickerScrollerCell*> Cells() const {
    std::vector<ThumbCarPickerScrollerCell*> cells;
    for (int i = 0; i < std::min(picker->cycler()->poolSize(), picker->NumberOfViews()); ++i) {
      cells.push_back(picker->cycler()->GetViewForManagedIndex(i)->gameObject()->GetComponent<ThumbCarPickerScrollerCell>());
    }
    return cells;
  }
  // Reads the sprite each cell shows, not the picker's index, so a cell that missed the
  // notification would be noticed.
  std::vector<bool> Selected() const {
    std::vector<bool> out;
    for (ThumbCarPickerScrollerCell* cell : Cells()) {
      out.push_back(cell->SelectionSprite->spriteName() == CarViewTexts::SelectedCellSpriteName);
    }
    return out;
  }
  static Cars ThreeCars() {
    return {std::make_shared<ThumbUserCar>(1, 10, 3, 0), std::make_shared<ThumbUserCar>(2, 11, 4, 0),
            std::make_shared<ThumbUserCar>(3, 12, 5, 7)};
  }

  ThumbCarPickerScroller* picker = nullptr;
};

TEST_F(ThumbPickerTest, SelectionTravelsThroughTheCellsNotification) {
  // SetUp asked for a clip width of 400, so 960 cannot be that value passed through.
  EXPECT_FLOAT_EQ(UIUtilities::GetPanelSize(picker->gameObject()).x, 960.0f) << "as wide as the screen";
  picker->InitWithList(ThreeCars());
  engine->RunFrame();
  ASSERT_EQ(Cells().size(), 3u);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false})) << "the first car is selected";
  EXPECT_EQ(picker->selectedIndex(), 0);
  ThumbCarPickerScrollerCell* third = Cells()[2];
  // The third car was built as (3, 12, 5, 7): its car ID is the second argument, not the first.
  EXPECT_EQ(third->ThumbUserCar()->CarID(), 12);
  EXPECT_EQ(third->Index, 2);
  EXPECT_EQ(third->NameLabel->text(), "") << "a car not in the catalogue has no name";

  int heard = 0;
  struct Listener : NotificationObserver {
    // A local struct cannot use the test's local variables, so it reaches the counter through a
    // pointer, which is set before the observer is registered.
    int* heard;
    void On() { ++*heard; }
  } listener;
  listener.heard = &heard;
  // Added after InitWithList, so the initial selection of the first car is not counted and one
  // call means one notification.
  NSNotificationCenter::DefaultCenter().AddObserver<&Listener::On>(
      &listener, ThumbCarPickerScrollerCell::kThumbCarSelectedNotification);
  picker->SelectItemAtIndex(2);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(picker->selectedIndex(), 2);
  // Tapping the selected cell keeps it selected.
  ASSERT_TRUE(testsupport::TapWidget(*engine, Cells()[2]->Button));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));

  testsupport::LogCapture log;
  // Three cars allow 0 to 2, so 3 is the first index past the end. The selection must survive the
  // refused call.
  picker->SelectItemAtIndex(3);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Errors()[0].starts_with(ThumbCarPickerScroller::kOutOfRangeError));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
}

TEST_F(ThumbPickerTest, NoListShowsAnEmptyPicker) {
  // Capturing starts before InitWithList, because setting the list already tries to select index
  // 0.
  testsupport::LogCapture log;
  picker->InitWithList(std::nullopt);
  engine->RunFrame();
  EXPECT_EQ(picker->NumberOfViews(), 0);
  EXPECT_TRUE(Cells().empty());
  EXPECT_EQ(log.Errors().size(), 1u) << "selecting the first of no cars is reported";
}

}  // namespace
