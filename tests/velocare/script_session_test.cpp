// Scripted sessions of the client binary against the game-server double
// (tests/velocare/client_run_fixture.h): scripts that cannot be read start nothing, a failed
// check ends a script with the tree dump, waits run on game time, standard input is answered
// line by line while the game runs on, paths pick among same-named siblings, the modal stack is
// seen above the main one, and on the virtual clock the double's session clock keeps the game's
// time. Every script of tests/scripts/ runs through tools/run.sh as a test of its own
// (tests/velocare/CMakeLists.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <thread>

#include "tests/velocare/client_run_fixture.h"
#include "engine/player_prefs.h"
#include "social/notification_texts.h"
#include "tools/velocare/script_parser.h"

namespace clienttest {
namespace {

const std::string kBar = "UI Root/MenuRoot/JUVBASENAVIGATIONCONTROLLER/NavigationBar";
// The upgrade screen's side bar: one RootCategoryButton per root category (Tyres, Performance
// Body, Engine).
const std::string kSideBar =
    "UI Root/MenuRoot/VCGARAGEUPGRADEBEHAVIOR/AnimatedGroup/ContentArea/SideBar/SideBarScrollView/"
    "SideBarTable";

// The game time of an answer line ("ok [1.150 s]", "FAIL 3: ... [1.150 s]").
double AnswerTime(const std::string& line) {
  std::smatch time;
  if (!std::regex_search(line, time, std::regex("\\[([0-9]+\\.[0-9]{3}) s\\]$"))) return -1;
  return std::stod(time[1]);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

class ScriptSessionTest : public ClientRunTest {
 protected:
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Writes a line and reads the lines up to its answer ("ok ..." or "FAIL ..."), the answer last.
  static std::vector<std::string> Answer(InteractiveProgram& client, const std::string& line) {
    EXPECT_TRUE(client.WriteLine(line));
    std::vector<std::string> lines;
    while (auto read = client.ReadLine(std::chrono::seconds(120))) {
      lines.push_back(*read);
      if (read->starts_with("ok [") || read->starts_with("FAIL ")) break;
    }
    return lines;
  }
  // The answer of a line that prints nothing else ("?" when it printed more, or nothing came).
  static std::string Single(InteractiveProgram& client, const std::string& line) {
    const std::vector<std::string> lines = Answer(client, line);
    return lines.size() == 1 ? lines[0] : "? " + testing::PrintToString(lines);
  }
};

TEST(ScriptWords, SplitAsAShellSplitsThem) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
    std::string error;  // when the line cannot be split
  };
  const std::vector<Case> cases = {
      {"tap  UI\\ Root/Panel\t# a comment", {"tap", "UI Root/Panel"}, ""},
      {"expect-text 'UI Root/A B' \"say \\\"hi\\\" \\n\"",
       {"expect-text", "UI Root/A B", "say \"hi\" \\n"},
       ""},
      {"wait-alert '' 5", {"wait-alert", "", "5"}, ""},
      {"say Item#2 '#' \"#\"", {"say", "Item#2", "#", "#"}, ""},
      {"# only a comment", {}, ""},
      {"say it's\\ ok", {}, "a single quote is not closed"},
      {"say ok\\", {}, "a backslash ends the line"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = ScriptLanguage::SplitWords(c.text, error);
    if (!c.error.empty()) {
      EXPECT_FALSE(words) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
    } else {
      ASSERT_TRUE(words) << c.text << ": " << error;
      EXPECT_EQ(*words, c.words) << c.text;
    }
  }
}

// Each bad line stands after good ones, so the error must name its own line; nothing runs: no
// answer, no request to the double.
TEST_F(ScriptSessionTest, ABadScriptIsRefusedWholeNamingItsLine) {
  struct Case {
    std::string name;
    std::string text;
    std::string error;  // after "<file>:"
  };
  const std::string longLine = "say " + std::string(ScriptLanguage::kMaxLineBytes, 'x');
  const std::vector<Case> cases = {
      {"unknown", "wait-home\n\nfrobnicate now\n", "3: unknown command 'frobnicate'"},
      {"missing", "# taps\ntap\n", "2: tap needs PATH"},
      {"missing-delta", "wait-home\ndrag 'UI Root/A' 10\n", "2: drag needs PATH DX DY [FRAMES]"},
      {"infinite", "wait-home\nwait-home inf\n",
       "2: SECONDS takes a finite number of seconds >= 0, not 'inf'"},
      {"not-a-number", "seconds nan\n", "1: S takes a finite number of seconds >= 0, not 'nan'"},
      {"negative", "wait-home\nframes -1\n",
       "2: N takes a whole number from 0 to 2147483647, not '-1'"},
      {"negative-wait", "wait 'UI Root/A' -2\n",
       "1: SECONDS takes a finite number of seconds >= 0, not '-2'"},
      {"empty-segment", "wait-home\ntap 'UI Root//Button'\n",
       "2: the path 'UI Root//Button' has an empty segment"},
      {"trailing-slash", "expect 'UI Root/' missing\n",
       "1: the path 'UI Root/' has an empty segment"},
      {"not-utf8", "wait-home\nsay caf\xe9\n", "2: the line is not UTF-8 text"},
      {"too-long", "wait-home\nsay ok\n" + longLine + "\n",
       "3: the line is longer than 4096 bytes"},
      {"no-arguments", "back now\n", "1: back takes no arguments"},
      {"too-many", "wait-home 5 6\n", "1: too many arguments: wait-home [SECONDS]"},
      {"bad-state", "expect 'UI Root' shown\n",
       "1: the state is active, inactive or missing, not 'shown'"},
      {"size-missing-height", "expect-size 'UI Root/A' 10\n", "1: expect-size needs PATH W H"},
      {"negative-size", "expect-size 'UI Root/A' 10 -1\n",
       "1: H takes a whole number from 0 to 2147483647, not '-1'"},
      {"far-drag", "drag 'UI Root/A' 1e9 0\n",
       "1: DX takes a finite number of pixels from -1000000 to 1000000, not '1e9'"},
      {"long-drag", "drag 'UI Root/A' 10 0 20000\n",
       "1: FRAMES takes a whole number from 1 to 10000, not '20000'"},
      {"bad-key", "key Enter\n",
       "1: no key 'Enter' (keys: Backspace, Tab, Return, Escape, Space, Delete, UpArrow, "
       "DownArrow, RightArrow, LeftArrow)"},
      {"open-quote", "wait-home\ntap \"UI Root/A\n", "2: a double quote is not closed"},
      {"late-double", "double --page-size 5\nwait-home\ndouble --quiet\n",
       "3: double options come before every other command (the double is started before the "
       "session plays)"},
      {"index-no-number", "wait-home\ntap 'UI Root/Row[two]/Button'\n",
       "2: the segment 'Row[two]' of the path 'UI Root/Row[two]/Button' takes a whole number from 0 "
       "to 2147483647 between '[' and ']'"},
      {"index-negative", "expect 'UI Root/Row[-1]' active\n",
       "1: the segment 'Row[-1]' of the path 'UI Root/Row[-1]' takes a whole number from 0 to "
       "2147483647 between '[' and ']'"},
      {"index-open", "wait 'UI Root/Row[2' 5\n",
       "1: the segment 'Row[2' of the path 'UI Root/Row[2' does not close its '['"},
      {"label-open", "tap 'UI Root/Row{Engine/Button'\n",
       "1: the segment 'Row{Engine/Button' of the path 'UI Root/Row{Engine/Button' does not close "
       "its '{'"},
      {"label-empty", "expect-text 'UI Root/Row{}/Label' x\n",
       "1: the segment 'Row{}' of the path 'UI Root/Row{}/Label' has an empty label text"},
      {"pick-no-name", "tap 'UI Root/[1]/Button'\n",
       "1: the segment '[1]' of the path 'UI Root/[1]/Button' names no object before its '['"},
      {"after-pick", "tap 'UI Root/Row[1]x'\n",
       "1: the segment 'Row[1]x' of the path 'UI Root/Row[1]x' goes on after its ']'"},
      {"find-nothing", "wait-home\nfind\n", "2: find needs TEXT"},
      {"find-empty", "find ''\n", "1: TEXT is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteScript(c.name + ".vcs", c.text);
    const ProgramRun run = RunClient({"--script", path});
    EXPECT_EQ(run.exitCode, 2) << Shown(run);
    EXPECT_EQ(run.err, "velocare: " + path + ":" + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
  const std::string missing = (dir.path() / "none.vcs").string();
  const ProgramRun run = RunClient({"--script", missing});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "velocare: cannot read the script '" + missing + "': No such file or directory\n");
  EXPECT_TRUE(server->Requests().empty()) << "a refused script must not start the game";
}

TEST_F(ScriptSessionTest, PrintsTheDoubleOptionsOfTheScriptOneALine) {
  const std::string path =
      WriteScript("double.vcs",
                  "# fixtures\ndouble --page-size 5\ndouble --splash-image 'a b.png'\nwait-home\n");
  const ProgramRun run = RunClient({"--script", path, "--print-double-options"});
  EXPECT_EQ(run.exitCode, 0) << Shown(run);
  EXPECT_EQ(run.out, "--page-size\n5\n--splash-image\na b.png\n");
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ScriptSessionTest, AWrongLabelTextEndsTheScriptWithTheDumpOfTheTopScreensRoot) {
  const std::string path = WriteScript("wrong-text.vcs",
                                       "wait-home\n"
                                       "seconds 1\n"
                                       "expect-text '" +
                                           kBar +
                                           "/Cash' 20000\n"
                                           "expect-text '" +
                                           kBar +
                                           "/Username' 'Nobody'\n"
                                           "say not reached\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 5u) << Shown(run);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].starts_with("ok [")) << lines[i];
  EXPECT_TRUE(lines[3].starts_with("FAIL 4: '" + kBar +
                                   "/Username' shows \"Driver 1001\", not \"Nobody\" ["))
      << lines[3];
  EXPECT_EQ(lines[4], "the tree of 'UI Root', which holds the top screen (HomeView (scene 2)):");
  EXPECT_EQ(lines[5].substr(0, 14), "UI Root [on] |");
  EXPECT_NE(run.out.find("\n        Username [on] | UILabel"), std::string::npos) << Shown(run);
  EXPECT_EQ(run.out.find("not reached"), std::string::npos);
  EXPECT_NE(run.out.find(": script " + path + " stopped: 4 lines,"), std::string::npos)
      << Shown(run);
}

// wait-text waits for a label's exact text, and fails naming what it shows once its time is up.
TEST_F(ScriptSessionTest, WaitTextWaitsForTheLabelsTextAndNamesWhatItShowsWhenItNeverComes) {
  const std::string path = WriteScript("wait-text.vcs",
                                       "wait-home\n"
                                       "wait-text '" + kBar + "/Cash' 20000 10\n"
                                       "wait-text '" + kBar + "/Username' 'Nobody' 0.5\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u) << Shown(run);
  EXPECT_TRUE(lines[1].starts_with("ok [")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("FAIL 3: '" + kBar +
                                   "/Username' shows \"Driver 1001\", not \"Nobody\" after 0.500 s of "
                                   "game time ["))
      << lines[2];
}

// The size is the widget's as the toolkit has it: the alert window's once its opening tween ended.
TEST_F(ScriptSessionTest, ASizeCheckReadsTheWidgetsWidthAndHeight) {
  const std::string window = "UI Root/MenuRoot/JUVALERTVIEW/Window";
  const std::string path = WriteScript("size.vcs",
                                       "wait-home\nback\nwait-alert 'quit the game'\n"
                                       "seconds 1\n"
                                       "expect-size '" + window + "' 400 260\n"
                                       "expect-size '" + window + "' 400 200\n"
                                       "say not reached\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 6u) << Shown(run);
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(lines[i].starts_with("ok [")) << lines[i];
  EXPECT_TRUE(lines[5].starts_with("FAIL 6: '" + window + "' is 400x260, not 400x200 ["))
      << lines[5];
  EXPECT_EQ(run.out.find("not reached"), std::string::npos);
}

TEST_F(ScriptSessionTest, AWaitForAnObjectThatNeverComesFailsAfterItsGameTime) {
  constexpr double kWait = 90.0;
  const std::string path =
      WriteScript("never.vcs", "wait-home\nwait 'UI Root/MenuRoot/NoSuchPanel' 90\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u) << Shown(run);
  EXPECT_TRUE(lines[1].starts_with(
      "FAIL 2: 'UI Root/MenuRoot/NoSuchPanel' is missing after 90.000 s of game time ["))
      << lines[1];
  const double waited = AnswerTime(lines[1]) - AnswerTime(lines[0]);
  EXPECT_GE(waited, kWait);
  EXPECT_LT(waited, kWait + 0.1);
  // On the virtual clock the wait takes frames, not that much wall time.
  std::smatch wall;
  ASSERT_TRUE(std::regex_search(run.out, wall, std::regex("frames, ([0-9.]+) s wall\\)")))
      << Shown(run);
  EXPECT_LT(std::stod(wall[1]), kWait);
}

TEST_F(ScriptSessionTest, AFailureAlertBeforeHomeFailsTheWaitAtOnceNamingTheStep) {
  devserver::ScriptedReply refused;
  refused.errorCode = 5;
  server->Script("user/login", refused);
  const std::string path = WriteScript("refused.vcs", "wait-home 200\nsay not reached\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u) << Shown(run);
  EXPECT_TRUE(std::regex_search(
      lines[0], std::regex("^FAIL 1: alert \"[^\"]*\": \"[^\"]*\" came up before home \\(at step 4 "
                           "\\(log-in\\): loading not finished, ")))
      << lines[0];
  EXPECT_LT(AnswerTime(lines[0]), 100.0) << "the wait ended on the alert, not at its limit";
  EXPECT_EQ(run.out.find("not reached"), std::string::npos);
}

TEST_F(ScriptSessionTest, AQuitTheGameAsksForFailsTheNextLine) {
  const std::string alert = "UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/TwoButtonRow";
  const std::string path = WriteScript("quit.vcs",
                                       "wait-home\nback\nwait-alert 'quit the game'\n"
                                       "tap '" +
                                           alert + "/SubmitGroup/Button'\nsay after\n");
  const ProgramRun run = RunClient({"--script", path});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 5u) << Shown(run);
  EXPECT_TRUE(lines[3].starts_with("ok [")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("FAIL 5: the game has quit [")) << lines[4];
  EXPECT_NE(run.out.find(": script " + path + " ended by the game's quit: 5 lines,"),
            std::string::npos)
      << Shown(run);
}

TEST_F(ScriptSessionTest, TheTimeLimitBoundsTheWholeSession) {
  const std::string path =
      WriteScript("limit.vcs", "wait-home\nseconds 10\nwait 'UI Root/None' 60\n");
  const ProgramRun run = RunClient({"--script", path, "--max-seconds", "20"});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u) << Shown(run);
  EXPECT_TRUE(
      lines[2].starts_with("FAIL 3: the session's limit of 20.000 s of game time "
                           "(--max-seconds) has passed: 'UI Root/None' is missing ["))
      << lines[2];
  EXPECT_NEAR(AnswerTime(lines[2]), 20.0, 0.05);
}

// A session longer than the default limit names its own in the script; --max-seconds wins over
// it, and the line comes before every other command with seconds above 0 and up to a day.
TEST_F(ScriptSessionTest, AScriptsMaxSecondsLineBoundsTheSessionUnlessTheOptionIsGiven) {
  const std::string path =
      WriteScript("own-limit.vcs", "max-seconds 15\nwait-home\nseconds 10\nwait 'UI Root/None' 60\n");
  // The fixture's runs name --max-seconds; this one names none.
  const ProgramRun own = RunProgram({VELOCARE_CLIENT_PROGRAM, "--data-dir", (dir.path() / "data").string(),
                                     "--set", "net.server_url=" + server->BaseUrl(), "--script", path},
                                    dir.path() / "own-limit-run", std::chrono::seconds(240));
  ASSERT_EQ(own.exitCode, 1) << Shown(own);
  const std::vector<std::string> lines = Lines(own.out);
  ASSERT_GE(lines.size(), 4u) << Shown(own);
  EXPECT_TRUE(lines[3].starts_with("FAIL 4: the session's limit of 15.000 s of game time")) << lines[3];
  const ProgramRun option = RunClient({"--script", path, "--max-seconds", "25"});
  ASSERT_EQ(option.exitCode, 1) << Shown(option);
  EXPECT_NE(option.out.find("FAIL 4: the session's limit of 25.000 s of game time"), std::string::npos)
      << Shown(option);
  for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
           {"wait-home\nmax-seconds 600\n", ":2: the session's limit comes before every other command"},
           {"max-seconds 0\n", ":1: max-seconds takes seconds above 0 and up to 86400, not '0'"},
           {"max-seconds 90000\n", ":1: max-seconds takes seconds above 0 and up to 86400, not '90000'"}}) {
    const ProgramRun refused = RunClient({"--script", WriteScript("bad-limit.vcs", text)});
    EXPECT_EQ(refused.exitCode, 2) << text;
    EXPECT_NE(refused.err.find(error), std::string::npos) << Shown(refused);
  }
}

// A person at the keyboard: each line is answered before the next is written, a bad or failed
// line is answered and the session goes on, and the end of the input ends the session.
TEST_F(ScriptSessionTest, StandardInputIsAnsweredLineByLine) {
  InteractiveProgram client(ClientArguments({"--script", "-"}), dir.path() / "stdin-err.txt");
  ASSERT_TRUE(client.started());
  const auto answer = [&](const std::string& line) { return Answer(client, line); };
  using Lines = std::vector<std::string>;
  const auto single = [](const Lines& lines) { return lines.size() == 1 ? lines[0] : "?"; };
  // The double and the client are started already: their options cannot take effect any more.
  EXPECT_TRUE(single(answer("double --page-size 5"))
                  .starts_with("FAIL 1: double options, settings and the session's limit take effect only in a script file"));
  const std::string home = single(answer("wait-home"));
  EXPECT_TRUE(home.starts_with("ok [")) << home;
  // The game runs on while the next line is awaited, on the virtual clock at about the wall
  // clock's pace.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Lines said = answer("say the 'top bar'");
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "the top bar");
  EXPECT_GT(AnswerTime(said[1]) - AnswerTime(home), 0.25) << said[1];
  EXPECT_TRUE(single(answer("frobnicate")).starts_with("FAIL 4: unknown command 'frobnicate' ["));
  EXPECT_TRUE(single(answer("expect 'UI Root/Nothing' active"))
                  .starts_with("FAIL 5: 'UI Root/Nothing' is missing, not active ["));
  EXPECT_TRUE(single(answer("double --quiet"))
                  .starts_with("FAIL 6: double options come before every other command"));
  EXPECT_TRUE(single(answer("back")).starts_with("ok ["));
  EXPECT_TRUE(single(answer("wait-alert 'quit the game' 5")).starts_with("ok ["));
  // The alert's dimmed layer covers the top bar: the driver's reason, and nothing is tapped.
  EXPECT_TRUE(single(answer("tap '" + kBar + "/Chat'"))
                  .starts_with(
                      "FAIL 9: tap: covered by 'UI Root/MenuRoot/JUVALERTVIEW/BackgroundLayer' ["));
  const Lines screens = answer("screens");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0], "  modal stack: (empty)");
  EXPECT_EQ(screens[1], "  main stack: HomeView (scene 2)");
  EXPECT_TRUE(single(answer("expect-screen NoSuchScreen"))
                  .starts_with("FAIL 11: no screen is registered as 'NoSuchScreen' ["));
  EXPECT_TRUE(single(answer("wait-screen homeview 1")).starts_with("ok ["));
  EXPECT_TRUE(single(answer("expect-size 'UI Root/MenuRoot/JUVALERTVIEW' 1 1"))
                  .starts_with("FAIL 13: no widget on 'UI Root/MenuRoot/JUVALERTVIEW' ["));
  EXPECT_TRUE(single(answer("expect-size 'UI Root/Nothing' 1 1"))
                  .starts_with("FAIL 14: missing: nothing at 'UI Root/Nothing' ["));
  // A new client could not read on where this one stopped reading.
  EXPECT_TRUE(single(answer("restart")).starts_with("FAIL 15: restart plays only in a script file"));
  client.CloseInput();
  const auto summary = client.ReadLine(std::chrono::seconds(60));
  ASSERT_TRUE(summary);
  EXPECT_NE(summary->find(": script from standard input played: 15 lines,"), std::string::npos)
      << *summary;
  EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0);
}

// The push prompt's answer outlives the run: the client declines the pop-up a long installation
// brings, and the preference file it wrote reads -1 in this process, which opens it afterwards.
TEST_F(ScriptSessionTest, ADeclinedPushPromptIsInThePreferenceFileAnotherProcessReads) {
  const std::string upgrade = "UI Root/MenuRoot/VCGARAGEUPGRADEBEHAVIOR/AnimatedGroup/ContentArea/";
  const std::string action = upgrade + "StatusBarParent/PartStatusBar/RightViews/ActionButton";
  const std::string popup = "UI Root/MenuRoot/ALLOWNOTIFICATIONSVIEW";
  auto buyAndInstall = [&](const std::string& cell) -> std::string {
    return "wait-home\nseconds 2\nlink \"velocare://upgrades/GarageRoot/1/PartCategory/94\"\n"
           "wait-screen VCGarageUpgradeBehavior 20\nseconds 1\n"
           "tap \"" +
           upgrade + "BottomSlidePanel/BottomBar/BottomBarCycler/ItemContainer/" + cell +
           "/PartBaseCell/CellContainer/KitCell\"\nseconds 1\n"
           "tap \"" +
           action +
           "\"\nwait-alert \"\" 5\n"
           "tap \"UI "
           "Root/MenuRoot/JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button\"\nseconds 2\n"
           "tap \"" +
           action + "\"\n";
  };
  const ProgramRun first =
      RunClient({"--script", WriteScript("decline.vcs", buyAndInstall("0000") + "wait \"" + popup +
                                                            "\" 5\n"
                                                            "tap \"" +
                                                            popup +
                                                            "/CancelButton\"\n"
                                                            "wait-gone \"" +
                                                            popup + "\" 5\n")});
  ASSERT_EQ(first.exitCode, 0) << Shown(first);
  EXPECT_EQ(PlayerPrefs::GetInt(NotificationTexts::kPushPromptPreferenceKey), -1);
}

// The side bar's rows are named by their place: a segment also picks one by its place among the
// siblings of its name or by a label's text below it, and a pick that finds none names the
// siblings there are. `find` prints the paths of the labels showing a text and the object a tap
// would take, and the paths it prints pick what they name.
TEST_F(ScriptSessionTest, SiblingsArePickedByPlaceOrLabelAndFindPrintsPathsThatPickThem) {
  InteractiveProgram client(ClientArguments({"--script", "-"}), dir.path() / "picks-err.txt");
  ASSERT_TRUE(client.started());
  const std::string engineRow = kSideBar + "/0002";
  // Home means the balances are shown: no pause is needed before they read right.
  EXPECT_TRUE(Single(client, "wait-home").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "expect-text '" + kBar + "/Cash' 20000").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "expect-text '" + kBar + "/Gems' 100").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "link velocare://upgrades").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "wait-screen VCGarageUpgradeBehavior 20").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "seconds 1").starts_with("ok ["));
  struct Case {
    std::string line;
    std::string answer;  // its start
  };
  const std::vector<Case> cases = {
      {"expect-text '" + kSideBar + "/0000/NameLabel' Tyres", "ok ["},
      {"expect-text '" + kSideBar + "/0001/NameLabel' 'Performance Body'", "ok ["},
      {"expect-text '" + engineRow + "[0]/NameLabel' Engine", "ok ["},
      {"expect-text '" + engineRow + "{Engine}/NameLabel' Engine", "ok ["},
      {"expect '" + kSideBar + "/0003' missing", "ok ["},
      {"expect-text '" + engineRow + "[1]/NameLabel' Engine",
       "FAIL 12: '" + engineRow + "[1]/NameLabel': 1 object is named '0002' under '" + kSideBar +
           "' ([0]), not [1] ["},
      {"tap '" + engineRow + "{Brakes}'",
       "FAIL 13: tap: '" + engineRow + "{Brakes}': no '0002' under '" + kSideBar +
           "' has a label 'Brakes'; their labels: [0] 'Engine' ["},
      {"wait '" + engineRow + "[5]/NameLabel' 0.5",
       "FAIL 14: '" + engineRow + "[5]/NameLabel': 1 object is named '0002' under '" + kSideBar +
           "' ([0]), not [5] after 0.500 s of game time ["},
      {"expect '" + engineRow + "{Engine}/NoSuchPart' active",
       "FAIL 15: '" + engineRow + "{Engine}/NoSuchPart' is missing, not active ["},
      {"find 'no such text'", "FAIL 16: no active label shows \"no such text\" ["},
  };
  for (const Case& c : cases) {
    const std::string answer = Single(client, c.line);
    EXPECT_TRUE(answer.starts_with(c.answer)) << c.line << "\n" << answer;
  }
  // Letter case aside: every label that shows the text, the Engine row's among them.
  const std::vector<std::string> found = Answer(client, "find ENGINE");
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(found.back().starts_with("ok [")) << found.back();
  const std::string engine = engineRow + "/NameLabel";
  EXPECT_NE(std::find(found.begin(), found.end(),
                      "  " + engine + " \"Engine\" (tap " + engineRow + ")"),
            found.end())
      << testing::PrintToString(found);
  // The printed paths pick what they name.
  EXPECT_TRUE(Single(client, "expect-text '" + engine + "' Engine").starts_with("ok ["));
  EXPECT_TRUE(Single(client, "tap '" + engineRow + "{Engine}'").starts_with("ok ["));
  client.CloseInput();
  EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0);
}

