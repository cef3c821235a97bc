/*
 * Keeps all preferences in a map in memory and mirrors each change to a SQLite file. Opening a
 * store reads the file into the map, then checks the file and rebuilds it from the map if it is
 * damaged. After that, reads touch only the map, while sets and deletions change the map first and
 * the file second. If the file cannot be opened, the store still works from memory alone. The
 * PlayerPrefs functions forward to one current store, opened on first use and dropped by Reset.
 */
#include "engine/player_prefs.h"

#include <sqlite3.h>

#include <forward_list>
#include <mutex>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/state_reset.h"

namespace {

// These numbers are stored in the kind column and must match the order of the alternatives in
// Value, because Store writes value.index(). Reordering either one would misread existing files.
enum Kind { kString = 0, kInt = 1, kFloat = 2 };
using Value = std::variant<std::string, int32_t, float>;

}  // namespace

struct PlayerPrefsStore::Impl {
  // Guards everything below. The methods of Impl do not lock, so the public methods take the mutex
  // first; locking again inside would deadlock, as std::mutex is not recursive.
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  // Reads are served from memory; the file is the durable copy.
  std::unordered_map<std::string, Value> values;

  bool Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      Debug::LogError(std::string("prefs: ") + (error ? error : "sqlite error"));
      // SQLite allocates the message, so it is freed here; freeing null does nothing.
      sqlite3_free(error);
      return false;
    }
    return true;
  }

  // The map is updated even if the file write then fails: the failure is logged, and this process
  // goes on reading the new value.
  void Write(const std::string& key, const Value& value) {
    values[key] = value;
    Store(key, value);
  }

  // Puts the value in the file (nothing without an open file).
  void Store(const std::string& key, const Value& value) {
    if (!upsert) return;
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(upsert);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and the explicit length keeps
    // any zero bytes inside the key.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    if (const auto* s = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(upsert, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(upsert, 3, *i);
    } else {
      // Widening a float to double is exact, so a finite value reads back as the same float.
      sqlite3_bind_double(upsert, 3, static_cast<double>(std::get<float>(value)));
    }
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      Debug::LogError(std::string("prefs: write failed: ") + sqlite3_errmsg(db));
    }
    sqlite3_reset(upsert);
  }

  bool Open(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      Debug::LogError("prefs: cannot open " + file.string());
      // SQLite usually hands out a handle even when opening fails, and it must still be closed.
      // Close also sets db to null, which is what ok() tests.
      Close();
      return false;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // WAL with NORMAL sync: a committed set is in the journal file before the call returns, so it
    // survives the process dying; only a power cut could lose the last sets.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // The value column has no declared type, so SQLite stores text, integers and floating-point
    // numbers as they were bound.
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    // On a failed prepare the statement stays null; Intact reports that, and Store and DeleteKey
    // then skip the file.
    sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr);
    return true;
  }

  void Close() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Null is accepted by all three calls, and the resets below make a second Close
    // harmless.
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_close(db);
    upsert = erase = nullptr;
    db = nullptr;
  }

  // Every row that can be read, into memory.
  void ReadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
      // A read error ends the loop just as the last row does, so the rows read before a damaged
      // spot are kept.
      while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its length.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
          case kString: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            break;
          }
          case kInt: values[key] = static_cast<int32_t>(sqlite3_column_int(select, 2)); break;
          case kFloat: values[key] = static_cast<float>(sqlite3_column_double(select, 2)); break;
          // A row of unknown kind is left out of the map.
          default: break;
        }
      }
    }
    sqlite3_finalize(select);
  }

  // The file's structure is sound and its statements could be made.
  bool Intact() {
    if (!upsert || !erase) return false;
    sqlite3_stmt* check = nullptr;
    bool intact = false;
    // quick_check answers with a single row "ok" when it finds nothing wrong; otherwise its rows
    // describe the problems.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      intact = text && std::string_view(text) == "ok";
    }
    // Finalizing frees the text that was read, so the comparison has to come before it.
    sqlite3_finalize(check);
    return intact;
  }
};

