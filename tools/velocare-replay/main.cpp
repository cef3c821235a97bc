// velocare-replay: what a maintainer checks of the game-server double by hand, sent as the client
// sends it (its envelope signing, its reply check, its picture addresses, its transport), with
// what was sent and what came back in plain words. Exits 0 when the double behaved, 1 when a case
// did not, 2 on a bad option or a double that cannot be reached.
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "engine/web_request.h"
#include "model/player_services.h"
#include "model/ss_user.h"
#include "net/juv_json_request.h"

namespace {

using Json = nlohmann::ordered_json;

void Usage(std::ostream& out) {
  out << "usage: velocare-replay [--url ADDRESS]\n"
         "Sends the game-server double, as the client would, the requests a maintainer checks\n"
         "by hand, and says what was sent and what came back:\n"
         "  1. a signed car/buy and a signed race/finish_ai, each sent twice: the second answer\n"
         "     is the first one again and the balance or street credit moves once;\n"
         "  2. a racer name and a team name of 10 KB: refused with their error codes (255, 112)\n"
         "     and nothing stored;\n"
         "  3. the avatar address of user ids holding a space, \"%\", \"/\" and UTF-8: each id\n"
         "     encoded as one path segment, and the double answers it (404: it serves no\n"
         "     pictures) rather than closing on a broken request line.\n"
         "Without --url it starts the double on a free 127.0.0.1 port with its state in a fresh\n"
         "temporary folder (removed when every case behaved, else kept and named); with\n"
         "--url it talks to a running one, e.g. `tools/run.sh devserver` and\n"
         "--url http://127.0.0.1:8470/ (each run signs in a new player there).\n"
         "Exit status: 0 when every case behaved, 1 when one did not, 2 on a bad option or a\n"
         "double that cannot be reached.\n";
}

// Bounds one whole exchange, from the first poll to the finished reply, so a double that accepts a
// connection and then goes silent cannot hang the run.
constexpr auto kAnswerWait = std::chrono::seconds(20);

// The avatar base the client is handed at start-up, for the client's own address builder.
class AssetBase : public SessionService {
 public:
  // Run fills this from the server/time reply before the service is installed; the address builder
  // then reads it through the override below.
  std::string base;
  std::string userAssetBaseURLString() override { return base; }
};

// What came back over HTTP, before any envelope check. When status is 0, error holds the reason
// and body carries no reply.
struct Answer {
  int status = 0;  // 0: no HTTP answer
  std::string error;
  std::string body;
};

// Turns the asynchronous request into a blocking call by polling every 5 ms. The deadline uses the
// steady clock, so a change of the system time neither shortens nor stretches the wait.
Answer Exchange(const std::shared_ptr<WebRequest>& request) {
  const auto until = std::chrono::steady_clock::now() + kAnswerWait;
  while (!request->isDone() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The loop also ends at the deadline, so completion is asked once more: a request that finished
  // during the last sleep still counts as answered.
  if (!request->isDone()) {
    request->Dispose();
    return {0, "no answer within " + std::to_string(kAnswerWait.count()) + " s", ""};
  }
  return {request->statusCode(), request->error(), request->text()};
}

// A signed reply as the client reads it.
struct Reply {
  // Kept beside the decoded fields because SentTwice compares the two answers as raw bytes.
  Answer raw;
  // Stays 0 when no HTTP answer came at all, so 0 means success only together with a non-zero
  // raw.status.
  int code = 0;  // the reply's error code (the client's own for a reply it cannot read)
  Json payload;
};

// One client session: the user ID and session key set after log-in, plus the sync sequence that
// replies move on. Requests must go one after another, since each new envelope is built from what
// the last reply left here.
class Player {
 public:
  explicit Player(std::string base) : base_(std::move(base)) {}

  // The envelope the client would post for the dictionary, with the sync sequence it holds now.
  JUVRequestSigning::Envelope Envelope(Json post) const {
    // The JSON type keeps insertion order, so a new object is started to put userID in front:
    // {"carID":1} becomes {"userID":...,"carID":1}. Before log-in the ID is empty and the
    // dictionary goes out as given.
    if (!userId.empty()) {
      Json withUser{{"userID", userId}};
      for (auto& item : post.items()) withUser[item.key()] = std::move(item.value());
      post = std::move(withUser);
    }
    const auto envelope = JUVRequestSigning::BuildEnvelope(
        post, sync_, sessionKey.empty() ? std::nullopt : std::optional<std::string>(sessionKey));
    return envelope.value_or(JUVRequestSigning::Envelope{});
  }

  // Takes a finished envelope rather than a dictionary, so that a caller can send exactly the same
  // body and headers again. Post builds a new envelope for each call.
  Reply Send(const std::string& path, const JUVRequestSigning::Envelope& envelope) {
    Reply reply;
    reply.raw = Exchange(WebRequest::Post(base_ + path, envelope.body, envelope.headers));
    if (reply.raw.status == 0) return reply;
    const JUVRequestSigning::ReplyCheck check = JUVRequestSigning::CheckReply(reply.raw.body);
    // Taken before the outcome is looked at, so a refused reply that carries a sequence moves it
    // too. Envelopes built earlier keep their old one.
    if (check.syncSeq) sync_ = *check.syncSeq;
    reply.code = check.outcome == JUVRequestSigning::ReplyCheck::Outcome::Deliver ? 0 : check.code;
    // A payload that cannot be read becomes JSON null, which is why callers test is_object()
    // before looking inside.
    if (reply.code == 0) reply.payload = JUVRequestSigning::ReadPayload(check).value_or(Json());
    return reply;
  }
  Reply Post(const std::string& path, Json post) { return Send(path, Envelope(std::move(post))); }

  // The player's record as the server holds it now (a restore changes nothing there).
  Json Record() {
    // This is a signed request of its own and can move the sync sequence. The result is null when
    // the reply holds no user.
    const Reply restored = Post("user/restore", Json::object());
    return restored.payload.is_object() && restored.payload.contains("user") ? restored.payload["user"] : Json();
  }

  // Both are empty until Run copies them from the log-in reply; while they are, Envelope adds no
  // userID and passes no session key.
  std::string userId, sessionKey;

 private:
  std::string base_;
  int64_t sync_ = 0;
};

// Gives -1 for a record that is not an object and for a member that is missing or not an integer,
// so callers can tell "not there" from a balance of 0.
int64_t Number(const Json& record, const char* key) {
  return record.is_object() && record.contains(key) && record[key].is_number_integer() ? record[key].get<int64_t>()
                                                                                       : -1;
}

// Makes text from the wire fit on one output line: control bytes become "?", and anything past the
// limit is cut and its full size named. The limit counts bytes, so the cut may fall inside a UTF-8
// character.
std::string Shown(const std::string& text, size_t limit = 120) {
  std::string out;
  // The byte must be unsigned: where plain char is signed, UTF-8 bytes would be negative, fall
  // below 0x20 and print as "?".
  for (const unsigned char c : text.substr(0, limit)) {
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  return text.size() > limit ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

class Checks {
 public:
  // A failed check is counted and the run goes on, so one run reports every case; Run turns the
  // count into the exit status.
  void Expect(bool holds, const std::string& what) {
    std::cout << (holds ? "  ok:     " : "  FAILED: ") << what << "\n";
    if (!holds) ++failures;
  }
  int failures = 0;
};

// A signed request sent twice: the same answer, and the state moved once.
void SentTwice(Player& player, Checks& checks, const char* path, const Json& post, const char* key,
               const char* what) {
  std::cout << "\n" << path << ", one signed envelope sent twice (" << what << ")\n";
  const int64_t before = Number(player.Record(), key);
  // Built after the record is read, because that read may move the sync sequence, and built once,
  // because both sends must carry the same bytes.
  const JUVRequestSigning::Envelope envelope = player.Envelope(post);
  std::cout << "  sent:   " << Shown(envelope.body) << "\n";
  const Reply first = player.Send(path, envelope);
  // Reading the record here also uses newer envelopes, so the second send below repeats one that
  // is no longer the latest.
  const int64_t afterFirst = Number(player.Record(), key);
  const Reply second = player.Send(path, envelope);
  const int64_t afterSecond = Number(player.Record(), key);
  std::cout << "  first:  HTTP " << first.raw.status << ", error code " << first.code << ": "
            << Shown(first.raw.body) << "\n"
            << "  second: HTTP " << second.raw.status << ", error code " << second.code << ": "
            << Shown(second.raw.body) << "\n"
            << "  " << key << ": " << before << " before, " << afterFirst << " after the first, " << afterSecond
            << " after the second\n";
  checks.Expect(first.raw.status == 200 && first.code == 0, "the first envelope is acted on");
  // The direction is left open because a purchase lowers coins while a won race raises street
  // credit. The >= 0 part rejects a failed read: 500 before and -1 after would otherwise pass as a
  // change.
  checks.Expect(afterFirst != before && afterFirst >= 0, "the first envelope changed " + std::string(key));
  checks.Expect(second.raw.body == first.raw.body, "the second answer is the first one, byte for byte");
  checks.Expect(afterSecond == afterFirst, "the second envelope changed nothing");
}

// A name of 10 KB: refused with its code, and the record keeps what it held.
void LongName(Player& player, Checks& checks, const char* path, const Json& post, const char* key, int code) {
  std::cout << "\n" << path << " with a name of 10 KB\n";
  const Json before = player.Record();
  const JUVRequestSigning::Envelope envelope = player.Envelope(post);
  std::cout << "  sent:   " << Shown(envelope.body) << "\n";
  const Reply reply = player.Send(path, envelope);
  const Json after = player.Record();
  std::cout << "  answer: HTTP " << reply.raw.status << ", error code " << reply.code << ": " << Shown(reply.raw.body)
            << "\n";
  // A missing member reads as null, so a player with no teamID before and after the refusal
  // compares as equal.
  const auto held = [&](const Json& record, const char* member) {
    return record.is_object() ? record.value(member, Json()) : Json();
  };
  checks.Expect(reply.code == code, "refused with error code " + std::to_string(code));
  // Without the is_object() test, two failed reads would compare null with null and pass.
  checks.Expect(before.is_object() && held(after, key) == held(before, key) &&
                    held(after, "coins") == held(before, "coins"),
                std::string("nothing stored: ") + key + " stays " + Shown(held(before, key).dump()) +
                    ", coins stay " + held(before, "coins").dump());
}

int Run(const std::string& base) {
  Checks checks;
  Player player(base);
  // Sent before log-in, without user or session key, to find out whether a double answers at all.
  // Its payload is used again below for the avatar base.
  const Reply time = player.Post("server/time", Json::object());
  if (time.raw.status == 0 || time.code != 0 || !time.payload.is_object()) {
    std::cerr << "velocare-replay: no game-server double answers at " << base << ": "
              << (time.raw.status == 0 ? time.raw.error : "error code " + std::to_string(time.code)) << "\n";
    return 2;
  }
  // The time and process ID make a device ID of its own for each run, so runs against the same
  // double do not share a player; the process ID separates two started in the same second.
  const std::string device = "velocare-replay-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(getpid());
  const Reply login = player.Post("user/login", Json{{"deviceID", device}});
  if (login.code != 0 || !login.payload.is_object() || !login.payload.contains("user")) {
    std::cerr << "velocare-replay: the log-in failed (error code " << login.code << "): " << Shown(login.raw.body)
              << "\n";
    return 2;
  }
  // From here on each envelope carries this user ID and is built with this session key, so the
  // signed cases must come after these two lines.
  player.userId = login.payload["user"].value("userID", "");
  player.sessionKey = login.payload.value("sessionKey", "");
  const int64_t car = Number(login.payload["user"], "currentUserCarID");
  std::cout << "signed in as " << player.userId << " at " << base << "\n";

  SentTwice(player, checks, "car/buy", Json{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}}, "coins",
            "a purchase of catalogue car 1 for cash");
  SentTwice(player, checks, "race/finish_ai",
            Json{{"userCarID", car}, {"won", 1}, {"perfectShifts", 2}, {"reportTime", 1798761600.5}},
            "streetCredits", "a won race against the computer");

  const std::string tenKb(10 * 1024, 'A');
  LongName(player, checks, "user/licence", Json{{"username", tenKb}}, "username", 255);
  // The member watched is teamID rather than the name: a refused creation must leave the player's
  // team as it was.
  LongName(player, checks, "team/create", Json{{"team", Json{{"teamName", tenKb}}}}, "teamID", 112);

  AssetBase assets;
  assets.base = time.payload.value("userAssetBaseURL", "");
  // Must stay in scope while the addresses below are built. It is declared after assets, so it is
  // destroyed first and assets outlives the installation.
  const SlotInstallation<SessionService> slot = ServiceSlot<SessionService>::InstallScoped(assets);
  // Each id holds something that would change the address if copied as is: the slash in "a/b"
  // would make two path segments, and the "%" in "100%" would start an escape, so it must appear
  // as %25.
  const struct {
    const char* what;
    std::string id;
    std::string segment;  // the id as the address must hold it
  } ids[] = {
      {"a space", "a b", "a%20b"},
      {"a percent sign", "100%", "100%25"},
      {"a slash", "a/b", "a%2Fb"},
      {"UTF-8", "\xC3\xA9\xE6\x9D\x8E", "%C3%A9%E6%9D%8E"},
  };
  std::cout << "\navatar addresses of user ids from outside\n";
  for (const auto& c : ids) {
    const std::string address = SSUser::GetAvatarURL(c.id, 1);
    const Answer answer = Exchange(WebRequest::Get(address));
    std::cout << "  id with " << c.what << " '" << c.id << "': GET " << address << "\n"
              << "    answer: " << (answer.status ? "HTTP " + std::to_string(answer.status) : answer.error) << "\n";
    // Compares the complete address, so a wrong base, a doubled slash or a missing version fails
    // as well as a wrong escape.
    checks.Expect(address == assets.base + "avatars/" + c.segment + "?v=1",
                  "the id is encoded as the one segment " + c.segment);
    // A dropped connection or a timeout gives status 0 and fails here, which tells it apart from a
    // request that was read and answered.
    checks.Expect(answer.status == 404, "the double read the request and answered it (404: no such picture)");
  }

  std::cout << "\n"
            << (checks.failures ? std::to_string(checks.failures) + " check(s) failed" : "every case behaved") << "\n";
  return checks.failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> url;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    }
    if (arg == "--url" && i + 1 < argc) {
      url = argv[++i];
      if (url->empty() || url->back() != '/') *url += '/';
      continue;
    }
    std::cerr << "velocare-replay: " << (arg == "--url" ? "--url needs an address" : "unknown option '" + arg + "'")
              << " (see --help)\n";
    return 2;
  }
  if (url) return Run(*url);

  std::string pattern = (std::filesystem::temp_directory_path() / "velocare-replay-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern must be writable and holds the
  // real folder name only after this call.
  if (!mkdtemp(pattern.data())) {
    std::cerr << "velocare-replay: no temporary folder: " << std::strerror(errno) << "\n";
    return 2;
  }
  const std::filesystem::path folder = pattern;
  // Stays 2 when the double does not start, since Run is then never called.
  int code = 2;
  {
    // The inner block ends the server's life before the state folder, with the database inside it,
    // is removed or reported below.
    devserver::DevServerOptions options;
    // Port 0 lets the system pick a free port, so the address is asked for only after Start has
    // succeeded.
    options.port = 0;
    options.database = folder / "state.sqlite";
    options.logToStderr = false;
    devserver::DevServer server(options);
    if (const auto error = server.Start()) {
      std::cerr << "velocare-replay: the game-server double did not start: " << *error << "\n";
    } else {
      code = Run(server.BaseUrl());
      std::cout << "the double's log:\n";
      bool closed = false;
      // Prints just the log lines that bear on the cases, while noting whether the double closed a
      // connection.
      for (const std::string& line : server.LogLines()) {
        const bool closing = line.find("closed a connection") != std::string::npos;
        closed = closed || closing;
        if (closing || line.find("repeated envelope") != std::string::npos ||
            line.find("paid before") != std::string::npos || line.find("refused") != std::string::npos) {
          std::cout << "  " << Shown(line, 160) << "\n";
        }
      }
      // Can only turn a pass into a failure; a status of 1 or 2 from Run is left as it is.
      if (closed && code == 0) {
        std::cout << "FAILED: the double closed a connection instead of answering it\n";
        code = 1;
      }
      server.Stop();
    }
  }
  if (code == 0) {
    std::filesystem::remove_all(folder);
  } else {
    std::cout << "the double's state is kept in " << folder.string() << "\n";
  }
  return code;
}
