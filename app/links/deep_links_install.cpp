/*
 * Points the start-up link slot at the URLManager overload that splits links itself.
 */
#include "app/links/deep_links_install.h"

#include "app/links/url_manager.h"
#include "app/startup_slots.h"

void InstallDeepLinks() {
  Startup().OpenURL = [](const std::string& url) { URLManager::OpenURL(std::string_view(url)); };
}
