#include "engine/gizmos.h"

namespace {

struct GizmoState {
  Matrix4x4 matrix = Matrix4x4::identity();
  Color color = Color::white();
  std::vector<Gizmos::Line> lines;
};

GizmoState& State() {
  static GizmoState state;
  return state;
}

}  // namespace

Matrix4x4 Gizmos::matrix() {
  return State().matrix;
}
void Gizmos::SetMatrix(const Matrix4x4& matrix) {
  State().matrix = matrix;
}
Color Gizmos::color() {
  return State().color;
}
void Gizmos::SetColor(Color color) {
  State().color = color;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  GizmoState& state = State();
  state.lines.push_back({state.matrix, state.color, from, to});
}

const std::vector<Gizmos::Line>& Gizmos::lines() {
  return State().lines;
}

void Gizmos::Clear() {
  State() = GizmoState{};
}
