// The debug menu tree: change-directory paths (absolute, relative, empty pieces, empty path),
// children kept by sort order then name with a lower order making a second folder of one name,
// full paths, the typed entries' default value texts, handles disposed twice, popping the root,
// and the logger's tweak registration reaching the menu through the installed sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/menu/juv_debug_menu.h"
#include "foundation/juv_log.h"
#include "foundation/log_message.h"
#include "tests/support/log_capture.h"

namespace {

// Writes each child as "Name:SortOrder" in stored order, so one vector comparison checks names,
// orders and sequence together, as in {"A:0", "B:5"}. Only direct children appear, never
// grandchildren.
std::vector<std::string> Names(const JUVDebugMenuFolder& folder) {
  std::vector<std::string> names;
  for (const auto& child : folder.Children) names.push_back(child->Name + ":" + std::to_string(child->SortOrder));
  return names;
}

// Matches a fragment anywhere in a captured line, so the tests depend on part of a message and not
// on its full wording.
bool Logged(const testsupport::LogCapture& capture, std::string_view text) {
  for (const auto& line : capture.breadcrumbs())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The full path is compared with the folder returned by the last call only, while rootChildren
// describes the root after all calls have run. An empty rootChildren therefore states that the
// calls created nothing.
struct CDCase {
  const char* name;
  std::vector<std::pair<std::string, int>> calls;  // (path, sort order), in order
  std::string lastFullPath;
  std::vector<std::string> rootChildren;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const CDCase& c, std::ostream* out) { *out << c.name; }

// The menu tree lives as long as the process: each case starts from a bare root with only the
// root on the folder stack, and leaves no logger sink behind.
void EmptyMenu() {
  // Folders are compared by address, because a folder's name does not identify it: a parent may
  // hold two children of one name.
  while (&JUVDebugMenu::CurrentDir() != JUVDebugMenu::Root().get()) {
    const JUVDebugMenuFolder* top = &JUVDebugMenu::CurrentDir();
    JUVDebugMenu::PopDir();
    // Popping the bottom folder leaves it in place, so without this check a bottom folder other
    // than the root would keep the loop running for ever.
    if (&JUVDebugMenu::CurrentDir() == top) break;  // only the bottom folder is left
  }
  // The root object itself stays and only its contents go, so a raw folder pointer taken in one
  // case must not be used in the next.
  JUVDebugMenu::Root()->Children.clear();
  JUVDebugMenu::Root()->Items.clear();
}

class DebugMenuCDTest : public testing::TestWithParam<CDCase> {
 protected:
  void SetUp() override { EmptyMenu(); }
};

class DebugMenuTest : public testing::Test {
 protected:
  void SetUp() override { EmptyMenu(); }
  // The sink is installed through a static call and would otherwise outlast the test, letting a
  // later registration write into the menu of another case.
  void TearDown() override { LogTweaks::InstallSink(nullptr); }
};

TEST_P(DebugMenuCDTest, PathsReachTheirFolders) {
  const CDCase& c = GetParam();
  JUVDebugMenuFolder* last = nullptr;
  // The returned handles are temporaries, but the folder pointer outlives them because the tree
  // holds the folder through its parent's Children.
  for (const auto& [path, order] : c.calls) last = JUVDebugMenu::CD(path, order).folder;
  // Stops the test before the dereference below, which also covers a table row with no calls.
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->FullPath(), c.lastFullPath);
  EXPECT_EQ(Names(*JUVDebugMenu::Root()), c.rootChildren);
  EXPECT_EQ(&JUVDebugMenu::CurrentDir(), JUVDebugMenu::Root().get()) << "CD never moves";
}

// The given order applies to every folder made on the way, hence "A:400" for "/A/B". Empty pieces
// count as names: "A//B" makes A, a nameless folder and B. In CultureAwareNames a plain byte
// comparison would put "B" before "a", while the expected list keeps both cases of a letter
// together and "É" next to "e". The lambda's results become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugMenuCDTest,
    testing::Values(
        CDCase{"Absolute", {{"/A/B", 400}}, "/A/B", {"A:400"}},
        CDCase{"RelativeFromRootIsAbsolute", {{"A", 3}, {"/A", 3}}, "/A", {"A:3"}},
        CDCase{"EmptyPieceBetweenSeparators", {{"A//B", 0}}, "/A//B", {"A:0"}},
        CDCase{"LeadingSeparatorAloneIsRoot", {{"/", 5}}, "", {}},
        CDCase{"EmptyPathIsTheCurrentFolder", {{"", 5}}, "", {}},
        CDCase{"TrailingSeparatorMakesAnEmptyName", {{"A/", 0}}, "/A/", {"A:0"}},
        CDCase{"OrderThenName", {{"B", 0}, {"A", 0}, {"C", -1}}, "/C", {"C:-1", "A:0", "B:0"}},
        CDCase{"CultureAwareNames", {{"b", 0}, {"B", 0}, {"a", 0}, {"É", 0}, {"e", 0}}, "/e",
               {"a:0", "b:0", "B:0", "e:0", "É:0"}},
        CDCase{"NamesInAnyScript", {{"/Журнал/日志", 1}}, "/Журнал/日志", {"Журнал:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugMenuTest, ASecondIdenticalCDReturnsTheSameFolders) {
  JUVDebugMenu::Dir first = JUVDebugMenu::CD("/A/B", 400);
  JUVDebugMenu::Dir second = JUVDebugMenu::CD("/A/B", 400);
  EXPECT_EQ(first.folder, second.folder);
  ASSERT_EQ(JUVDebugMenu::Root()->Children.size(), 1u);
  const JUVDebugMenuFolder& a = *JUVDebugMenu::Root()->Children[0];
  EXPECT_EQ(a.SortOrder, 400);
  ASSERT_EQ(a.Children.size(), 1u);
  // Comparing addresses shows that B was found again under A; equal names alone would also hold
  // for a duplicate.
  EXPECT_EQ(a.Children[0].get(), first.folder);
  EXPECT_EQ(first.folder->SortOrder, 400);
  EXPECT_EQ(first.folder->Parent, &a);
}

TEST_F(DebugMenuTest, RelativePathsStartAtThePushedFolder) {
  JUVDebugMenuFolder* a = JUVDebugMenu::CD("/A", 0).folder;
  // PushDir is given shared ownership, which the raw pointer from CD cannot provide, so the
  // pointer is taken from the parent's list.
  std::shared_ptr<JUVDebugMenuFolder> pushed = JUVDebugMenu::Root()->Children[0];
  JUVDebugMenu::PushDir(pushed);
  EXPECT_EQ(JUVDebugMenu::CD("B", 0).folder->FullPath(), "/A/B");
  // The leading separator makes the walk start at the root although A is on top of the stack, so
  // this B is a different folder from /A/B.
  EXPECT_EQ(JUVDebugMenu::CD("/B", 0).folder->FullPath(), "/B");
  // PopDir hands back the folder it took off, here A, and the root becomes current again.
  EXPECT_EQ(JUVDebugMenu::PopDir().get(), a);
  EXPECT_EQ(&JUVDebugMenu::CurrentDir(), JUVDebugMenu::Root().get());
}

TEST_F(DebugMenuTest, ALowerOrderMakesASecondFolderOfOneNameInFront) {
  // This folder stands alone, outside the menu tree, so the shared root plays no part in the
  // result.
  JUVDebugMenuFolder folder("", nullptr, 0);
  JUVDebugMenuFolder& a = folder.GetChild("A", 0);
  JUVDebugMenuFolder& b = folder.GetChild("B", 5);
  EXPECT_EQ(&folder.GetChild("B", 0), &b) << "the walk reaches B before its insertion point";
  // With A:0 and B:5 stored, a request for B at -1 belongs before A:0, so the walk ends there and
  // never sees B:5. A request at 0 passes A first and then meets B by name, which is why it
  // returned the existing folder.
  JUVDebugMenuFolder& front = folder.GetChild("B", -1);
  EXPECT_NE(&front, &b);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"B:-1", "A:0", "B:5"}));
  // Once B:-1 exists it is the first child reached, so the same request finds it and adds no third
  // folder.
  EXPECT_EQ(&folder.GetChild("B", -1), &front);
  EXPECT_EQ(&folder.GetChild("A", 0), &a);
}

