#include "tools/velocare/script_session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <optional>
#include <vector>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_value_widgets.h"
#include "engine/ui/ui_widget.h"
#include "foundation/string_x.h"
#include "tools/velocare/home_run.h"
#include "tools/velocare/script_paths.h"
#include "tools/velocare/shown_text_check.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"

namespace {

// The longest real time a frame waits for an answer of the double. It is a live peer on this
// machine that always answers, but on a loaded machine an answer may take seconds; frames that
// ran on meanwhile would run the game's time, and the double's clock with it, past the answer:
// the client would then learn the double's time that much late and count every delivery and
// repair that much longer than the double does.
constexpr std::chrono::milliseconds kMostAnswerWait{20000};

// The most frames a line's injected input may take to be consumed (a drag of many steps).
constexpr long long kMostInputFrames = 100000;

double WallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string SecondsText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

std::vector<const JUVAlertView*> OpenAlerts() {
  std::vector<const JUVAlertView*> alerts;
  for (const AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
    if (const auto* alert = dynamic_cast<const JUVAlertView*>(popup)) alerts.push_back(alert);
  }
  return alerts;
}

std::string AlertText(const JUVAlertView& alert) {
  return "alert \"" + alert.Title + "\": \"" + alert.Message + "\"";
}

std::string OpenAlertsText() {
  std::string text;
  for (const JUVAlertView* alert : OpenAlerts())
    text += (text.empty() ? "" : ", ") + AlertText(*alert);
  return text.empty() ? "no alert is up" : "up: " + text;
}

// One screen of a stack.
struct StackScreen {
  std::string name;  // the registry's class name ("" for a scene without an overlay)
  UnityScene scene = UnityScenes::kNone;
  bool loading = false;  // its loading overlay is the overlay shown
  GameObject* object = nullptr;

  std::string Text() const {
    std::string text = name.empty() ? "(no overlay)" : name;
    if (scene != UnityScenes::kNone) text += " (scene " + std::to_string(scene) + ")";
    if (loading) text += " (loading)";
    return text;
  }
};

StackScreen ScreenOf(const NavigationItem& item) {
  StackScreen screen;
  if (item.IsControllerItem()) {
    screen.name = item.ClassName;
    if (UIViewController* controller = item.Controller.Get())
      screen.object = controller->gameObject();
    return screen;
  }
  screen.scene = item.Scene;
  if (JUVBaseOverlayView* overlay = item.OverlayView.Get()) {
    screen.name = overlay->ScreenClassName;
    screen.object = overlay->gameObject();
  }
  const JUVBaseOverlayView* loading = item.LoadingOverlayView.Get();
  screen.loading = loading && AppDelegateUI::Current().get_OverlayView() == loading;
  return screen;
}

// A screen stack by its name, top first.
struct ScreenStack {
  const char* name;
  std::vector<StackScreen> screens;
};

std::vector<StackScreen> ScreensOf(const NavigationItemList* stack) {
  std::vector<StackScreen> screens;
  if (stack) {
    for (auto it = stack->items().rbegin(); it != stack->items().rend(); ++it) {
      screens.push_back(ScreenOf(*it));
    }
  }
  return screens;
}

// Every stack, the one shown above the others first: the modal stack (the licence, chat,
// account, store and team screens in the modal window), then the main stack.
std::vector<ScreenStack> Stacks() {
  const NavigationCommander& screens = NavigationCommander::SharedInstance();
  return {{"modal stack", ScreensOf(screens.ModalStack())},
          {"main stack", ScreensOf(screens.MainStack())}};
}

// The screen on top of every stack, and the name of its stack; none when every stack is empty.
std::optional<std::pair<StackScreen, const char*>> TopScreen() {
  for (const ScreenStack& stack : Stacks()) {
    if (!stack.screens.empty()) return std::make_pair(stack.screens.front(), stack.name);
  }
  return std::nullopt;
}

// The top screen is the named one, shown (not behind its loading overlay).
bool TopIs(const std::string& name) {
  const auto top = TopScreen();
  return top && StringX::EqualsIgnoringAsciiCase(top->first.name, name) && !top->first.loading;
}

std::string TopText() {
  const auto top = TopScreen();
  return top ? "the top screen is " + top->first.Text() + " (" + top->second + ")"
             : std::string("the screen stacks are empty");
}

bool ActiveAt(const std::string& path) {
  const GameObject* object = ScriptPath::Find(path).object;
  return object && object->activeInHierarchy();
}

// "active", "inactive" or "missing".
std::string StateOf(const ScriptPath::Found& found) {
  if (!found.object) return "missing";
  return found.object->activeInHierarchy() ? "active" : "inactive";
}

// "'<path>' is active" (inactive, missing), or why a pick found no sibling (naming those there
// are).
std::string StateText(const std::string& path) {
  const ScriptPath::Found found = ScriptPath::Find(path);
  if (!found.object && !found.reason.starts_with("missing: ")) return found.reason;
  return Quoted(path) + " is " + StateOf(found);
}

// Whether the first finger is down (pressed, not yet released).
bool FingerDown() {
  for (const Touch& touch : Input::Current()->touches()) {
    if (touch.fingerId == 0 && touch.phase != TouchPhase::Ended &&
        touch.phase != TouchPhase::Canceled) {
      return true;
    }
  }
  return false;
}

// The object whose collider takes a tap at the object: itself, or the nearest above it that
// has a collider; null when none has.
const GameObject* Tappable(const GameObject* object) {
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<BoxCollider>()) return t->gameObject();
  }
  return nullptr;
}

