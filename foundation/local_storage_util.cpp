/*
 * Keeps a current directory below the persistent data folder and resolves the names of reads,
 * writes and deletes against it. Synchronous calls go straight to AtomicFile. A background job
 * gets its path on the main thread, enters pending_ and runs on a worker through Lanes, which sets
 * the job's completion flag last. The poller coroutine finds the flag, decodes the bytes where
 * asked, calls the delegate and drops the job. The directory stack and pending_ have no lock and
 * belong to the main thread; the lanes, shared with the workers, have their own.
 */
#include "foundation/local_storage_util.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/state_reset.h"
#include "foundation/atomic_file.h"
#include "foundation/error_platform.h"

namespace {

// A function-local static, so the words can be set before the store exists and are still there
// when its constructor makes the directories.
std::function<std::string(int)>& UserImagePathWords() {
  static std::function<std::string(int)> words;
  return words;
}

// Lets SetUserImagePathWords ask whether the store exists without calling SharedInstance, which
// would create it.
bool& StoreCreated() {
  static bool created = false;
  return created;
}

// Set when the test programs start a case: the store takes the data folder then in use as its
// root at its next use, as a new process's store does.
std::atomic<bool> g_storageRootStale{false};
// Registered during static initialization. The reset only raises the flag; the folder work waits
// for the next SharedInstance call.
const bool g_storageResetAdded = ProcessState::AddReset([] { g_storageRootStale.store(true); });

}  // namespace

// Runs the jobs of one file path one after another, in the order given, so that a later save of
// a name always wins over an earlier one; jobs of other paths run side by side on the pool.
class LocalStorageUtil::Lanes : public std::enable_shared_from_this<Lanes> {
 public:
  // A path has an entry in lanes_ exactly while a runner is responsible for it, even when its
  // queue is empty because the last job is still running. Only the call that creates the entry
  // submits a runner: of three quick saves to one path, the first starts Drain and the other two
  // just queue behind it.
  void Submit(WorkerPool& pool, const std::string& path, std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      auto [it, fresh] = lanes_.try_emplace(path);
      it->second.push_back(std::move(work));
      if (!fresh) return;  // the lane's runner will get to it
    }
    // The runner holds a shared_ptr to the lanes, so they outlive the store if a worker is still
    // draining.
    pool.Submit([self = shared_from_this(), path] { self->Drain(path); });
  }

 private:
  void Drain(const std::string& path) {
    for (;;) {
      std::function<void()> work;
      {
        std::lock_guard lock(mutex_);
        auto it = lanes_.find(path);
        if (it->second.empty()) {
          // The empty check and the erase happen under one lock. Otherwise a job could be queued
          // between them, with Submit trusting a runner that is about to leave.
          lanes_.erase(it);
          return;
        }
        work = std::move(it->second.front());
        it->second.pop_front();
      }
      // Runs without the lock, so Submit on the main thread never waits for another job's disk
      // access.
      work();
    }
  }

  std::mutex mutex_;
  std::map<std::string, std::deque<std::function<void()>>> lanes_;
};

const std::vector<std::string>& LocalStorageUtil::FixedDirectoryNames() {
  static const std::vector<std::string> names = {
      "Chat",      "Images",     "Avatars", "Cars",  "Languages", "Bundles",   "Textures", "Logs",
      "Purchases", "StaticData", "Teams",   "Cache", "Splash",    "Downloads", "Temp",
  };
  return names;
}

void LocalStorageUtil::SetUserImagePathWords(std::function<std::string(int kind)> pathWord) {
  UserImagePathWords() = std::move(pathWord);
  if (StoreCreated()) SharedInstance().MakeUserImageDirectories();
}

void LocalStorageUtil::MakeUserImageDirectories() {
  const auto& words = UserImagePathWords();
  if (!words) return;
  MakeDir(words(2));
  MakeDir(words(3));
  MakeDir(words(7) + kSmallImageDirectorySuffix);
}

LocalStorageUtil& LocalStorageUtil::SharedInstance() {
  static LocalStorageUtil store;
  // The exchange clears the flag as it reads it, so one reset makes the store take its root once.
  if (g_storageRootStale.exchange(false)) store.TakeRoot();
  return store;
}

LocalStorageUtil::LocalStorageUtil() : lanes_(std::make_shared<Lanes>()) {
  StoreCreated() = true;
  TakeRoot();
  if (Engine::Current()) StartPoller();  // makes the driver; the poller itself ends at once
}

void LocalStorageUtil::TakeRoot() {
  stack_.clear();
  // Must come before the MakeDir calls below, which resolve against current_.
  current_ = GetRawPersistentDataPath();
  // What a killed writer left below the data folder (a save's temporary file beside its target,
  // an unpack's temporary folder) goes at the next start. This is the one sweep at start.
  AtomicFile::RemoveStaleTemporaries(DataFolder::Path());
  for (const auto& dir : FixedDirectoryNames()) MakeDir(dir);
  MakeUserImageDirectories();
}

