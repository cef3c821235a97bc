/*
 * Links log messages into a bounded chain, names the categories and stores the logging switches. A
 * message goes to the engine console, then into the chain, and then, if file logging is on, to
 * JUVLogFile, which reads the chain back through ChainAfter. JUVLogInit must run before
 * LoadSettings, SaveSettings and AddTweaks, since these walk the category list it builds.
 */
#include "foundation/log_message.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "engine/log.h"
#include "foundation/list_extension.h"
#include "foundation/log_file.h"
#include "foundation/ns_user_defaults.h"

namespace {

struct ChainState {
  std::mutex mutex;
  // The deque owns the messages while their links to each other are weak, so a dropped message is
  // freed unless someone else still holds it.
  std::deque<std::shared_ptr<JUVLog::Message>> messages;  // oldest first
};

ChainState& Chain() {
  static ChainState state;
  return state;
}

std::atomic<int32_t> g_sequence{0};
std::atomic<bool> g_settingsLoaded{false};
std::atomic<bool> g_logToFile{false};

struct CategoryState {
  std::vector<LogCategory*> list;
  std::vector<std::unique_ptr<LogCategoryGroup>> groups;
  LogTweaks::Sink tweaksSink;
};

CategoryState& Categories() {
  static CategoryState state;
  return state;
}

}  // namespace

// --- Messages ---------------------------------------------------------------------------------

JUVLog::Message::Message(std::string text, LogCategory& category)
    : text_(std::move(text)),
      stackTrace_(JUVLog::StackTrace(false)),
      category_(category),
      sequenceNumber_(g_sequence.fetch_add(1)) {}

std::string JUVLog::Message::FullText() const {
  std::string full = category_.Name();
  full += JUVLog::kNameSeparator;
  full += text_;
  full += stackTrace_;
  return full;
}

std::shared_ptr<JUVLog::Message> JUVLog::Message::OlderMessage() const {
  // WriteLogMessage rewrites the links under this same mutex, so the weak pointer must not be read
  // without it.
  std::lock_guard lock(Chain().mutex);
  return older_.lock();
}

std::shared_ptr<JUVLog::Message> JUVLog::Message::NewerMessage() const {
  std::lock_guard lock(Chain().mutex);
  return newer_.lock();
}

std::vector<std::shared_ptr<JUVLog::Message>> JUVLog::Message::ChainAfter(
    const std::shared_ptr<Message>& last) {
  auto& chain = Chain();
  std::lock_guard lock(chain.mutex);
  auto from = chain.messages.begin();
  if (last && last->inChain_) {
    // Sequence numbers rise along the chain, so the newest messages are searched first.
    const auto it = std::find(chain.messages.rbegin(), chain.messages.rend(), last);
    // The base of a reverse iterator is the element after the one found. In a chain A, B, C, D
    // with B as last, it points at C and the result is C, D; with D as last the result is empty.
    if (it != chain.messages.rend()) from = it.base();
  }
  // The result holds shared pointers of its own, so the caller can walk it after the lock is
  // released, even while messages are being dropped.
  return {from, chain.messages.end()};
}

JUVLog::WarningMessage::WarningMessage(std::string text)
    : Message(std::move(text), LogCategory::WarningsAndErrors) {}

std::string JUVLog::WarningMessage::FullText() const {
  // The label takes the place of the category name that the base version puts first.
  return std::string(kLabel) + Text() + StackTrace();
}

JUVLog::ErrorMessage::ErrorMessage(std::string text)
    : Message(std::move(text), LogCategory::WarningsAndErrors) {}

std::string JUVLog::ErrorMessage::FullText() const {
  return std::string(kLabel) + Text() + StackTrace();
}

// --- The chain --------------------------------------------------------------------------------

void JUVLog::WriteLogMessage(const std::shared_ptr<Message>& message) {
  if (!message) return;
  // The echo comes before the check for a message already in the chain: writing one twice prints
  // it twice but links it once.
  Debug::Log(message->FullText());
  {
    auto& chain = Chain();
    std::lock_guard lock(chain.mutex);
    if (message->inChain_) {
      // Linking it twice would make the chain a loop.
      return;
    }
    if (!chain.messages.empty()) {
      // Both links are set before the push, while back() is still the previous newest message.
      message->older_ = chain.messages.back();
      chain.messages.back()->newer_ = message;
    }
    message->inChain_ = true;
    chain.messages.push_back(message);
    while (chain.messages.size() > Message::kMessageChainLimit) {
      // This is a reference into the deque, so the flag and link are cleared before pop_front ends
      // its life. The 10001st message pushes out one, and the new front then loses its older link.
      auto& dropped = chain.messages.front();
      dropped->inChain_ = false;
      dropped->newer_.reset();
      chain.messages.pop_front();
      chain.messages.front()->older_.reset();
    }
  }
  // The chain lock is released by now. Commit takes the same mutex again through ChainAfter, and
  // std::mutex is not recursive, so holding it here would deadlock.
  if (LogToFile()) {
    // Warnings and errors force a write at once, taking along the messages still waiting; others
    // wait for a full batch.
    const bool urgent = dynamic_cast<const WarningMessage*>(message.get()) != nullptr ||
                        dynamic_cast<const ErrorMessage*>(message.get()) != nullptr;
    // Does nothing once the file is open. If file logging is switched on midway, the first write
    // includes the messages the chain already holds.
    JUVLogFile::CreateFile();
    JUVLogFile::Commit(urgent);
  }
}