void FindLabels(const GameObject* object, const std::string& lowered, std::string& found) {
  if (!object->activeInHierarchy()) return;
  if (const UILabel* label = object->GetComponent<UILabel>()) {
    if (StringX::AsciiLower(label->text()).find(lowered) != std::string::npos) {
      found += "  " + ScriptPath::UniquePathOf(object) + " \"" + label->text() + "\"";
      const GameObject* tappable = Tappable(object);
      if (tappable && tappable != object) found += " (tap " + ScriptPath::UniquePathOf(tappable) + ")";
      found += "\n";
    }
  }
  for (const Transform* child : object->transform()->children()) {
    if (!child->gameObject()->destroyed()) FindLabels(child->gameObject(), lowered, found);
  }
}

}  // namespace

ScriptSession::ScriptSession(Engine& engine, double maxSeconds,
                             std::unique_ptr<DoubleClock> doubleClock, std::FILE* out)
    : engine_(engine),
      maxSeconds_(maxSeconds),
      out_(out),
      start_(engine.unscaledTime()),
      wallStart_(WallNow()),
      pacer_(ClientFramePacer(kMostAnswerWait)),
      doubleClock_(std::move(doubleClock)) {}

std::string ScriptResume::Text() const {
  char text[128];
  std::snprintf(text, sizeof text, "%d:%d:%.6f:%lld:%.6f", line, played, gameSeconds, frames,
                wallStart);
  return text;
}

std::optional<ScriptResume> ScriptResume::FromText(const std::string& text) {
  ScriptResume resume;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%lf:%lld:%lf%c", &resume.line, &resume.played,
                  &resume.gameSeconds, &resume.frames, &resume.wallStart, &end) != 5) {
    return std::nullopt;
  }
  if (resume.line < 1 || resume.played < 0 || resume.frames < 0 || !std::isfinite(resume.gameSeconds) ||
      resume.gameSeconds < 0 || !std::isfinite(resume.wallStart)) {
    return std::nullopt;
  }
  return resume;
}

std::vector<std::string> ScriptResume::Arguments(const std::vector<std::string>& old) const {
  std::vector<std::string> arguments;
  for (size_t i = 0; i < old.size(); ++i) {
    if (old[i] == "--script-resume") {
      ++i;
      continue;
    }
    arguments.push_back(old[i]);
  }
  arguments.push_back("--script-resume");
  arguments.push_back(Text());
  return arguments;
}

