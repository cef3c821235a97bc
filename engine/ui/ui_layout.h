// Tables and grids lay out their children row by row. A table sizes each column and row from the
// widget bounds of the children in it plus padding; a grid uses fixed cells. Both skip inactive
// children (hideInactive), may sort them (by name in ordinal order: rows named by index in a fixed
// number format come out in index order), lay out at once with Reposition or in their next update
// with repositionNow, and then run their reposition callback. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

enum class UISorting : int { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

// What tables and grids share: which children take part, in which order, and when.
class UILayoutGroup : public Component {
 public:
  UISorting sorting = UISorting::None;
  bool hideInactive = true;
  bool repositionNow = false;
  std::function<bool(const Transform*, const Transform*)> onCustomSort;
  std::vector<std::function<void()>> onReposition;
  int repositions = 0;

  // The children that take part, in layout order.
  std::vector<Transform*> GetChildList() const;
  virtual void Reposition() = 0;
  void Start() override { Reposition(); }
  void Update() override;

 protected:
  void Finished();
};

class UITable : public UILayoutGroup {
 public:
  COMPONENT_CLONE(UITable)
  enum class Direction : int { Down = 0, Up = 1 };
  // Children per row; 0 puts them all in one row.
  int columns = 0;
  Direction direction = Direction::Down;
  Vector2 padding;
  void Reposition() override;
  std::string DumpState() const override;
};

class UIGrid : public UILayoutGroup {
 public:
  COMPONENT_CLONE(UIGrid)
  enum class Arrangement : int { Horizontal = 0, Vertical = 1 };
  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  // Cells per line; 0 puts them all on one line.
  int maxPerLine = 0;
  void Reposition() override;
  std::string DumpState() const override;
};
