// The asset viewer's drop-down driven by taps: one open at a time, the list's size limits, an
// empty list, the highlight put on the first row once the table has laid the rows out (and left
// alone by later layouts), and a chosen row reported and closing the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debug/debug_texts.h"
#include "debug/viewer/asset_viewer_combo_box.h"
#include "engine/resources.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// Drives real drop-downs made from the registered prefabs, partly through simulated taps and
// partly by calling the box directly. Make puts each box under the UI root with a given name, and
// that name is the path Tap uses to find it. All boxes share the static Current, which names the
// open one and is null when none is open. Rows, clip region and background come from
// PopulateItems, so a row template or spacing has to be set before that call.
class ComboBoxTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    RegisterAssetViewerPrefabs();
  }
  AssetViewerComboBox* Make(const std::string& name, Vector3 at) {
    GameObject* made = GameObject::Instantiate(Resources::Load(DebugTexts::ComboBoxPrefab), root->transform());
    made->SetName(name);
    made->transform()->localPosition = at;
    made->SetActive(true);
    // Lets a frame pass before the box is handed out, so that start-up work tied to a frame is
    // done when the test uses it.
    engine->RunFrames(1);
    return made->GetComponent<AssetViewerComboBox>();
  }
  // A row template whose label has the given size.
  static GameObject* RowOfSize(float width, float height) {
    // The path holds whole numbers only: 300.7 by 25 becomes "Tests/Row300x25". Two sizes that
    // differ just in the fraction would share one path.
    const std::string path = "Tests/Row" + std::to_string(static_cast<int>(width)) + "x" +
                             std::to_string(static_cast<int>(height));
    // Width and height are captured by value, because the lambda can run after this call's
    // parameters are gone.
    Resources::RegisterPrefab(path, [width, height](GameObject& row) {
      // The collider starts only 10 wide, so the size test can tell that the box stretched it to
      // the list's width.
      row.AddComponent<BoxCollider>()->size = {10.0f, height, 0.0f};
      row.AddComponent<AssetViewerComboBoxItem>();
      GameObject* label = GameObject::Create(DebugTexts::ComboBoxItemLabel);
      label->transform()->SetParent(row.transform(), false);
      label->AddComponent<UILabel>()->SetDimensions(width, height);
    });
    return Resources::Load(path);
  }
  static std::vector<std::string> Texts(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("car_" + std::to_string(i));
    return texts;
  }
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    // The press and release are spread over frames, so these have to run before the test looks at
    // the result; the return value says only whether the tap was delivered.
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
};

TEST_F(ComboBoxTest, OpeningASecondDropDownClosesTheFirst) {
  AssetViewerComboBox* cars = Make("Cars", {-250.0f, 200.0f, 0.0f});
  AssetViewerComboBox* wheels = Make("Wheels", {250.0f, 200.0f, 0.0f});
  int opened = 0;
  // Adds one only when the callback is given cars itself, so a call with another box leaves the
  // count unchanged.
  cars->SetOpenCallBack([&](AssetViewerComboBox* box) { opened += box == cars; });
  ASSERT_TRUE(Tap("UI Root/Cars"));
  EXPECT_TRUE(cars->popup->activeSelf());
  EXPECT_EQ(AssetViewerComboBox::Current(), cars);
  EXPECT_EQ(opened, 1);
  // One tap has to do both jobs: close the first popup and open the second.
  ASSERT_TRUE(Tap("UI Root/Wheels"));
  EXPECT_FALSE(cars->popup->activeSelf());
  EXPECT_TRUE(wheels->popup->activeSelf());
  EXPECT_EQ(AssetViewerComboBox::Current(), wheels);
  ASSERT_TRUE(Tap("UI Root/Wheels"));
  EXPECT_FALSE(wheels->popup->activeSelf());
  EXPECT_EQ(AssetViewerComboBox::Current(), nullptr);
}

// The expected height fits rows times label height plus spacing, kept within 100 to 300: 5 rows of
// 25 + 5 give 150, 3 rows of 20 + 2 give 66 and are raised to 100, 30 such rows give 660 and are
// cut to 300.
struct SizeCase {
  float labelWidth, labelHeight, spacing;
  int rows;
  float width, height;
};

TEST_F(ComboBoxTest, TheListIsSizedWithinItsLimits) {
  for (const SizeCase& c : {SizeCase{120, 20, 2, 30, 200, 300}, SizeCase{350, 20, 2, 3, 350, 100},
                            SizeCase{500, 20, 0, 10, 400, 200}, SizeCase{300.7f, 25, 5, 5, 300.7f, 150}}) {
    SCOPED_TRACE(std::to_string(c.labelWidth) + " x " + std::to_string(c.rows));
    AssetViewerComboBox* box = Make("Box", {});
    box->itemPrefab = RowOfSize(c.labelWidth, c.labelHeight)->handle();
    box->table->padding.y = c.spacing;
    box->PopulateItems(Texts(c.rows));
    ASSERT_EQ(box->items.size(), static_cast<size_t>(c.rows));
    const Vector4 clip = box->panel->baseClipRegion;
    // Drops any fraction of the label's width, so 300.7 counts as 300. The limits then apply: 120
    // is raised to 200 and 500 is cut to 400.
    const float width = static_cast<float>(static_cast<int>(box->items[0]->label->width()));
    EXPECT_FLOAT_EQ(clip.z, std::clamp(width, 200.0f, 400.0f));
    EXPECT_FLOAT_EQ(clip.w, c.height);
    // The clip region is given by its centre. Half the width to the right and half the height down
    // put its top left corner at the origin: 200 by 300 is centred at 100, -150.
    EXPECT_FLOAT_EQ(clip.x, clip.z / 2.0f);
    EXPECT_FLOAT_EQ(clip.y, -c.height / 2.0f);
    EXPECT_EQ(box->popupBackground->width(), static_cast<int>(clip.z) + 20);
    EXPECT_EQ(box->popupBackground->height(), static_cast<int>(c.height) + 35);
    EXPECT_EQ(box->highlight->width(), static_cast<int>(clip.z) + 20);
    for (const auto& row : box->items) {
      const BoxCollider* collider = row->gameObject()->GetComponent<BoxCollider>();
      EXPECT_FLOAT_EQ(collider->size.x, clip.z);
      // The collider is moved as well as widened, so that it starts at the row's left edge and
      // covers the whole list width.
      EXPECT_FLOAT_EQ(collider->center.x, clip.z / 2.0f);
    }
    EXPECT_EQ(box->selectedLabel->text(), "car_0");
    GameObject::Destroy(box->gameObject());
    // Destruction completes with the frame, so the old box is gone before the next case makes
    // another with the same name.
    engine->RunFrames(1);
  }
}

