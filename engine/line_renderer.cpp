/*
 * Keeps a vertex list whose size is the vertex count, so positions can be set only after
 * SetVertexCount has made room for them.
 */
#include "engine/line_renderer.h"

#include <sstream>

#include "engine/log.h"

void LineRenderer::SetVertexCount(int32_t count) {
  // Vertices cut off are lost: going from 3 to 1 and back to 3 leaves the last two at zero.
  positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int32_t index, Vector3 position) {
  if (index < 0 || index >= vertexCount()) {
    Debug::LogWarning("LineRenderer: vertex " + std::to_string(index) + " outside the " +
                      std::to_string(vertexCount()) + " vertices");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= vertexCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

std::string LineRenderer::DumpState() const {
  std::ostringstream out;
  out << "vertices=" << vertexCount() << " width=" << startWidth << ".." << endWidth << ' '
      << (useWorldSpace ? "world" : "local");
  return out.str();
}
