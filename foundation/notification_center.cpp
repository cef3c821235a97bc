/*
 * Keeps one entry per observer, reachable through both an ordered list and a pointer-keyed index,
 * and delivers posts by walking a copy of the list. The entry maps each name to a single handler
 * and shares the observer's alive flag. Registration fills both containers and removal empties
 * both, so they must change together. Destroying an observer clears its flag first, then removes
 * its entry.
 */
#include "foundation/notification_center.h"

#include <algorithm>
#include <boost/core/demangle.hpp>
#include <cstdio>
#include <typeinfo>

#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"

namespace {
// Observers destroyed after the centre (at process exit) have nothing to leave.
bool g_centerAlive = false;

std::string Describe(const NotificationObserver* observer) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(observer));
  return boost::core::demangle(typeid(*observer).name()) + " " + address;
}
}  // namespace

// The flag must fall before the entry goes: a post in progress still holds the entry through its
// copied list, and the flag is what makes it skip this observer.
NotificationObserver::~NotificationObserver() {
  *alive_ = false;
  if (g_centerAlive) NSNotificationCenter::DefaultCenter().ObserverDestroyed(this);
}

NSNotificationCenter& NSNotificationCenter::DefaultCenter() {
  static NSNotificationCenter* center = [] {
    static NSNotificationCenter instance;
    // Set only once the centre exists, so an observer destroyed before its first use does not
    // create it.
    g_centerAlive = true;
    return &instance;
  }();
  return *center;
}

NSNotificationCenter::~NSNotificationCenter() {
  g_centerAlive = false;
}

void NSNotificationCenter::AddObserverInternal(NotificationObserver* observer,
                                               std::string_view name, const Handler& handler) {
  // An empty name is logged but carries on; a null name or null handler stops here.
  if (name.data() == nullptr || name.empty() || !handler) {
    JUVLog::Error("NSNotificationCenter.AddObserver: null or empty name, or no handler");
    if (name.data() == nullptr || !handler) return;
  }
  if (!observer) {
    JUVLog::Error("NSNotificationCenter.AddObserver: no observer");
    return;
  }
  // A new observer gets a null slot here, filled through the reference so that index and list
  // share one entry.
  std::shared_ptr<Entry>& entry = index_[observer];
  if (!entry) {
    entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->alive = observer->alive_;
    observers_.push_back(entry);
  }
  const auto existing = entry->names.find(name);
  if (existing != entry->names.end()) {
    JUVDebug::Assert(existing->second == handler,
                     "NSNotificationCenter: handler " + std::string(handler.method()) +
                         " replaces another of observer " + Describe(observer) +
                         " for notification " + std::string(name));
    // One handler per name: registering A::X then A::Y for the same name leaves only A::Y.
    existing->second = handler;
  } else {
    entry->names.emplace(std::string(name), handler);
  }
}

void NSNotificationCenter::RemoveObserver(const NotificationObserver* observer) {
  const auto it = index_.find(observer);
  if (it == index_.end()) return;
  // Holds the entry past the index erase, because the list is searched by this pointer.
  const std::shared_ptr<Entry> entry = it->second;
  index_.erase(it);
  std::erase(observers_, entry);
}

void NSNotificationCenter::RemoveObserver(const NotificationObserver* observer,
                                          std::string_view name) {
  const auto it = index_.find(observer);
  if (it == index_.end()) return;
  const auto handler = it->second->names.find(name);
  // An entry left without names stays, so the observer keeps its place in the posting order and
  // still counts as registered.
  if (handler != it->second->names.end()) it->second->names.erase(handler);
}

void NSNotificationCenter::RemoveObserver(const Handler& handler, std::string_view name) {
  if (name.data() == nullptr || name.empty() || !handler) {
    JUVLog::Error("NSNotificationCenter.RemoveObserver: null or empty name, or no handler");
    if (name.data() == nullptr || !handler) return;
  }
  for (const auto& entry : observers_) {
    const auto it = entry->names.find(name);
    if (it != entry->names.end()) entry->names.erase(it);
  }
}

void NSNotificationCenter::ObserverDestroyed(const NotificationObserver* observer) {
  RemoveObserver(observer);
}

void NSNotificationCenter::PostNotification(std::string_view name, nlohmann::ordered_json userInfo,
                                            std::any extraInfo) {
  if (name.data() == nullptr || name.empty()) {
    JUVLog::Error("NSNotificationCenter.PostNotification: null or empty name");
    if (name.data() == nullptr) return;
  }
  const NSNotification notification{std::string(name), std::move(userInfo), std::move(extraInfo)};
  // Only the list is copied; each observer's table is read live when it is reached.
  const std::vector<std::shared_ptr<Entry>> snapshot = observers_;
  // If the first handler registers a new observer, this post does not reach it; a name added to an
  // observer later in the list is seen.
  for (const auto& entry : snapshot) {
    if (!*entry->alive) continue;
    const auto it = entry->names.find(name);
    if (it == entry->names.end() || !it->second) continue;
    // Copied because the handler may remove or replace its own registration while it runs.
    const Handler handler = it->second;
    handler(notification);
  }
}

void NSNotificationCenter::PostNotificationWithDictionary(std::string_view name,
                                                          nlohmann::ordered_json userInfo) {
  PostNotification(name, std::move(userInfo), {});
}

void NSNotificationCenter::PostNotificationWithExtraInfo(std::string_view name,
                                                         std::any extraInfo) {
  PostNotification(name, nullptr, std::move(extraInfo));
}