TEST_F(ComboBoxTest, TheShortestAndLongestListsAreClamped) {
  AssetViewerComboBox* box = Make("Box", {});
  box->itemPrefab = RowOfSize(120, 20)->handle();
  box->table->padding.y = 2;
  box->PopulateItems(Texts(30));
  EXPECT_FLOAT_EQ(box->panel->baseClipRegion.z, 200.0f);
  EXPECT_FLOAT_EQ(box->panel->baseClipRegion.w, 300.0f);
  EXPECT_EQ(box->popupBackground->width(), 220);
  EXPECT_EQ(box->popupBackground->height(), 335);
  // Thousands of texts: rows named by index in a fixed number format, laid out in index order.
  box->PopulateItems(Texts(2000));
  engine->RunFrames(2);
  ASSERT_EQ(box->items.size(), 2000u);
  // The zero padding keeps name order equal to index order; unpadded, "1000" would sort before
  // "999".
  EXPECT_EQ(box->items[1234]->gameObject()->name(), "01234");
  // Rows 999 and 1000 are where the number of digits changes. Y grows upwards, so the earlier row
  // has the greater value.
  EXPECT_GT(box->items[999]->transform()->position().y, box->items[1000]->transform()->position().y);
}

TEST_F(ComboBoxTest, AnEmptyListRemovesTheRowsAndKeepsTheChosenText) {
  AssetViewerComboBox* box = Make("Box", {});
  box->PopulateItems({"a", "b"});
  engine->RunFrames(1);
  box->OnItemClicked(1);
  ASSERT_EQ(box->selectedLabel->text(), "b");
  box->PopulateItems({});
  // The removed rows leave the table's children only once a frame has passed.
  engine->RunFrames(1);
  EXPECT_TRUE(box->items.empty());
  EXPECT_TRUE(box->table->transform()->children().empty());
  EXPECT_EQ(box->selectedLabel->text(), "b");
}

TEST_F(ComboBoxTest, TheHighlightStartsOnTheFirstRowAndLaterLayoutsLeaveIt) {
  AssetViewerComboBox* box = Make("Box", {});
  box->Open();
  box->PopulateItems({"first", "second", "third"});
  engine->RunFrames(3);  // the coroutine's two waits
  const auto y = [&](int row) { return box->items[static_cast<size_t>(row)]->transform()->position().y; };
  const float x = box->highlight->transform()->position().x;
  EXPECT_FLOAT_EQ(box->highlight->transform()->position().y, y(0));
  // The handler that placed the highlight has taken itself off the table, which is why the
  // Reposition below cannot pull it back to the first row.
  EXPECT_TRUE(box->table->onReposition.empty());
  box->items[2]->OnHover(true);
  EXPECT_FLOAT_EQ(box->highlight->transform()->position().y, y(2));
  EXPECT_FLOAT_EQ(box->highlight->transform()->position().x, x) << "only the height follows";
  // Leaving a row moves nothing; the highlight stays on the row last entered.
  box->items[1]->OnHover(false);
  box->table->Reposition();
  EXPECT_FLOAT_EQ(box->highlight->transform()->position().y, y(2));
}

TEST_F(ComboBoxTest, ChoosingARowReportsItsIndexAndClosesThePopup) {
  AssetViewerComboBox* box = Make("Box", {0.0f, 200.0f, 0.0f});
  std::vector<int32_t> chosen;
  box->SetSelectionCallBack([&](AssetViewerComboBox* from, int32_t index) {
    EXPECT_EQ(from, box);
    chosen.push_back(index);
  });
  box->PopulateItems({"car_1", "car_2", "car_3"});
  ASSERT_TRUE(Tap("UI Root/Box"));
  ASSERT_TRUE(box->popup->activeSelf());
  // Rows are named by their zero-based index, so 00001 is the second row, "car_2". The popup was
  // opened by the tap before, so the row can be reached.
  ASSERT_TRUE(Tap("UI Root/Box/Popup/ScrollView/Table/00001"));
  EXPECT_EQ(chosen, (std::vector<int32_t>{1}));
  EXPECT_EQ(box->selectedLabel->text(), "car_2");
  EXPECT_FALSE(box->popup->activeSelf());
  EXPECT_EQ(AssetViewerComboBox::Current(), nullptr);
}

}  // namespace
