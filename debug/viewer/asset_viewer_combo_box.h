// The asset viewer's drop-down list: a label showing the chosen text and, when tapped, a clipped,
// scrollable popup with one row per text and a highlight bar that follows the pointer. At most
// one drop-down of the scene is open (Current). Rows are made from the row prefab
// (RegisterAssetViewerPrefabs); only the tool scenes use it. UIBase is an empty component of the
// same tool interface. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"

class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
class UIWidget;

class AssetViewerComboBoxItem : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(AssetViewerComboBoxItem)
  using OnComboBoxItemInteracted = std::function<void(int32_t index)>;

  // Finds the row's label when none was given.
  void Awake() override;
  void Initialize(int32_t rowIndex, OnComboBoxItemInteracted click, OnComboBoxItemInteracted hover);
  void OnClick() override;
  void OnHover(bool over) override;

  Handle<UILabel> label;
  OnComboBoxItemInteracted onClick;
  OnComboBoxItemInteracted onHover;
  int32_t index = 0;
};

class AssetViewerComboBox : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(AssetViewerComboBox)
  using OnPopupSelectionChanged = std::function<void(AssetViewerComboBox* comboBox, int32_t index)>;
  using OnPopupOpened = std::function<void(AssetViewerComboBox* comboBox)>;

  // The list's size limits, the margins of the highlight and the background, and the most rows
  // a list shows (the rest are left out with an error).
  static constexpr float kMinWidth = 200.0f;
  static constexpr float kMaxWidth = 400.0f;
  static constexpr float kMinHeight = 100.0f;
  static constexpr float kMaxHeight = 300.0f;
  static constexpr int kWidthMargin = 20;
  static constexpr int kHeightMargin = 35;
  static constexpr size_t kMaxRows = 10000;

  static AssetViewerComboBox* Current();
  static void SetCurrent(AssetViewerComboBox* comboBox);

  // The row prefab, loaded the first time it is missing.
  GameObject* ComboBoxChildResource();

  void SetSelectionCallBack(OnPopupSelectionChanged callback) { selectionCallback = std::move(callback); }
  void SetOpenCallBack(OnPopupOpened callback) { openCallback = std::move(callback); }

  void OnClick() override;
  void Open();
  void Close();
  void PopulateItems(const std::vector<std::string>& texts);
  void OnItemClicked(int32_t index);
  void OnItemHovered(int32_t index);
  void OnTableRepositioned();
  Coroutine CheckIfOffScreen();

  // Finds the parts the prefab names when none were given.
  void Awake() override;
  void OnDestroy() override;

  Handle<UILabel> selectedLabel;
  // The popup part; its active state is the open state.
  Handle<GameObject> popup;
  Handle<UITable> table;
  Handle<UIPanel> panel;
  Handle<UIScrollView> scrollView;
  Handle<UIWidget> popupBackground;
  Handle<UIWidget> highlight;
  std::vector<Handle<AssetViewerComboBoxItem>> items;
  OnPopupSelectionChanged selectionCallback;
  OnPopupOpened openCallback;
  Handle<GameObject> itemPrefab;
};

// An empty component of the asset viewer's interface.
class UIBase : public Component {
 public:
  COMPONENT_CLONE(UIBase)
};

// The row prefab (a label with a box collider) and the drop-down prefab (the label, its collider,
// and the popup with its clipped scroll view, table, background and highlight). The tool scenes
// register them; the client does not.
void RegisterAssetViewerPrefabs();
