// The local file store: the game's files under the persistent data folder. Objects are saved as
// their JSON text in UTF-8, optionally LZF-compressed as a whole (raw LZF, nothing marks it, so
// the reader must be told); raw byte files hold exactly the bytes given. Every write is atomic
// (temporary file, flush, rename), and a file name that would leave the data folder (absolute,
// "..", a NUL) is refused. Background jobs run on the engine's worker pool; their completions are
// delivered on the main thread by a poller that checks every 0.2 s, newest job first among those
// found finished at one check. Jobs for one file name run one after another in the order given,
// and each is delivered. Main thread only, except what the workers do to their own jobs.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "foundation/file_details.h"
#include "foundation/juv_log.h"
#include "foundation/lzf_codec.h"
#include "foundation/json_helper.h"

class LocalStorageUtil {
 public:
  using Bytes = std::vector<uint8_t>;

  // The text decoded for a missing file or empty data: an object with no members.
  static constexpr std::string_view kDefaultJsonText = "{ }";
  // The game object that hosts the poller; kept across scene loads.
  static constexpr const char* kDriverObjectName = "LocalStorageUtilDriver";
  // The directories made below the root at start, before the user-image ones.
  static const std::vector<std::string>& FixedDirectoryNames();
  // Follows the path word of user image kind 7 in the last start-up directory.
  static constexpr const char* kSmallImageDirectorySuffix = "_small";
  // Breadcrumbs left for the error reporter, each followed by the file name (the full path for
  // Load).
  static constexpr const char* kSaveBreadcrumb = "LocalStorageUtil.Save ";
  static constexpr const char* kLoadBreadcrumb = "LocalStorageUtil.Load ";
  static constexpr const char* kSaveAsyncBreadcrumb = "LocalStorageUtil.SaveAsync ";
  static constexpr const char* kLoadAsyncBreadcrumb = "LocalStorageUtil.LoadAsync ";
  // Seconds between two checks of the poller.
  static constexpr double kPollSeconds = 0.2;

  // The path word of a user image kind, supplied by the interface layer at start-up; the three
  // user-image directories are made at once when the store exists, else when it is created.
  static void SetUserImagePathWords(std::function<std::string(int kind)> pathWord);

  static LocalStorageUtil& SharedInstance();

  // The persistent data folder followed by "/".
  std::string GetRawPersistentDataPath() const;
  std::string GetPath() const { return current_; }
  bool Push(const std::string& dir);
  void Pop();
  void ResetPath() { current_ = GetRawPersistentDataPath(); }
  // Takes the data folder then in use as the store's root, with its fixed folders, as a new
  // process's store does (a test program gives each case a folder of its own).
  static void ResetForTests();
  // The cache folder (on this platform the root) and the root as a local-file address with the
  // platform word.
  std::string GetCachePath() const { return GetRawPersistentDataPath(); }
  std::string GetPersistentDataPathWithPlatform() const;

  // A name that stays inside the data folder: relative, no ".." part, no NUL.
  static bool IsSafeName(std::string_view name);
  // IsSafeName, logging an error for a refused name.
  static bool CheckName(const std::string& name);

  // Creates current + dir with any missing parents.
  bool MakeDir(const std::string& dir);
  // Whether root + name exists.
  bool Exists(const std::string& name) const;
  // Deletes current + name when it exists.
  bool Delete(const std::string& name);
  // The bytes of current + name; nullopt when missing, unreadable or refused (the last two
  // logged, and reported through *failed when given).
  std::optional<Bytes> LoadBinary(const std::string& name, bool* failed = nullptr);
  // Replaces current + name with the bytes, atomically; false (old file kept) on failure.
  bool SaveBinary(const std::string& name, std::span<const uint8_t> bytes);

  // Saves the value's JSON, creating the name's folder. A value that cannot be written as JSON,
  // a failed compression or a failed write leaves the old file as it was and returns false.
  template <class T>
  bool Save(const std::string& name, const T& value, bool compress = false);
  // The decoded object; the default text's object for a missing file; nullopt for a file that
  // exists but cannot be read (so that a caller never saves a default over it), and for bytes
  // that are not valid LZF (with uncompress) or not JSON of a T.
  template <class T>
  std::optional<T> Load(const std::string& name, bool uncompress = false);
  // Encodes here, writes on a worker.
  template <class T>
  bool SaveAsync(const std::string& name, const T& value, bool compress = false);

  // The background forms return false (logged) when no engine runs background jobs.
  bool SaveBinaryAsync(const std::string& name, Bytes bytes,
                       AsyncIOOperationCompleteDelegate callback);
  bool LoadBinaryAsync(const std::string& name, AsyncIOOperationCompleteDelegate callback,
                       std::any otherData);
  // Reads on a worker and decodes on the main thread: `loadedObject` holds a T, or is empty when
  // nothing was read or the bytes did not decode.
  template <class T>
  bool LoadAsync(const std::string& name, AsyncIOOperationCompleteDelegate callback,
                 std::any otherData, bool uncompress = false);

