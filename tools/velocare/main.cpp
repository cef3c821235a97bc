// The headless Velocare client: runs the game's logic on the headless engine, on a virtual clock
// (as fast as the machine allows, the same every run) or on real time.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/on_unity_ready.h"
#include "engine/data_folder.h"
#include "engine/data_folder_lock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/archive_unpacker.h"
#include "net/vc_system_settings.h"
#include "staticdata/static_data_package.h"
#include "tools/velocare/home_run.h"
#include "tools/velocare/race_command.h"
#include "tools/velocare/script_parser.h"
#include "tools/velocare/script_session.h"
#include "tools/velocare/startup_registration.h"
#include "tools/velocare/static_data_start.h"

namespace {

// The longest --max-seconds: a day of game time.
constexpr double kMaxRunSeconds = 86400.0;
constexpr const char* kLogFileName = "velocare.log";
constexpr const char* kPreviousLogFileName = "velocare.previous.log";

struct Options {
  std::string command;  // empty, "race" or "data"
  std::string dataDir;
  ClockMode clock = ClockMode::Virtual;
  int frames = -1;  // -1: run until the home screen (or a failure, or the limit)
  double maxSeconds = 300.0;
  bool maxSecondsGiven = false;  // --max-seconds named: it wins over a script's max-seconds line
  std::string script;  // a script file, "-" for standard input; empty: no scripted session
  bool printDoubleOptions = false;
  bool verbose = false;
  bool doubleClock = false;
  std::string screenLog;  // the scripted session's screen log; empty: none
  std::optional<ScriptResume> resume;  // a session a `restart` line carried over to this client
  bool help = false;
  bool version = false;
};

void PrintHelp() {
  std::puts(
      "usage: velocare [data] [options]\n"
      "       velocare race [options]   (see velocare race --help)\n"
      "The options below go before or after the command.\n"
      "\n"
      "Runs the Velocare client headless: starts the game against its server (net.server_url)\n"
      "and runs it until the home screen, a failure alert or the time limit, then prints one\n"
      "summary line (exit 0 at home, 1 otherwise, naming the step it stopped at). With data,\n"
      "prints the static data loaded at start (records per library, game settings and\n"
      "constants) instead.\n"
      "\n"
      "options:\n"
      "  --data-dir DIR      data folder (default: $VELOCARE_DATA_DIR, else\n"
      "                      $XDG_DATA_HOME/velocare, else ~/.local/share/velocare)\n"
      "  --clock virtual|real\n"
      "                      virtual advances every frame by the same step, the same every\n"
      "                      run (default; the run to the home screen waits between frames\n"
      "                      for the server's answers in flight); real paces frames to the\n"
      "                      wall clock\n"
      "  --max-seconds S     game seconds to wait for the home screen (default 300)\n"
      "  --frames N          run exactly N frames instead, whatever the game reaches, and\n"
      "                      print the frame count (exit 0)\n"
      "  --set KEY=VALUE     override a configuration setting\n"
      "  --script FILE       boot as above, then play the scripted session in FILE (taps,\n"
      "                      waits and checks by widget path; see the README's command\n"
      "                      table): exit 0 at its end, 1 at the first failed line (with\n"
      "                      the tree dump), 2 when a line cannot be read (nothing runs);\n"
      "                      --max-seconds (else the script's max-seconds line) bounds\n"
      "                      the whole session. FILE - reads the\n"
      "                      lines from standard input as they come, answering each one\n"
      "                      (a failed line is answered and the session goes on)\n"
      "  --verbose           also print the game's notes on standard error (warnings and\n"
      "                      errors always go there; every line goes to the data\n"
      "                      folder's velocare.log)\n"
      "  --double-clock      with --script on the virtual clock: move the game-server\n"
      "                      double's session clock (velocare-devserver --session-clock)\n"
      "                      on with the game time of every frame, so that its repairs,\n"
      "                      deliveries and timed jobs end when the client's do\n"
      "                      (tools/run.sh --script does so)\n"
      "  --screen-log FILE   with --script: write the screen classes the session showed\n"
      "                      to FILE, one a line (tools/velocare-screens reads them)\n"
      "  --script-resume LINE:PLAYED:SECONDS:FRAMES:WALLSTART\n"
      "                      with --script FILE: go on after that line of a session whose\n"
      "                      client its restart line quit (the client boots itself again\n"
      "                      with it)\n"
      "  --print-double-options\n"
      "                      with --script FILE: check FILE and print the options of its\n"
      "                      double lines, one a line, instead (tools/run.sh starts the\n"
      "                      game-server double with them)\n"
      "  --help              show this help\n"
      "  --version           print the version");
}

// Reads the whole text as one number.
template <class T>
bool ParseWhole(std::string_view text, T& number) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && end == text.data() + text.size();
}

