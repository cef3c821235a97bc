// LineRenderer: a line through a list of vertices, never drawn. It keeps its vertex count and
// positions, its start and end width and whether the vertices are in world or the object's local
// space, so that tests can read what would be drawn. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render.h"

class LineRenderer : public Renderer {
 public:
  COMPONENT_CLONE(LineRenderer)

  int32_t vertexCount() const { return static_cast<int32_t>(positions_.size()); }
  // Grows with zero vertices or cuts the list; a negative count gives 0.
  void SetVertexCount(int32_t count);
  // An index outside the vertex count is ignored (read back: zero).
  void SetPosition(int32_t index, Vector3 position);
  Vector3 GetPosition(int32_t index) const;
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  bool useWorldSpace = true;

  std::string DumpState() const override;

 private:
  std::vector<Vector3> positions_;
};