TEST_F(DebugMenuTest, FullPaths) {
  EXPECT_EQ(JUVDebugMenu::Root()->FullPath(), "");
  JUVDebugMenuFolder& a = JUVDebugMenu::Root()->GetChild("A", 0);
  EXPECT_EQ(a.GetChild("B", 0).FullPath(), "/A/B");
  // A full path is an absolute path back to the same folder.
  EXPECT_EQ(JUVDebugMenu::CD(a.GetChild("B", 0).FullPath(), 9).folder, &a.GetChild("B", 0));
}

TEST_F(DebugMenuTest, DefaultValueTexts) {
  int32_t number = 42;
  float decimal = 0.1f;
  std::string text = "abc";
  JUVDebugMenuIntItem noGetter("n", nullptr, nullptr);
  // The getters capture the locals by reference, so a later change to number is visible to the
  // label without rebuilding the item.
  JUVDebugMenuIntItem withGetter("n", [&] { return number; }, nullptr);
  JUVDebugMenuFloatItem floatItem("f", [&] { return decimal; }, nullptr);
  JUVDebugMenuFloatItem floatNoGetter("f", nullptr, nullptr);
  JUVDebugMenuStringItem stringItem("s", [&] { return text; }, nullptr);
  JUVDebugMenuBoolItem boolItem("b", [] { return true; }, nullptr);
  JUVDebugMenuIntItem ownLabel("n", [&] { return number; }, nullptr, [] { return std::string("own"); });

  EXPECT_EQ(noGetter.LabelCallback(), "");
  EXPECT_EQ(withGetter.LabelCallback(), "42");
  number = -7;
  EXPECT_EQ(withGetter.LabelCallback(), "-7") << "read when asked";
  withGetter.Getter = [] { return 5; };
  EXPECT_EQ(withGetter.LabelCallback(), "5") << "a getter replaced later is honoured";
  // The text is the short form "0.1", not the longer digits of the nearest float.
  EXPECT_EQ(floatItem.LabelCallback(), "0.1");
  EXPECT_EQ(floatNoGetter.LabelCallback(), "");
  EXPECT_EQ(stringItem.LabelCallback(), "abc");
  // The callback is empty here, unlike for the other typed entries, so code that shows labels has
  // to test it before calling.
  EXPECT_FALSE(boolItem.LabelCallback) << "a switch has no value text of its own";
  EXPECT_EQ(ownLabel.LabelCallback(), "own");
}