  template <class T>
  static std::optional<T> ConvertBytesToObject(const std::optional<Bytes>& bytes, bool uncompress);

  // The JSON text of an object as UTF-8 bytes (optionally compressed); nullopt on failure.
  template <class T>
  static std::optional<Bytes> EncodeObject(const T& value, bool compress);

  // Pending list and poller. The poller runs while jobs are pending and one frame more.
  // False (logged) when no engine runs background jobs: the job is then not processed.
  bool AddToOperationQueue(std::shared_ptr<FileDetails> job, bool isWrite);
  bool IsInQueue(const FileDetails& job) const;
  size_t PendingCount() const { return pending_.size(); }

 private:
  class Lanes;

  LocalStorageUtil();
  std::filesystem::path Resolve(const std::string& name) const;
  bool EnsureParentFolder(const std::filesystem::path& path);
  void StartPoller();
  Coroutine CheckIOQueue();
  void MakeUserImageDirectories();
  void DeliverFinishedJobs();
  static void AddBreadCrumb(const char* what, const std::string& name);
  static std::optional<Bytes> Uncompress(const std::optional<Bytes>& bytes, bool uncompress,
                                         bool* ok);

  // The data folder as the root, with the fixed folders in it.
  void TakeRoot();
  std::string current_;
  std::vector<std::string> stack_;
  std::vector<std::shared_ptr<FileDetails>> pending_;
  std::shared_ptr<Lanes> lanes_;
  Handle<GameObject> driver_;
  CoroutineRef poller_;
};

// Hosts the poller of the local file store.
class LocalStorageUtilDriver : public Component {
 public:
  std::string ClassName() const override { return "LocalStorageUtilDriver"; }
};

template <class T>
std::optional<LocalStorageUtil::Bytes> LocalStorageUtil::EncodeObject(const T& value,
                                                                      bool compress) {
  // The JSON writer logs what it cannot write and gives the empty text: nothing is saved then.
  const std::string text = JSONHelper::ToJson(JSONHelper::Json(value));
  if (text.empty()) return std::nullopt;
  Bytes bytes(text.begin(), text.end());
  if (!compress) return bytes;
  auto packed = LzfCodec::Compress(bytes);
  if (!packed.ok()) {
    JUVLog::Error(std::string("LocalStorageUtil: ") + LzfCodec::StatusText(packed.status));
    return std::nullopt;
  }
  return std::move(packed.bytes);
}

template <class T>
std::optional<T> LocalStorageUtil::ConvertBytesToObject(const std::optional<Bytes>& bytes,
                                                        bool uncompress) {
  bool ok = true;
  const auto plain = Uncompress(bytes, uncompress, &ok);
  if (!ok) return std::nullopt;
  const std::string_view text =
      plain && !plain->empty()
          ? std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size())
          : kDefaultJsonText;
  const auto json = JSONHelper::ToObject(text);  // logs text that is not JSON
  if (!json) return std::nullopt;
  try {
    return json->template get<T>();
  } catch (const std::exception& e) {
    JUVLog::Exception(e, "LocalStorageUtil.ConvertBytesToObject");
    return std::nullopt;
  }
}

template <class T>
bool LocalStorageUtil::Save(const std::string& name, const T& value, bool compress) {
  if (!CheckName(name)) return false;
  AddBreadCrumb(kSaveBreadcrumb, name);
  const auto path = Resolve(name);
  if (!EnsureParentFolder(path)) return false;
  const auto bytes = EncodeObject(value, compress);
  return bytes && SaveBinary(name, *bytes);
}

template <class T>
std::optional<T> LocalStorageUtil::Load(const std::string& name, bool uncompress) {
  AddBreadCrumb(kLoadBreadcrumb, current_ + name);
  bool failed = false;
  auto bytes = LoadBinary(name, &failed);
  if (failed) return std::nullopt;
  return ConvertBytesToObject<T>(bytes, uncompress);
}

template <class T>
bool LocalStorageUtil::SaveAsync(const std::string& name, const T& value, bool compress) {
  if (!CheckName(name)) return false;
  AddBreadCrumb(kSaveAsyncBreadcrumb, name);
  if (!EnsureParentFolder(Resolve(name))) return false;
  auto bytes = EncodeObject(value, compress);
  if (!bytes) return false;
  return SaveBinaryAsync(name, std::move(*bytes), nullptr);
}

template <class T>
bool LocalStorageUtil::LoadAsync(const std::string& name, AsyncIOOperationCompleteDelegate callback,
                                 std::any otherData, bool uncompress) {
  AddBreadCrumb(kLoadAsyncBreadcrumb, name);
  auto job = std::make_shared<FileDetails>(name, std::move(callback), std::move(otherData));
  job->uncompress = uncompress;
  job->objectType = [](const std::optional<Bytes>& bytes, bool u) -> std::any {
    auto object = ConvertBytesToObject<T>(bytes, u);
    if (!object) return {};
    return std::any(std::move(*object));
  };
  return AddToOperationQueue(std::move(job), /*isWrite=*/false);
}