std::shared_ptr<JUVLog::Message> JUVLog::OldestMessage() {
  auto& chain = Chain();
  std::lock_guard lock(chain.mutex);
  return chain.messages.empty() ? nullptr : chain.messages.front();
}

std::shared_ptr<JUVLog::Message> JUVLog::LatestMessage() {
  auto& chain = Chain();
  std::lock_guard lock(chain.mutex);
  return chain.messages.empty() ? nullptr : chain.messages.back();
}

// --- Categories -------------------------------------------------------------------------------

void JUVLog::Log(LogCategory& category, std::string_view) {
  category.SetMessageCount(category.MessageCount() + 1);
  // Whether the category is enabled is asked, but nothing is emitted for it.
  static_cast<void>(category.Enabled());
}

// Walks the scope tree with an explicit stack, making a group for each scope and building names
// from the parent's name. The results stay in locals until the end.
void JUVLog::JUVLogInit() {
  auto& state = Categories();
  std::vector<LogCategory*> list;
  std::vector<std::unique_ptr<LogCategoryGroup>> groups;

  struct Pending {
    LogCategoryGroup* group;
    const LogCategoryScope* scope;
  };
  const LogCategoryScope& rootScope = RootLogCategoryScope();
  groups.push_back(std::make_unique<LogCategoryGroup>(rootScope.name));
  groups.back()->SetName(rootScope.name);
  list.push_back(groups.back().get());
  std::vector<Pending> stack{{groups.back().get(), &rootScope}};

  const std::string separator(JUVLog::kNameSeparator);
  while (!stack.empty()) {
    // Copied rather than referenced, because pop_back removes the entry and the pushes below may
    // reallocate the stack.
    const Pending current = stack.back();
    stack.pop_back();
    for (const LogCategoryScope* nested : current.scope->nested) {
      groups.push_back(std::make_unique<LogCategoryGroup>(nested->name));
      // The groups live behind unique_ptr, so this pointer stays valid when the vector grows.
      LogCategoryGroup* group = groups.back().get();
      // A parent is named before it is pushed, so its full name is ready here: LogCategory, then
      // Network, then Requests, joined by the separator.
      group->SetName(current.group->Name() + separator + nested->name);
      list.push_back(group);
      current.group->Children.push_back(group);
      stack.push_back({group, nested});
    }
    for (const auto& [name, category] : current.scope->categories) {
      category->SetName(current.group->Name() + separator + name);
      current.group->Children.push_back(category);
      list.push_back(category);
    }
  }
  ListExtension::SortByField(
      list, [](const LogCategory* category) { return category->Name(); }, false);
  // A repeated init replaces the groups: their (enabled) state reaches every category again.
  groups.front()->UpdateChildren();
  // The list points at the new groups, so both are replaced together, and the list goes first so
  // that it does not outlive the old groups it pointed to.
  state.list = std::move(list);
  state.groups = std::move(groups);
}

const std::vector<LogCategory*>& JUVLog::CategoryList() {
  return Categories().list;
}

// --- Switches ---------------------------------------------------------------------------------

void JUVLog::LoadSettings() {
  const NSUserDefaults& store = NSUserDefaults::DebugSettings();
  SetStackTraceEnabled(store.BoolForKey(std::string(LogSettingKeys::kStackTrace), false));
  SetLogToFile(store.BoolForKey(std::string(LogSettingKeys::kLogToFile), false));
  // A category with no stored value keeps its present switch. The list order does not matter,
  // because a group changes only the parent flags of its children, not their own switches.
  for (LogCategory* category : Categories().list)
    category->SetEnabled(store.BoolForKey(category->Name(), category->SelfEnabled()));
  g_settingsLoaded = true;
}

void JUVLog::SaveSettings() {
  // Before a load, saving would overwrite the stored switches with the defaults.
  if (!g_settingsLoaded) return;
  NSUserDefaults& store = NSUserDefaults::DebugSettings();
  store.SetBoolForKey(StackTraceEnabled(), std::string(LogSettingKeys::kStackTrace));
  store.SetBoolForKey(LogToFile(), std::string(LogSettingKeys::kLogToFile));
  // Saves the own switch, not the combined state; otherwise a category under a disabled group
  // would be stored as off and stay off when the group returns.
  for (const LogCategory* category : Categories().list)
    store.SetBoolForKey(category->SelfEnabled(), category->Name());
}

bool JUVLog::LogToFile() {
  return g_logToFile;
}
void JUVLog::SetLogToFile(bool enabled) {
  g_logToFile = enabled;
}

// --- Debug menu -------------------------------------------------------------------------------

void LogTweaks::InstallSink(Sink sink) {
  Categories().tweaksSink = std::move(sink);
}

void JUVLog::AddTweaks() {
  std::vector<std::string> labels;
  for (const LogCategory* category : Categories().list)
    labels.push_back(category->IsGroup() ? category->Name() + std::string(LogTweaks::kGroupSuffix)
                                         : category->Name());
  // An empty std::function tests false, so without an installed sink the labels are simply
  // discarded.
  if (const auto& sink = Categories().tweaksSink)
    sink(std::string(LogTweaks::kFolderLabel), LogTweaks::kFolderOrder, labels);
}
