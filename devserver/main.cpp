// velocare-devserver: the loopback game-server double as a program. Prints the port it listens
// on as its first line, then serves until interrupted. Without options it serves the sample
// world (devserver::SampleWorldOptions); --plain-world starts from the plain world the tests
// use, and every other option changes one thing of either.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "devserver/dev_server.h"
#include "devserver/protocol_texts.h"
#include "engine/settings.h"

namespace {

// The caller picks the stream: --help prints to stdout and main returns 0, an unknown option
// prints to stderr and main returns 2. The text is one literal kept by hand beside the option
// chain in main, so a new option, a changed range or a changed default has to be edited in both
// places. Rows starting with "..." continue the option above them.
void Usage(std::ostream& out) {
  out << "usage: velocare-devserver [options]\n"
         "  --plain-world      start from the plain world instead of the sample world: a new\n"
         "                     player owns car 1 and has 20000 cash, and there are no splash\n"
         "                     pages, mystery boxes, turf-war season, broadcasts or other teams\n"
         "                     (the options below still add them)\n"
         "  --port N           listen on 127.0.0.1:N (0: a free port; default: the port of\n"
         "                     the client's server address, else 8470)\n"
         "  --db FILE          the state file (default velocare-devserver.sqlite)\n"
         "  --static-data ZIP  the static data package to serve\n"
         "  --languages DIR    the language packages to serve (<Language>.zip, as\n"
         "                     velocare-pack --languages writes them; English.zip among them)\n"
         "  --broadcasts FILE  the broadcast messages to serve (a JSON array of messages;\n"
         "                     default data/sample/chat/broadcasts.json)\n"
         "  --room-races FILE  races decided before the start (a JSON array of race records,\n"
         "                     as race/last serves them)\n"
         "  --bundles DIR      the packed sample bundles (<name>.bundle) to serve\n"
         "  --rows DIR         the catalogue rows prices come from (default data/sample)\n"
         "  --splash-image PNG the news splash image to serve (default\n"
         "                     data/sample/splash/news_splash.png)\n"
         "  --splash-fixture JSON  the news splashes and starter pack of every log-in\n"
         "                     (default data/sample/splash/fixture.json)\n"
         "  --mystery-boxes FILE  the mystery-box catalogue of mystery_box/list and the\n"
         "                     log-ins (default data/sample/mystery/boxes.json); its\n"
         "                     scriptedPrizes, item dictionaries, pay the first boxes bought\n"
         "  --video-rewards FILE  the rewarded-video table: {videoAdRewards: [...],\n"
         "                     videoAdLimits: currency videos per player, -1 any}\n"
         "  --race-sales FILE  sales only a race against the computer answers with:\n"
         "                     {sales: [sale dictionaries]}\n"
         "  --turf-war FILE    run the turf-war season of this JSON fixture (its dates in\n"
         "                     seconds from the start of the double; default\n"
         "                     data/sample/turf_war/season.json)\n"
         "  --page-size N      cars per log-in page (default 20)\n"
         "  --no-starting-car  a new player gets no car (and starts in the tutorial; the sample\n"
         "                     world's default)\n"
         "  --licence-complete the log-in reports the racer licence complete\n"
         "  --starting-xp N    the experience points of a new player (default 0)\n"
         "  --teamless-player NAME  another player without a team (repeatable)\n"
         "  --gifting-friend NAME:FACEBOOK_ID  another player linked to the Facebook id; a\n"
         "                     new player starts as his friend with one boost gift from him\n"
         "                     waiting (repeatable)\n"
         "  --starting-team NAME[:MATES]  a new player leads the team NAME with MATES more members\n"
         "  --team NAME[:MATES]  another player's team NAME with MATES more members (repeatable;\n"
         "                     the sample world has Harbor Night Crew:3)\n"
         "  --starting-invitation NAME[:MATES]  a new player is invited to the team NAME, led by\n"
         "                     another player, with MATES more members\n"
         "  --starting-coins N the cash of a new player (default 5000; 20000 in the plain world)\n"
         "  --starting-gems N  the gems of a new player (default 100)\n"
         "  --delivery-seconds N  deliver a bought car N seconds after its purchase (default:\n"
         "                     the catalogue car's delivery time)\n"
         "  --starting-cars IDS  the catalogue car ids a new player owns, comma-separated;\n"
         "                     the first is current (default none; 1 in the plain world)\n"
         "  --starting-inventory ROWS  the inventory rows of a new player, comma-separated,\n"
         "                     each KIND:REFERENCE[:AGE] (item kind, its reference id and how\n"
         "                     many seconds before the log-in it arrived; rows past the slots\n"
         "                     are the overflow)\n"
         "  --starting-slots N the inventory slots of a new player (default 20)\n"
         "  --engine-damage N  the engine damage those cars come with, and a new player's first\n"
         "                     car when he starts without one (default 0)\n"
         "  --starting-delivery-seconds N  the starting cars after the first arrive N seconds\n"
         "                     after the first log-in (default: delivered)\n"
         "  --move-once        move the first server-time request to <base>moved\n"
         "  --session-clock    the server clock stands still from the start and moves only\n"
         "                     by the clock requests (POST session/clock, from loopback) of\n"
         "                     a scripted session on the virtual clock\n"
         "  --quiet            no log lines on stderr\n"
         "  --race-room KEY    the room a race log-in naming none joins (default room-1,\n"
         "                     the beginners' room; room-2 is an open room with betting)\n"
         "  --scripted-opponent STEPS  seat a scripted challenge opponent in every race room,\n"
         "                     answering each challenge, accept or bet sent to it with the\n"
         "                     next step: comma-separated accept, bet:RAISE[:PINKSLIPS],\n"
         "                     call, backout or silent, each with @SECONDS of delay\n"
         "                     (default 1), e.g. accept@0.5,call\n"
         "  --scripted-opponent-room KEY  ... only in the room of that key (room-1, ...)\n"
         "test faults:\n"
         "  --close-socket-on-rpc ACTION  close the socket connection of each RPC of the\n"
         "                     action (a number, or login, race-login, friends, team-chat,\n"
         "                     teammates) instead of answering it\n"
         "  --trickle PATH     send reply bodies of paths starting with PATH slowly\n"
         "  --trickle-bytes N  ... N bytes at a time (default 1)\n"
         "  --trickle-seconds S  ... every S seconds (default 5)\n"
         "  --deep-reply PATH  sign the payload of PATH (server/time, socket/addresses) as\n"
         "  --deep-levels N    ... N arrays nested in one another (default 100000)\n";
}

// Reads the whole text as a decimal number within lo to hi, both ends included. On refusal out
// keeps its old value, which lets a caller hold a default in it. A number too large for long comes
// back from strtol as LONG_MAX or LONG_MIN, so it fails the range test as long as lo and hi lie
// inside those limits.
bool ParseInt(const std::string& text, long lo, long hi, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The empty text needs its own test: strtol reads it as 0 with end on the terminator, so it
  // would pass wherever 0 is in range. The test of *end refuses trailing characters, so "80x"
  // stops at "x" and fails, as does "abc", where nothing is read.
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The port of the client's configured server address, when it names one on 127.0.0.1.
long DefaultPort() {
  // An unset setting gives the empty string, in which the search below finds no host, so the
  // default port stands.
  const std::string url = Settings::GetString(std::string(devserver::texts::kServerUrlSetting), "");
  const auto host = url.find("127.0.0.1:");
  long port = devserver::texts::kDefaultPort;
  if (host != std::string::npos) {
    std::string digits;
    for (size_t i = host + 10; i < url.size() && std::isdigit(static_cast<unsigned char>(url[i])); ++i) {
      digits += url[i];
    }
    long parsed = 0;
    // No digits after the colon, or a number such as 70000, leaves the default port in place
    // without a message. Port 0 is refused here too, although --port accepts it: a client address
    // has to name a real port.
    if (ParseInt(digits, 1, 65535, parsed)) port = parsed;
  }
  return port;
}

}  // namespace

// Runs in three stages: choose the base world, let the options change it from left to right, then
// start the server and wait for a signal. The exit code is 2 for a bad command line, 1 when the
// server does not start, and 0 after --help or an orderly stop.
int main(int argc, char** argv) {
  bool plain = false;
  // A pass of its own, because the base world fills the whole options object. Were the world
  // chosen inside the main loop, a --plain-world after other options would wipe what they had set;
  // this way its position does not matter.
  for (int i = 1; i < argc; ++i) plain = plain || std::string(argv[i]) == "--plain-world";
  devserver::DevServerOptions options = plain ? devserver::DevServerOptions{} : devserver::SampleWorldOptions();
  // Set for both worlds before the loop, so that --db and --port can still replace them.
  options.database = "velocare-devserver.sqlite";
  options.port = static_cast<uint16_t>(DefaultPort());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then steps
    // past the value. Each call consumes one argument, so a branch must call it once and keep the
    // result if it needs it again. The next argument is taken whatever it looks like: "--port
    // --quiet" hands "--quiet" to the port parser, which refuses it. With nothing left the program
    // exits from here with code 2.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "velocare-devserver: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    // Scratch space for the numeric branches; each one reads it after a ParseInt that succeeded.
    long number = 0;
    // Handled in its turn, so a bad option to the left of --help is reported first, and options to
    // its right are not looked at.
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (arg == "--plain-world") {
      // Read before the others.
    } else if (arg == "--port") {
      // Port 0 is allowed and asks for a free port, which is why the port printed at the end comes
      // from the server and not from the options.
      if (!ParseInt(value(), 0, 65535, number)) {
        std::cerr << "velocare-devserver: --port takes 0 to 65535\n";
        return 2;
      }
      options.port = static_cast<uint16_t>(number);
    } else if (arg == "--db") {
      options.database = value();
    } else if (arg == "--broadcasts") {
      options.broadcastMessagesFile = value();
    } else if (arg == "--room-races") {
      options.roomRacesFixture = value();
    } else if (arg == "--static-data") {
      options.staticDataPackage = value();
    } else if (arg == "--languages") {
      options.languagePackages = value();
    } else if (arg == "--bundles") {
      options.bundleDir = value();
    } else if (arg == "--splash-image") {
      options.splashImage = value();
    } else if (arg == "--splash-fixture") {
      options.splashFixture = value();
    } else if (arg == "--rows") {
      options.catalogueRows = value();
    } else if (arg == "--mystery-boxes") {
      options.mysteryBoxFixture = value();
    } else if (arg == "--video-rewards") {
      options.videoRewardFixture = value();
    } else if (arg == "--race-sales") {
      options.raceSaleFixture = value();
    } else if (arg == "--turf-war") {
      options.turfWarSeason = value();
    } else if (arg == "--page-size") {
      // The lower limit of 1 keeps an empty page size out of the options.
      if (!ParseInt(value(), 1, 500, number)) {
        std::cerr << "velocare-devserver: --page-size takes 1 to 500\n";
        return 2;
      }
      options.carPageSize = static_cast<int>(number);
    } else if (arg == "--licence-complete") {
      options.licenceComplete = true;
    } else if (arg == "--teamless-player") {
      const std::string name = value();
      // The length is counted in bytes, so a name with non-ASCII letters in UTF-8 reaches the
      // limit with fewer than 64 characters.
      if (name.empty() || name.size() > 64) {
        std::cerr << "velocare-devserver: --teamless-player takes a name of 1 to 64 bytes\n";
        return 2;
      }
      options.teamlessPlayers.push_back(name);
    } else if (arg == "--gifting-friend") {
      const std::string text = value();
      // Splitting at the last colon lets the name hold colons itself: "A:B:123" gives the name
      // "A:B" and the id "123". Without a colon both parts become empty and the check below
      // refuses the value.
      const size_t colon = text.rfind(':');
      const std::string name = colon == std::string::npos ? "" : text.substr(0, colon);
      const std::string facebookId = colon == std::string::npos ? "" : text.substr(colon + 1);
      // The id stays text and is checked digit by digit, since 32 digits would not fit a 64-bit
      // integer; leading zeros survive as well.
      const bool digits = !facebookId.empty() && facebookId.size() <= 32 &&
                          facebookId.find_first_not_of("0123456789") == std::string::npos;
      if (name.empty() || name.size() > 64 || !digits) {
        std::cerr << "velocare-devserver: --gifting-friend takes NAME:FACEBOOK_ID (a name of 1 to 64 bytes, an id of 1 to 32 digits)\n";
        return 2;
      }
      options.giftingFriends.push_back({name, facebookId});
    } else if (arg == "--starting-xp") {
      if (!ParseInt(value(), 0, 2147483647L, number)) {
        std::cerr << "velocare-devserver: --starting-xp takes 0 to 2147483647\n";
        return 2;
      }
      options.startingXp = number;
    } else if (arg == "--starting-team" || arg == "--starting-invitation" || arg == "--team") {
      const std::string text = value();
      // The last colon starts the number of mates. "Crew:3" gives "Crew" with 3 mates, and "Crew"
      // alone gives 0, because substr up to npos takes the whole text. "A:B" is refused as "B" is
      // no number, so a name that holds a colon needs its count written out, as in "A:B:0".
      const size_t colon = text.rfind(':');
      devserver::DevServerOptions::StartingTeam team;
      team.name = text.substr(0, colon);
      team.invitation = arg == "--starting-invitation";
      long mates = 0;
      if (colon != std::string::npos && !ParseInt(text.substr(colon + 1), 0, 100, mates)) {
        std::cerr << "velocare-devserver: " << arg << " takes NAME or NAME:MATES (0 to 100)\n";
        return 2;
      }
      if (team.name.empty() || team.name.size() > 64) {
        std::cerr << "velocare-devserver: " << arg << " takes a team name of 1 to 64 bytes\n";
        return 2;
      }
      team.mates = mates;
      // --team adds to a list and can be repeated. --starting-team and --starting-invitation write
      // the same single field, so the last of the two on the command line wins, and its invitation
      // flag tells them apart.
      if (arg == "--team") {
        options.otherTeams.push_back(team);
      } else {
        options.startingTeam = team;
      }
    } else if (arg == "--no-starting-car") {
      // Works on the list as it stands at this point: a later --starting-cars fills it again,
      // while an earlier one is undone.
      options.startingCarIds.clear();
    } else if (arg == "--starting-coins" || arg == "--starting-gems") {
      // One check serves both options; the conditional after it yields a reference to the chosen
      // field, so the assignment lands in startingCoins for cash or in startingPoints for gems.
      if (!ParseInt(value(), 0, 2000000000, number)) {
        std::cerr << "velocare-devserver: " << arg << " takes 0 to 2000000000\n";
        return 2;
      }
      (arg == "--starting-coins" ? options.startingCoins : options.startingPoints) = number;
    } else if (arg == "--delivery-seconds") {
      if (!ParseInt(value(), 0, 86400, number)) {
        std::cerr << "velocare-devserver: --delivery-seconds takes 0 to 86400\n";
        return 2;
      }
      options.carDeliverySeconds = number;
    } else if (arg == "--starting-cars") {
      // The ids gather in a local list that replaces the configured one after every item has
      // parsed, so a second --starting-cars overrides the first instead of adding to it. "1,5"
      // gives cars 1 and 5, in that order, which matters because the first is the current car.
      // "1,,5" is refused for its empty item, but a comma at the end passes, since getline yields
      // no item after it.
      std::vector<int64_t> ids;
      std::stringstream list{std::string(value())};
      for (std::string item; std::getline(list, item, ',');) {
        if (!ParseInt(item, 1, 1 << 30, number)) {
          std::cerr << "velocare-devserver: --starting-cars takes car ids separated by commas\n";
          return 2;
        }
        ids.push_back(number);
      }
      // An empty value gives no items, so the loop above refuses nothing and this check has to. A
      // player without cars is what --no-starting-car is for.
      if (ids.empty()) {
        std::cerr << "velocare-devserver: --starting-cars takes at least one car id\n";
        return 2;
      }
      options.startingCarIds = std::move(ids);
    } else if (arg == "--starting-inventory") {
      // Rows are appended one by one, so repeating the option adds more rows, unlike
      // --starting-cars. An empty value holds no row and changes nothing.
      std::stringstream list{std::string(value())};
      for (std::string row; std::getline(list, row, ',');) {
        std::stringstream fields(row);
        std::vector<int64_t> parts;
        for (std::string field; std::getline(fields, field, ':');) {
          if (!ParseInt(field, 0, 1 << 30, number)) {
            // Emptying the list is the error signal: the size check after this loop then refuses
            // the row, whatever fields were read before the bad one.
            parts.clear();
            break;
          }
          parts.push_back(number);
        }
        // The size tests come first, so parts[0] is not read from an empty list. Kind 0 is
        // refused, while a reference or an age of 0 is accepted.
        if (parts.size() < 2 || parts.size() > 3 || parts[0] == 0) {
          std::cerr << "velocare-devserver: --starting-inventory takes KIND:REFERENCE[:AGE] rows separated by commas\n";
          return 2;
        }
        // A missing age counts as 0: "2:7:60,3:4" stores {2, 7, 60} and {3, 4, 0}.
        options.startingInventory.push_back({parts[0], parts[1], parts.size() == 3 ? parts[2] : 0});
      }
    } else if (arg == "--starting-slots") {
      if (!ParseInt(value(), 0, 1000, number)) {
        std::cerr << "velocare-devserver: --starting-slots takes 0 to 1000\n";
        return 2;
      }
      options.startingInventorySlots = number;
    } else if (arg == "--starting-delivery-seconds") {
      // Starts at 1, unlike --delivery-seconds: having the cars delivered at once is what leaving
      // this option out gives.
      if (!ParseInt(value(), 1, 86400, number)) {
        std::cerr << "velocare-devserver: --starting-delivery-seconds takes 1 to 86400\n";
        return 2;
      }
      options.startingDeliverySeconds = number;
    } else if (arg == "--engine-damage") {
      if (!ParseInt(value(), 0, 1000000, number)) {
        std::cerr << "velocare-devserver: --engine-damage takes 0 to 1000000\n";
        return 2;
      }
      options.startingEngineDamage = static_cast<double>(number);
    } else if (arg == "--move-once") {
      options.moveBaseAddressOnce = true;
    } else if (arg == "--close-socket-on-rpc") {
      const std::string name = value();
      // The name may be a number or one of the words in the usage text; an empty result means it
      // is neither, and the program stops rather than run without the fault that was asked for.
      const auto action = devserver::FaultRpcAction(name);
      if (!action) {
        std::cerr << "velocare-devserver: --close-socket-on-rpc: unknown RPC " << name << "\n";
        return 2;
      }
      options.faults.closeSocketOnRpcAction = *action;
    } else if (arg == "--trickle") {
      options.faults.tricklePath = value();
    } else if (arg == "--trickle-bytes") {
      if (!ParseInt(value(), 1, 1 << 20, number)) {
        std::cerr << "velocare-devserver: --trickle-bytes takes 1 to 1048576\n";
        return 2;
      }
      options.faults.trickleBytes = static_cast<size_t>(number);
    } else if (arg == "--trickle-seconds") {
      const std::string text = value();
      char* end = nullptr;
      const double seconds = std::strtod(text.c_str(), &end);
      // The range is written as a negated "inside" test so that "nan" is refused: strtod parses
      // it, but both comparisons with it are false. Written as "below or above", the test would
      // let it through. "inf" fails the upper limit.
      if (text.empty() || *end != '\0' || !(seconds >= 0.001 && seconds <= 3600)) {
        std::cerr << "velocare-devserver: --trickle-seconds takes 0.001 to 3600\n";
        return 2;
      }
      options.faults.trickleSeconds = seconds;
    } else if (arg == "--deep-reply") {
      options.faults.deepPath = value();
      // Zero stands for "no depth given", which --deep-levels cannot produce as it starts at 1. So
      // "--deep-levels 50 --deep-reply server/time" keeps 50, and in the other order the 100000
      // set here is replaced by 50.
      if (options.faults.deepLevels == 0) options.faults.deepLevels = 100000;
    } else if (arg == "--deep-levels") {
      if (!ParseInt(value(), 1, 10000000, number)) {
        std::cerr << "velocare-devserver: --deep-levels takes 1 to 10000000\n";
        return 2;
      }
      options.faults.deepLevels = static_cast<int>(number);
    } else if (arg == "--scripted-opponent") {
      // The result holds either the steps or a text saying why they were refused. It is not const,
      // so that the steps can be moved out once the refusal has been ruled out.
      auto steps = devserver::ParseScriptedChallengeSteps(value());
      if (const auto* refusal = std::get_if<std::string>(&steps)) {
        std::cerr << "velocare-devserver: --scripted-opponent: " << *refusal << "\n";
        return 2;
      }
      // Created when absent and otherwise left alone: a bare emplace would build a new opponent
      // and lose the room that an earlier --scripted-opponent-room had set. The branch for the
      // room does the same to protect the steps, so the two options work in either order.
      if (!options.scriptedChallenger) options.scriptedChallenger.emplace();
      options.scriptedChallenger->steps =
          std::move(std::get<std::vector<devserver::ScriptedChallengeStep>>(steps));
    } else if (arg == "--race-room") {
      options.raceRoom = value();
      if (options.raceRoom.empty() || options.raceRoom.size() > 64) {
        std::cerr << "velocare-devserver: --race-room takes a room key of 1 to 64 characters\n";
        return 2;
      }
    } else if (arg == "--scripted-opponent-room") {
      if (!options.scriptedChallenger) options.scriptedChallenger.emplace();
      options.scriptedChallenger->room = value();
    } else if (arg == "--session-clock") {
      options.sessionClock = true;
    } else if (arg == "--quiet") {
      options.logToStderr = false;
    } else {
      // Stray words without dashes end up here too. A bad value for a known option prints one
      // line, whereas an unknown option also prints the full usage.
      std::cerr << "velocare-devserver: unknown option " << arg << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  // These signals have to be blocked before the server object exists, because a thread started
  // earlier would keep them open. The default action of SIGINT or SIGTERM could then end the
  // process before Stop runs. The sigwait at the end needs them blocked as well, and takes them
  // from this same set.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server's threads inherit the mask

  devserver::DevServer server(options);
  // Start returns a text when it fails and nothing when it succeeds; code 1 lets a script tell
  // this from the code 2 of a bad command line.
  if (const auto error = server.Start()) {
    std::cerr << "velocare-devserver: " << *error << "\n";
    return 1;
  }
  // The number stands alone on stdout, so a program that started the double can read the first
  // line as the port. The flush of endl matters there: output into a pipe is buffered, and the
  // reader would otherwise wait while main sleeps in sigwait. Other messages go to stderr to keep
  // this line plain.
  std::cout << server.port() << std::endl;
  std::cerr << "velocare-devserver: serving " << server.BaseUrl() << "\n";
  int received = 0;
  // The main thread sleeps here while the server's threads do the work. Either signal wakes it,
  // and which one came makes no difference to the stop that follows.
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
