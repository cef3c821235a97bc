// The colour picker of the showroom: swatches made from the template per colour (named by
// index), refilled per car and kept by an empty list; the highlight following the colour value
// and the chosen index following the colour id; taps calling the callback once, with the tapped
// colour, also after several refills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dealership/showroom/car_color_select_view.h"
#include "dealership/showroom/dealership_view.h"
#include "engine/ui/ui_sprite.h"
#include "model/car_color.h"
#include "tests/dealership/showroom_fixture.h"
#include "ui/widgets/ui_event_button.h"

namespace showroomtest {
namespace {

// A real dealership view supplies the picker, and the cases fill it with colours, set the current
// one or tap swatches through the UI driver. Results are read from three places: the child objects
// of the table, the frame sprite on the buttons, and the ids that the callback records. Frame and
// index are kept apart by the picker, the first matched by colour value and the second by colour
// id, so the two can disagree. After a refill a frame is run before the table is read or tapped.
std::shared_ptr<CarColor> Paint(int32_t id, const std::string& hex) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_hex_value(hex);
  return std::make_shared<CarColor>(row);
}

class CarColorSelectTest : public ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    view = Make<DealershipView>(DealershipView::kClassName);
    ASSERT_NE(view, nullptr);
    picker = view->colorPicker.Get();
    ASSERT_NE(picker, nullptr);
    picker->Initialize();
    picker->gameObject()->SetActive(true);
    // A null colour is recorded as 0, an id no case uses, so it would show up in the comparison.
    picker->callback = [this](const std::shared_ptr<CarColor>& color) { chosen.push_back(color ? color->CarColorID() : 0); };
  }
  Transform* Table() const { return picker->transform()->Find(CarColorSelectView::kTableName); }
  // Reads the table's actual children, so a swatch left over from an earlier list is seen here
  // even if NumberOfViews no longer counts it.
  std::vector<std::string> SwatchNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < Table()->childCount(); ++i) names.push_back(Table()->GetChild(i)->gameObject()->name());
    return names;
  }
  // Found by name rather than by position in the table; null if there is no such swatch or it has
  // no button.
  UIEventButton* Swatch(int index) const {
    Transform* child = Table()->Find(std::to_string(index));
    return child ? child->gameObject()->GetComponent<UIEventButton>() : nullptr;
  }
  // "s" for a selected frame, "-" otherwise, per swatch.
  std::string Frames() const {
    // The string is as long as NumberOfViews. A missing swatch or sprite also gives "-", so that
    // mark alone does not prove that the swatch exists.
    std::string frames;
    for (int i = 0; i < picker->NumberOfViews(); ++i) {
      const UISprite* frame = Swatch(i) ? Swatch(i)->backgroundSprite.Get() : nullptr;
      frames += frame && frame->spriteName() == CarColorSelectView::kSelectedFrameSprite ? "s" : "-";
    }
    return frames;
  }
  void TapSwatch(int index) {
    ASSERT_NE(Swatch(index), nullptr);
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(Swatch(index)->gameObject()));
    // The tap plays out over these frames, so its effects can be checked as soon as the helper
    // returns.
    engine->RunFrames(UIDriver::kTapFrames + 1);
    ASSERT_TRUE(result.delivered) << result.reason;
  }

  DealershipView* view = nullptr;
  CarColorSelectView* picker = nullptr;
  std::vector<int32_t> chosen;
};

TEST_F(CarColorSelectTest, FourColoursMakeTheTemplateAndThreeClonesAndAnEmptyListKeepsThem) {
  const std::vector<std::shared_ptr<CarColor>> four = {Paint(1, "FF0000"), Paint(2, "00FF00"), Paint(3, "0000FF"),
                                                       Paint(4, "FFFFFF")};
  picker->SetColors(four);
  engine->RunFrames(1);
  EXPECT_EQ(SwatchNames(), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(picker->NumberOfViews(), 4);
  // Swatch names count from 0 while the ids here start at 1: swatch "2" is the third colour,
  // 0000FF, which is pure blue.
  EXPECT_EQ(Swatch(2)->ImageColorForState(UIControlState::Normal), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  picker->SetColors({Paint(7, "123456"), Paint(8, "654321")});
  engine->RunFrames(1);
  EXPECT_EQ(SwatchNames(), (std::vector<std::string>{"0", "1"})) << "the earlier car's swatches go";
  picker->SetColors({});
  engine->RunFrames(1);
  EXPECT_EQ(SwatchNames(), (std::vector<std::string>{"0", "1"})) << "an empty list leaves them";
}

TEST_F(CarColorSelectTest, TheHighlightFollowsTheValueAndTheIndexTheId) {
  // Colours 2 and 3 share a value.
  const auto list = std::vector<std::shared_ptr<CarColor>>{Paint(1, "FF0000"), Paint(2, "00FF00"), Paint(3, "00FF00")};
  picker->SetColors(list);
  picker->SetCurrentColor(list[1]);
  // Both 00FF00 swatches are framed, but id 2 alone decides the index, which is 1.
  EXPECT_EQ(Frames(), "-ss");
  EXPECT_EQ(picker->SelectedIndex(), 1);
  picker->SetCurrentColor(list[0]);
  EXPECT_EQ(Frames(), "s--");
  EXPECT_EQ(picker->SelectedIndex(), 0);
  // A colour not in the list: nothing framed, the index kept.
  picker->SetCurrentColor(Paint(9, "ABCDEF"));
  EXPECT_EQ(Frames(), "---");
  // The index still names the earlier choice, so it cannot tell whether a swatch is framed.
  EXPECT_EQ(picker->SelectedIndex(), 0);
}

TEST_F(CarColorSelectTest, ATapCallsTheCallbackOnceWithTheTappedColourAlsoAfterRefills) {
  const auto list = std::vector<std::shared_ptr<CarColor>>{Paint(1, "FF0000"), Paint(2, "00FF00")};
  // Refilling reuses swatches; if a refill added another tap handler, one tap would record its id
  // several times.
  for (int refill = 0; refill < 3; ++refill) picker->SetColors(list);
  engine->RunFrames(1);
  TapSwatch(0);
  EXPECT_EQ(chosen, std::vector<int32_t>{1});
  TapSwatch(1);
  TapSwatch(1);
  EXPECT_EQ(chosen, (std::vector<int32_t>{1, 2, 2})) << "the chosen swatch tapped again calls again";
  // The test's callback just records ids, so the frame was moved by the picker's own tap handling.
  EXPECT_EQ(Frames(), "-s");
  EXPECT_EQ(picker->SelectedIndex(), 1);
}

TEST_F(CarColorSelectTest, WithoutACallbackATapOnlyMovesTheIndex) {
  picker->callback = nullptr;
  picker->SetColors({Paint(1, "FF0000"), Paint(2, "00FF00")});
  // Null is accepted as the current colour and leaves no swatch framed.
  picker->SetCurrentColor(nullptr);
  engine->RunFrames(1);
  TapSwatch(1);
  EXPECT_EQ(picker->SelectedIndex(), 1);
  // With a callback set, the same tap framed the swatch in the case above; without one the index
  // moves and the frame does not.
  EXPECT_EQ(Frames(), "--");
}

}  // namespace
}  // namespace showroomtest