void LocalStorageUtil::ResetForTests() { SharedInstance().TakeRoot(); }

std::string LocalStorageUtil::GetRawPersistentDataPath() const {
  return DataFolder::PersistentDataPath() + "/";
}

std::string LocalStorageUtil::GetPersistentDataPathWithPlatform() const {
  // Not a web player, Android or iOS build: the web-player word, as on any other platform.
  return "file://" + GetRawPersistentDataPath() + "WebPlayer";
}

// Looks at whole parts between slashes: "a/../b" is refused for its middle part, while "a..b"
// passes because no part equals "..". The empty name is refused too.
bool LocalStorageUtil::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    // Without a further slash, find gives npos and min turns it into the name's length, so the
    // last part is checked as well.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool LocalStorageUtil::CheckName(const std::string& name) {
  if (IsSafeName(name)) return true;
  JUVLog::Error("LocalStorageUtil: refused file or directory name " + name);
  return false;
}

bool LocalStorageUtil::Push(const std::string& dir) {
  if (!CheckName(dir)) return false;
  stack_.push_back(dir);
  current_ += dir + "/";
  return true;
}

void LocalStorageUtil::Pop() {
  if (stack_.empty()) {
    JUVLog::Warning("LocalStorageUtil: Pop with no pushed directory");
    return;
  }
  const std::string tail = stack_.back() + "/";
  stack_.pop_back();
  // ResetPath puts current_ back to the root but leaves the stack alone, so the tail is cut only
  // when the path really ends with it.
  if (current_.size() >= tail.size() &&
      current_.compare(current_.size() - tail.size(), tail.size(), tail) == 0) {
    current_.erase(current_.size() - tail.size());
  }
}

std::filesystem::path LocalStorageUtil::Resolve(const std::string& name) const {
  return std::filesystem::path(current_ + name);
}

bool LocalStorageUtil::MakeDir(const std::string& dir) {
  if (!CheckName(dir)) return false;
  std::error_code ec;
  std::filesystem::create_directories(Resolve(dir), ec);
  if (ec) {
    JUVLog::Error("LocalStorageUtil: cannot create " + Resolve(dir).string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool LocalStorageUtil::EnsureParentFolder(const std::filesystem::path& path) {
  const auto folder = path.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    // The filesystem_error is built only to carry the folder and the code into the report; nothing
    // is thrown.
    JUVLog::Exception(std::filesystem::filesystem_error("cannot create the folder", folder, ec),
                      "LocalStorageUtil.Save");
    return false;
  }
  return true;
}

void LocalStorageUtil::AddBreadCrumb(const char* what, const std::string& name) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(what + name);
}

// Looks below the root, not below the pushed directory as the other file calls do.
bool LocalStorageUtil::Exists(const std::string& name) const {
  if (!IsSafeName(name)) return false;
  std::error_code ec;
  return std::filesystem::exists(GetRawPersistentDataPath() + name, ec);
}

bool LocalStorageUtil::Delete(const std::string& name) {
  if (!CheckName(name)) return false;
  std::error_code ec;
  // Removing a file that is not there sets no error code, so deleting a missing name returns true.
  std::filesystem::remove(Resolve(name), ec);
  if (ec) {
    JUVLog::Error("LocalStorageUtil: cannot delete " + Resolve(name).string() + ": " +
                  ec.message());
    return false;
  }
  return true;
}

std::optional<LocalStorageUtil::Bytes> LocalStorageUtil::LoadBinary(const std::string& name,
                                                                    bool* failed) {
  if (failed) *failed = false;
  if (!CheckName(name)) {
    if (failed) *failed = true;
    return std::nullopt;
  }
  std::string error;
  auto bytes = AtomicFile::Read(Resolve(name), &error);
  // A missing file leaves the error text empty and is no failure. Load relies on this difference:
  // it decodes the default object for a missing file but returns nullopt for an unreadable one.
  if (!error.empty()) {
    JUVLog::Error("LocalStorageUtil: " + error);
    if (failed) *failed = true;
  }
  return bytes;
}

bool LocalStorageUtil::SaveBinary(const std::string& name, std::span<const uint8_t> bytes) {
  if (!CheckName(name)) return false;
  std::string error;
  if (!AtomicFile::Write(Resolve(name), bytes, &error)) {
    JUVLog::Error("LocalStorageUtil: " + error);
    return false;
  }
  return true;
}

// *ok separates the two kinds of nullopt: with true there were no bytes to begin with, with false
// the decompression failed.
std::optional<LocalStorageUtil::Bytes> LocalStorageUtil::Uncompress(
    const std::optional<Bytes>& bytes, bool uncompress, bool* ok) {
  *ok = true;
  if (!bytes || !uncompress) return bytes;
  auto plain = LzfCodec::Decompress(*bytes);
  if (!plain.ok()) {
    JUVLog::Error(std::string("LocalStorageUtil: ") + LzfCodec::StatusText(plain.status));
    *ok = false;
    return std::nullopt;
  }
  return std::move(plain.bytes);
}

bool LocalStorageUtil::SaveBinaryAsync(const std::string& name, Bytes bytes,
                                       AsyncIOOperationCompleteDelegate callback) {
  return AddToOperationQueue(
      std::make_shared<FileDetails>(name, std::move(bytes), std::move(callback)),
      /*isWrite=*/true);
}

bool LocalStorageUtil::LoadBinaryAsync(const std::string& name,
                                       AsyncIOOperationCompleteDelegate callback,
                                       std::any otherData) {
  return AddToOperationQueue(
      std::make_shared<FileDetails>(name, std::move(callback), std::move(otherData)),
      /*isWrite=*/false);
}

// Compares names only, so a different job for the same file counts, as does a finished one not yet
// delivered.
bool LocalStorageUtil::IsInQueue(const FileDetails& job) const {
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if ((*it)->fileName == job.fileName) return true;
  }
  return false;
}

