// The enumeration cursor and point selection that both splines' edit helpers share: append,
// insert before or after the selection, remove, and move the selection. The spline supplies
// PointPosition(i), InsertPlainPoint(i, position) and RemovePointAt(i) and befriends this class.
// The spline must outlive the helper. Main thread only.
#pragma once

#include "engine/math.h"

template <class Spline>
class SplineEditCursor {
 public:
  // Cursor += 1; true while it names a point.
  bool MoveNext() {
    ++index_;
    return index_ < Count();
  }
  void Reset() { index_ = -1; }
  bool SomethingSelected() const { return selectedIndex_ != -1; }
  int Index() const { return index_; }
  int SelectedIndex() const { return selectedIndex_; }

  // A plain point one unit along x from the last one (the origin on an empty spline), selected.
  void AppendPoint() {
    const int count = Count();
    const Vector3 position = count == 0
                                 ? Vector3::zero()
                                 : spline_->PointPosition(count - 1) + Vector3{1.0f, 0.0f, 0.0f};
    spline_->InsertPlainPoint(count, position);
    selectedIndex_ = Count() - 1;
  }

  // With a single point both inserts put a plain point before it, one unit along x, and keep the
  // selection. Otherwise they insert at the midpoint next to the selection and select the new
  // point; without a selection they do nothing.
  void InsertBefore() {
    const int count = Count();
    if (count == 1) {
      InsertBesideSinglePoint();
      return;
    }
    const int s = selectedIndex_;
    if (!Valid(s)) return;
    const int p = s - 1 < 0 ? count - 1 : s - 1;
    InsertAtMidpoint(s, p, s);
  }
  void InsertAfter() {
    const int count = Count();
    if (count == 1) {
      InsertBesideSinglePoint();
      return;
    }
    const int s = selectedIndex_;
    if (!Valid(s)) return;
    const int n = s + 1 == count ? count - 1 : s + 1;
    InsertAtMidpoint(n, n, s);
  }

  void Remove() {
    if (!Valid(selectedIndex_)) return;
    spline_->RemovePointAt(selectedIndex_);
    ClampSelection();
  }
  void RemoveLast() {
    if (Count() == 0) return;
    spline_->RemovePointAt(Count() - 1);
    ClampSelection();
  }

  void SelectFirst() { selectedIndex_ = Count() > 0 ? 0 : -1; }
  void SelectNext() {
    const int count = Count();
    if (count == 0) {
      selectedIndex_ = -1;
    } else {
      selectedIndex_ = selectedIndex_ < count - 1 ? selectedIndex_ + 1 : 0;
    }
  }
  void SelectPrev() { selectedIndex_ = selectedIndex_ <= 0 ? Count() - 1 : selectedIndex_ - 1; }

 protected:
  explicit SplineEditCursor(Spline& spline) : spline_(&spline) {}
  int Count() const { return spline_->GetPointCount(); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  Spline* spline_;
  int index_ = -1;
  int selectedIndex_ = -1;

 private:
  void InsertBesideSinglePoint() {
    spline_->InsertPlainPoint(0, spline_->PointPosition(0) + Vector3{1.0f, 0.0f, 0.0f});
  }
  void InsertAtMidpoint(int at, int a, int b) {
    const Vector3 mid = (spline_->PointPosition(a) + spline_->PointPosition(b)) * 0.5f;
    spline_->InsertPlainPoint(at, mid);
    selectedIndex_ = at;
  }
  void ClampSelection() {
    if (selectedIndex_ >= Count()) selectedIndex_ = Count() - 1;
  }
};