TEST_F(DebugMenuTest, DisposingTwiceChangesNothing) {
  JUVDebugMenuFolder* a = JUVDebugMenu::CD("/A", 0).folder;
  JUVDebugMenu::PushDir(JUVDebugMenu::Root()->Children[0]);
  JUVDebugMenu::Dir dir = JUVDebugMenu::CD("B", 0);
  dir.Add(std::make_shared<JUVDebugMenuBoolItem>("flag", nullptr, nullptr));
  // Dispose marks the handle but does not pop: A was pushed separately and is still the current
  // folder after both calls. The folder and its entry stay in the tree as well.
  dir.Dispose();
  EXPECT_TRUE(dir.disposed);
  dir.Dispose();
  EXPECT_TRUE(dir.disposed);
  EXPECT_EQ(&JUVDebugMenu::CurrentDir(), a);
  ASSERT_EQ(dir.folder->Items.size(), 1u);
  EXPECT_EQ(dir.folder->Items[0]->Name, "flag");
}

TEST_F(DebugMenuTest, PoppingTheRootKeepsItAndWarns) {
  // The capture has to exist before the first pop, or the warning would be logged with nothing
  // collecting it.
  testsupport::LogCapture capture;
  const auto root = JUVDebugMenu::Root();
  EXPECT_EQ(JUVDebugMenu::PopDir(), root);
  // The second pop shows that the first one did not empty the stack while returning the root.
  EXPECT_EQ(JUVDebugMenu::PopDir(), root);
  EXPECT_EQ(&JUVDebugMenu::CurrentDir(), root.get());
  EXPECT_TRUE(Logged(capture, "only the root is left"));
  JUVDebugMenu::CD("", 0);
  EXPECT_TRUE(Logged(capture, "empty path"));
  EXPECT_TRUE(root->Children.empty());
}

TEST_F(DebugMenuTest, TheLoggersTweaksOpenTheLoggingFolderThroughTheSink) {
  // The sink must be in place before the logger registers, since the registration reaches the menu
  // only through it.
  JUVDebugMenu::InstallLogTweaks();
  JUVLog::AddTweaks();
  ASSERT_EQ(JUVDebugMenu::Root()->Children.size(), 1u);
  const JUVDebugMenuFolder& logging = *JUVDebugMenu::Root()->Children[0];
  EXPECT_EQ(logging.Name, LogTweaks::kFolderLabel);
  EXPECT_EQ(logging.SortOrder, 400);
  EXPECT_TRUE(logging.Items.empty()) << "the logger adds no entries";
  // Registering again asks for the same label and order, so the existing folder is reused and the
  // root still has one child.
  JUVLog::AddTweaks();
  EXPECT_EQ(JUVDebugMenu::Root()->Children.size(), 1u);
  EXPECT_EQ(&JUVDebugMenu::CurrentDir(), JUVDebugMenu::Root().get());
}

}  // namespace