// A purchase the start grants (left open by a killed run) puts up its success notice before
// home: `wait-home` reaches home all the same, the notice still up for the script to see.
TEST_F(ScriptSessionTest, WaitHomeTakesAPurchaseNoticeAtTheStartForNoFailure) {
  LeaveAPurchaseOpen("vc.com.velocare.coins.small");
  const std::string path = WriteScript("notice.vcs",
                                       "wait-home\n"
                                       "expect-screen HomeView\n"
                                       "expect 'UI Root/MenuRoot/JUVALERTVIEW' active\n");
  const ProgramRun run = RunClient({"--script", path});
  EXPECT_EQ(run.exitCode, 0) << Shown(run);
  EXPECT_EQ(Count("store/iap_sync"), 1u);
}

// The chat opens in the modal window: it is the top screen, above the main stack's home. The
// driver's one finger, held by a press, takes no other input until its release.
TEST_F(ScriptSessionTest, AModalScreenIsTheTopScreenAndAHeldFingerTakesNoOtherInput) {
  InteractiveProgram client(ClientArguments({"--script", "-"}), dir.path() / "modal-err.txt");
  ASSERT_TRUE(client.started());
  const std::string chat = kBar + "/Chat";
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"wait-home", "ok ["},
      {"press '" + chat + "'", "ok ["},
      {"tap '" + kBar + "/Team'",
       "FAIL 3: tap: the finger is still down by line 2 (press '" + chat + "'); release it first ["},
      {"press '" + chat + "'",
       "FAIL 4: press: the finger is still down by line 2 (press '" + chat + "'); release it first ["},
      {"drag '" + chat + "' 10 0", "FAIL 5: drag: the finger is still down by line 2"},
      {"type '" + chat + "' hello", "FAIL 6: type: the finger is still down by line 2"},
      {"release '" + chat + "'", "ok ["},
      {"release '" + chat + "'", "FAIL 8: release: no finger is down (a press comes first) ["},
      {"wait-screen ChatViewController 10", "ok ["},
      {"expect-screen HomeView",
       "FAIL 10: the top screen is ChatViewController (modal stack), not HomeView ["},
  };
  for (const auto& [line, answer] : lines) {
    const std::string got = Single(client, line);
    EXPECT_TRUE(got.starts_with(answer)) << line << "\n" << got;
  }
  const std::vector<std::string> screens = Answer(client, "screens");
  ASSERT_EQ(screens.size(), 3u) << testing::PrintToString(screens);
  EXPECT_EQ(screens[0], "  modal stack: ChatViewController");
  EXPECT_EQ(screens[1], "  main stack: HomeView (scene 2)");
  EXPECT_TRUE(Single(client, "seconds 1").starts_with("ok ["));
  const std::string closed =
      Single(client, "tap 'UI Root/MenuRoot/ModalNavigationController/CHATVIEWCONTROLLER/CloseButton'");
  EXPECT_TRUE(closed.starts_with("ok [")) << closed;
  EXPECT_TRUE(Single(client, "wait-screen HomeView 10").starts_with("ok ["));
  client.CloseInput();
  EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0);
}