// Takes the global options wherever they stand, before or after the command; the command's own
// arguments (and, for race, its --help) are left in `rest`.
bool ParseArgs(int argc, char** argv, Options& options, std::vector<char*>& rest) {
  rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velocare: %.*s needs a value\n", static_cast<int>(name.size()),
                     name.data());
        return nullptr;
      }
      return argv[++i];
    };
    // A value that may not be empty; `what` says what it names ("a folder").
    auto named = [&](std::string_view name, const char* what, std::string& into) {
      const char* v = value(name);
      if (!v) return false;
      if (*v == '\0') {
        std::fprintf(stderr, "velocare: %.*s needs %s\n", static_cast<int>(name.size()),
                     name.data(), what);
        return false;
      }
      into = v;
      return true;
    };
    if (options.command.empty() && (arg == "race" || arg == "data")) {
      options.command = arg;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      rest.push_back(argv[i]);
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--data-dir") {
      if (!named(arg, "a folder, not an empty text", options.dataDir)) return false;
    } else if (arg == "--clock") {
      const char* v = value(arg);
      if (!v) return false;
      if (std::strcmp(v, "virtual") == 0) options.clock = ClockMode::Virtual;
      else if (std::strcmp(v, "real") == 0) options.clock = ClockMode::Real;
      else {
        std::fprintf(stderr, "velocare: --clock takes virtual or real, not '%s'\n", v);
        return false;
      }
    } else if (arg == "--frames") {
      const char* v = value(arg);
      if (!v) return false;
      int frames = 0;
      if (!ParseWhole(v, frames) || frames < 0) {
        std::fprintf(stderr, "velocare: --frames takes a whole number >= 0, not '%s'\n", v);
        return false;
      }
      options.frames = frames;
    } else if (arg == "--max-seconds") {
      const char* v = value(arg);
      if (!v) return false;
      double seconds = 0;
      if (!ParseWhole(v, seconds) || !(seconds > 0) || seconds > kMaxRunSeconds) {
        std::fprintf(stderr, "velocare: --max-seconds takes seconds above 0 and up to %g, not '%s'\n",
                     kMaxRunSeconds, v);
        return false;
      }
      options.maxSeconds = seconds;
      options.maxSecondsGiven = true;
    } else if (arg == "--script") {
      if (!named(arg, "a file (or - for standard input)", options.script)) return false;
    } else if (arg == "--print-double-options") {
      options.printDoubleOptions = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--double-clock") {
      options.doubleClock = true;
    } else if (arg == "--script-resume") {
      const char* v = value(arg);
      if (!v) return false;
      options.resume = ScriptResume::FromText(v);
      if (!options.resume) {
        std::fprintf(stderr, "velocare: --script-resume takes LINE:PLAYED:SECONDS:FRAMES:WALLSTART, not '%s'\n", v);
        return false;
      }
    } else if (arg == "--screen-log") {
      if (!named(arg, "a file, not an empty text", options.screenLog)) return false;
    } else if (arg == "--set") {
      const char* v = value(arg);
      if (!v) return false;
      const std::string_view text = v;
      const auto eq = text.find('=');
      if (eq == std::string_view::npos || eq == 0) {
        std::fprintf(stderr, "velocare: --set takes KEY=VALUE, not '%s'\n", v);
        return false;
      }
      Settings::Set(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
    } else if (options.command == "race") {
      rest.push_back(argv[i]);
    } else {
      std::fprintf(stderr, "velocare: unknown option '%s' (see --help)\n", argv[i]);
      return false;
    }
  }
  return true;
}

