/*
 * Expands the category lists twice: first into the definitions of the static members, then into
 * the name and pointer tables that RootLogCategoryScope returns. Between the two, a group hands
 * its combined state down to its children whenever one of its flags is set.
 */
#include "foundation/log_category.h"

#define VELOCARE_DEFINE_LOG_CATEGORY(name, enabled) \
  constinit LogCategory LogCategory::name(enabled);
VELOCARE_ROOT_LOG_CATEGORIES(VELOCARE_DEFINE_LOG_CATEGORY)
#undef VELOCARE_DEFINE_LOG_CATEGORY
#define VELOCARE_DEFINE_SCOPED_LOG_CATEGORY(name, enabled) \
  constinit LogCategory LogCategory::VELOCARE_SCOPE::name(enabled);
#define VELOCARE_SCOPE Network
VELOCARE_NETWORK_LOG_CATEGORIES(VELOCARE_DEFINE_SCOPED_LOG_CATEGORY)
#undef VELOCARE_SCOPE
#define VELOCARE_SCOPE Ads
VELOCARE_ADS_LOG_CATEGORIES(VELOCARE_DEFINE_SCOPED_LOG_CATEGORY)
#undef VELOCARE_SCOPE
#define VELOCARE_SCOPE MemoryProfiling
VELOCARE_MEMORY_PROFILING_LOG_CATEGORIES(VELOCARE_DEFINE_SCOPED_LOG_CATEGORY)
#undef VELOCARE_SCOPE
#undef VELOCARE_DEFINE_SCOPED_LOG_CATEGORY

void LogCategoryGroup::SetEnabled(bool enabled) {
  // The base flag has to change first, because UpdateChildren reads Enabled().
  LogCategory::SetEnabled(enabled);
  UpdateChildren();
}

void LogCategoryGroup::SetParentEnabled(bool enabled) {
  LogCategory::SetParentEnabled(enabled);
  UpdateChildren();
}

void LogCategoryGroup::UpdateChildren() {
  // The call is virtual, so a nested group passes the state on to its own children. With the root
  // off, Network gets a false parent flag and so does Requests, while both keep their own
  // switches.
  for (LogCategory* child : Children) child->SetParentEnabled(Enabled());
}

const LogCategoryScope& RootLogCategoryScope() {
// VELOCARE_SCOPE is replaced where a list is expanded, not here, so one macro serves the four
// scopes.
#define VELOCARE_LIST_LOG_CATEGORY(name, enabled) {#name, &VELOCARE_SCOPE::name},
#define VELOCARE_SCOPE LogCategory::Network
  static const LogCategoryScope network{
      "Network", {VELOCARE_NETWORK_LOG_CATEGORIES(VELOCARE_LIST_LOG_CATEGORY)}, {}};
#undef VELOCARE_SCOPE
#define VELOCARE_SCOPE LogCategory::Ads
  static const LogCategoryScope ads{
      "Ads", {VELOCARE_ADS_LOG_CATEGORIES(VELOCARE_LIST_LOG_CATEGORY)}, {}};
#undef VELOCARE_SCOPE
#define VELOCARE_SCOPE LogCategory::MemoryProfiling
  static const LogCategoryScope memory{
      "MemoryProfiling",
      {VELOCARE_MEMORY_PROFILING_LOG_CATEGORIES(VELOCARE_LIST_LOG_CATEGORY)},
      {}};
#undef VELOCARE_SCOPE
#define VELOCARE_SCOPE LogCategory
  static const LogCategoryScope root{"LogCategory",
                                     {VELOCARE_ROOT_LOG_CATEGORIES(VELOCARE_LIST_LOG_CATEGORY)},
                                     {&network, &ads, &memory}};
#undef VELOCARE_SCOPE
#undef VELOCARE_LIST_LOG_CATEGORY
  return root;
}