// On the real clock a pause between two lines is time the game ran through frame by frame: the
// wait after it waits its own time from its start, not from the frame before the pause.
TEST_F(ScriptSessionTest, OnTheRealClockTheGameRunsOnWhileALineIsAwaited) {
  InteractiveProgram client(ClientArguments({"--script", "-", "--clock", "real"}),
                            dir.path() / "real-err.txt");
  ASSERT_TRUE(client.started());
  const std::string home = Single(client, "wait-home 60");
  ASSERT_TRUE(home.starts_with("ok [")) << home;
  constexpr auto kPause = std::chrono::seconds(2);
  std::this_thread::sleep_for(kPause);
  const auto asked = std::chrono::steady_clock::now();
  const std::string waited = Single(client, "wait 'UI Root/MenuRoot/NoSuchPanel' 1");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
  EXPECT_TRUE(waited.starts_with(
      "FAIL 2: 'UI Root/MenuRoot/NoSuchPanel' is missing after 1.000 s of game time ["))
      << waited;
  EXPECT_GE(took.count(), 0.9) << "the wait ended at once";
  EXPECT_GE(AnswerTime(waited) - AnswerTime(home), 2.9) << "no frames ran in the pause";
  client.CloseInput();
  EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0);
}

// A double whose server clock moves only by the session's steps, and whose new player's engine
// is worn: the repair bought in the maintenance screen is waited out on the virtual clock, and the
// client's completion at its end is taken by the double, which finds the time up.
class ScriptOnTheSessionClockTest : public ScriptSessionTest {
 protected:
  void ConfigureDouble(devserver::DevServerOptions& options) override {
    options.sessionClock = true;
    options.startingEngineDamage = 5;  // a repair of 90 s
  }
};