// The data folder exists (made when missing) and takes a new file; otherwise one line names the
// folder and why (a full disk as "has no space left").
bool DataFolderIsWritable() {
  const std::filesystem::path folder = DataFolder::PersistentDataPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) {
    const std::filesystem::path probe = folder / (".velocare-write-check-" + std::to_string(getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const bool written = ::write(fd, "\n", 1) == 1 && ::fsync(fd) == 0;
      const int writeError = errno;
      const bool closed = ::close(fd) == 0;
      const int closeError = errno;
      std::filesystem::remove(probe, error);
      if (written && closed) return true;
      error = std::error_code(written ? closeError : writeError, std::generic_category());
    } else {
      error = std::error_code(errno, std::generic_category());
    }
  }
  if (error == std::errc::no_space_on_device) {
    std::fprintf(stderr, "velocare: the data folder %s has no space left\n", folder.c_str());
  } else {
    std::fprintf(stderr, "velocare: the data folder %s is not writable: %s\n", folder.c_str(),
                 error.message().c_str());
  }
  return false;
}

// The run's log in the data folder: every line the engine logs, with its time. The previous
// run's log is kept beside it, so the folder holds at most two runs' lines. A log that cannot be
// opened is said once on standard error and the run goes on without it.
void OpenLogFile() {
  const std::filesystem::path file = DataFolder::Path() / kLogFileName;
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::filesystem::rename(file, DataFolder::Path() / kPreviousLogFileName, error);
  }
  if (const std::optional<std::string> refused = Debug::SetLogFile(file)) {
    std::fprintf(stderr, "velocare: the log file %s cannot be opened: %s\n", file.c_str(),
                 refused->c_str());
  }
}

// One client per data folder: a second one started on the same folder stops at once, naming the
// folder and the holder. The lock held, what a killed client left unpacking is nobody's.
bool TakeDataFolder() {
  if (std::optional<std::string> refused = DataFolderLock::Acquire(DataFolder::Path())) {
    std::fprintf(stderr, "velocare: %s\n", refused->c_str());
    return false;
  }
  StaticDataPackage::RemoveLeftoverUnpackFolders(DataFolder::Path());
  return true;
}

// Boots a new client in this process's place, with the arguments given: the data folder's lock
// and every other file this client held are closed with it. Returns only when that fails.
int BootAgain(const std::vector<std::string>& arguments, const char* program) {
  Debug::SetLogFile({});
  std::fflush(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "velocare: the client cannot boot again: %s\n", std::strerror(errno));
  return 1;
}

