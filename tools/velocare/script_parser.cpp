/*
 * Turns script text into checked commands, driven by one table of command forms. ScriptLineReader
 * cuts the bytes of a descriptor into numbered lines, ParseLine splits a line into words, finds
 * the command's row and checks each argument by its kind, and ScriptOrder then judges the line
 * against the ones before it. LoadScriptFile runs these steps over a whole file and stops at the
 * first error. The reader and the order checker carry state from call to call, so one of each must
 * see all the lines of an input, in order.
 */
#include "tools/velocare/script_parser.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/ui/ui_label.h"
#include "foundation/string_x.h"
#include "tools/velocare/script_paths.h"

namespace {

// A drag moves at most this far, in at most this many frames (each frame queues one move).
constexpr int kMostDragPixels = 1000000;
constexpr int kMostDragFrames = 10000;

// The kind picks the branch of Check and so which value of the argument gets filled: number, key
// or state. Names, paths and texts leave only the text as written. kSeconds also serves
// expect-value's V, so that one too must be finite and not negative.
enum class Kind { kPath, kName, kText, kSeconds, kCount, kFrames, kDelta, kKey, kState };

struct Parameter {
  const char* name;  // as the usage writes it
  Kind kind;
};

// Arguments are matched to parameters by position alone, so optional ones must come last: the
// first `required` are needed and the rest may be left out from the end. To give wait-text its
// SECONDS, for instance, a line must write PATH and TEXT first.
struct CommandForm {
  std::string_view name;
  ScriptCommand command;
  std::vector<Parameter> parameters;
  size_t required = 0;
  bool repeats = false;  // the last parameter takes every word left
};

// A command's name, its argument checks and its usage text all come from its row here. A
// ScriptCommand without a row can't be written in a script, and CommandName answers an empty name
// for it.
const std::vector<CommandForm>& Commands() {
  static const std::vector<CommandForm> commands = {
      {"wait-home", ScriptCommand::kWaitHome, {{"SECONDS", Kind::kSeconds}}, 0},
      {"tap", ScriptCommand::kTap, {{"PATH", Kind::kPath}}, 1},
      {"press", ScriptCommand::kPress, {{"PATH", Kind::kPath}}, 1},
      {"release", ScriptCommand::kRelease, {{"PATH", Kind::kPath}}, 1},
      {"drag",
       ScriptCommand::kDrag,
       {{"PATH", Kind::kPath},
        {"DX", Kind::kDelta},
        {"DY", Kind::kDelta},
        {"FRAMES", Kind::kFrames}},
       3},
      {"type", ScriptCommand::kType, {{"PATH", Kind::kPath}, {"TEXT", Kind::kText}}, 2},
      {"key", ScriptCommand::kKey, {{"NAME", Kind::kKey}}, 1},
      {"wait", ScriptCommand::kWait, {{"PATH", Kind::kPath}, {"SECONDS", Kind::kSeconds}}, 1},
      {"wait-gone",
       ScriptCommand::kWaitGone,
       {{"PATH", Kind::kPath}, {"SECONDS", Kind::kSeconds}},
       1},
      {"wait-screen",
       ScriptCommand::kWaitScreen,
       {{"NAME", Kind::kName}, {"SECONDS", Kind::kSeconds}},
       1},
      {"wait-alert",
       ScriptCommand::kWaitAlert,
       {{"TEXT", Kind::kText}, {"SECONDS", Kind::kSeconds}},
       0},
      {"wait-text",
       ScriptCommand::kWaitText,
       {{"PATH", Kind::kPath}, {"TEXT", Kind::kText}, {"SECONDS", Kind::kSeconds}},
       2},
      {"expect",
       ScriptCommand::kExpect,
       {{"PATH", Kind::kPath}, {"active|inactive|missing", Kind::kState}},
       2},
      {"expect-text",
       ScriptCommand::kExpectText,
       {{"PATH", Kind::kPath}, {"TEXT", Kind::kText}},
       2},
      {"expect-screen", ScriptCommand::kExpectScreen, {{"NAME", Kind::kName}}, 1},
      {"expect-count",
       ScriptCommand::kExpectCount,
       {{"PATH", Kind::kPath}, {"N", Kind::kCount}},
       2},
      {"expect-size",
       ScriptCommand::kExpectSize,
       {{"PATH", Kind::kPath}, {"W", Kind::kCount}, {"H", Kind::kCount}},
       3},
      {"expect-value",
       ScriptCommand::kExpectValue,
       {{"PATH", Kind::kPath}, {"V", Kind::kSeconds}},
       2},
      {"link", ScriptCommand::kLink, {{"URL", Kind::kName}}, 1},
      {"frames", ScriptCommand::kFrames, {{"N", Kind::kCount}}, 1},
      {"seconds", ScriptCommand::kSeconds, {{"S", Kind::kSeconds}}, 1},
      {"back", ScriptCommand::kBack, {}, 0},
      {"dump", ScriptCommand::kDump, {{"PATH", Kind::kPath}}, 0},
      {"screens", ScriptCommand::kScreens, {}, 0},
      {"say", ScriptCommand::kSay, {{"TEXT", Kind::kText}}, 0, true},
      {"double", ScriptCommand::kDouble, {{"OPTION", Kind::kName}}, 1, true},
      {"set", ScriptCommand::kSet, {{"KEY=VALUE", Kind::kName}}, 1},
      {"max-seconds", ScriptCommand::kMaxSeconds, {{"S", Kind::kSeconds}}, 1},
      {"find", ScriptCommand::kFind, {{"TEXT", Kind::kName}}, 1},
      {"restart", ScriptCommand::kRestart, {}, 0},
  };
  return commands;
}

// The arguments a command takes: "PATH DX DY [FRAMES]", "[TEXT...]".
std::string Usage(const CommandForm& form) {
  std::string usage;
  for (size_t i = 0; i < form.parameters.size(); ++i) {
    std::string name = form.parameters[i].name;
    if (form.repeats && i + 1 == form.parameters.size()) name += "...";
    if (!usage.empty()) usage += " ";
    // For drag, required is 3, so PATH, DX and DY (0 to 2) stand bare and FRAMES (3) gets
    // brackets.
    usage += i < form.required ? name : "[" + name + "]";
  }
  return usage;
}

// KeyFromName searches this table and the refusal of an unknown key lists it in this order, so a
// key added here becomes both accepted and named. The array's size has to grow with it.
constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kKeys = {{
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
}};

// Strict UTF-8 (the toolkit's decoder): no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  bool valid = false;
  DecodeUtf8(text, &valid);
  return valid;
}

