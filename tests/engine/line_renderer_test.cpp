// The headless line renderer: its vertex list grows with zero vertices and is cut, indices outside
// it are ignored, widths and the space flag are kept, and a copy of its object keeps all of it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/line_renderer.h"

namespace {

TEST(LineRendererTest, VerticesGrowCutAndIgnoreIndicesOutside) {
  Engine engine;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->vertexCount(), 0);
  EXPECT_TRUE(line->useWorldSpace);
  line->SetVertexCount(3);
  EXPECT_EQ(line->positions(), (std::vector<Vector3>(3, Vector3{})));
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(2, {4, 5, 6});
  struct Case {
    int index;
    Vector3 expected;
  };
  for (const Case& c : {Case{0, {1, 2, 3}}, Case{1, {}}, Case{2, {4, 5, 6}}, Case{3, {}}, Case{-1, {}}}) {
    EXPECT_EQ(line->GetPosition(c.index), c.expected) << c.index;
  }
  line->SetPosition(3, {9, 9, 9});   // past the end: ignored
  line->SetPosition(-1, {9, 9, 9});  // before the start: ignored
  EXPECT_EQ(line->vertexCount(), 3);

  line->SetVertexCount(1);  // cut: the first vertex stays
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 3}}));
  line->SetVertexCount(2);  // grown again: the new vertex is zero
  EXPECT_EQ(line->GetPosition(1), Vector3{});
  line->SetVertexCount(-4);
  EXPECT_EQ(line->vertexCount(), 0);
}

TEST(LineRendererTest, WidthsSpaceAndCopiesAreKept) {
  Engine engine;
  GameObject* object = GameObject::Create("Line");
  auto* line = object->AddComponent<LineRenderer>();
  line->SetWidth(1.5f, 3.0f);
  line->useWorldSpace = false;
  line->SetVertexCount(2);
  line->SetPosition(1, {7, 8, 1.25f});
  EXPECT_EQ(line->startWidth, 1.5f);
  EXPECT_EQ(line->endWidth, 3.0f);
  EXPECT_FALSE(line->DumpState().empty());

  const auto* copy = GameObject::Instantiate(object)->GetComponent<LineRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->positions(), line->positions());
  EXPECT_FALSE(copy->useWorldSpace);
  EXPECT_EQ(copy->endWidth, 3.0f);
}

}  // namespace
