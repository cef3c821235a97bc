/*
 * Keeps the server's state (players, cars, teams, races, purchases, gifts and more) in one SQLite
 * database and turns its rows into plain structs. Open connects and brings the tables up to date;
 * it has to succeed first, because the other methods work on the connection in db_. A query goes
 * through Prepare, which compiles it into a Statement that is bound, stepped and read by column
 * position. SQLite errors surface as std::runtime_error, except from Open, which returns them as
 * text. Many text ids are a prefix plus the row's autoincrement number. Transaction makes several
 * calls stand or fall together; outside it a statement commits by itself.
 */
#include "devserver/state_store.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace devserver {

// One prepared statement with bound values; finalised by its destructor.
class StateStore::Statement {
 public:
  // sqlite3_prepare_v2 compiles just the first statement in the text, so sql must hold a single
  // one; scripts with several go through Exec. When this throws, the destructor does not run, and
  // there is nothing to free because a failed prepare leaves stmt_ null.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
    }
  }
  // The moved-from object is left with a null handle, and sqlite3_finalize(nullptr) does nothing,
  // so the handle is finalised once. Declaring the move also removes the implicit copy, which
  // would have finalised it twice.
  Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}
  // Finalising also ends a read that stopped on a row. The lookups that take one row and return
  // early rely on this to release their read on the database.
  ~Statement() { sqlite3_finalize(stmt_); }

  // Parameters count from 1, matching ?1 in the SQL, while result columns count from 0. Returning
  // *this lets Prepare(...).Bind(...).Run() work on a temporary, which lives until the end of the
  // full expression.
  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a caller may bind a
    // temporary, such as the result of ContainsPattern, that is gone before Step runs. The
    // explicit length keeps any zero bytes inside the text.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  // An int or bool argument converts equally well to int64_t and to double, so the call would be
  // ambiguous. This is why callers write static_cast<int64_t>(limit) and the like.
  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
  }
  // True while a row is there.
  bool Step() {
    // Constraint violations and lock conflicts show up here, not at prepare or bind time. Stepping
    // again after SQLITE_DONE would start the statement over, so the loops stop at the first
    // false.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
  }
  // A write takes effect when it is stepped; a statement that is merely prepared and bound changes
  // nothing. Rows the statement might return are dropped.
  void Run() {
    while (Step()) {
    }
  }
  std::string Text(int column) const {
    // A NULL column gives a null pointer and becomes an empty string. The text is fetched before
    // its size because sqlite3_column_bytes then counts the bytes of the UTF-8 form just produced.
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  // A NULL column reads as 0 here and as 0.0 in Real, so a caller cannot tell it from a stored
  // zero.
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }

 private:
  // sqlite3_errmsg describes the latest call on the connection, so the message is built before
  // anything else touches it. An index the SQL does not contain fails here too, with a range
  // error.
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
  }
  // Borrowed from the StateStore and used for error texts; the statement does not close it.
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

namespace {
// The order of these columns is a contract with ReadPlayer, which reads them by position: a new
// column goes into both at the same index. The trailing space lets callers append their WHERE
// clause directly.
constexpr const char* kPlayerColumns =
    "SELECT user_id, device_id, username, coins, points, street_credits, current_car, team_id, "
    "best_et, best_rt, session_key, sync_seq, boosts, xp FROM players ";
}

// sqlite3_close refuses to close while a statement is still unfinalised, so no Statement may
// outlive the store. The methods keep theirs as locals or temporaries for that reason.
StateStore::~StateStore() {
  if (db_) sqlite3_close(db_);
}

// SQLite compiles the text during this call and keeps no pointer into it, so passing c_str() of a
// temporary string is fine.
StateStore::Statement StateStore::Prepare(const char* sql) { return Statement(db_, sql); }

// Runs one or more statements separated by semicolons, without bound values, and stops at the
// first that fails. Earlier statements of the same text stay in effect unless a transaction
// surrounds them.
void StateStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The message belongs to SQLite and must go back through sqlite3_free, so it is copied before
    // the throw. It can be null, for instance when memory ran out.
    std::string text = message ? message : "unknown";
    sqlite3_free(message);
    throw std::runtime_error("sqlite: " + text);
  }
}

