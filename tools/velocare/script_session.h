// A scripted session of the headless client: plays checked script lines (script_parser.h) against
// the running game, as a person would act on it: taps and drags by widget path through the UI
// driver, waits that run frames through the client's frame pacer (so the server's replies in
// flight are waited for as in the default run), checks of objects, labels, screens and alerts.
// Each line prints one answer line on standard output ("ok [1.150 s]" or "FAIL 7: <reason>
// [1.150 s]", with the game time since the session began), after any output of its own (a dump,
// the screen stacks, a said text, the paths found). An expect-screen line, a dump line and the end
// of a script file also fail when a shown label reads as a translation key or a shown button has
// no title (shown_text_check.h). The session never acts on the game-server double's state; on the
// virtual clock it may keep the double's session clock with the game's time (double_clock.h),
// which moves time only. Main thread only.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/frame_pacer.h"
#include "tools/velocare/double_clock.h"
#include "tools/velocare/home_state.h"
#include "tools/velocare/screen_log.h"
#include "tools/velocare/script_parser.h"

class Engine;
struct ShownTextFault;

// Where a session goes on once a `restart` line has booted a new client: after the line of that
// number, with the lines played, the game time and the wall clock's start carried over, so that
// the answers' times, the session's limit and its summary run on across the boots. The new
// client gets it as the text of --script-resume.
struct ScriptResume {
  int line = 0;
  int played = 0;
  double gameSeconds = 0;
  long long frames = 0;
  double wallStart = 0;  // the steady clock's seconds when the session began

  // "LINE:PLAYED:SECONDS:FRAMES:WALLSTART".
  std::string Text() const;
  // None for a text that is not five such numbers (a line from 1, the rest from 0).
  static std::optional<ScriptResume> FromText(const std::string& text);
  // The arguments the new client is started with: the old ones with this resume in place of
  // any --script-resume they held.
  std::vector<std::string> Arguments(const std::vector<std::string>& old) const;
};

class ScriptSession {
 public:
  // Start it before the engine's first frame: the home-state watcher counts notifications of the
  // start. `maxSeconds` of game time bound the whole session. With a double clock, every frame's
  // game time moves the double's clock on as well (the virtual clock's sessions).
  ScriptSession(Engine& engine, double maxSeconds, std::unique_ptr<DoubleClock> doubleClock = nullptr,
                std::FILE* out = stdout);

  // Goes on from a session that a `restart` line ended in the client before this one; before the
  // first line.
  void ResumeAfter(const ScriptResume& resume);
  // A `restart` line may play: the session plays a script file that a new client can go on with.
  void AllowRestart() { restartAllowed_ = true; }
  // Set once a `restart` line quit the game: where the next client goes on.
  const std::optional<ScriptResume>& restart() const { return restart_; }

  // From now on every frame's active screens go into the session's screen log (with a file, kept
  // written there as it grows; after a restart, on from what the earlier clients wrote there).
  void KeepScreenLog(std::filesystem::path file = {}) {
    screenLog_.emplace(engine_, file);
    if (resumed_) screenLog_->CarryOver(file);
  }
  // The screen log, when kept.
  const ScreenLog* screenLog() const { return screenLog_ ? &*screenLog_ : nullptr; }

  // Plays the line and prints its answer; false when it failed.
  bool Play(const ScriptLine& line);
  // Prints the answer of a line that failed without being played (a line refused on standard
  // input).
  void Refuse(int number, const std::string& reason);
  // Prints the tree dump of the root that holds the top screen (every root without a screen).
  void PrintFailureDump();
  // One frame while the next line is awaited, so that the game goes on as it would for a player
  // who pauses (answers arrive, sockets stay up, the real clock's waits start from now); false,
  // with the reason printed, when the session ended in it.
  bool Idle();
  // The wall time to wait for input between two idle frames: a frame's length, so that game
  // time runs at the wall clock's pace while the session waits.
  std::chrono::milliseconds IdleWait() const;
  // The game asked to quit, the session's time ran out or the double's clock failed: no later
  // line can play.
  bool Ended() const;
  // The session's time ran out or the double's clock failed.
  bool Failed() const { return limitPassed_ || !clockFailure_.empty(); }
  // The lines answered: "12 lines, 3.450 s of game time (207 frames, 1.20 s wall)".
  std::string Summary() const;
  double GameTime() const;
  // After a script file's last line: the screens' texts checked once more, the answer printed
  // under the line number given when they fail (false then).
  bool CheckFinalScreens(int number);

 private:
  struct Outcome {
    bool ok = true;
    std::string reason;
  };
  Outcome Run(const ScriptLine& line);
  // One frame, then its pacing, then the double's clock moved on to the game's time; a failure
  // when the session's limit has passed, the game quit or the double's clock failed.
  std::optional<std::string> Step();
  std::optional<std::string> RunFrames(long long count);
  // Frames until the injected input has all been consumed.
  std::optional<std::string> RunInputFrames();
  template <class Met, class Why>
  Outcome WaitUntil(double seconds, Met met, Why why);
  Outcome WaitHome(double seconds);
  Outcome Drive(const ScriptLine& line);
  Outcome Find(const std::string& text) const;
  Outcome ExpectText(const std::string& path, const std::string& text) const;
  Outcome ExpectSize(const std::string& path, int width, int height) const;
  static Outcome ShownTexts(const std::vector<ShownTextFault>& faults);
  void Print(const std::string& text) const;
  std::string TimeText() const;

  Engine& engine_;
  double maxSeconds_;
  std::FILE* out_;
  double start_;
  double wallStart_;
  FramePacer pacer_;
  HomeStateWatcher watcher_;
  std::unique_ptr<DoubleClock> doubleClock_;
  std::optional<ScreenLog> screenLog_;
  std::string clockFailure_;  // why the double's clock stopped following the game's
  // The line whose press holds the finger down, and its path (0: no press holds it).
  int pressLine_ = 0;
  std::string pressPath_;
  int played_ = 0;
  bool limitPassed_ = false;
  double resumedAt_ = 0;  // the game time the session had reached in the clients before this one
  long long resumedFrames_ = 0;  // and their frames
  bool resumed_ = false;
  bool restartAllowed_ = false;
  std::optional<ScriptResume> restart_;
};

// Plays a checked script file (from the line after the resume's, when the session resumes): exit
// 0 at its end or at a `restart` line (session.restart() then says where the next client goes
// on), 1 at the first failed line or when the screens at its end show a key (after the dump of
// the top screen's root).
int PlayScript(ScriptSession& session, const Script& script, int afterLine = 0);
// Reads, checks and plays standard input's lines as they come, each answered before the next is
// read (with a prompt when standard input is a terminal), frames running while a line is
// awaited; a failed line is answered and the session goes on. Exit 0 when the input ends or the
// game quits, 1 when the session's time ran out or the double's clock failed.
int PlayStandardInput(ScriptSession& session);