// The argument's value by its kind; the reason it is refused otherwise.
std::optional<std::string> Check(const Parameter& parameter, ScriptArgument& argument) {
  const std::string& text = argument.text;
  const std::string quoted = "'" + text + "'";
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (parameter.kind) {
    case Kind::kText:
      return std::nullopt;
    case Kind::kName:
      if (text.empty()) return std::string(parameter.name) + " is empty";
      return std::nullopt;
    case Kind::kPath: {
      if (text.empty()) return std::string(parameter.name) + " is empty";
      std::string error;
      if (!ScriptPath::Parse(text, error)) return error;
      return std::nullopt;
    }
    case Kind::kSeconds: {
      double value = 0;
      const auto [end, ec] = std::from_chars(first, last, value);
      // from_chars stops at the first character it can't use, so the end has to be compared too:
      // "3s" would otherwise pass as 3. It also reads "inf" and "nan", which is why the value must
      // be tested for being finite.
      if (ec != std::errc() || end != last || text.empty() || !std::isfinite(value) || value < 0) {
        return std::string(parameter.name) + " takes a finite number of seconds >= 0, not " +
               quoted;
      }
      argument.number = value;
      return std::nullopt;
    }
    case Kind::kDelta: {
      double value = 0;
      const auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc() || end != last || text.empty() || !std::isfinite(value) ||
          std::abs(value) > kMostDragPixels) {
        return std::string(parameter.name) + " takes a finite number of pixels from -" +
               std::to_string(kMostDragPixels) + " to " + std::to_string(kMostDragPixels) +
               ", not " + quoted;
      }
      argument.number = value;
      return std::nullopt;
    }
    case Kind::kCount:
    case Kind::kFrames: {
      // Both kinds are whole numbers and differ only in range: frames run from 1 to 10000, counts
      // from 0 to 2147483647. Parsing as long long lets 2147483648 be read and then refused by the
      // range; a number too long even for that is refused through ec.
      const bool drag = parameter.kind == Kind::kFrames;
      const long long least = drag ? 1 : 0;
      const long long most = drag ? kMostDragFrames : std::numeric_limits<int32_t>::max();
      long long value = 0;
      const auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc() || end != last || text.empty() || value < least || value > most) {
        return std::string(parameter.name) + " takes a whole number from " + std::to_string(least) +
               " to " + std::to_string(most) + ", not " + quoted;
      }
      // A double holds every whole number of this range exactly, so nothing is lost by sharing the
      // field with seconds and pixels.
      argument.number = static_cast<double>(value);
      return std::nullopt;
    }
    case Kind::kKey: {
      if (const auto key = ScriptLanguage::KeyFromName(text)) {
        argument.key = *key;
        return std::nullopt;
      }
      std::string names;
      for (const auto& [name, key] : kKeys)
        names += (names.empty() ? "" : ", ") + std::string(name);
      return "no key " + quoted + " (keys: " + names + ")";
    }
    case Kind::kState:
      if (text == "active")
        argument.state = ScriptObjectState::kActive;
      else if (text == "inactive")
        argument.state = ScriptObjectState::kInactive;
      else if (text == "missing")
        argument.state = ScriptObjectState::kMissing;
      else
        return "the state is active, inactive or missing, not " + quoted;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> ScriptLanguage::SplitWords(std::string_view text,
                                                                   std::string& error) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from whether the word is empty, so that a quoted empty argument ('') still counts
  // as a word. It is also what keeps several blanks in a row from making empty words.
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // Only at the start of a word: "a#b" stays one word, while "a #b" ends after "a". A quoted or
    // escaped "#" has already begun a word and is kept.
    if (!inWord && c == '#') break;
    inWord = true;
    if (c == '\\') {
      if (i + 1 == text.size()) {
        error = "a backslash ends the line";
        return std::nullopt;
      }
      word += text[++i];
    } else if (c == '\'') {
      // Nothing is escaped inside single quotes; the text runs to the very next one. The word goes
      // on after it, so a'b c'd is the single word "ab cd".
      const size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) {
        error = "a single quote is not closed";
        return std::nullopt;
      }
      word += text.substr(i + 1, close - i - 1);
      i = close;
    } else if (c == '"') {
      bool closed = false;
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
          closed = true;
          break;
        }
        // As in a shell, a backslash inside double quotes only escapes these.
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::strchr("\"\\$`", text[i + 1]) != nullptr) {
          // Skips the backslash so that the line below adds the escaped character. Before any
          // other character the backslash stays: "a\n" in double quotes keeps both the backslash
          // and the n. Since the escaped quote is stepped over here, it can't close the string.
          ++i;
        }
        word += text[i];
      }
      if (!closed) {
        error = "a double quote is not closed";
        return std::nullopt;
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

ParsedScriptLine ScriptLanguage::ParseLine(std::string_view text, int number) {
  const auto fail = [number](std::string reason) {
    return ParsedScriptLine(ScriptLineError{number, std::move(reason)});
  };
  // Comes before the UTF-8 check because the reader cuts an overlong line at a fixed number of
  // bytes. The cut may fall inside a character, and the line would then be refused for its
  // encoding rather than its length.
  if (text.size() > kMaxLineBytes) {
    return fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
  }
  if (!IsUtf8(text)) return fail("the line is not UTF-8 text");
  if (text.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
  std::string error;
  auto words = SplitWords(text, error);
  if (!words) return fail(error);
  if (words->empty()) return std::monostate{};
  const std::string& name = words->front();
  const CommandForm* form = nullptr;
  for (const CommandForm& candidate : Commands()) {
    if (candidate.name == name) form = &candidate;
  }
  if (!form) return fail("unknown command '" + name + "'");
  // The command's own word isn't an argument, hence one less than the words; the emptiness check
  // above keeps this from wrapping.
  const size_t count = words->size() - 1;
  if (count < form->required) return fail(std::string(form->name) + " needs " + Usage(*form));
  if (count > form->parameters.size() && !form->repeats) {
    return fail(form->parameters.empty()
                    ? std::string(form->name) + " takes no arguments"
                    : "too many arguments: " + std::string(form->name) + " " + Usage(*form));
  }
  ScriptLine line;
  line.number = number;
  line.command = form->command;
  for (size_t i = 0; i < count; ++i) {
    ScriptArgument argument;
    argument.text = std::move((*words)[i + 1]);
    // Words beyond the last parameter are checked as that parameter: in "double a b c", i is 0, 1
    // and 2 but each word is checked as OPTION. A command without parameters takes no arguments,
    // so the loop doesn't run and the size minus one is not evaluated.
    const Parameter& parameter = form->parameters[std::min(i, form->parameters.size() - 1)];
    if (auto refused = Check(parameter, argument)) return fail(*refused);
    line.arguments.push_back(std::move(argument));
  }
  return line;
}

std::string_view ScriptLanguage::CommandName(ScriptCommand command) {
  for (const CommandForm& form : Commands()) {
    if (form.command == command) return form.name;
  }
  return "";
}

std::optional<KeyCode> ScriptLanguage::KeyFromName(std::string_view name) {
  for (const auto& [keyName, key] : kKeys) {
    if (StringX::EqualsIgnoringAsciiCase(keyName, name)) return key;
  }
  return std::nullopt;
}

std::string ScriptLanguage::FailureText(int number, const std::string& reason) {
  return "FAIL " + std::to_string(number) + ": " + reason;
}

// Can be called with any part of a line in arrived_: what has no line end yet moves to line_, and
// the flags remember its state until a later call finishes it. Only then does the line number go
// up.
std::optional<std::string> ScriptLineReader::TakeLine() {
  size_t used = 0;
  bool ended = false;
  for (; used < arrived_.size(); ++used) {
    const char c = arrived_[used];
    lineStarted_ = true;
    if (c == '\n') {
      ended = true;
      ++used;
      break;
    }
    // Keeps one byte more than the limit, up to 4097, since that extra byte is what lets ParseLine
    // see that the line was too long.
    if (line_.size() <= ScriptLanguage::kMaxLineBytes) {
      line_ += c;
    } else {
      truncated_ = true;  // drained to its end, never kept
    }
  }
  arrived_.erase(0, used);
  // At the end of the input, a last line without a line end is still handed out. lineStarted_
  // tells it from nothing at all, so "back\n" gives one line and not a second, empty one.
  if (!ended && !(ended_ && lineStarted_)) return std::nullopt;
  std::string line = std::move(line_);
  const bool truncated = truncated_;
  line_.clear();
  lineStarted_ = truncated_ = false;
  ++lineNumber_;
  // Of a cut line the last byte kept is not the line's end, and dropping a "\r" there would bring
  // 4097 bytes down to an allowed 4096. A line of 4096 bytes followed by "\r\n" is not cut: it
  // reaches 4097 with the "\r" and is back at 4096 after this.
  if (!truncated && !line.empty() && line.back() == '\r') line.pop_back();
  if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return line;
}

void ScriptLineReader::ReadMore() {
  char buffer[4096];
  while (true) {
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count > 0) {
      arrived_.append(buffer, static_cast<size_t>(count));
      return;
    }
    // A signal interrupted the read before any data came, which is no failure, so it is tried
    // again. Any other error ends the input just as a count of 0 does, but leaves its errno in
    // readError_.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) readError_ = errno;
    ended_ = true;
    return;
  }
}

std::optional<std::string> ScriptLineReader::Next() {
  while (true) {
    // Tried before looking at ended_, so lines already read, and a last one without a line end,
    // come out before the caller is told that the input is over.
    if (auto line = TakeLine()) return line;
    if (ended_) return std::nullopt;
    ReadMore();
  }
}

bool ScriptLineReader::Ready(std::chrono::milliseconds timeout) {
  if (ended_ || arrived_.find('\n') != std::string::npos) return true;
  pollfd wanted{fd_, POLLIN, 0};
  const int ready = ::poll(&wanted, 1, static_cast<int>(timeout.count()));
  // Reads once at most, and only after poll reported something, so the wait stays within the
  // timeout. If just part of a line came, the bytes stay in arrived_ and the answer is false; the
  // same goes for a timeout or a failed poll.
  if (ready > 0) ReadMore();
  return ended_ || arrived_.find('\n') != std::string::npos;
}

// Every played line has to pass through here in order, as one ordinary command sets
// otherCommandSeen_ for good. The value of a max-seconds or set line is checked before its place,
// so a line wrong in both ways is refused for its value.
std::optional<ScriptLineError> ScriptOrder::Check(const ScriptLine& line) {
  if (!IsReadBeforeTheSession(line.command)) {
    otherCommandSeen_ = true;
    return std::nullopt;
  }
  if (line.command == ScriptCommand::kMaxSeconds) {
    const double seconds = line.Number(0);
    // The seconds kind lets 0 through, but a session of no length is refused here.
    if (!(seconds > 0) || seconds > kMaxSessionSeconds) {
      return ScriptLineError{line.number, "max-seconds takes seconds above 0 and up to 86400, not '" +
                                              line.arguments[0].text + "'"};
    }
    if (!otherCommandSeen_) return std::nullopt;
    return ScriptLineError{line.number,
                           "the session's limit comes before every other command (the session "
                           "is bounded from its start)"};
  }
  if (line.command == ScriptCommand::kSet) {
    const std::string& text = line.arguments.empty() ? std::string() : line.arguments[0].text;
    // The key must not be empty but the value may be: "A=" passes, "=b" doesn't. An empty text is
    // caught by the search for "=", before front() would need a character.
    if (text.find('=') == std::string::npos || text.front() == '=') {
      return ScriptLineError{line.number, "set takes KEY=VALUE, not '" + text + "'"};
    }
  }
  // Only set and double lines come this far, and both are fine while no other command has been
  // seen.
  if (!otherCommandSeen_) return std::nullopt;
  if (line.command == ScriptCommand::kSet) {
    return ScriptLineError{line.number,
                           "settings come before every other command (the client reads them "
                           "before it boots)"};
  }
  return ScriptLineError{line.number,
                         "double options come before every other command (the double is "
                         "started before the session plays)"};
}

std::variant<Script, std::string> LoadScriptFile(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "cannot read the script '" + path + "': " + std::strerror(errno);
  Script script;
  ScriptLineReader reader(file);
  ScriptOrder order;
  std::optional<std::string> error;
  // A line is stored only once both its own check and the order check have passed. The first error
  // ends the loop, and a blank or comment line matches neither branch, so it only counts towards
  // the line numbers.
  while (!error) {
    const auto text = reader.Next();
    if (!text) break;
    ParsedScriptLine parsed = ScriptLanguage::ParseLine(*text, reader.lineNumber());
    if (const auto* refused = std::get_if<ScriptLineError>(&parsed)) {
      error = path + ":" + std::to_string(refused->number) + ": " + refused->reason;
    } else if (auto* line = std::get_if<ScriptLine>(&parsed)) {
      if (const auto misplaced = order.Check(*line)) {
        error = path + ":" + std::to_string(misplaced->number) + ": " + misplaced->reason;
      } else {
        if (line->command == ScriptCommand::kDouble) {
          for (const ScriptArgument& option : line->arguments)
            script.doubleOptions.push_back(option.text);
        }
        if (line->command == ScriptCommand::kMaxSeconds) script.maxSeconds = line->Number(0);
        if (line->command == ScriptCommand::kSet) {
          const std::string& text = line->arguments[0].text;
          // Splits at the first "=", so the value may hold more of them: "A=b=c" gives the key "A"
          // and the value "b=c". The order check has already made sure that there is one.
          const size_t eq = text.find('=');
          script.settings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
        }
        // Moved last, since the steps above still read the line. The double, set and max-seconds
        // lines are kept here too, next to the values taken out of them.
        script.lines.push_back(std::move(*line));
      }
    }
  }
  const int readError = reader.readError();
  ::close(file);
  // Nothing of the script is returned after an error. A bad line is reported ahead of a failed
  // read, and a failed read is looked for even when every line that came was good, since Next ends
  // the same way for both.
  if (error) return *error;
  if (readError != 0) return "cannot read the script '" + path + "': " + std::strerror(readError);
  return script;
}
