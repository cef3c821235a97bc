// Editor gizmo drawing, recorded instead of drawn. The headless engine never calls a component's
// OnDrawGizmos hooks (there is no editor); a test calls a component's drawing itself and reads
// the recorded lines, each with the matrix and colour that were current. Main thread only.
#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/math.h"

class Gizmos {
 public:
  struct Line {
    Matrix4x4 matrix;
    Color color;
    Vector3 from;
    Vector3 to;
  };

  // The frame the following lines are drawn in; identity at first.
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& matrix);
  // The colour of the following lines; white at first.
  static Color color();
  static void SetColor(Color color);
  static void DrawLine(Vector3 from, Vector3 to);

  static const std::vector<Line>& lines();
  // Forgets the lines and restores the identity matrix and white.
  static void Clear();
};
