/*
 * Checks a registry in which each class is registered with a name and an explicit list of bases,
 * and is then looked up by base. A lookup returns names in registration order, together with a
 * factory where one can be made.
 */
#include "foundation/type_extension.h"

#include <gtest/gtest.h>

namespace {

struct ISceneLayout {
  virtual ~ISceneLayout() = default;
  virtual std::string Describe() const = 0;
};
struct IOther {
  virtual ~IOther() = default;
};
struct GarageLayout : ISceneLayout {
  std::string Describe() const override { return "garage"; }
};
struct RaceLayout : ISceneLayout, IOther {
  std::string Describe() const override { return "race"; }
};
struct NeedsArgument : ISceneLayout {
  explicit NeedsArgument(int) {}
  std::string Describe() const override { return "argument"; }
};

}  // namespace

TEST(TypeExtension, ListsRegisteredSubclassesInOrderAndCreatesThem) {
  TypeExtension::Register<GarageLayout, ISceneLayout>("GarageLayout");
  TypeExtension::Register<RaceLayout, ISceneLayout, IOther>("RaceLayout");
  TypeExtension::Register<NeedsArgument, ISceneLayout>("NeedsArgument");

  const auto layouts = TypeExtension::GetDerivedTypes<ISceneLayout>();
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts[0].name, "GarageLayout");
  EXPECT_EQ(layouts[1].name, "RaceLayout");
  ASSERT_TRUE(layouts[1].create);
  EXPECT_EQ(layouts[1].create()->Describe(), "race");
  // NeedsArgument has no default constructor, so it is listed with an empty factory; callers must
  // test create before calling it.
  EXPECT_FALSE(layouts[2].create);

  const auto others = TypeExtension::GetDerivedTypes<IOther>();
  // One registration with two bases makes RaceLayout appear under both.
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0].name, "RaceLayout");
  EXPECT_TRUE(TypeExtension::GetDerivedTypes<GarageLayout>().empty());
}

TEST(TypeExtension, NeverListsTheClassItself) {
  // GarageLayout is passed as its own base on purpose: that entry must be dropped while the
  // ISceneLayout one stays.
  TypeExtension::Register<GarageLayout, ISceneLayout, GarageLayout>("GarageLayout");
  EXPECT_TRUE(TypeExtension::GetDerivedTypes<GarageLayout>().empty());
  EXPECT_EQ(TypeExtension::GetDerivedTypes<ISceneLayout>().size(), 1u);
}
