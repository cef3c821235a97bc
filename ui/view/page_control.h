// PageControl: a row of page dots in a toolkit table, centred on the control, with the current
// page's dot tinted. Changing the number of pages rebuilds the dots once the table has laid out
// again. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "ui/view/index_names.h"

class PageControl : public Component {
 public:
  COMPONENT_CLONE(PageControl)
  std::vector<Handle<UISprite>> pageDots;
  // Set on the prefab: the table and the resource path of the dot prefab.
  Handle<UITable> pageTable;
  std::string dotPrefabPath;
  int numberOfPages = 0;
  Color currentPageColor{1, 1, 1, 1};
  Color otherPageColor{1, 1, 1, 0.5f};

  void SetNumberOfPages(int pages);
  // A page outside the dots changes nothing.
  void SetCurrentPage(int page);
  void ClearPageDots();
  // The table's reposition callbacks.
  void OnPageTableRepositioned();
  void CenterTable();
  void RemapReferences(const ObjectMap& map) override;

 private:
  void SetRepositionCallback(void (PageControl::*callback)());
};