// Returns nothing on success and an error text on failure; exceptions from the setup are caught
// here. A second call closes the earlier connection first. After a failure db_ is null again, so
// Open can be retried.
std::optional<std::string> StateStore::Open(const std::filesystem::path& file) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // sqlite3_open_v2 usually hands back a connection even when it fails. That connection carries
    // the error message and still has to be closed; it is null just when SQLite could not allocate
    // it.
    std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return "cannot open " + file.string() + ": " + error;
  }
  try {
    // WAL mode is stored in the file, but synchronous and foreign_keys belong to the connection
    // and must be set on every Open. With WAL and NORMAL a power loss can drop the latest commits
    // without corrupting the database.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    // IF NOT EXISTS leaves an existing table as it is, so a column added to this text reaches new
    // files alone and needs an ALTER entry below as well. AUTOINCREMENT does not hand out a
    // deleted row's number again, which keeps ids built from it unique. Columns such as user_id
    // and team_id are UNIQUE but nullable because the row is inserted before its id is known, and
    // SQLite lets several NULLs coexist in a UNIQUE column.
    Exec(
        "CREATE TABLE IF NOT EXISTS players (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id TEXT UNIQUE, device_id TEXT UNIQUE NOT NULL, username TEXT NOT NULL DEFAULT '', "
        "coins INTEGER NOT NULL, points INTEGER NOT NULL, street_credits INTEGER NOT NULL DEFAULT 0, "
        "current_car INTEGER NOT NULL DEFAULT 0, team_id TEXT NOT NULL DEFAULT '', "
        "best_et REAL NOT NULL DEFAULT 0, best_rt REAL NOT NULL DEFAULT 0, "
        "session_key TEXT NOT NULL DEFAULT '', sync_seq INTEGER NOT NULL DEFAULT 0, "
        "boosts INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS cars (user_car_id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id TEXT NOT NULL, car_id INTEGER NOT NULL, body_color_id INTEGER NOT NULL, "
        "best_et REAL NOT NULL DEFAULT 0, repairing INTEGER NOT NULL DEFAULT 0, "
        "delivered_date REAL NOT NULL DEFAULT 0, lost INTEGER NOT NULL DEFAULT 0, "
        "buy_back_cost INTEGER NOT NULL DEFAULT 0, engine_damage REAL NOT NULL DEFAULT 0, "
        "repair_start REAL NOT NULL DEFAULT 0, lost_date REAL NOT NULL DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS cars_by_user ON cars (user_id, user_car_id);"
        "CREATE TABLE IF NOT EXISTS items (user_car_id INTEGER NOT NULL, kind TEXT NOT NULL, "
        "item_id INTEGER NOT NULL, diameter INTEGER NOT NULL DEFAULT 0, "
        "installed INTEGER NOT NULL DEFAULT 0, install_start REAL NOT NULL DEFAULT 0, "
        "PRIMARY KEY (user_car_id, kind, item_id));"
        "CREATE TABLE IF NOT EXISTS teams (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "team_id TEXT UNIQUE, name TEXT UNIQUE NOT NULL, creator TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS team_ranks (user_id TEXT PRIMARY KEY, rank INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS team_status (team_id TEXT PRIMARY KEY, message TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS team_invitations (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "request_id TEXT UNIQUE, team_id TEXT NOT NULL, candidate_id TEXT NOT NULL, "
        "recruiter_id TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS team_applications (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "application_id TEXT UNIQUE, team_id TEXT NOT NULL, applicant_id TEXT NOT NULL, "
        "message TEXT NOT NULL, status INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, "
        "PRIMARY KEY (user_id, friend_id));"
        "CREATE TABLE IF NOT EXISTS sync_entries (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id TEXT NOT NULL, action TEXT NOT NULL, data TEXT NOT NULL, time INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS races (race_id TEXT PRIMARY KEY, challenger TEXT NOT NULL, "
        "challenged TEXT NOT NULL, record TEXT NOT NULL, time REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS ignores (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id TEXT NOT NULL, other_id TEXT NOT NULL, UNIQUE (user_id, other_id));"
        "CREATE TABLE IF NOT EXISTS inventory (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id TEXT NOT NULL, kind INTEGER NOT NULL, reference_id INTEGER NOT NULL, "
        "date_added REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS inventory_limits (user_id TEXT PRIMARY KEY, "
        "slots INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS car_pieces (car_id INTEGER PRIMARY KEY, "
        "pieces INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS completed_races (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "race_id TEXT NOT NULL, user_id TEXT NOT NULL, action INTEGER NOT NULL, "
        "payload TEXT NOT NULL, UNIQUE (race_id, user_id));"
        "CREATE TABLE IF NOT EXISTS pending_races (user_id TEXT PRIMARY KEY, "
        "race_id TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS store_purchases (transaction_id TEXT PRIMARY KEY, "
        "user_id TEXT NOT NULL, order_package_id INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS facebook_links (facebook_id TEXT PRIMARY KEY, "
        "user_id TEXT UNIQUE NOT NULL);"
        "CREATE TABLE IF NOT EXISTS game_service_links (login_type INTEGER NOT NULL, service_id TEXT NOT NULL, "
        "user_id TEXT NOT NULL, PRIMARY KEY (login_type, service_id), UNIQUE (login_type, user_id));"
        "CREATE TABLE IF NOT EXISTS missions (user_id TEXT NOT NULL, mission_id INTEGER NOT NULL, "
        "awarded INTEGER NOT NULL, collected INTEGER NOT NULL, PRIMARY KEY (user_id, mission_id));"
        "CREATE TABLE IF NOT EXISTS mystery_boxes (user_id TEXT NOT NULL, box_id INTEGER NOT NULL, "
        "opened INTEGER NOT NULL DEFAULT 0, tokens INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, box_id));"
        "CREATE TABLE IF NOT EXISTS once_grants (user_id TEXT NOT NULL, grant_name TEXT NOT NULL, "
        "PRIMARY KEY (user_id, grant_name));"
        "CREATE TABLE IF NOT EXISTS boost_state (user_id TEXT PRIMARY KEY, "
        "toggle_on INTEGER NOT NULL DEFAULT 0, window_count INTEGER NOT NULL DEFAULT 0, "
        "window_start INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS room_race_counts (user_id TEXT PRIMARY KEY, "
        "day_start INTEGER NOT NULL DEFAULT 0, wins INTEGER NOT NULL DEFAULT 0, "
        "losses INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS gifts (number INTEGER PRIMARY KEY AUTOINCREMENT, "
        "sender_id TEXT NOT NULL, recipient_id TEXT NOT NULL, kind INTEGER NOT NULL, "
        "date_received INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS gifts_sent (sender_id TEXT NOT NULL, recipient_id TEXT NOT NULL, "
        "date_sent INTEGER NOT NULL, PRIMARY KEY (sender_id, recipient_id));"
        "CREATE TABLE IF NOT EXISTS images (owner_id TEXT NOT NULL, kind TEXT NOT NULL, "
        "version INTEGER NOT NULL, png TEXT NOT NULL, PRIMARY KEY (owner_id, kind));"
        "CREATE TABLE IF NOT EXISTS licences (user_id TEXT PRIMARY KEY, "
        "complete INTEGER NOT NULL, last_edited INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS video_grants (user_id TEXT NOT NULL, transaction_id TEXT NOT NULL, "
        "payout_type INTEGER NOT NULL, grant_json TEXT NOT NULL, PRIMARY KEY (user_id, transaction_id));"
        "CREATE TABLE IF NOT EXISTS offer_payments (user_id TEXT NOT NULL, payment_id TEXT NOT NULL, "
        "points INTEGER NOT NULL, coins INTEGER NOT NULL, PRIMARY KEY (user_id, payment_id));"
        "CREATE TABLE IF NOT EXISTS acted_envelopes (user_id TEXT NOT NULL, digest TEXT NOT NULL, "
        "error_code INTEGER NOT NULL, sync_seq INTEGER NOT NULL, payload TEXT NOT NULL, "
        "PRIMARY KEY (user_id, digest));"
        "CREATE TABLE IF NOT EXISTS computer_races (user_id TEXT NOT NULL, report_time TEXT NOT NULL, "
        "answer TEXT NOT NULL, PRIMARY KEY (user_id, report_time));"
        "CREATE TABLE IF NOT EXISTS pink_slip_wins (race_id TEXT PRIMARY KEY, winner TEXT NOT NULL, "
        "user_car_id INTEGER NOT NULL);");
    // A state file written before the delivery and installation columns gains them.
    for (const char* column :
         {"cars ADD COLUMN delivered_date REAL NOT NULL DEFAULT 0",
          "cars ADD COLUMN lost INTEGER NOT NULL DEFAULT 0",
          "cars ADD COLUMN buy_back_cost INTEGER NOT NULL DEFAULT 0",
          "cars ADD COLUMN engine_damage REAL NOT NULL DEFAULT 0",
          "cars ADD COLUMN repair_start REAL NOT NULL DEFAULT 0",
          "cars ADD COLUMN lost_date REAL NOT NULL DEFAULT 0",
          "items ADD COLUMN installed INTEGER NOT NULL DEFAULT 0",
          "items ADD COLUMN install_start REAL NOT NULL DEFAULT 0",
          "players ADD COLUMN xp INTEGER NOT NULL DEFAULT 0"}) {
      // ALTER TABLE fails when the column exists, which is the normal case, so this calls
      // sqlite3_exec directly and ignores the result; Exec would throw. The xp column is not in
      // the CREATE TABLE text, so a new file gets it here too. A NOT NULL column can be added to a
      // table with rows only with a non-null default.
      const std::string statement = std::string("ALTER TABLE ") + column;
      sqlite3_exec(db_, statement.c_str(), nullptr, nullptr, nullptr);  // present already: kept
    }
  } catch (const std::exception& e) {
    // Without this, a half-prepared connection would stay in db_ and later calls would run against
    // missing tables. The exception owns its text, so e.what() is still valid after the close.
    sqlite3_close(db_);
    db_ = nullptr;
    return e.what();
  }
  return std::nullopt;
}

namespace {
// A template because Statement is a private nested class that a free function cannot name; the
// type is deduced from the argument instead. Call it just after Step has returned true, when there
// is a row to read.
template <class S>
PlayerRow ReadPlayer(const S& s) {
  PlayerRow p;
  p.userId = s.Text(0);
  p.deviceId = s.Text(1);
  p.username = s.Text(2);
  p.coins = s.Int(3);
  p.points = s.Int(4);
  p.streetCredits = s.Int(5);
  p.currentCar = s.Int(6);
  p.teamId = s.Text(7);
  p.bestET = s.Real(8);
  p.bestRT = s.Real(9);
  p.sessionKey = s.Text(10);
  p.syncSequence = s.Int(11);
  p.boosts = s.Int(12);
  p.xp = s.Int(13);
  return p;
}
}  // namespace

// device_id is UNIQUE, so one Step is enough: there is a single match or none.
std::optional<PlayerRow> StateStore::PlayerByDevice(const std::string& deviceId) {
  auto s = Prepare((std::string(kPlayerColumns) + "WHERE device_id = ?1").c_str());
  s.Bind(1, deviceId);
  if (!s.Step()) return std::nullopt;
  return ReadPlayer(s);
}

std::optional<PlayerRow> StateStore::PlayerBySessionKey(const std::string& key) {
  // session_key defaults to an empty string, so an empty key would otherwise match some player who
  // has no session.
  if (key.empty()) return std::nullopt;
  auto s = Prepare((std::string(kPlayerColumns) + "WHERE session_key = ?1").c_str());
  s.Bind(1, key);
  if (!s.Step()) return std::nullopt;
  return ReadPlayer(s);
}

std::optional<PlayerRow> StateStore::Player(const std::string& userId) {
  auto s = Prepare((std::string(kPlayerColumns) + "WHERE user_id = ?1").c_str());
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  return ReadPlayer(s);
}

namespace {
// A LIKE pattern matching the text anywhere, its own wildcards taken literally.
std::string ContainsPattern(const std::string& text) {
  // For example, "50%_a" becomes "%50\%\_a%". The backslash escapes nothing by itself: the query
  // has to say ESCAPE '\', as both callers do. An empty text gives "%%", which matches any name.
  std::string pattern = "%";
  for (const char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + '%';
}
}  // namespace

// LIKE ignores case for ASCII letters, so "ann" finds "Joanna" and "ANN". The user given in
// except, typically the one searching, is left out. Adding user_id to the order makes the result
// stable among equal names. A negative limit means no limit to SQLite.
std::vector<PlayerRow> StateStore::PlayersNamed(const std::string& text, const std::string& except, int limit) {
  const std::string pattern = ContainsPattern(text);
  auto s = Prepare((std::string(kPlayerColumns) +
                    "WHERE username LIKE ?1 ESCAPE '\\' AND user_id <> ?2 ORDER BY username, user_id LIMIT ?3")
                       .c_str());
  s.Bind(1, pattern).Bind(2, except).Bind(3, static_cast<int64_t>(limit));
  std::vector<PlayerRow> players;
  while (s.Step()) players.push_back(ReadPlayer(s));
  return players;
}

// Works in two steps because the id comes from the row number: the first row, number 1, becomes
// "u-1001" with the name "Driver 1001". The device must be new, since device_id is UNIQUE and a
// second insert throws; PlayerByDevice tells beforehand.
PlayerRow StateStore::CreatePlayer(const std::string& deviceId, int64_t coins, int64_t points) {
  Prepare("INSERT INTO players (device_id, coins, points) VALUES (?1, ?2, ?3)")
      .Bind(1, deviceId)
      .Bind(2, coins)
      .Bind(3, points)
      .Run();
  // This must be read before another insert on the connection, which would replace the value.
  const int64_t number = sqlite3_last_insert_rowid(db_);
  const std::string userId = "u-" + std::to_string(1000 + number);
  Prepare("UPDATE players SET user_id = ?1, username = ?2 WHERE number = ?3")
      .Bind(1, userId)
      .Bind(2, "Driver " + std::to_string(1000 + number))
      .Bind(3, number)
      .Run();
  // Reading the row back fills in the table's defaults, such as zero boosts and no team. The
  // optional has a value because the row was given this id just above.
  return *Player(userId);
}

// An empty key leaves the player without a session, because PlayerBySessionKey refuses to look one
// up.
void StateStore::SetSessionKey(const std::string& userId, const std::string& key) {
  Prepare("UPDATE players SET session_key = ?1 WHERE user_id = ?2").Bind(1, key).Bind(2, userId).Run();
  // An envelope of the session that ends can no longer pass the session check. Its computer
  // races go too: a report time is the device's clock, which a client on a virtual clock starts
  // again at the same date, so a race of a later session may carry one of an earlier race.
  Prepare("DELETE FROM acted_envelopes WHERE user_id = ?1").Bind(1, userId).Run();
  Prepare("DELETE FROM computer_races WHERE user_id = ?1").Bind(1, userId).Run();
}

// Looks up the answer kept for an envelope that was already acted on. The digest counts together
// with the user, so the same digest from another user is not found.
std::optional<ActedEnvelopeRow> StateStore::ActedEnvelope(const std::string& userId,
                                                          const std::string& digest) {
  auto s = Prepare("SELECT error_code, sync_seq, payload FROM acted_envelopes WHERE user_id = ?1 AND digest = ?2");
  s.Bind(1, userId).Bind(2, digest);
  if (!s.Step()) return std::nullopt;
  return ActedEnvelopeRow{static_cast<int>(s.Int(0)), s.Int(1), s.Text(2)};
}

// Stores the answer, then trims the user's rows to the newest ones. With kept 2 and rowids 5 and 6
// present, a new row 7 pushes out 5. Recording a digest again replaces its row under a fresh
// rowid, so it counts as the newest. A kept of 0 would delete the new row as well, and a negative
// one trims nothing.
void StateStore::RecordActedEnvelope(const std::string& userId, const std::string& digest,
                                     const ActedEnvelopeRow& answer, int64_t kept) {
  Prepare(
      "INSERT OR REPLACE INTO acted_envelopes (user_id, digest, error_code, sync_seq, payload) "
      "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, userId)
      .Bind(2, digest)
      .Bind(3, static_cast<int64_t>(answer.errorCode))
      .Bind(4, answer.syncSequence)
      .Bind(5, answer.payload)
      .Run();
  Prepare(
      "DELETE FROM acted_envelopes WHERE user_id = ?1 AND rowid NOT IN "
      "(SELECT rowid FROM acted_envelopes WHERE user_id = ?1 ORDER BY rowid DESC LIMIT ?2)")
      .Bind(1, userId)
      .Bind(2, kept)
      .Run();
}

// The report time is compared as exact text, so two spellings of one moment are different races.
std::optional<std::string> StateStore::ComputerRaceAnswer(const std::string& userId,
                                                          const std::string& reportTime) {
  auto s = Prepare("SELECT answer FROM computer_races WHERE user_id = ?1 AND report_time = ?2");
  s.Bind(1, userId).Bind(2, reportTime);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// A second report with the same time overwrites the answer. Rows are not trimmed here as envelopes
// are; they stay until SetSessionKey clears them.
void StateStore::RecordComputerRace(const std::string& userId, const std::string& reportTime,
                                    const std::string& answer) {
  Prepare("INSERT OR REPLACE INTO computer_races (user_id, report_time, answer) VALUES (?1, ?2, ?3)")
      .Bind(1, userId)
      .Bind(2, reportTime)
      .Bind(3, answer)
      .Run();
}

// race_id is the primary key, so a race has one recorded win, and recording it again replaces both
// winner and car.
void StateStore::RecordPinkSlipWin(const std::string& raceId, const std::string& winner, int64_t userCarId) {
  Prepare("INSERT OR REPLACE INTO pink_slip_wins (race_id, winner, user_car_id) VALUES (?1, ?2, ?3)")
      .Bind(1, raceId)
      .Bind(2, winner)
      .Bind(3, userCarId)
      .Run();
}

// The winner has to match as well as the race, so asking on behalf of the loser gives nothing.
std::optional<int64_t> StateStore::PinkSlipWin(const std::string& raceId, const std::string& winner) {
  auto s = Prepare("SELECT user_car_id FROM pink_slip_wins WHERE race_id = ?1 AND winner = ?2");
  s.Bind(1, raceId).Bind(2, winner);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

// Counts the rows changed since the connection was opened, not the size of the last change.
// Comparing two readings shows whether something was written in between; reads leave the number
// alone, and reopening starts it from zero.
int64_t StateStore::Changes() const { return sqlite3_total_changes64(db_); }

// Deltas are signed: negative takes, positive gives. The check and the change are one UPDATE, so
// both balances move or neither does. With 100 coins and 5 points, a charge of -80 and -10 matches
// no row, since 5 - 10 is below zero, and the coins stay at 100. An unknown user gives false as
// well.
bool StateStore::Charge(const std::string& userId, int64_t coinsDelta, int64_t pointsDelta) {
  Prepare(
      "UPDATE players SET coins = coins + ?1, points = points + ?2 "
      "WHERE user_id = ?3 AND coins + ?1 >= 0 AND points + ?2 >= 0")
      .Bind(1, coinsDelta)
      .Bind(2, pointsDelta)
      .Bind(3, userId)
      .Run();
  // Refers to the UPDATE just run, so no other write may come between. A matched row counts even
  // if its values stay the same, so a charge of zero and zero succeeds for an existing player
  // whose balances are not negative.
  return sqlite3_changes(db_) == 1;
}

void StateStore::AddStreetCredits(const std::string& userId, int64_t credits) {
  Prepare("UPDATE players SET street_credits = street_credits + ?1 WHERE user_id = ?2")
      .Bind(1, credits)
      .Bind(2, userId)
      .Run();
}

// An unknown user id matches no row, so the call passes without effect or error; the other setters
// that update players by user_id behave alike.
void StateStore::SetCurrentCar(const std::string& userId, int64_t userCarId) {
  Prepare("UPDATE players SET current_car = ?1 WHERE user_id = ?2").Bind(1, userCarId).Bind(2, userId).Run();
}

// An empty team_id means the player is in no team; it is both the column's default and what
// DropTeam writes back. The matching is that of PlayersNamed, but the order is by creation, oldest
// player first.
std::vector<PlayerRow> StateStore::TeamlessPlayersNamed(const std::string& text, const std::string& except,
                                                        int limit) {
  auto s = Prepare((std::string(kPlayerColumns) +
                    "WHERE team_id = '' AND username LIKE ?1 ESCAPE '\\' AND user_id <> ?2 "
                    "ORDER BY number LIMIT ?3")
                       .c_str());
  s.Bind(1, ContainsPattern(text)).Bind(2, except).Bind(3, static_cast<int64_t>(limit));
  std::vector<PlayerRow> players;
  while (s.Step()) players.push_back(ReadPlayer(s));
  return players;
}

void StateStore::SetXp(const std::string& userId, int64_t xp) {
  Prepare("UPDATE players SET xp = ?1 WHERE user_id = ?2").Bind(1, xp).Bind(2, userId).Run();
}

// Writes both times without comparing them to the stored ones, so the caller decides what is
// better and passes the old value for a time that did not improve.
void StateStore::SetBestTimes(const std::string& userId, double bestET, double bestRT) {
  Prepare("UPDATE players SET best_et = ?1, best_rt = ?2 WHERE user_id = ?3")
      .Bind(1, bestET)
      .Bind(2, bestRT)
      .Bind(3, userId)
      .Run();
}

// Changes membership alone. The rank lives in team_ranks and has to be set through SetTeamRank; an
// empty teamId takes the player out of the team.
void StateStore::SetTeam(const std::string& userId, const std::string& teamId) {
  Prepare("UPDATE players SET team_id = ?1 WHERE user_id = ?2").Bind(1, teamId).Bind(2, userId).Run();
}

void StateStore::SetUsername(const std::string& userId, const std::string& username) {
  Prepare("UPDATE players SET username = ?1 WHERE user_id = ?2").Bind(1, username).Bind(2, userId).Run();
}

// Adds one first and then reads, so a new player, who starts at 0, gets 1 from the first call.
// That leaves 0 as the answer for an unknown user.
int64_t StateStore::NextSyncSequence(const std::string& userId) {
  Prepare("UPDATE players SET sync_seq = sync_seq + 1 WHERE user_id = ?1").Bind(1, userId).Run();
  const auto p = Player(userId);
  return p ? p->syncSequence : 0;
}

// user_car_id is an INTEGER PRIMARY KEY and so is the rowid itself, which is why the last inserted
// rowid is the new car's id. The remaining columns take their defaults: not lost, not repairing,
// no damage, delivery date 0.
int64_t StateStore::AddCar(const std::string& userId, int64_t carId, int64_t bodyColorId) {
  Prepare("INSERT INTO cars (user_id, car_id, body_color_id) VALUES (?1, ?2, ?3)")
      .Bind(1, userId)
      .Bind(2, carId)
      .Bind(3, bodyColorId)
      .Run();
  return sqlite3_last_insert_rowid(db_);
}

namespace {
// Paired by position with ReadCar below, in the same way as kPlayerColumns with ReadPlayer.
constexpr const char* kCarColumns =
    "SELECT user_car_id, user_id, car_id, body_color_id, best_et, repairing, delivered_date, "
    "lost, buy_back_cost, engine_damage, repair_start, lost_date FROM cars ";
template <class S>
CarRow ReadCar(const S& s) {
  CarRow c;
  c.userCarId = s.Int(0);
  c.userId = s.Text(1);
  c.carId = s.Int(2);
  c.bodyColorId = s.Int(3);
  c.bestET = s.Real(4);
  c.repairing = s.Int(5) != 0;
  c.deliveredDate = s.Real(6);
  c.lost = s.Int(7) != 0;
  c.buyBackCost = s.Int(8);
  c.engineDamage = s.Real(9);
  c.repairStart = s.Real(10);
  c.lostDate = s.Real(11);
  return c;
}
}  // namespace

std::optional<CarRow> StateStore::Car(int64_t userCarId) {
  auto s = Prepare((std::string(kCarColumns) + "WHERE user_car_id = ?1").c_str());
  s.Bind(1, userCarId);
  if (!s.Step()) return std::nullopt;
  return ReadCar(s);
}

// The fixed order by id makes paging work: offset 10 with limit 10 gives the 11th to the 20th car.
// In the SQL the limit is ?2 and the offset ?3, the reverse of the argument order.
std::vector<CarRow> StateStore::Cars(const std::string& userId, int64_t offset, int64_t limit) {
  auto s = Prepare(
      (std::string(kCarColumns) + "WHERE user_id = ?1 ORDER BY user_car_id LIMIT ?2 OFFSET ?3").c_str());
  s.Bind(1, userId).Bind(2, limit).Bind(3, offset);
  std::vector<CarRow> cars;
  while (s.Step()) cars.push_back(ReadCar(s));
  return cars;
}

// Lost cars count too, since they keep their row with the lost flag set. COUNT(*) gives a row even
// for a user without cars.
int64_t StateStore::CarCount(const std::string& userId) {
  auto s = Prepare("SELECT COUNT(*) FROM cars WHERE user_id = ?1");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : 0;
}

// The tables declare no foreign key, so the items must be deleted explicitly. Left behind, they
// would attach themselves to a new car if AddCarWithId used the same id again.
void StateStore::RemoveCar(int64_t userCarId) {
  Prepare("DELETE FROM items WHERE user_car_id = ?1").Bind(1, userCarId).Run();
  Prepare("DELETE FROM cars WHERE user_car_id = ?1").Bind(1, userCarId).Run();
}

void StateStore::SetCarColor(int64_t userCarId, int64_t colorId) {
  Prepare("UPDATE cars SET body_color_id = ?1 WHERE user_car_id = ?2").Bind(1, colorId).Bind(2, userCarId).Run();
}

// Sets the flag alone and leaves repair_start as it was; SetEngineWear writes the two together.
void StateStore::SetRepairing(int64_t userCarId, bool repairing) {
  Prepare("UPDATE cars SET repairing = ?1 WHERE user_car_id = ?2")
      .Bind(1, static_cast<int64_t>(repairing ? 1 : 0))
      .Bind(2, userCarId)
      .Run();
}

// The key is car, kind and item id. A duplicate is ignored, leaving the stored row and its
// diameter untouched, and gives false. The installed flag and start time in the argument are not
// stored; SetItemInstallation does that afterwards.
bool StateStore::AddItem(int64_t userCarId, const ItemRow& item) {
  Prepare("INSERT OR IGNORE INTO items (user_car_id, kind, item_id, diameter) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userCarId)
      .Bind(2, item.kind)
      .Bind(3, item.itemId)
      .Bind(4, item.diameter)
      .Run();
  return sqlite3_changes(db_) == 1;
}

// rowid order is the order in which the items were added to the car.
std::vector<ItemRow> StateStore::Items(int64_t userCarId) {
  auto s = Prepare(
      "SELECT kind, item_id, diameter, installed, install_start FROM items WHERE user_car_id = ?1 "
      "ORDER BY rowid");
  s.Bind(1, userCarId);
  std::vector<ItemRow> items;
  while (s.Step()) items.push_back({s.Text(0), s.Int(1), s.Int(2), s.Int(3) != 0, s.Real(4)});
  return items;
}

// The comparison is case-sensitive, so "Ace" and "ace" are two names, although FindTeams finds
// both for either spelling.
bool StateStore::TeamNameTaken(const std::string& name) {
  auto s = Prepare("SELECT 1 FROM teams WHERE name = ?1");
  s.Bind(1, name);
  return s.Step();
}

// Gives nothing if the name is taken, rather than letting the UNIQUE constraint throw. The id
// comes from the row number, so team number 7 becomes "t-7". The creator gets rank 1 here, but
// joins the team's member list through SetTeam, as TeamMembers reads players.team_id.
std::optional<std::string> StateStore::CreateTeam(const std::string& name, const std::string& creator) {
  if (TeamNameTaken(name)) return std::nullopt;
  Prepare("INSERT INTO teams (name, creator) VALUES (?1, ?2)").Bind(1, name).Bind(2, creator).Run();
  const int64_t number = sqlite3_last_insert_rowid(db_);
  const std::string teamId = "t-" + std::to_string(number);
  Prepare("UPDATE teams SET team_id = ?1 WHERE number = ?2").Bind(1, teamId).Bind(2, number).Run();
  SetTeamRank(creator, 1);
  return teamId;
}

// 0 stands for a user without a rank row.
int64_t StateStore::TeamRank(const std::string& userId) {
  auto s = Prepare("SELECT rank FROM team_ranks WHERE user_id = ?1");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : 0;
}

// Ranks are keyed by user and not by team, so a player holds one rank at a time and a new one
// overwrites it. ?2 appears twice in the SQL but is bound once.
void StateStore::SetTeamRank(const std::string& userId, int64_t rank) {
  Prepare("INSERT INTO team_ranks (user_id, rank) VALUES (?1, ?2) ON CONFLICT(user_id) DO UPDATE SET rank = ?2")
      .Bind(1, userId)
      .Bind(2, rank)
      .Run();
}

// A team without a status and a team with an empty one both give an empty string.
std::string StateStore::TeamStatus(const std::string& teamId) {
  auto s = Prepare("SELECT message FROM team_status WHERE team_id = ?1");
  s.Bind(1, teamId);
  return s.Step() ? s.Text(0) : std::string();
}

void StateStore::SetTeamStatus(const std::string& teamId, const std::string& message) {
  Prepare("INSERT INTO team_status (team_id, message) VALUES (?1, ?2) ON CONFLICT(team_id) DO UPDATE SET message = ?2")
      .Bind(1, teamId)
      .Bind(2, message)
      .Run();
}

void StateStore::DropTeam(const std::string& teamId) {
  // This has to come first: the subquery finds the members through players.team_id, which the next
  // statement clears. In the other order the ranks of former members would stay behind.
  Prepare("DELETE FROM team_ranks WHERE user_id IN (SELECT user_id FROM players WHERE team_id = ?1)")
      .Bind(1, teamId)
      .Run();
  Prepare("UPDATE players SET team_id = '' WHERE team_id = ?1").Bind(1, teamId).Run();
  Prepare("DELETE FROM team_status WHERE team_id = ?1").Bind(1, teamId).Run();
  Prepare("DELETE FROM teams WHERE team_id = ?1").Bind(1, teamId).Run();
}

// The request id is built from the row number, as in "inv-3". Inventory items use the same prefix,
// so such an id has a meaning only together with the table it belongs to.
std::string StateStore::AddInvitation(const std::string& teamId, const std::string& candidateId,
                                      const std::string& recruiterId) {
  Prepare("INSERT INTO team_invitations (team_id, candidate_id, recruiter_id) VALUES (?1, ?2, ?3)")
      .Bind(1, teamId)
      .Bind(2, candidateId)
      .Bind(3, recruiterId)
      .Run();
  const int64_t number = sqlite3_last_insert_rowid(db_);
  const std::string requestId = "inv-" + std::to_string(number);
  Prepare("UPDATE team_invitations SET request_id = ?1 WHERE number = ?2").Bind(1, requestId).Bind(2, number).Run();
  return requestId;
}

// Finds the invitation in whatever status it has, while the list methods below return pending
// ones.
std::optional<StateStore::InvitationRow> StateStore::Invitation(const std::string& requestId) {
  auto s = Prepare(
      "SELECT request_id, team_id, candidate_id, recruiter_id, status FROM team_invitations WHERE request_id = ?1");
  s.Bind(1, requestId);
  if (!s.Step()) return std::nullopt;
  return InvitationRow{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4)};
}

// Status 0 means pending, the column's default. Any other value takes the invitation out of both
// lists.
void StateStore::SetInvitationStatus(const std::string& requestId, int64_t status) {
  Prepare("UPDATE team_invitations SET status = ?1 WHERE request_id = ?2").Bind(1, status).Bind(2, requestId).Run();
}

// The condition becomes part of the SQL, so it must be fixed text from this class; outside values
// go in through id, bound as ?1. The condition also carries the ORDER BY, which is why it is
// appended last.
std::vector<StateStore::InvitationRow> StateStore::PendingInvitationsWhere(const char* condition,
                                                                        const std::string& id) {
  auto s = Prepare((std::string("SELECT request_id, team_id, candidate_id, recruiter_id, status FROM team_invitations "
                                "WHERE status = 0 AND ") +
                    condition)
                       .c_str());
  s.Bind(1, id);
  std::vector<InvitationRow> rows;
  while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4)});
  return rows;
}

// Oldest invitation first, whereas TeamInvitations lists the newest first.
std::vector<StateStore::InvitationRow> StateStore::PendingInvitations(const std::string& candidateId) {
  return PendingInvitationsWhere("candidate_id = ?1 ORDER BY number", candidateId);
}

std::vector<StateStore::InvitationRow> StateStore::TeamInvitations(const std::string& teamId) {
  return PendingInvitationsWhere("team_id = ?1 ORDER BY number DESC", teamId);
}

// A new application starts with status 0, pending. Nothing here prevents a second one to the same
// team; HasApplication lets the caller ask first.
std::string StateStore::AddApplication(const std::string& teamId, const std::string& applicantId,
                                       const std::string& message) {
  Prepare("INSERT INTO team_applications (team_id, applicant_id, message) VALUES (?1, ?2, ?3)")
      .Bind(1, teamId)
      .Bind(2, applicantId)
      .Bind(3, message)
      .Run();
  const int64_t number = sqlite3_last_insert_rowid(db_);
  const std::string applicationId = "app-" + std::to_string(number);
  Prepare("UPDATE team_applications SET application_id = ?1 WHERE number = ?2")
      .Bind(1, applicationId)
      .Bind(2, number)
      .Run();
  return applicationId;
}

std::optional<StateStore::ApplicationRow> StateStore::Application(const std::string& applicationId) {
  auto s = Prepare(
      "SELECT application_id, team_id, applicant_id, message, status FROM team_applications WHERE application_id = ?1");
  s.Bind(1, applicationId);
  if (!s.Step()) return std::nullopt;
  return ApplicationRow{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4)};
}

void StateStore::SetApplicationStatus(const std::string& applicationId, int64_t status) {
  Prepare("UPDATE team_applications SET status = ?1 WHERE application_id = ?2")
      .Bind(1, status)
      .Bind(2, applicationId)
      .Run();
}

// Any column other than "team_id" selects the applicant's query. The two differ in more than the
// column: a team sees its pending applications, an applicant sees theirs in any status.
std::vector<StateStore::ApplicationRow> StateStore::Applications(const std::string& column, const std::string& id) {
  // The column is one of two fixed names, never outside text.
  const bool byTeam = column == "team_id";
  auto s = Prepare(byTeam ? "SELECT application_id, team_id, applicant_id, message, status FROM team_applications "
                            "WHERE team_id = ?1 AND status = 0 ORDER BY number"
                          : "SELECT application_id, team_id, applicant_id, message, status FROM team_applications "
                            "WHERE applicant_id = ?1 ORDER BY number");
  s.Bind(1, id);
  std::vector<ApplicationRow> rows;
  while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4)});
  return rows;
}