void ScriptSession::ResumeAfter(const ScriptResume& resume) {
  resumed_ = true;
  resumedAt_ = resume.gameSeconds;
  played_ = resume.played;
  resumedFrames_ = resume.frames;
  wallStart_ = resume.wallStart;
}

double ScriptSession::GameTime() const {
  return engine_.unscaledTime() - start_ + resumedAt_;
}

std::string ScriptSession::TimeText() const {
  return "[" + SecondsText(GameTime()) + "]";
}

void ScriptSession::Print(const std::string& text) const {
  std::fputs(text.c_str(), out_);
  if (text.empty() || text.back() != '\n') std::fputc('\n', out_);
  std::fflush(out_);
}

bool ScriptSession::Ended() const {
  return engine_.quitRequested() || Failed();
}

std::string ScriptSession::Summary() const {
  char text[160];
  std::snprintf(text, sizeof text, "%d lines, %s of game time (%lld frames, %.2f s wall)", played_,
                SecondsText(GameTime()).c_str(),
                resumedFrames_ + static_cast<long long>(engine_.frameCount()),
                WallNow() - wallStart_);
  return text;
}

bool ScriptSession::Play(const ScriptLine& line) {
  ++played_;
  const Outcome outcome = Run(line);
  if (outcome.ok) {
    Print("ok " + TimeText());
  } else {
    Print(ScriptLanguage::FailureText(line.number, outcome.reason) + " " + TimeText());
  }
  return outcome.ok;
}

void ScriptSession::Refuse(int number, const std::string& reason) {
  ++played_;
  Print(ScriptLanguage::FailureText(number, reason) + " " + TimeText());
}

void ScriptSession::PrintFailureDump() {
  const auto top = TopScreen();
  const GameObject* root = nullptr;
  if (top && top->first.object) {
    const Transform* t = top->first.object->transform();
    while (t->parent()) t = t->parent();
    root = t->gameObject();
  }
  if (root) {
    Print("the tree of " + Quoted(root->name()) + ", which holds the top screen (" +
          top->first.Text() + "):");
    Print(UIDump::Tree(root));
  } else {
    Print("no screen is on the stack; every root:");
    Print(UIDump::All());
  }
}

std::optional<std::string> ScriptSession::Step() {
  if (engine_.quitRequested()) return std::string("the game has quit");
  if (GameTime() >= maxSeconds_) {
    limitPassed_ = true;
    return "the session's limit of " + SecondsText(maxSeconds_) +
           " of game time (--max-seconds) has passed";
  }
  if (!clockFailure_.empty()) return clockFailure_;
  engine_.RunFrame();
  pacer_.Pace(engine_);
  if (screenLog_) screenLog_->Look();
  // After the frame: what the frame sent the double saw its clock at the frame before, when the
  // client's own reckoning of the server's time (from an answer that took a frame or more) is no
  // later than that, so that the double is never behind the client.
  if (doubleClock_) {
    // The clients before this one moved the double on up to where this one took over.
    if (auto failed = doubleClock_->Advance(GameTime() - resumedAt_ - doubleClock_->advanced())) {
      clockFailure_ = *failed;
      return clockFailure_;
    }
  }
  return std::nullopt;
}

bool ScriptSession::Idle() {
  if (const auto stopped = Step()) {
    Print("the session ended while it waited for a line: " + *stopped);
    return false;
  }
  return true;
}

std::chrono::milliseconds ScriptSession::IdleWait() const {
  using std::chrono::milliseconds;
  const auto frame = milliseconds(static_cast<long long>(engine_.unscaledDeltaTime() * 1000.0));
  return std::clamp(frame, milliseconds(1), milliseconds(100));
}

