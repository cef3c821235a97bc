// The tool scenes' material and mesh utilities: the fresnel power of a painted car material
// across the grey scale (with the default and with set powers), a material without the fresnel
// property only taking the colour, and light probes switched on renderers of inactive children.
#include <gtest/gtest.h>

#include <memory>

#include "debug/tools/material_util.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/render.h"

namespace {

constexpr const char* kFresnel = "_FresnelPower";

struct FresnelCase {
  Color colour;
  float power;  // with the default powers 1.3, 1.3, 2.2
  float setPower;  // with the powers 1, 2, 4
};

TEST(MaterialUtilTest, TheFresnelPowerFollowsTheGreyValue) {
  auto shader = Shader::Register("Tests/FresnelPaint", {kFresnel});
  for (const FresnelCase& c : {FresnelCase{{1, 1, 1, 1}, 2.2f, 4.0f}, FresnelCase{{0, 0, 0, 1}, 1.3f, 1.0f},
                               FresnelCase{{0.5f, 0.5f, 0.5f, 1}, 1.3f, 2.0f},
                               FresnelCase{{0.75f, 0.75f, 0.75f, 0}, 1.75f, 3.0f},
                               FresnelCase{{0.25f, 0.25f, 0.25f, 1}, 1.3f, 1.5f}}) {
    SCOPED_TRACE(c.colour.r);
    Material material(shader);
    MaterialUtil util;
    util.SetCarMaterialToColor(&material, c.colour);
    EXPECT_EQ(material.color(), c.colour);
    EXPECT_NEAR(material.GetFloat(kFresnel), c.power, 1e-3f);
    util.SetFresnelPowerRange(1.0f, 2.0f, 4.0f);
    util.SetCarMaterialToColor(&material, c.colour);
    EXPECT_NEAR(material.GetFloat(kFresnel), c.setPower, 1e-3f);
  }
  EXPECT_NEAR(MaterialUtil::ColorToGrayValue({1, 0, 0, 0.2f}), 0.2989f, 1e-6f);
  EXPECT_NEAR(MaterialUtil::ColorToGrayValue({0, 1, 0, 1}), 0.587f, 1e-6f);
  EXPECT_NEAR(MaterialUtil::ColorToGrayValue({0, 0, 1, 1}), 0.114f, 1e-6f);
}

TEST(MaterialUtilTest, AMaterialWithoutTheFresnelPropertyOnlyTakesTheColour) {
  Material material(Shader::Register("Tests/PlainPaint"));
  MaterialUtil().SetCarMaterialToColor(&material, {0.2f, 0.4f, 0.6f, 1});
  EXPECT_EQ(material.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_FALSE(material.HasProperty(kFresnel));
  MaterialUtil().SetCarMaterialToColor(nullptr, {1, 1, 1, 1});  // nothing to paint
}

TEST(MeshUtilTest, LightProbesReachRenderersOfInactiveChildren) {
  Engine engine;
  GameObject* car = GameObject::Create("Car");
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(car->transform(), false);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetParent(body->transform(), false);
  hidden->SetActive(false);
  Renderer* renderers[] = {car->AddComponent<MeshRenderer>(), body->AddComponent<MeshRenderer>(),
                           hidden->AddComponent<MeshRenderer>()};
  MeshUtil::SetChildrenToUseLightProbes(car, true);
  for (Renderer* r : renderers) EXPECT_TRUE(r->useLightProbes);
  MeshUtil::SetChildrenToUseLightProbes(body, false);
  EXPECT_TRUE(renderers[0]->useLightProbes);
  EXPECT_FALSE(renderers[1]->useLightProbes);
  EXPECT_FALSE(renderers[2]->useLightProbes);
  MeshUtil::SetChildrenToUseLightProbes(nullptr, true);
}

}  // namespace