std::vector<StateStore::ApplicationRow> StateStore::PendingApplicationsOfTeam(const std::string& teamId) {
  return Applications("team_id", teamId);
}

std::vector<StateStore::ApplicationRow> StateStore::ApplicationsOfUser(const std::string& applicantId) {
  return Applications("applicant_id", applicantId);
}

// Looks at applications in any status, so one that was already answered still counts.
bool StateStore::HasApplication(const std::string& teamId, const std::string& applicantId) {
  auto s = Prepare("SELECT 1 FROM team_applications WHERE team_id = ?1 AND applicant_id = ?2");
  s.Bind(1, teamId).Bind(2, applicantId);
  return s.Step();
}

// Settles the team's open applications in one go and returns how many there were. Those answered
// earlier keep their status because of the status = 0 condition.
int64_t StateStore::SetPendingApplicationsStatus(const std::string& teamId, int64_t status) {
  Prepare("UPDATE team_applications SET status = ?1 WHERE team_id = ?2 AND status = 0")
      .Bind(1, status)
      .Bind(2, teamId)
      .Run();
  return sqlite3_changes(db_);
}

std::vector<std::string> StateStore::FindTeams(const std::string& text, int64_t limit) {
  // instr() and not LIKE: the text is matched as it is, wildcards and all.
  auto s = Prepare(
      "SELECT team_id FROM teams WHERE ?1 = '' OR instr(lower(name), lower(?1)) > 0 ORDER BY number LIMIT ?2");
  // An empty text lists teams without filtering, oldest first and up to the limit. Both sides go
  // through lower(), which in plain SQLite folds ASCII letters alone, so accented letters must
  // match in case.
  s.Bind(1, text).Bind(2, limit);
  std::vector<std::string> ids;
  while (s.Step()) ids.push_back(s.Text(0));
  return ids;
}

