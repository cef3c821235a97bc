/*
 * Keeps one drawing state for the whole process, made on first use. DrawLine copies the current
 * matrix and colour into the line it records, so a later SetMatrix or SetColor leaves earlier
 * lines unchanged, and Clear replaces the state as a whole.
 */
#include "engine/gizmos.h"

namespace {

struct GizmoState {
  Matrix4x4 matrix = Matrix4x4::identity();
  Color color = Color::white();
  std::vector<Gizmos::Line> lines;
};

GizmoState& TheGizmoState() {
  static GizmoState state;
  return state;
}

}  // namespace

Matrix4x4 Gizmos::matrix() {
  return TheGizmoState().matrix;
}
void Gizmos::SetMatrix(const Matrix4x4& matrix) {
  TheGizmoState().matrix = matrix;
}
Color Gizmos::color() {
  return TheGizmoState().color;
}
void Gizmos::SetColor(Color color) {
  TheGizmoState().color = color;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  GizmoState& state = TheGizmoState();
  state.lines.push_back({state.matrix, state.color, from, to});
}

const std::vector<Gizmos::Line>& Gizmos::lines() {
  return TheGizmoState().lines;
}

void Gizmos::Clear() {
  TheGizmoState() = GizmoState{};
}