bool LocalStorageUtil::AddToOperationQueue(std::shared_ptr<FileDetails> job, bool isWrite) {
  Engine* engine = Engine::Current();
  if (!engine) {
    JUVLog::Error("LocalStorageUtil: no engine runs background jobs; " + job->fileName +
                  " is not processed");
    return false;
  }
  const bool safe = IsSafeName(job->fileName);
  // Resolved now, on the main thread: a Push or Pop before the worker runs must not redirect the
  // job.
  const auto path = safe ? Resolve(job->fileName) : std::filesystem::path();
  // Must precede StartPoller, which starts no coroutine while the list is empty.
  pending_.push_back(job);
  if (!poller_.IsRunning()) StartPoller();

  auto work = [job, path, safe, isWrite] {
    // A refused name still passes through the queue, so its failure is logged and its delegate
    // called by the poller like any other job's.
    if (!safe) {
      job->failure = "refused file name " + job->fileName;
      if (!isWrite) job->fileData.reset();
    } else if (isWrite) {
      static const Bytes kNothing;
      AtomicFile::Write(path, job->fileData ? *job->fileData : kNothing, &job->failure);
    } else {
      job->fileData = AtomicFile::Read(path, &job->failure);
    }
    // Stored last and with release order, so that a thread which acquires the flag also sees
    // fileData and failure.
    job->isOperationComplete.store(true, std::memory_order_release);
  };
  // A refused name never touches a file; its lane key cannot clash with a real path.
  lanes_->Submit(engine->workers(), safe ? path.string() : std::string(), std::move(work));
  return true;
}

void LocalStorageUtil::StartPoller() {
  // The handle yields nothing before the first start or once the object is gone; a new driver is
  // then made.
  GameObject* object = driver_.Get();
  if (!object) {
    object = GameObject::Create(kDriverObjectName);
    GameObject::DontDestroyOnLoad(object);
    object->AddComponent<LocalStorageUtilDriver>();
    driver_ = object->handle();
  }
  if (pending_.empty()) return;
  poller_ = object->GetComponent<LocalStorageUtilDriver>()->StartCoroutine(CheckIOQueue(),
                                                                           "CheckIOQueue");
}

Coroutine LocalStorageUtil::CheckIOQueue() {
  for (;;) {
    // Each round waits before it checks, so even a job that finishes at once is delivered only
    // after the poll interval.
    while (!pending_.empty()) {
      co_await WaitForSeconds(kPollSeconds);
      DeliverFinishedJobs();
    }
    co_await NextFrame();
    // A job entered during that last frame keeps this poller going.
    if (pending_.empty()) co_return;
  }
}

void LocalStorageUtil::DeliverFinishedJobs() {
  // Walks from the back so that an erase shifts only entries already visited. With jobs 0, 1, 2
  // and only 0 and 2 finished, 2 is delivered and erased, 1 is skipped, then 0 is delivered.
  for (size_t i = pending_.size(); i-- > 0;) {
    if (i >= pending_.size()) continue;
    // A copy of the pointer, not a reference: a callback that adds a job can reallocate pending_.
    const std::shared_ptr<FileDetails> job = pending_[i];
    if (!job->IsOperationComplete()) continue;
    if (!job->failure.empty()) JUVLog::Error("LocalStorageUtil: " + job->failure);
    // Decoding waits until here so that it runs on the main thread. A job without bytes is not
    // decoded and its delegate finds loadedObject as it was.
    if (job->objectType && job->fileData) {
      job->loadedObject = job->objectType(job->fileData, job->uncompress);
    }
    if (job->successDelegate) job->successDelegate(*job);
    // Callbacks only ever add jobs, behind this one.
    if (i < pending_.size() && pending_[i] == job) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}