TEST_F(ScriptOnTheSessionClockTest, ARepairWaitedOutOnTheVirtualClockIsCompletedAtTheDouble) {
  const std::string view = "UI Root/MenuRoot/MAINTENANCEVIEW/AnimatedGroup";
  const std::string confirm = "UI Root/MenuRoot/MAINTENANCECONFIRMVIEW";
  const std::string path = WriteScript(
      "repair.vcs",
      "wait-home\n"
      "tap 'UI Root/MenuRoot/HOMEVIEW/AnimatedGroup/CarList/ItemContainer/0000/Clip/Body/"
      "RepairGroup/RepairButton'\n"
      "wait-screen MaintenanceView 20\n"
      "seconds 1\n"
      "tap '" + view + "/RepairCashGroup/Button'\n"
      "wait '" + confirm + "' 10\n"
      "tap '" + confirm + "/Window/RepairCashButton'\n"
      "wait-gone '" + confirm + "' 20\n"
      "expect '" + view + "/RepairTimeRemainingLabel' active\n"
      "seconds 95\n"
      "expect '" + view + "/RepairTimeRemainingLabel' inactive\n");
  const double start = server->ServerTime();
  const ProgramRun run = RunClient({"--script", path, "--double-clock"});
  ASSERT_EQ(run.exitCode, 0) << Shown(run);
  EXPECT_EQ(Count("engine/repair_complete"), 1u);
  std::string userId;
  for (const auto& request : server->Requests()) {
    if (request.path == "engine/repair_complete" && request.payload.contains("userID")) {
      userId = request.payload["userID"].get<std::string>();
    }
  }
  ASSERT_FALSE(userId.empty());
  std::vector<devserver::CarRow> cars;
  server->WithState([&](devserver::StateStore& state) { cars = state.Cars(userId, 0, 10); });
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0].engineDamage, 0) << "the double refused the completion";
  EXPECT_EQ(cars[0].repairStart, 0);
  // The double's clock went with the game's time, and only with it.
  double gameTime = -1;
  for (const std::string& line : Lines(run.out)) {
    if (line.starts_with("ok [")) gameTime = AnswerTime(line);
  }
  EXPECT_NEAR(server->ServerTime() - start, gameTime, 0.1) << Shown(run);
}