std::optional<StateStore::TeamRow> StateStore::Team(const std::string& teamId) {
  auto s = Prepare("SELECT name, creator FROM teams WHERE team_id = ?1");
  s.Bind(1, teamId);
  if (!s.Step()) return std::nullopt;
  return TeamRow{s.Text(0), s.Text(1)};
}

// Membership has no table of its own; it is the team_id in players. The order is therefore that of
// the players' creation and not of their joining.
std::vector<std::string> StateStore::TeamMembers(const std::string& teamId) {
  auto s = Prepare("SELECT user_id FROM players WHERE team_id = ?1 ORDER BY number");
  s.Bind(1, teamId);
  std::vector<std::string> members;
  while (s.Step()) members.push_back(s.Text(0));
  return members;
}

// One row makes the friendship mutual, since Friends reads the table in both directions. Adding
// the same pair again is ignored.
void StateStore::AddFriend(const std::string& userId, const std::string& friendId) {
  Prepare("INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?1, ?2)")
      .Bind(1, userId)
      .Bind(2, friendId)
      .Run();
}

std::optional<std::string> StateStore::UserByFacebookID(const std::string& facebookId) {
  auto s = Prepare("SELECT user_id FROM facebook_links WHERE facebook_id = ?1");
  s.Bind(1, facebookId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// Empty means no link; user_id is UNIQUE in this table, so there is at most one.
std::string StateStore::FacebookIDOf(const std::string& userId) {
  auto s = Prepare("SELECT facebook_id FROM facebook_links WHERE user_id = ?1");
  s.Bind(1, userId);
  return s.Step() ? s.Text(0) : std::string();
}

// Refuses with false, changing nothing, if the Facebook id belongs to another user. Linking the
// same id again to its own user succeeds.
bool StateStore::LinkFacebookID(const std::string& userId, const std::string& facebookId) {
  const auto holder = UserByFacebookID(facebookId);
  if (holder && *holder != userId) return false;
  // The old link has to go before the insert: user_id is UNIQUE, so a second id for the user would
  // throw, and so would inserting the same id again, as it is the primary key.
  Prepare("DELETE FROM facebook_links WHERE user_id = ?1").Bind(1, userId).Run();
  Prepare("INSERT INTO facebook_links (facebook_id, user_id) VALUES (?1, ?2)")
      .Bind(1, facebookId)
      .Bind(2, userId)
      .Run();
  return true;
}

// The login type is part of the key, so the same service id under two login types can belong to
// two users.
std::optional<std::string> StateStore::UserByGameServiceID(int64_t loginType, const std::string& serviceId) {
  auto s = Prepare("SELECT user_id FROM game_service_links WHERE login_type = ?1 AND service_id = ?2");
  s.Bind(1, loginType);
  s.Bind(2, serviceId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

std::string StateStore::GameServiceIDOf(const std::string& userId, int64_t loginType) {
  auto s = Prepare("SELECT service_id FROM game_service_links WHERE login_type = ?1 AND user_id = ?2");
  s.Bind(1, loginType);
  s.Bind(2, userId);
  return s.Step() ? s.Text(0) : std::string();
}

// Follows LinkFacebookID, but per login type: a user holds one id for each type, and linking one
// type leaves the others alone.
bool StateStore::LinkGameServiceID(const std::string& userId, int64_t loginType, const std::string& serviceId) {
  const auto holder = UserByGameServiceID(loginType, serviceId);
  if (holder && *holder != userId) return false;
  // Frees the user's place for this login type, which UNIQUE (login_type, user_id) would otherwise
  // refuse to the insert.
  UnlinkGameServiceID(userId, loginType);
  Prepare("INSERT INTO game_service_links (login_type, service_id, user_id) VALUES (?1, ?2, ?3)")
      .Bind(1, loginType)
      .Bind(2, serviceId)
      .Bind(3, userId)
      .Run();
  return true;
}

void StateStore::UnlinkGameServiceID(const std::string& userId, int64_t loginType) {
  Prepare("DELETE FROM game_service_links WHERE login_type = ?1 AND user_id = ?2").Bind(1, loginType).Bind(2, userId).Run();
}

std::vector<std::string> StateStore::Friends(const std::string& userId) {
  // UNION, unlike UNION ALL, drops duplicates, so a pair stored in both directions appears once.
  auto s = Prepare(
      "SELECT friend_id FROM friends WHERE user_id = ?1 UNION "
      "SELECT user_id FROM friends WHERE friend_id = ?1");
  s.Bind(1, userId);
  std::vector<std::string> friends;
  while (s.Step()) friends.push_back(s.Text(0));
  return friends;
}

// Deletes both directions because Friends accepts either one; a remaining row would keep the
// friendship alive for both users.
void StateStore::RemoveFriend(const std::string& userId, const std::string& friendId) {
  Prepare(
      "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR "
      "(user_id = ?2 AND friend_id = ?1)")
      .Bind(1, userId)
      .Bind(2, friendId)
      .Run();
}

// One-way, unlike a friendship: the other user's list does not change. Ignoring somebody twice
// keeps the first row and with it the place in IgnoreList, which is ordered by row number.
void StateStore::Ignore(const std::string& userId, const std::string& otherId) {
  Prepare("INSERT OR IGNORE INTO ignores (user_id, other_id) VALUES (?1, ?2)")
      .Bind(1, userId)
      .Bind(2, otherId)
      .Run();
}

void StateStore::UnIgnore(const std::string& userId, const std::string& otherId) {
  Prepare("DELETE FROM ignores WHERE user_id = ?1 AND other_id = ?2")
      .Bind(1, userId)
      .Bind(2, otherId)
      .Run();
}

std::vector<std::string> StateStore::IgnoreList(const std::string& userId) {
  auto s = Prepare("SELECT other_id FROM ignores WHERE user_id = ?1 ORDER BY number");
  s.Bind(1, userId);
  std::vector<std::string> ids;
  while (s.Step()) ids.push_back(s.Text(0));
  return ids;
}

namespace {
// Written by AddInventoryItem and ReadInventoryRow and parsed back by PrefixedNumber; a different
// prefix would leave ids already handed out unreadable.
constexpr const char* kInventoryPrefix = "inv-";
// Applies to a user without a row in inventory_limits.
constexpr int64_t kDefaultInventorySlots = 20;
// Applies to a car id without a row in car_pieces.
constexpr int64_t kDefaultCarPieces = 5;

// The row number of an id made of the prefix and the row's number ("inv-12"); none for another
// text.
std::optional<int64_t> PrefixedNumber(std::string_view prefix, const std::string& id) {
  // The size test also refuses the bare prefix: "inv-" has no digits after it and would otherwise
  // come out as 0.
  if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  int64_t number = 0;
  for (size_t i = prefix.size(); i < id.size(); ++i) {
    const char c = id[i];
    // The bound is checked before the multiplication, so number * 10 + 9 still fits in an int64_t:
    // the largest number let through is 922337203685477579, which gives at most
    // 9223372036854775799. Signs, spaces and letters end the parse with nothing, so "inv-12x" is
    // no id.
    if (c < '0' || c > '9' || number > (INT64_MAX - 9) / 10) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Expects the columns number, user_id, kind, reference_id and date_added in that order; both
// inventory queries select them so.
template <class S>
InventoryRow ReadInventoryRow(const S& s) {
  InventoryRow row;
  row.itemId = std::string(kInventoryPrefix) + std::to_string(s.Int(0));
  row.userId = s.Text(1);
  row.kind = s.Int(2);
  row.referenceId = s.Int(3);
  row.dateAdded = s.Real(4);
  return row;
}
}  // namespace

// The returned row is put together from the arguments, without reading it back, because the insert
// sets each column except the number. The limit from InventoryLimit is not applied here and is for
// the caller to check.
InventoryRow StateStore::AddInventoryItem(const std::string& userId, int64_t kind,
                                          int64_t referenceId, double dateAdded) {
  Prepare(
      "INSERT INTO inventory (user_id, kind, reference_id, date_added) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, referenceId)
      .Bind(4, dateAdded)
      .Run();
  InventoryRow row;
  row.itemId = std::string(kInventoryPrefix) + std::to_string(sqlite3_last_insert_rowid(db_));
  row.userId = userId;
  row.kind = kind;
  row.referenceId = referenceId;
  row.dateAdded = dateAdded;
  return row;
}

// An id of another form gives nothing without a query, the same answer as for an item that is
// gone.
std::optional<InventoryRow> StateStore::InventoryItem(const std::string& itemId) {
  const auto number = PrefixedNumber(kInventoryPrefix, itemId);
  if (!number) return std::nullopt;
  auto s = Prepare(
      "SELECT number, user_id, kind, reference_id, date_added FROM inventory WHERE number = ?1");
  s.Bind(1, *number);
  if (!s.Step()) return std::nullopt;
  return ReadInventoryRow(s);
}

std::vector<InventoryRow> StateStore::InventoryItems(const std::string& userId) {
  auto s = Prepare(
      "SELECT number, user_id, kind, reference_id, date_added FROM inventory WHERE user_id = ?1 "
      "ORDER BY number");
  s.Bind(1, userId);
  std::vector<InventoryRow> rows;
  while (s.Step()) rows.push_back(ReadInventoryRow(s));
  return rows;
}

// A malformed or unknown id is passed over without an error, so removing an item twice does no
// harm.
void StateStore::RemoveInventoryItem(const std::string& itemId) {
  const auto number = PrefixedNumber(kInventoryPrefix, itemId);
  if (!number) return;
  Prepare("DELETE FROM inventory WHERE number = ?1").Bind(1, *number).Run();
}

// Nothing means the user has no licence row, which differs from a row whose complete flag is
// false.
std::optional<LicenceRow> StateStore::Licence(const std::string& userId) {
  auto s = Prepare("SELECT complete, last_edited FROM licences WHERE user_id = ?1");
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  return LicenceRow{s.Int(0) != 0, s.Int(1)};
}

// The name on the licence is the player's username, kept in players and not in licences, so two
// tables are written.
void StateStore::SetLicence(const std::string& userId, const std::string& username, const LicenceRow& licence) {
  Prepare("INSERT OR REPLACE INTO licences (user_id, complete, last_edited) VALUES (?1, ?2, ?3)")
      .Bind(1, userId)
      .Bind(2, int64_t{licence.complete ? 1 : 0})
      .Bind(3, licence.lastEdited)
      .Run();
  Prepare("UPDATE players SET username = ?1 WHERE user_id = ?2").Bind(1, username).Bind(2, userId).Run();
}

int64_t StateStore::InventoryLimit(const std::string& userId) {
  auto s = Prepare("SELECT slots FROM inventory_limits WHERE user_id = ?1");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : kDefaultInventorySlots;
}

// Stores the new total and not an increase, so to add slots the caller reads InventoryLimit first,
// which also takes in the default of 20.
void StateStore::SetInventoryLimit(const std::string& userId, int64_t slots) {
  Prepare("INSERT OR REPLACE INTO inventory_limits (user_id, slots) VALUES (?1, ?2)")
      .Bind(1, userId)
      .Bind(2, slots)
      .Run();
}

// Keyed by car_id, which many owned cars can share, and not by the user_car_id of a single one.
int64_t StateStore::CarPiecesRequired(int64_t carId) {
  auto s = Prepare("SELECT pieces FROM car_pieces WHERE car_id = ?1");
  s.Bind(1, carId);
  return s.Step() ? s.Int(0) : kDefaultCarPieces;
}

void StateStore::SetCarPiecesRequired(int64_t carId, int64_t pieces) {
  Prepare("INSERT OR REPLACE INTO car_pieces (car_id, pieces) VALUES (?1, ?2)")
      .Bind(1, carId)
      .Bind(2, pieces)
      .Run();
}

// Storing a race id again replaces the whole row. The record is kept as plain text; of its
// contents this class reads just roomID, in RaceRecordsOf.
void StateStore::StoreRace(const std::string& raceId, const std::string& challengerId,
                           const std::string& challengedId, const std::string& record,
                           double time) {
  Prepare(
      "INSERT OR REPLACE INTO races (race_id, challenger, challenged, record, time) "
      "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, raceId)
      .Bind(2, challengerId)
      .Bind(3, challengedId)
      .Bind(4, record)
      .Bind(5, time)
      .Run();
}

std::optional<std::string> StateStore::RaceRecord(const std::string& raceId) {
  auto s = Prepare("SELECT record FROM races WHERE race_id = ?1");
  s.Bind(1, raceId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// One id serves for users and rooms: it is compared with both drivers and with the roomID in the
// record. json_valid guards json_extract, which raises an error on text that is not JSON and would
// make the whole listing throw. The time must be strictly later than since, so passing the time of
// the last race seen does not return it again.
std::vector<std::string> StateStore::RaceRecordsOf(const std::string& userOrRoomId, double since) {
  auto s = Prepare(
      "SELECT record FROM races WHERE (challenger = ?1 OR challenged = ?1 OR "
      "(json_valid(record) AND json_extract(record, '$.roomID') = ?1)) AND time > ?2 "
      "ORDER BY time, race_id");
  s.Bind(1, userOrRoomId);
  s.Bind(2, since);
  std::vector<std::string> records;
  while (s.Step()) records.push_back(s.Text(0));
  return records;
}

// A race has one row per user. Recording it again replaces that row under a new number, which
// moves the race to the end of the CompletedRaces list.
void StateStore::RecordCompletedRace(const std::string& userId, const std::string& raceId,
                                     int action, const std::string& payload) {
  Prepare(
      "INSERT OR REPLACE INTO completed_races (race_id, user_id, action, payload) "
      "VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, raceId)
      .Bind(2, userId)
      .Bind(3, static_cast<int64_t>(action))
      .Bind(4, payload)
      .Run();
}

std::vector<StateStore::CompletedRace> StateStore::CompletedRaces(const std::string& userId) {
  auto s = Prepare(
      "SELECT race_id, action, payload FROM completed_races WHERE user_id = ?1 ORDER BY number");
  s.Bind(1, userId);
  std::vector<CompletedRace> races;
  while (s.Step()) races.push_back({s.Text(0), static_cast<int>(s.Int(1)), s.Text(2)});
  return races;
}

// A user has one pending race; a new one takes the place of the old.
void StateStore::SetPendingRace(const std::string& userId, const std::string& raceId) {
  Prepare("INSERT OR REPLACE INTO pending_races (user_id, race_id) VALUES (?1, ?2)")
      .Bind(1, userId)
      .Bind(2, raceId)
      .Run();
}

std::optional<std::string> StateStore::PendingRace(const std::string& userId) {
  auto s = Prepare("SELECT race_id FROM pending_races WHERE user_id = ?1");
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// The highest id among the cars present, which can be lower than one given to a car since removed.
// MAX over an empty table is NULL, and COALESCE turns it into 0.
int64_t StateStore::LastUserCarId() {
  auto s = Prepare("SELECT COALESCE(MAX(user_car_id), 0) FROM cars");
  return s.Step() ? s.Int(0) : 0;
}

// Adds a car under an id chosen by the caller and refuses ids that are taken or not positive.
// AddCar goes on above the largest id used so far, so after adding 500 as the largest, the next
// ordinary car gets 501.
bool StateStore::AddCarWithId(const std::string& userId, int64_t userCarId, int64_t carId, int64_t bodyColorId) {
  if (userCarId <= 0 || Car(userCarId)) return false;
  Prepare("INSERT INTO cars (user_car_id, user_id, car_id, body_color_id) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userCarId)
      .Bind(2, userId)
      .Bind(3, carId)
      .Bind(4, bodyColorId)
      .Run();
  return true;
}

// Both flags are overwritten together, so to change one the caller passes the current value of the
// other, as read from Mission.
void StateStore::SetMission(const std::string& userId, int64_t missionId, bool awarded, bool collected) {
  Prepare("INSERT OR REPLACE INTO missions (user_id, mission_id, awarded, collected) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, missionId)
      .Bind(3, static_cast<int64_t>(awarded))
      .Bind(4, static_cast<int64_t>(collected))
      .Run();
}

std::optional<StateStore::MissionRow> StateStore::Mission(const std::string& userId, int64_t missionId) {
  auto s = Prepare("SELECT awarded, collected FROM missions WHERE user_id = ?1 AND mission_id = ?2");
  s.Bind(1, userId);
  s.Bind(2, missionId);
  if (!s.Step()) return std::nullopt;
  return MissionRow{s.Int(0) != 0, s.Int(1) != 0};
}

// Takes totals and not increments: calling it twice with the same numbers leaves the same row.
void StateStore::SetMysteryBoxCounts(const std::string& userId, int64_t boxId, int64_t opened, int64_t tokens) {
  Prepare("INSERT INTO mystery_boxes (user_id, box_id, opened, tokens) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (user_id, box_id) DO UPDATE SET opened = ?3, tokens = ?4")
      .Bind(1, userId)
      .Bind(2, boxId)
      .Bind(3, opened)
      .Bind(4, tokens)
      .Run();
}

std::vector<StateStore::MysteryBoxCountRow> StateStore::MysteryBoxCounts(const std::string& userId) {
  auto s = Prepare("SELECT box_id, opened, tokens FROM mystery_boxes WHERE user_id = ?1 ORDER BY box_id");
  s.Bind(1, userId);
  std::vector<MysteryBoxCountRow> rows;
  while (s.Step()) rows.push_back({s.Int(0), s.Int(1), s.Int(2)});
  return rows;
}

namespace {
// Starter packs and coupons share the once_grants table, and the prefixes keep them apart: pack 3
// is "starter-pack/3" while coupon "3" is "coupon/3". Changing a prefix would make the grants
// already recorded look new.
std::string StarterPackGrant(int64_t starterPackId) { return "starter-pack/" + std::to_string(starterPackId); }
}  // namespace

bool StateStore::StarterPackBought(const std::string& userId, int64_t starterPackId) {
  return HasOnceGrant(userId, StarterPackGrant(starterPackId));
}

bool StateStore::RecordStarterPack(const std::string& userId, int64_t starterPackId) {
  return RecordOnceGrant(userId, StarterPackGrant(starterPackId));
}

// The transaction id is unique across users, so a repeat gives false even if it comes from
// somebody else. The caller grants the goods on true.
bool StateStore::RecordStorePurchase(const std::string& transactionId, const std::string& userId,
                                     int64_t orderPackageId) {
  auto seen = Prepare("SELECT 1 FROM store_purchases WHERE transaction_id = ?1");
  seen.Bind(1, transactionId);
  if (seen.Step()) return false;
  Prepare("INSERT INTO store_purchases (transaction_id, user_id, order_package_id) VALUES (?1, ?2, ?3)")
      .Bind(1, transactionId)
      .Bind(2, userId)
      .Bind(3, orderPackageId)
      .Run();
  return true;
}

// Counts per user: true for the first redemption of the code by this user, while another user can
// still redeem the same code.
bool StateStore::RecordCouponRedemption(const std::string& code, const std::string& userId) {
  return RecordOnceGrant(userId, "coupon/" + code);
}

std::optional<std::string> StateStore::VideoGrant(const std::string& userId, const std::string& transactionId) {
  auto row = Prepare("SELECT grant_json FROM video_grants WHERE user_id = ?1 AND transaction_id = ?2");
  row.Bind(1, userId).Bind(2, transactionId);
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

// A repeated transaction keeps the first grant because of OR IGNORE, so VideoGrant goes on
// returning what was originally given.
void StateStore::RecordVideoGrant(const std::string& userId, const std::string& transactionId, int64_t payoutType,
                                  const std::string& grant) {
  Prepare("INSERT OR IGNORE INTO video_grants (user_id, transaction_id, payout_type, grant_json) "
          "VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, transactionId)
      .Bind(3, payoutType)
      .Bind(4, grant)
      .Run();
}

// Counts the grants recorded with payout type 0 over the user's whole history, with no time
// window.
int64_t StateStore::CurrencyVideoGrants(const std::string& userId) {
  auto row = Prepare("SELECT COUNT(*) FROM video_grants WHERE user_id = ?1 AND payout_type = 0");
  row.Bind(1, userId);
  return row.Step() ? row.Int(0) : 0;
}

// A payment reported again under the same id replaces the waiting one, so it is not counted twice.
void StateStore::AddOfferPayment(const std::string& userId, const OfferPaymentRow& payment) {
  Prepare("INSERT OR REPLACE INTO offer_payments (user_id, payment_id, points, coins) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, payment.id)
      .Bind(3, payment.points)
      .Bind(4, payment.coins)
      .Run();
}

// Ids are sorted as text, so "10" comes before "9".
std::vector<OfferPaymentRow> StateStore::OfferPayments(const std::string& userId) {
  auto rows = Prepare("SELECT payment_id, points, coins FROM offer_payments WHERE user_id = ?1 ORDER BY payment_id");
  rows.Bind(1, userId);
  std::vector<OfferPaymentRow> out;
  while (rows.Step()) out.push_back({rows.Text(0), rows.Int(1), rows.Int(2)});
  return out;
}

// Reads the payment and deletes it, so a second call with the same id gives nothing. The amounts
// are returned and not credited: the caller adds them, inside one Transaction if a failure is to
// bring the payment back.
std::optional<OfferPaymentRow> StateStore::TakeOfferPayment(const std::string& userId, const std::string& id) {
  auto row = Prepare("SELECT points, coins FROM offer_payments WHERE user_id = ?1 AND payment_id = ?2");
  row.Bind(1, userId).Bind(2, id);
  if (!row.Step()) return std::nullopt;
  OfferPaymentRow payment{id, row.Int(0), row.Int(1)};
  Prepare("DELETE FROM offer_payments WHERE user_id = ?1 AND payment_id = ?2").Bind(1, userId).Bind(2, id).Run();
  return payment;
}

// True means the grant is new and may be handed out now; false means the user had it. The lookup
// comes first because inserting a pair twice would break the primary key and throw.
bool StateStore::RecordOnceGrant(const std::string& userId, const std::string& grant) {
  if (HasOnceGrant(userId, grant)) return false;
  Prepare("INSERT INTO once_grants (user_id, grant_name) VALUES (?1, ?2)").Bind(1, userId).Bind(2, grant).Run();
  return true;
}

bool StateStore::HasOnceGrant(const std::string& userId, const std::string& grant) {
  auto seen = Prepare("SELECT 1 FROM once_grants WHERE user_id = ?1 AND grant_name = ?2");
  seen.Bind(1, userId).Bind(2, grant);
  return seen.Step();
}

// The race has to match too, so a late end of an earlier race does not clear a newer pending one.
void StateStore::ClearPendingRace(const std::string& userId, const std::string& raceId) {
  Prepare("DELETE FROM pending_races WHERE user_id = ?1 AND race_id = ?2")
      .Bind(1, userId)
      .Bind(2, raceId)
      .Run();
}

// Appends to the log and leaves the player's sync_seq alone; NextSyncSequence advances that one.
void StateStore::RecordSyncEntry(const std::string& userId, const std::string& action,
                                 const std::string& data, int64_t time) {
  Prepare("INSERT INTO sync_entries (user_id, action, data, time) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, action)
      .Bind(3, data)
      .Bind(4, time)
      .Run();
}

int64_t StateStore::SyncEntryCount(const std::string& userId) {
  auto s = Prepare("SELECT COUNT(*) FROM sync_entries WHERE user_id = ?1");
  s.Bind(1, userId);
  return s.Step() ? s.Int(0) : 0;
}

// Commits if body returns true and rolls back if it returns false or throws; the exception goes on
// to the caller. True from a nested call is provisional, because the outer transaction can still
// undo its changes.
bool StateStore::Transaction(const std::function<bool()>& body) {
  // Inside another transaction this one is a savepoint of it: rolled back on its own, committed
  // with the outer one.
  const bool outermost = sqlite3_get_autocommit(db_) != 0;
  // IMMEDIATE takes the write lock at once, so a conflict with another writer shows before body
  // has run and not halfway through it. Deeper levels reuse the same savepoint name, which works
  // because SQLite picks the most recent one of that name.
  Exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT inner_transaction");
  const auto end = [&](bool commit) {
    if (outermost) {
      Exec(commit ? "COMMIT" : "ROLLBACK");
    } else {
      // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE follows in both
      // cases. Without it, a rollback one level up would find this leftover of the same name and
      // not its own savepoint.
      if (!commit) Exec("ROLLBACK TO inner_transaction");
      Exec("RELEASE inner_transaction");
    }
  };
  bool commit = false;
  try {
    commit = body();
  } catch (...) {
    end(false);
    throw;
  }
  end(commit);
  return commit;
}

void StateStore::SetCarDeliveredDate(int64_t userCarId, double date) {
  Prepare("UPDATE cars SET delivered_date = ?1 WHERE user_car_id = ?2")
      .Bind(1, date)
      .Bind(2, userCarId)
      .Run();
}

// A car that is not lost gets the lost date 0 whatever the argument says, while buyBackCost is
// stored as given in both cases.
void StateStore::SetCarLost(int64_t userCarId, bool lost, int64_t buyBackCost, double lostDate) {
  Prepare("UPDATE cars SET lost = ?1, buy_back_cost = ?2, lost_date = ?3 WHERE user_car_id = ?4")
      .Bind(1, static_cast<int64_t>(lost ? 1 : 0))
      .Bind(2, buyBackCost)
      .Bind(3, lost ? lostDate : 0.0)
      .Bind(4, userCarId)
      .Run();
}

// The repairing flag follows from the start time, so the two agree: damage 0.4 with a start of 0
// is a worn engine not under repair, and any positive start marks a running repair.
void StateStore::SetEngineWear(int64_t userCarId, double damage, double repairStart) {
  Prepare("UPDATE cars SET engine_damage = ?1, repair_start = ?2, repairing = ?3 WHERE user_car_id = ?4")
      .Bind(1, damage)
      .Bind(2, repairStart)
      .Bind(3, static_cast<int64_t>(repairStart > 0 ? 1 : 0))
      .Bind(4, userCarId)
      .Run();
}

// Kind and item id are unique within a car, so the first match is the sole one. The result is a
// copy; changes to it are stored through SetItemInstallation.
std::optional<ItemRow> StateStore::Item(int64_t userCarId, const std::string& kind,
                                        int64_t itemId) {
  for (const ItemRow& item : Items(userCarId)) {
    if (item.kind == kind && item.itemId == itemId) return item;
  }
  return std::nullopt;
}

// Writes the installed flag and start time but not the diameter. An item the car does not have
// matches no row, so AddItem has to come first.
void StateStore::SetItemInstallation(int64_t userCarId, const ItemRow& item) {
  Prepare(
      "UPDATE items SET installed = ?1, install_start = ?2 WHERE user_car_id = ?3 AND kind = ?4 "
      "AND item_id = ?5")
      .Bind(1, static_cast<int64_t>(item.installed ? 1 : 0))
      .Bind(2, item.installStart)
      .Bind(3, userCarId)
      .Bind(4, item.kind)
      .Bind(5, item.itemId)
      .Run();
}

// Affects items of the same kind on this car: with items 4 and 9 of one kind, calling it for 9
// takes 4 off and clears its start time. Item 9 itself is not installed here; that is up to
// SetItemInstallation.
void StateStore::UninstallOthers(int64_t userCarId, const ItemRow& item) {
  Prepare(
      "UPDATE items SET installed = 0, install_start = 0 WHERE user_car_id = ?1 AND kind = ?2 "
      "AND item_id != ?3")
      .Bind(1, userCarId)
      .Bind(2, item.kind)
      .Bind(3, item.itemId)
      .Run();
}

// Stops at zero where Charge would refuse: 2 boosts and a delta of -5 leave 0, and the caller is
// not told.
void StateStore::AddBoosts(const std::string& userId, int64_t delta) {
  Prepare("UPDATE players SET boosts = MAX(0, boosts + ?1) WHERE user_id = ?2").Bind(1, delta).Bind(2, userId).Run();
}

// 0 means that no image is stored for this owner and kind.
int64_t StateStore::ImageVersion(const std::string& ownerId, const std::string& kind) {
  auto s = Prepare("SELECT version FROM images WHERE owner_id = ?1 AND kind = ?2");
  s.Bind(1, ownerId).Bind(2, kind);
  return s.Step() ? s.Int(0) : 0;
}

// Keeps the latest picture alone for an owner and kind. The version is stored as given and not
// counted up here, so the caller derives the next one, for example from ImageVersion.
void StateStore::StoreImage(const std::string& ownerId, const std::string& kind, int64_t version,
                            const std::string& pngBase64) {
  Prepare(
      "INSERT INTO images (owner_id, kind, version, png) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (owner_id, kind) DO UPDATE SET version = ?3, png = ?4")
      .Bind(1, ownerId)
      .Bind(2, kind)
      .Bind(3, version)
      .Bind(4, pngBase64)
      .Run();
}

// A user without a row gets a default-constructed BoostStateRow, not an error.
BoostStateRow StateStore::BoostState(const std::string& userId) {
  auto s = Prepare("SELECT toggle_on, window_count, window_start FROM boost_state WHERE user_id = ?1");
  s.Bind(1, userId);
  BoostStateRow row;
  if (s.Step()) {
    row.toggleOn = s.Int(0) != 0;
    row.windowCount = s.Int(1);
    row.windowStart = s.Int(2);
  }
  return row;
}

void StateStore::SetBoostState(const std::string& userId, const BoostStateRow& row) {
  Prepare(
      "INSERT INTO boost_state (user_id, toggle_on, window_count, window_start) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (user_id) DO UPDATE SET toggle_on = ?2, window_count = ?3, window_start = ?4")
      .Bind(1, userId)
      .Bind(2, static_cast<int64_t>(row.toggleOn ? 1 : 0))
      .Bind(3, row.windowCount)
      .Bind(4, row.windowStart)
      .Run();
}

// Returns the counts as stored, along with the start of the day they belong to. Nothing here
// resets them when a new day begins, so the caller compares dayStart.
RoomRaceCountRow StateStore::RoomRaceCounts(const std::string& userId) {
  auto s = Prepare("SELECT day_start, wins, losses FROM room_race_counts WHERE user_id = ?1");
  s.Bind(1, userId);
  RoomRaceCountRow row;
  if (s.Step()) row = RoomRaceCountRow{s.Int(0), s.Int(1), s.Int(2)};
  return row;
}

void StateStore::SetRoomRaceCounts(const std::string& userId, const RoomRaceCountRow& row) {
  Prepare("INSERT OR REPLACE INTO room_race_counts (user_id, day_start, wins, losses) "
          "VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId).Bind(2, row.dayStart).Bind(3, row.wins).Bind(4, row.losses).Run();
}

namespace {
// Gift ids such as "gift-5" are built from the row number with this prefix, and RemoveGift parses
// them back with it.
constexpr const char* kGiftPrefix = "gift-";

template <class S>
GiftRow ReadGiftRow(const S& s) {
  return GiftRow{std::string(kGiftPrefix) + std::to_string(s.Int(0)), s.Text(1), s.Text(2), s.Int(3), s.Int(4)};
}
}  // namespace

// Creates the gift the recipient sees. The sender's side is separate and is written by
// RecordGiftSent.
GiftRow StateStore::AddGift(const std::string& senderId, const std::string& recipientId, int64_t kind,
                            int64_t dateReceived) {
  Prepare("INSERT INTO gifts (sender_id, recipient_id, kind, date_received) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, senderId)
      .Bind(2, recipientId)
      .Bind(3, kind)
      .Bind(4, dateReceived)
      .Run();
  return GiftRow{std::string(kGiftPrefix) + std::to_string(sqlite3_last_insert_rowid(db_)), senderId,
                 recipientId, kind, dateReceived};
}

std::vector<GiftRow> StateStore::GiftsTo(const std::string& recipientId) {
  auto s = Prepare(
      "SELECT number, sender_id, recipient_id, kind, date_received FROM gifts WHERE recipient_id = ?1 "
      "ORDER BY number");
  s.Bind(1, recipientId);
  std::vector<GiftRow> rows;
  while (s.Step()) rows.push_back(ReadGiftRow(s));
  return rows;
}

// As with inventory items, an id that does not parse or no longer exists is passed over without an
// error.
void StateStore::RemoveGift(const std::string& giftId) {
  const std::optional<int64_t> number = PrefixedNumber(kGiftPrefix, giftId);
  if (!number) return;
  Prepare("DELETE FROM gifts WHERE number = ?1").Bind(1, *number).Run();
}

// Keeps one row per sender and recipient with the date of the latest gift. Because it is apart
// from the gifts table, the date remains after the recipient's gift is removed.
void StateStore::RecordGiftSent(const std::string& senderId, const std::string& recipientId, int64_t date) {
  Prepare(
      "INSERT INTO gifts_sent (sender_id, recipient_id, date_sent) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (sender_id, recipient_id) DO UPDATE SET date_sent = ?3")
      .Bind(1, senderId)
      .Bind(2, recipientId)
      .Bind(3, date)
      .Run();
}

std::vector<std::pair<std::string, int64_t>> StateStore::GiftsSentBy(const std::string& senderId) {
  auto s = Prepare("SELECT recipient_id, date_sent FROM gifts_sent WHERE sender_id = ?1 ORDER BY recipient_id");
  s.Bind(1, senderId);
  std::vector<std::pair<std::string, int64_t>> rows;
  while (s.Step()) rows.emplace_back(s.Text(0), s.Int(1));
  return rows;
}

}  // namespace devserver
