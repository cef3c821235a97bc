// UIWidget: a rectangle of the UI toolkit (integer width and height about a pivot, a depth, a
// colour) in its transform's space; sprites, textures and labels are widgets. A widget belongs to
// the nearest UIPanel at or above it, whose depth and alpha it takes. Nothing is drawn: the widget
// only keeps what layout, hit-testing and tests read. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"

class UIPanel;

// Pivots as the toolkit numbers them: left column 0, 3, 6; right column 2, 5, 8; top row 0, 1,
// 2; bottom row 6, 7, 8.
enum class UIPivot : int {
  TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5,
  BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

// Where the pivot lies in the rectangle: (0, 0) bottom-left to (1, 1) top-right.
Vector2 PivotOffset(UIPivot pivot);

class UIWidget : public Component {
 public:
  COMPONENT_CLONE(UIWidget)

  int width() const { return width_; }
  int height() const { return height_; }
  // Floats are cut toward zero; NaN gives 0 and negatives 0.
  void SetWidth(float value);
  void SetHeight(float value);
  void SetDimensions(float w, float h) {
    SetWidth(w);
    SetHeight(h);
  }
  UIPivot pivot = UIPivot::Center;
  int depth = 0;
  Color color = Color::white();
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The colour's alpha times the panel's.
  float finalAlpha() const;

  // The panel this widget belongs to (nearest at or above its object), or null.
  UIPanel* panel() const;
  // Corners in the widget's local space and in world space: bottom-left, top-left, top-right,
  // bottom-right.
  std::array<Vector3, 4> localCorners() const;
  std::array<Vector3, 4> worldCorners() const;
  // Left, bottom, right, top of the rectangle in its own space.
  Vector4 drawingDimensions() const;
  // Sets the size to the content's own (sprite, texture, label); a plain widget keeps its size.
  virtual void MakePixelPerfect();
  // Called when the widget's content changes; the panel's rebuild flag rises.
  void MarkAsChanged();

  std::string DumpState() const override;

 protected:
  // The part of the dump line that the widget kinds share.
  std::string WidgetState() const;

 private:
  int width_ = 100;
  int height_ = 100;
};

// Widget bounds: the union of the rectangles of enabled widgets on active objects of a subtree.
// An empty union is a zero-size box at the origin of the space asked for.
namespace NGUIMath {
// In the space of `relativeTo`.
Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                     bool considerInactive = false);
Bounds CalculateRelativeWidgetBounds(const Transform* t);
// In world space.
Bounds CalculateAbsoluteWidgetBounds(const Transform* content);
// The shift that brings [minRect, maxRect] inside [minArea, maxArea]: a rectangle that fits is
// moved inside; one larger than the area is moved so that it leaves no gap at either side.
Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);
}  // namespace NGUIMath
