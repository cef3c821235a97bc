// velocare-screens: the screen classes of the client that no scripted session shows and the
// README's "What it does not do" does not name. The classes are the rows of the client's screen
// registry, as its composition root fills it (every view and controller the game makes by class
// name, with their cells and parts); a class is shown when the screen log of a session of the
// scripts folder lists it (velocare --script FILE --screen-log LOG: the classes of which an object
// was active in a frame of that session); a class is named when the README's section holds it in
// backticks. Prints nothing (exit 0) when every class is shown or named; otherwise the list,
// in prefab-path order, so that the screens of one folder stand together (exit 1).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "tools/velocare/startup_registration.h"
#include "ui/screens/screen_registry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSectionTitle = "## What it does not do";
constexpr const char* kLogExtension = ".screens";

void Usage(std::FILE* out) {
  std::fputs(
      "usage: velocare-screens --logs DIR [--scripts DIR] [--readme FILE]\n"
      "Lists the screen classes of the client (the rows of its screen registry) that no\n"
      "scripted session of the scripts folder showed and that the README's \"What it does\n"
      "not do\" does not name in backticks. Prints nothing and exits 0 when there are none;\n"
      "exits 1 after listing them, 2 when an input cannot be read.\n"
      "  --logs DIR     the sessions' screen logs: DIR/<script>.screens for each script\n"
      "                 (velocare --script FILE --screen-log DIR/<script>.screens), <script>\n"
      "                 its path below the scripts folder without .vcs\n"
      "  --scripts DIR  the scripted sessions, *.vcs in it and below it (default tests/scripts)\n"
      "  --readme FILE  the README (default README.md)\n",
      out);
}

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "velocare-screens: %s\n", text.c_str());
  std::exit(2);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The texts in backticks in the README's section.
std::set<std::string> NamedInSection(const fs::path& readme) {
  const std::optional<std::string> text = ReadFile(readme);
  if (!text) Fail("cannot read the README " + readme.string());
  std::istringstream lines(*text);
  std::string line;
  bool inSection = false;
  bool found = false;
  std::string section;
  while (std::getline(lines, line)) {
    if (line == kSectionTitle) {
      inSection = found = true;
      continue;
    }
    if (inSection && line.starts_with("#")) inSection = false;
    if (inSection) section += line + "\n";
  }
  if (!found) Fail("the README " + readme.string() + " has no section \"" + kSectionTitle + "\"");
  std::set<std::string> named;
  for (size_t open = section.find('`'); open != std::string::npos;) {
    const size_t close = section.find('`', open + 1);
    if (close == std::string::npos) break;
    named.insert(section.substr(open + 1, close - open - 1));
    open = section.find('`', close + 1);
  }
  return named;
}

// The classes the screen logs of every script list; each must be a class of the registry.
std::set<std::string> ShownBySessions(const fs::path& scripts, const fs::path& logs,
                                      const std::map<std::string, std::string>& classes) {
  std::error_code error;
  if (!fs::is_directory(scripts, error)) Fail("no scripts folder " + scripts.string());
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(scripts, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".vcs") found.push_back(it->path());
  }
  if (error) Fail("cannot read the scripts folder " + scripts.string() + ": " + error.message());
  if (found.empty()) Fail("no script (*.vcs) in " + scripts.string());
  std::sort(found.begin(), found.end());
  std::set<std::string> shown;
  for (const fs::path& script : found) {
    fs::path log = logs / fs::relative(script, scripts);
    log.replace_extension(kLogExtension);
    const std::optional<std::string> text = ReadFile(log);
    if (!text) {
      Fail("no screen log " + log.string() + " of " + script.string() +
           " (play it with velocare --script FILE --screen-log " + log.string() + ")");
    }
    std::istringstream lines(*text);
    std::string name;
    while (std::getline(lines, name)) {
      if (name.empty()) continue;
      if (!classes.contains(name)) {
        Fail("the screen log " + log.string() + " names '" + name +
             "', which is no screen class of this client");
      }
      shown.insert(name);
    }
  }
  return shown;
}

// The registry's rows, class name to prefab path, as the client's start fills it. The start's
// objects live in a data folder of their own, removed again.
std::map<std::string, std::string> ScreenClasses() {
  std::string folder = (fs::temp_directory_path() / "velocare-screens.XXXXXX").string();
  if (!mkdtemp(folder.data())) Fail("cannot make a temporary folder");
  DataFolder::Configure(folder);
  std::map<std::string, std::string> classes;
  {
    Engine engine;
    RegisterStartupSlots();
    for (const auto& [name, path] : ScreenRegistry::SharedInstance().Rows()) classes[name] = path;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return classes;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path logs;
  fs::path scripts = "tests/scripts";
  fs::path readme = "README.md";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg != "--logs" && arg != "--scripts" && arg != "--readme") {
      std::fprintf(stderr, "velocare-screens: unknown option '%s'\n", arg.c_str());
      Usage(stderr);
      return 2;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') Fail(arg + " needs a value");
    (arg == "--logs" ? logs : arg == "--scripts" ? scripts : readme) = argv[++i];
  }
  if (logs.empty()) Fail("--logs names the folder of the sessions' screen logs (see --help)");
  const std::set<std::string> named = NamedInSection(readme);
  const std::map<std::string, std::string> classes = ScreenClasses();
  const std::set<std::string> shown = ShownBySessions(scripts, logs, classes);
  std::vector<std::pair<std::string, std::string>> left;  // path, class
  for (const auto& [name, path] : classes) {
    if (!shown.contains(name) && !named.contains(name)) left.emplace_back(path, name);
  }
  if (left.empty()) return 0;
  std::sort(left.begin(), left.end());
  std::printf(
      "%zu of the client's %zu screen classes: no session in %s shows them, and the README's "
      "\"What it does not do\" does not name them (prefab path, class):\n",
      left.size(), classes.size(), scripts.string().c_str());
  for (const auto& [path, name] : left) std::printf("  %-52s %s\n", path.c_str(), name.c_str());
  return 1;
}