std::optional<std::string> ScriptSession::RunFrames(long long count) {
  for (long long i = 0; i < count; ++i) {
    if (auto stopped = Step()) return stopped;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptSession::RunInputFrames() {
  long long frames = 0;
  do {
    if (auto stopped = Step()) return stopped;
  } while (Input::Current()->hasPendingEvents() && ++frames < kMostInputFrames);
  if (Input::Current()->hasPendingEvents()) {
    return "the input was not consumed within " + std::to_string(kMostInputFrames) + " frames";
  }
  return std::nullopt;
}

template <class Met, class Why>
ScriptSession::Outcome ScriptSession::WaitUntil(double seconds, Met met, Why why) {
  const double end = GameTime() + seconds;
  while (!met()) {
    if (GameTime() >= end) {
      return {false, why() + " after " + SecondsText(seconds) + " of game time"};
    }
    if (auto stopped = Step()) return {false, *stopped + ": " + why()};
  }
  return {};
}

ScriptSession::Outcome ScriptSession::WaitHome(double seconds) {
  const std::vector<const JUVAlertView*> before = OpenAlerts();
  const double end = GameTime() + seconds;
  while (true) {
    const HomeState state = watcher_.Check();
    if (state.AtHome()) return {};
    const std::string where = "at " + watcher_.Step().Text() + ": " + state.Missing();
    // An alert that comes up before home is a failure of the start (its one button reloads);
    // a success notice (a purchase the start finished) is not.
    for (const JUVAlertView* alert : OpenAlerts()) {
      if (!alert->SuccessNotice.empty()) continue;
      if (std::find(before.begin(), before.end(), alert) == before.end()) {
        return {false, AlertText(*alert) + " came up before home (" + where + ")"};
      }
    }
    if (GameTime() >= end) {
      return {false,
              "no home screen after " + SecondsText(seconds) + " of game time (" + where + ")"};
    }
    if (auto stopped = Step()) return {false, *stopped + " before home (" + where + ")"};
  }
}

ScriptSession::Outcome ScriptSession::Drive(const ScriptLine& line) {
  const std::string& path = line.Text(0);
  const std::string command(ScriptLanguage::CommandName(line.command));
  // The driver has one finger: a press holds it until its release, and a tap, press, drag or
  // typing meanwhile would inject nothing (a release without a press neither).
  const bool down = FingerDown();
  if (line.command == ScriptCommand::kRelease && !down) {
    return {false, command + ": no finger is down (a press comes first)"};
  }
  if (line.command != ScriptCommand::kRelease && down) {
    std::string by = pressLine_ > 0 ? " by line " + std::to_string(pressLine_) + " (press " +
                                          Quoted(pressPath_) + ")"
                                    : "";
    return {false, command + ": the finger is still down" + by + "; release it first"};
  }
  const ScriptPath::Found found = ScriptPath::Find(path);
  // Nothing is injected unless the point hits the object itself.
  const UIDriveResult probe = UIDriver::Probe(found.object, path);
  if (!probe.delivered) {
    return {false, command + ": " + (found.object ? probe.reason : found.reason)};
  }
  switch (line.command) {
    case ScriptCommand::kTap:
      UIDriver::Tap(found.object, path);
      break;
    case ScriptCommand::kPress:
      UIDriver::Press(found.object, path);
      pressLine_ = line.number;
      pressPath_ = path;
      break;
    case ScriptCommand::kRelease:
      UIDriver::Release(found.object, path);
      pressLine_ = 0;
      break;
    case ScriptCommand::kDrag: {
      const Vector2 delta{static_cast<float>(line.Number(1)), static_cast<float>(line.Number(2))};
      UIDriver::Drag(found.object, path, delta, static_cast<int>(line.Number(3, 4)));
      break;
    }
    case ScriptCommand::kType:
      UIDriver::Type(found.object, path, line.Text(1));
      break;
    default:
      break;
  }
  if (auto stopped = RunInputFrames()) return {false, *stopped};
  return {};
}

ScriptSession::Outcome ScriptSession::Find(const std::string& text) const {
  std::string found;
  const std::string lowered = StringX::AsciiLower(text);
  for (const GameObject* root : engine_.rootObjects()) {
    if (!root->isPrefabTemplate()) FindLabels(root, lowered, found);
  }
  if (found.empty()) return {false, "no active label shows \"" + text + "\""};
  Print(found);
  return {};
}

ScriptSession::Outcome ScriptSession::ExpectText(const std::string& path,
                                                 const std::string& text) const {
  const ScriptPath::Found found = ScriptPath::Find(path);
  const GameObject* object = found.object;
  if (!object) return {false, found.reason};
  const UILabel* label = object->GetComponent<UILabel>();
  if (!label) return {false, "no label on " + Quoted(path)};
  if (!object->activeInHierarchy()) return {false, "inactive: " + Quoted(path) + " shows no text"};
  // The text as the game set it: the headless layout's line breaks are no part of it.
  const std::string& shown = label->text();
  if (shown != text) {
    return {false, Quoted(path) + " shows \"" + shown + "\", not \"" + text + "\""};
  }
  return {};
}

ScriptSession::Outcome ScriptSession::ExpectSize(const std::string& path, int width,
                                                 int height) const {
  const ScriptPath::Found found = ScriptPath::Find(path);
  const GameObject* object = found.object;
  if (!object) return {false, found.reason};
  const UIWidget* widget = object->GetComponent<UIWidget>();
  if (!widget) return {false, "no widget on " + Quoted(path)};
  const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  if (widget->width() != width || widget->height() != height) {
    return {false, Quoted(path) + " is " + size(widget->width(), widget->height()) + ", not " +
                       size(width, height)};
  }
  return {};
}

ScriptSession::Outcome ScriptSession::Run(const ScriptLine& line) {
  const auto waitSeconds = [&](size_t index) {
    return line.Number(index, ScriptLanguage::kDefaultWaitSeconds);
  };
  // Why the named screen is not on top (the registry fills as the game starts, so a name is
  // looked up only once the screen has not come).
  const auto notOnTop = [](const std::string& name) {
    if (!ScreenRegistry::SharedInstance().IsRegistered(name)) {
      return "no screen is registered as " + Quoted(name);
    }
    return TopText() + ", not " + name;
  };
  if (engine_.quitRequested()) return {false, "the game has quit"};
  switch (line.command) {
    case ScriptCommand::kWaitHome:
      return WaitHome(waitSeconds(0));
    case ScriptCommand::kTap:
    case ScriptCommand::kPress:
    case ScriptCommand::kRelease:
    case ScriptCommand::kDrag:
    case ScriptCommand::kType:
      return Drive(line);
    case ScriptCommand::kKey:
      UIDriver::Key(line.arguments[0].key);
      // As a keyboard gives it, Return also types a line end (which submits a selected input).
      if (line.arguments[0].key == KeyCode::Return) Input::Current()->InjectText("\n");
      if (auto stopped = RunInputFrames()) return {false, *stopped};
      return {};
    case ScriptCommand::kWait: {
      const std::string& path = line.Text(0);
      return WaitUntil(
          waitSeconds(1), [&] { return ActiveAt(path); },
          [&] { return StateText(path); });
    }
    case ScriptCommand::kWaitGone: {
      const std::string& path = line.Text(0);
      return WaitUntil(
          waitSeconds(1), [&] { return !ActiveAt(path); },
          [&] { return Quoted(path) + " is still active"; });
    }
    case ScriptCommand::kWaitScreen: {
      const std::string& name = line.Text(0);
      return WaitUntil(
          waitSeconds(1), [&] { return TopIs(name); }, [&] { return notOnTop(name); });
    }
    case ScriptCommand::kWaitAlert: {
      const std::string text = line.Has(0) ? line.Text(0) : "";
      const auto up = [&] {
        for (const JUVAlertView* alert : OpenAlerts()) {
          if (alert->Title.find(text) != std::string::npos ||
              alert->Message.find(text) != std::string::npos) {
            return true;
          }
        }
        return false;
      };
      return WaitUntil(waitSeconds(1), up, [&] {
        return (text.empty() ? std::string("no alert") : "no alert with \"" + text + "\"") + " (" +
               OpenAlertsText() + ")";
      });
    }
    case ScriptCommand::kWaitText: {
      // Until the label shows the text, as expect-text would see it.
      const std::string& path = line.Text(0);
      const std::string& text = line.Text(1);
      Outcome last;
      return WaitUntil(
          waitSeconds(2), [&] { return (last = ExpectText(path, text)).ok; },
          [&] { return last.reason; });
    }
    case ScriptCommand::kExpect: {
      const std::string& path = line.Text(0);
      const std::string wanted = line.Text(1);
      if (StateOf(ScriptPath::Find(path)) == wanted) return {};
      return {false, StateText(path) + ", not " + wanted};
    }
    case ScriptCommand::kExpectText:
      return ExpectText(line.Text(0), line.Text(1));
    case ScriptCommand::kExpectScreen: {
      const std::string& name = line.Text(0);
      if (!TopIs(name)) return {false, notOnTop(name)};
      return ShownTexts(ShownTextFaultsEverywhere());
    }
    case ScriptCommand::kExpectCount: {
      const std::string& path = line.Text(0);
      const ScriptPath::Found found = ScriptPath::Find(path);
      const GameObject* object = found.object;
      if (!object) return {false, found.reason};
      long long active = 0;
      for (const Transform* child : object->transform()->children()) {
        active += child->gameObject()->activeInHierarchy() ? 1 : 0;
      }
      if (active != static_cast<long long>(line.Number(1))) {
        return {false, Quoted(path) + " has " + std::to_string(active) + " active children, not " +
                           line.Text(1)};
      }
      return {};
    }
    case ScriptCommand::kExpectSize:
      return ExpectSize(line.Text(0), static_cast<int>(line.Number(1)),
                        static_cast<int>(line.Number(2)));
    case ScriptCommand::kExpectValue: {
      const std::string& path = line.Text(0);
      const ScriptPath::Found found = ScriptPath::Find(path);
      if (!found.object) return {false, found.reason};
      const UISlider* bar = found.object->GetComponent<UISlider>();
      if (!bar) return {false, "no slider on " + Quoted(path)};
      // To the three places a dump shows.
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.3f", bar->value());
      char wanted[32];
      std::snprintf(wanted, sizeof wanted, "%.3f", line.Number(1));
      if (std::string(shown) != wanted) {
        return {false, Quoted(path) + " holds " + shown + ", not " + wanted};
      }
      return {};
    }
    case ScriptCommand::kLink:
      AppDelegate::APP_DELEGATE().OpenURL(line.Text(0));
      return {};
    case ScriptCommand::kFrames:
      if (auto stopped = RunFrames(static_cast<long long>(line.Number(0))))
        return {false, *stopped};
      return {};
    case ScriptCommand::kSeconds: {
      const double end = GameTime() + line.Number(0);
      while (GameTime() < end) {
        if (auto stopped = Step()) return {false, *stopped};
      }
      return {};
    }
    case ScriptCommand::kBack:
      NavigationCommander::SharedInstance().PopToPreviousMenu();
      return {};
    case ScriptCommand::kDump: {
      if (!line.Has(0)) {
        Print(UIDump::All());
        return ShownTexts(ShownTextFaultsEverywhere());
      }
      const ScriptPath::Found found = ScriptPath::Find(line.Text(0));
      if (!found.object) return {false, found.reason};
      Print(UIDump::Tree(found.object));
      return ShownTexts(ShownTextFaults(found.object));
    }
    case ScriptCommand::kScreens: {
      std::string text;
      for (const ScreenStack& stack : Stacks()) {
        std::string screens;
        for (const StackScreen& screen : stack.screens)
          screens += (screens.empty() ? "" : ", ") + screen.Text();
        text += "  " + std::string(stack.name) + ": " + (screens.empty() ? "(empty)" : screens) + "\n";
      }
      Print(text);
      return {};
    }
    case ScriptCommand::kFind:
      return Find(line.Text(0));
    case ScriptCommand::kRestart:
      if (!restartAllowed_) {
        return {false, "restart plays only in a script file, whose lines after it a new client "
                       "reads (tools/run.sh --script FILE)"};
      }
      // The game's own quit; the client's end then boots the next client on the same data folder
      // against the same double (main.cpp).
      engine_.Quit();
      restart_ = ScriptResume{line.number, played_, GameTime(),
                              resumedFrames_ + static_cast<long long>(engine_.frameCount()), wallStart_};
      return {};
    case ScriptCommand::kSay: {
      std::string text;
      for (const ScriptArgument& word : line.arguments)
        text += (text.empty() ? "" : " ") + word.text;
      Print(text);
      return {};
    }
    case ScriptCommand::kDouble:
      // Read by whoever started the double, before the session began.
      return {};
    case ScriptCommand::kSet:
      // Set before the client booted.
      return {};
    case ScriptCommand::kMaxSeconds:
      // Read before the session began.
      return {};
  }
  return {};
}

ScriptSession::Outcome ScriptSession::ShownTexts(const std::vector<ShownTextFault>& faults) {
  if (faults.empty()) return {};
  return {false, ShownTextFaultsText(faults)};
}

bool ScriptSession::CheckFinalScreens(int number) {
  if (engine_.quitRequested()) return true;
  const Outcome outcome = ShownTexts(ShownTextFaultsEverywhere());
  if (outcome.ok) return true;
  Print(ScriptLanguage::FailureText(number, "at the session's end, " + outcome.reason) + " " + TimeText());
  return false;
}

int PlayScript(ScriptSession& session, const Script& script, int afterLine) {
  session.AllowRestart();
  for (const ScriptLine& line : script.lines) {
    if (line.number <= afterLine) continue;
    if (!session.Play(line)) {
      session.PrintFailureDump();
      return 1;
    }
    if (session.restart()) return 0;
  }
  if (!script.lines.empty() && !session.CheckFinalScreens(script.lines.back().number)) {
    session.PrintFailureDump();
    return 1;
  }
  return 0;
}

int PlayStandardInput(ScriptSession& session) {
  const bool terminal = isatty(STDIN_FILENO) == 1;
  ScriptLineReader reader(STDIN_FILENO);
  ScriptOrder order;
  while (!session.Ended()) {
    if (terminal) {
      std::fputs("velocare> ", stdout);
      std::fflush(stdout);
    }
    // The game runs on while the next line is on its way.
    bool idled = true;
    while (!reader.Ready(session.IdleWait()) && (idled = session.Idle())) {
    }
    if (!idled) break;
    const auto text = reader.Next();
    if (!text) break;
    ParsedScriptLine parsed = ScriptLanguage::ParseLine(*text, reader.lineNumber());
    if (const auto* refused = std::get_if<ScriptLineError>(&parsed)) {
      session.Refuse(refused->number, refused->reason);
      continue;
    }
    const auto* line = std::get_if<ScriptLine>(&parsed);
    if (!line) continue;
    if (const auto misplaced = order.Check(*line)) {
      session.Refuse(misplaced->number, misplaced->reason);
    } else if (IsReadBeforeTheSession(line->command)) {
      session.Refuse(line->number,
                     "double options, settings and the session's limit take effect only in a "
                     "script file, read before the client boots (tools/run.sh --script FILE)");
    } else {
      session.Play(*line);
    }
  }
  return session.Failed() ? 1 : 0;
}
