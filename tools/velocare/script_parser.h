// The scripted-session language of the headless client: one command a line, "#" starting a
// comment, arguments split as a shell splits words (single and double quotes, backslash
// escapes). A script is a transcript, not a program: no variables, loops or conditions. This file
// only reads and checks lines (every argument's kind and range); script_session.h plays them.
// Not thread-safe; used by one thread at a time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <utility>
#include <vector>

#include "engine/input.h"

enum class ScriptCommand {
  kWaitHome,
  kTap,
  kPress,
  kRelease,
  kDrag,
  kType,
  kKey,
  kWait,
  kWaitGone,
  kWaitScreen,
  kWaitAlert,
  kWaitText,
  kExpect,
  kExpectText,
  kExpectScreen,
  kExpectCount,
  kExpectSize,
  kExpectValue,
  kLink,
  kFrames,
  kSeconds,
  kBack,
  kDump,
  kScreens,
  kSay,
  kDouble,
  kSet,
  kMaxSeconds,
  kFind,
  kRestart,
};

// What `expect PATH STATE` asks of the object.
enum class ScriptObjectState { kActive, kInactive, kMissing };

// One argument as written, and its value when its kind is a number, a key or a state.
struct ScriptArgument {
  std::string text;
  double number = 0;
  KeyCode key = KeyCode::None;
  ScriptObjectState state = ScriptObjectState::kActive;
};

struct ScriptLine {
  int number = 0;  // the line's number in its file (or on standard input), from 1
  ScriptCommand command = ScriptCommand::kSay;
  std::vector<ScriptArgument> arguments;

  bool Has(size_t index) const { return index < arguments.size(); }
  const std::string& Text(size_t index) const { return arguments[index].text; }
  // The number at the index, or `fallback` when the optional argument was left out.
  double Number(size_t index, double fallback = 0) const {
    return Has(index) ? arguments[index].number : fallback;
  }
};

// A line the session plays, a line with nothing to play (blank, or only a comment), or why the
// line cannot be played.
struct ScriptLineError {
  int number = 0;
  std::string reason;
};
using ParsedScriptLine = std::variant<ScriptLine, std::monostate, ScriptLineError>;

namespace ScriptLanguage {
// The longest line, in bytes, its line end left out.
inline constexpr size_t kMaxLineBytes = 4096;
// Seconds of game time a wait waits when the line names none.
inline constexpr double kDefaultWaitSeconds = 30.0;

// The words of a line as a shell splits them; "#" at the start of a word ends the line. None,
// with the reason in `error`, for an unterminated quote or a backslash at the end.
std::optional<std::vector<std::string>> SplitWords(std::string_view text, std::string& error);
// Checks one line's text (UTF-8, length, words, command and arguments).
ParsedScriptLine ParseLine(std::string_view text, int number);
// The command's name as a script writes it ("wait-home").
std::string_view CommandName(ScriptCommand command);
// The key a `key` line names ("Return", "escape": letter case ignored).
std::optional<KeyCode> KeyFromName(std::string_view name);
// The answer's text of a line that failed: "FAIL 7: <reason>".
std::string FailureText(int number, const std::string& reason);
}  // namespace ScriptLanguage

// Reads lines from a file descriptor as they come, each kept to kMaxLineBytes + 1 bytes (a
// longer one is drained to its end and reported as too long), its "\n" or "\r\n" removed.
class ScriptLineReader {
 public:
  explicit ScriptLineReader(int fd) : fd_(fd) {}
  // The next line's text, waiting for it; none at the end of the input (or when it cannot be
  // read: readError()).
  std::optional<std::string> Next();
  // Whether Next would answer at once (a whole line, or the end, has arrived), waiting at most
  // `timeout` for more of the input.
  bool Ready(std::chrono::milliseconds timeout);
  int lineNumber() const { return lineNumber_; }
  // The errno of a failed read; 0 when none failed.
  int readError() const { return readError_; }

 private:
  // Moves the bytes that arrived into the line; the line once its end has come.
  std::optional<std::string> TakeLine();
  void ReadMore();

  int fd_;
  std::string arrived_;  // read, not yet taken into a line
  std::string line_;     // the line so far, at most kMaxLineBytes + 1 bytes of it
  bool lineStarted_ = false;
  bool truncated_ = false;
  bool ended_ = false;
  int readError_ = 0;
  int lineNumber_ = 0;
};

// The lines read before the session plays (the double's options, the client's settings, the
// session's limit), which come before every other command.
inline bool IsReadBeforeTheSession(ScriptCommand command) {
  return command == ScriptCommand::kDouble || command == ScriptCommand::kSet ||
         command == ScriptCommand::kMaxSeconds;
}
// The longest a session's `max-seconds` line may make it: a day of game time.
inline constexpr double kMaxSessionSeconds = 86400.0;

// Checks the rules that span lines: the lines read before the session come before every other
// command.
class ScriptOrder {
 public:
  // The error for the line when it breaks the order; none otherwise.
  std::optional<ScriptLineError> Check(const ScriptLine& line);

 private:
  bool otherCommandSeen_ = false;
};

// A whole script file, checked line by line before anything runs.
struct Script {
  std::vector<ScriptLine> lines;  // the lines to play, comments and blank lines left out
  // The options of the `double` lines, in their order: what the game-server double of this
  // session is started with.
  std::vector<std::string> doubleOptions;
  // The KEY=VALUE settings of the `set` lines, in their order: set for the client before it
  // boots.
  std::vector<std::pair<std::string, std::string>> settings;
  // The game time the session may take, from its `max-seconds` line (the last one counts): in
  // place of --max-seconds' default, for a session longer than that.
  std::optional<double> maxSeconds;
};

// The script in the file, or one error naming the file and the first bad line
// ("tests/scripts/x.vcs:3: unknown command 'tapp'").
std::variant<Script, std::string> LoadScriptFile(const std::string& path);