// The client's run; `restart` gets the arguments of the client that boots in its place when a
// script's restart line quit it.
int RunClient(int argc, char** argv, std::vector<std::string>& restart) {
  Options options;
  std::vector<char*> rest;
  if (!ParseArgs(argc, argv, options, rest)) return 2;
  Debug::SetVerbose(options.verbose);
  if (options.help && options.command != "race") {
    PrintHelp();
    return 0;
  }
  if (options.version) {
    std::printf("velocare %s\n", VELOCARE_VERSION);
    return 0;
  }
  // A script is checked whole before anything runs.
  Script script;
  const bool scripted = !options.script.empty();
  if (options.doubleClock && !scripted) {
    std::fprintf(stderr, "velocare: --double-clock goes with --script\n");
    return 2;
  }
  if (options.resume && (!scripted || options.script == "-")) {
    std::fprintf(stderr, "velocare: --script-resume needs --script FILE\n");
    return 2;
  }
  if (!options.screenLog.empty() && !scripted) {
    std::fprintf(stderr, "velocare: --screen-log goes with --script\n");
    return 2;
  }
  if (scripted || options.printDoubleOptions) {
    if (!options.command.empty() || options.frames >= 0) {
      std::fprintf(stderr,
                   "velocare: --script plays after the default start; it does not go with %s\n",
                   options.command.empty() ? "--frames" : options.command.c_str());
      return 2;
    }
    if (options.doubleClock && options.clock != ClockMode::Virtual) {
      std::fprintf(stderr,
                   "velocare: --double-clock keeps the double with the virtual clock; on the real "
                   "clock the double keeps the wall clock\n");
      return 2;
    }
    if (options.printDoubleOptions && (!scripted || options.script == "-")) {
      std::fprintf(stderr, "velocare: --print-double-options needs --script FILE\n");
      return 2;
    }
    if (options.script != "-") {
      auto loaded = LoadScriptFile(options.script);
      if (const auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "velocare: %s\n", error->c_str());
        return 2;
      }
      script = std::move(std::get<Script>(loaded));
      for (const auto& [key, value] : script.settings) Settings::Set(key, value);
      if (script.maxSeconds && !options.maxSecondsGiven) options.maxSeconds = *script.maxSeconds;
    }
    if (options.printDoubleOptions) {
      for (const std::string& option : script.doubleOptions) std::printf("%s\n", option.c_str());
      return 0;
    }
  }
  if (!options.dataDir.empty()) DataFolder::Configure(options.dataDir);
  // A start's background unpack ends (its files in place and its note written, or its failure
  // logged) before main returns, while the logger and the data folder's lock are still there.
  struct FinishBackgroundUnpacks {
    ~FinishBackgroundUnpacks() { ArchiveUnpacker::WaitForBackgroundUnpacks(); }
  } finishUnpacks;
  if (!DataFolderIsWritable() || !TakeDataFolder()) return 1;
  OpenLogFile();
  if (options.command == "race") return RunRaceCommand(static_cast<int>(rest.size()), rest.data());
  if (!LoadStaticDataAtStart()) return 1;
  if (options.command == "data") return RunDataCommand();

  // The run talks to the server: an address it could never reach is refused before anything
  // starts.
  if (const std::optional<std::string> refusal = VCSystemSettings::ServerAddressRefusal(
          Settings::GetString(VCSystemSettings::ServerURLSetting, VCSystemSettings::DefaultServerURL))) {
    std::fprintf(stderr, "velocare: %s: %s\n", VCSystemSettings::ServerURLSetting, refusal->c_str());
    return 1;
  }
  std::unique_ptr<DoubleClock> doubleClock;
  if (options.doubleClock) {
    auto made = DoubleClock::ForServer(
        Settings::GetString(VCSystemSettings::ServerURLSetting, VCSystemSettings::DefaultServerURL));
    if (const auto* refused = std::get_if<std::string>(&made)) {
      std::fprintf(stderr, "velocare: --double-clock: %s\n", refused->c_str());
      return 2;
    }
    doubleClock = std::move(std::get<std::unique_ptr<DoubleClock>>(made));
  }
  EngineOptions engineOptions;
  engineOptions.clock = options.clock;
  Engine engine(engineOptions);
  RegisterStartupSlots();
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();
  if (scripted) {
    ScriptSession session(engine, options.maxSeconds, std::move(doubleClock));
    if (options.resume) session.ResumeAfter(*options.resume);
    if (!options.screenLog.empty()) session.KeepScreenLog(options.screenLog);
    int code = options.script == "-"
                   ? PlayStandardInput(session)
                   : PlayScript(session, script, options.resume ? options.resume->line : 0);
    if (const ScreenLog* log = session.screenLog()) {
      if (const auto failed = log->Write(options.screenLog)) {
        std::fprintf(stderr, "velocare: %s\n", failed->c_str());
        if (code == 0) code = 1;
      }
    }
    if (code == 0 && session.restart()) {
      std::printf("velocare %s: script %s quits the client at line %d and boots it again: %s; "
                  "data: %s\n",
                  VELOCARE_VERSION, options.script.c_str(), session.restart()->line,
                  session.Summary().c_str(), DataFolder::PersistentDataPath().c_str());
      restart = session.restart()->Arguments(std::vector<std::string>(argv + 1, argv + argc));
      engine.SendApplicationQuit();
      return 0;
    }
    const char* end = code == 0 ? "played" : "stopped";
    if (engine.quitRequested()) end = "ended by the game's quit";
    std::printf("velocare %s: script %s %s: %s; data: %s\n", VELOCARE_VERSION,
                options.script == "-" ? "from standard input" : options.script.c_str(),
                end, session.Summary().c_str(),
                DataFolder::PersistentDataPath().c_str());
    engine.SendApplicationQuit();
    return code;
  }
  if (options.frames < 0) {
    HomeRunOptions run;
    run.maxSeconds = options.maxSeconds;
    const int code = RunUntilHome(engine, run);
    // Leave the server cleanly: the life cycle closes the sockets, drops their requests and the
    // web requests, and releases the shared stores.
    engine.SendApplicationQuit();
    return code;
  }
  engine.RunFrames(options.frames);
  engine.SendApplicationQuit();
  std::printf("velocare %s: ran %lld frames, %.3f s of game time, %lld fixed steps (data: %s)\n",
              VELOCARE_VERSION, static_cast<long long>(engine.frameCount()), engine.time(),
              static_cast<long long>(engine.fixedStepCount()),
              DataFolder::PersistentDataPath().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> restart;
  const int code = RunClient(argc, argv, restart);
  if (restart.empty()) return code;
  return BootAgain(restart, argv[0]);
}
