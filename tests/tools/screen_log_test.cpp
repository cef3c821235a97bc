// The screen log of a scripted session: which rows of the screen registry were shown, from the
// objects active after a frame.
#include "tools/velocare/screen_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/screens/screen_registry.h"

namespace {

class LoggedScreen : public Component {
 public:
  COMPONENT_CLONE(LoggedScreen)
};

class LoggedCell : public Component {
 public:
  COMPONENT_CLONE(LoggedCell)
};

class HiddenPanel : public Component {
 public:
  COMPONENT_CLONE(HiddenPanel)
};

GameObject* Make(const std::string& className) {
  const std::string path = std::string(ScreenRegistry::kPrefabPathPrefix) +
                           ScreenRegistry::SharedInstance().GetPrefabPathFromClassName(className);
  return GameObject::Instantiate(Resources::Load(path));
}

TEST(ScreenLogTest, CountsActiveObjectsByNameByComponentAndByTheirPrefabsName) {
  Engine engine;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow("LoggedScreen", "Test/LoggedScreen", [](GameObject& root) { root.AddComponent<LoggedScreen>(); });
  // Registered under a resource name: its objects carry the class its prefab is named after.
  registry.AddRow("LoggedCellResource", "Test/Cells/LoggedCell",
                  [](GameObject& root) { root.AddComponent<LoggedCell>(); });
  registry.AddRow("HiddenPanel", "Test/HiddenPanel", [](GameObject& root) { root.AddComponent<HiddenPanel>(); });
  registry.AddRow("NamedOnly", "Test/NamedOnly");

  GameObject* screen = Make("LoggedScreen");
  screen->SetActive(true);
  // A list renames its rows: the cell counts by its component.
  GameObject* cell = Make("LoggedCellResource");
  cell->SetName("0000");
  cell->transform()->SetParent(screen->transform(), false);
  cell->SetActive(true);
  // Inactive, or below an inactive parent: not shown.
  GameObject* hidden = Make("HiddenPanel");
  hidden->transform()->SetParent(screen->transform(), false);
  hidden->SetActive(false);
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject::Create("NAMEDONLY")->transform()->SetParent(off->transform(), false);

  ScreenLog log(engine);
  log.Look();
  EXPECT_EQ(log.shown(), (std::set<std::string>{"LoggedCellResource", "LoggedScreen"}));

  off->SetActive(true);
  hidden->SetActive(true);
  log.Look();
  EXPECT_EQ(log.shown(), (std::set<std::string>{"HiddenPanel", "LoggedCellResource", "LoggedScreen", "NamedOnly"}));
  for (const char* row : {"LoggedScreen", "LoggedCellResource", "HiddenPanel", "NamedOnly"}) registry.RemoveRow(row);
}

// Kept in a file, the log is written there whenever a look finds a class it had not, before any
// write of its own: what a session killed after that look showed is there.
TEST(ScreenLogTest, AKeptLogIsWrittenAsItGrows) {
  Engine engine;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow("LoggedScreen", "Test/LoggedScreen", [](GameObject& root) { root.AddComponent<LoggedScreen>(); });
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("kept-" + std::to_string(::getpid()) + ".screens");
  std::filesystem::remove(file);
  const auto read = [&file] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  ScreenLog log(engine, file);
  log.Look();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing shown yet";
  Make("LoggedScreen")->SetActive(true);
  log.Look();
  EXPECT_EQ(read(), "LoggedScreen\n");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
  std::filesystem::remove(file);
  log.Look();
  EXPECT_FALSE(std::filesystem::exists(file)) << "written again only when it grows";
  registry.RemoveRow("LoggedScreen");
}

}  // namespace