// A restart line quits the client as the game quits and boots a new one on the same data folder
// against the same double: the same player logs in again with the music volume he set, the
// session's time, lines and screen log run on across the boots, and the double's clock moved
// with the game time once.
TEST_F(ScriptOnTheSessionClockTest, ARestartBootsANewClientThatGoesOnWithTheNextLine) {
  const std::string account = "UI Root/MenuRoot/ModalNavigationController/MYACCOUNTVIEWCONTROLLER";
  const std::filesystem::path screens = dir.path() / "restart.screens";
  // The account screen, its music slider as a player drags it.
  const std::string music =
      "tap '" + kBar + "/Account'\n"
      "wait '" + account + "/List/Table/0' 10\n"
      "seconds 1\n"
      "drag '" + account + "/DragArea' 0 600 10\n"
      "drag '" + account + "/DragArea' 0 600 10\n"
      "drag '" + account + "/DragArea' 0 400 10\n"
      "seconds 2\n";
  const std::string path = WriteScript(
      "restart.vcs",
      "wait-home\n" + music +
      "drag '" + account + "/List/Table/3_00/Slider' -100 0 10\n"
      "seconds 1\n"
      "expect-value '" + account + "/List/Table/3_00/Slider' 0.550\n"
      "back\n"
      "wait-gone '" + account + "' 10\n"
      "restart\n"
      "say booted again\n"
      "wait-home 60\n"
      "expect-screen HomeView\n" + music +
      // The music the player set is the music of the new client.
      "expect-value '" + account + "/List/Table/3_00/Slider' 0.550\n");
  const double start = server->ServerTime();
  const ProgramRun run =
      RunClient({"--script", path, "--double-clock", "--screen-log", screens.string()});
  ASSERT_EQ(run.exitCode, 0) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  size_t quit = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("quits the client at line 14 and boots it again: 14 lines,") != std::string::npos) quit = i;
  }
  ASSERT_LT(quit, lines.size()) << Shown(run);
  ASSERT_GE(quit, 1u);
  ASSERT_GE(lines.size(), quit + 5) << Shown(run);
  EXPECT_EQ(lines[quit + 1], "booted again");
  // The times go on from the restart's.
  EXPECT_GE(AnswerTime(lines[quit + 2]), AnswerTime(lines[quit - 1])) << Shown(run);
  EXPECT_TRUE(lines[quit + 3].starts_with("ok [")) << lines[quit + 3];
  EXPECT_TRUE(lines[quit + 4].starts_with("ok [")) << lines[quit + 4];
  EXPECT_NE(run.out.find(": script " + path + " played: 25 lines,"), std::string::npos) << Shown(run);
  // Two log-ins, the second of the player the first made: the second client found the first
  // one's data.
  std::vector<std::string> users;
  for (const auto& request : server->Requests()) {
    if (request.path == "user/login" && request.payload.contains("userID") &&
        request.payload["userID"].is_string()) {
      users.push_back(request.payload["userID"].get<std::string>());
    }
  }
  ASSERT_EQ(users.size(), 2u) << Shown(run);
  bool known = false;
  server->WithState([&](devserver::StateStore& state) { known = state.Player(users[1]).has_value(); });
  EXPECT_TRUE(known) << users[1];
  EXPECT_NE(users[0], users[1]) << "the first log-in is a new device's";
  // The double's clock went with the whole session's game time, not twice over.
  double end = -1;
  for (const std::string& line : lines) {
    if (line.starts_with("ok [")) end = AnswerTime(line);
  }
  EXPECT_NEAR(server->ServerTime() - start, end, 0.1) << Shown(run);
  // The account screen was shown by the first client only.
  std::ifstream log(screens);
  const std::string shown((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(shown.find("MyAccountViewController\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("HomeView\n"), std::string::npos) << shown;
}

// A double that keeps the wall clock refuses the session's first step: the session stops there,
// naming the double's answer.
TEST_F(ScriptSessionTest, ADoubleOnTheWallClockRefusesTheSessionsClockAtTheFirstLine) {
  const std::string path = WriteScript("wall.vcs", "wait-home\nsay not reached\n");
  const ProgramRun run = RunClient({"--script", path, "--double-clock"});
  ASSERT_EQ(run.exitCode, 1) << Shown(run);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("FAIL 1: the double's clock at 127.0.0.1:" +
                                   std::to_string(server->port()) +
                                   " refused the step (HTTP 404): this double keeps the wall clock "
                                   "(start it with --session-clock) before home ("))
      << lines[0];
  EXPECT_EQ(run.out.find("not reached"), std::string::npos);
}

}  // namespace
}  // namespace clienttest