PlayerPrefsStore::PlayerPrefsStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, Open fails and logs it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!impl_->Open(file)) return;
  // Reading comes before the check, so the values are already in memory if the file has to be
  // replaced.
  impl_->ReadAll();
  if (impl_->Intact()) return;
  // A damaged file (a crash mid-write, a full disk, another program) cannot be trusted to take
  // writes and deletions: what could be read of it moves to a fresh file, and the damaged one is
  // kept beside it for whoever wants to look.
  Debug::LogError("prefs: " + file.string() + " is damaged; its readable values move to a fresh file");
  impl_->Close();
  std::filesystem::path aside = file;
  // For example, prefs.sqlite becomes prefs.sqlite.damaged.
  aside += ".damaged";
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    // Left in place, the file keeps its journal too; the store goes on with it as it is.
    Debug::LogError("prefs: cannot set " + file.string() + " aside: " + ec.message());
    impl_->Open(file);
    return;
  }
  // SQLite finds these companions by name, such as prefs.sqlite-wal. Left behind, they would be
  // taken for the journal of the fresh file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path part = file;
    part += suffix;
    std::filesystem::remove(part, ec);
  }
  if (!impl_->Open(file)) return;
  // One transaction around the loop commits once instead of once per key. Store is used rather
  // than Write because the values are already in the map.
  impl_->Exec("BEGIN");
  for (const auto& [key, value] : impl_->values) impl_->Store(key, value);
  impl_->Exec("COMMIT");
}

PlayerPrefsStore::~PlayerPrefsStore() { impl_->Close(); }

// Needs no lock: db changes only while the store is being constructed or destroyed.
bool PlayerPrefsStore::ok() const { return impl_->db != nullptr; }

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, value);
}

void PlayerPrefsStore::SetInt(const std::string& key, int32_t value) {
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, value);
}

void PlayerPrefsStore::SetFloat(const std::string& key, float value) {
  std::lock_guard lock(impl_->mutex);
  impl_->Write(key, value);
}

std::string PlayerPrefsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  // Types are not converted: after SetInt("a", 5), GetString("a", "x") gives "x", although
  // HasKey("a") is true.
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

int32_t PlayerPrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const auto* i = std::get_if<int32_t>(&it->second);
  return i ? *i : defaultValue;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const auto* f = std::get_if<float>(&it->second);
  return f ? *f : defaultValue;
}

bool PlayerPrefsStore::HasKey(const std::string& key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->values.count(key) != 0;
}

// Deleting an unknown key is no error: the statement completes without removing a row.
void PlayerPrefsStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(impl_->mutex);
  impl_->values.erase(key);
  if (!impl_->erase) return;
  sqlite3_reset(impl_->erase);
  sqlite3_bind_text(impl_->erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(impl_->erase) != SQLITE_DONE) {
    Debug::LogError(std::string("prefs: delete failed: ") + sqlite3_errmsg(impl_->db));
  }
  sqlite3_reset(impl_->erase);
}

void PlayerPrefsStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
  if (impl_->db) impl_->Exec("DELETE FROM prefs");
}

void PlayerPrefsStore::Save() {
  std::lock_guard lock(impl_->mutex);
  // A passive checkpoint copies what it can into the main file without waiting for other
  // connections, and its result is not checked.
  if (impl_->db) sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

namespace {
struct StoreSlot {
  std::mutex mutex;
  // Every store opened, the current one first: a reference Store() gave out stays valid after a
  // Reset (it names the old folder's file).
  std::forward_list<PlayerPrefsStore> opened;
  PlayerPrefsStore* current = nullptr;
};

StoreSlot& Slot() {
  static StoreSlot slot;
  return slot;
}
}  // namespace

PlayerPrefsStore& PlayerPrefs::Store() {
  StoreSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // The slot's lock is held while opening, so two threads making the first call cannot open two
  // stores. The data folder's path is read only at this point.
  if (!slot.current) slot.current = &slot.opened.emplace_front(DataFolder::Path() / "prefs.sqlite");
  return *slot.current;
}

// Closes nothing: the old store stays open in the list, and the next Store() call opens another
// from the data folder's path at that time.
void PlayerPrefs::Reset() {
  StoreSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.current = nullptr;
}

// This and the functions below look up the store on each call, so they follow a Reset.
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }
