// Small helpers the start, search and join-request screens share.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace teamstart {

using TeamScreenParts::Nav;
using TeamScreenParts::PlayerID;
using TeamScreenParts::ShowObject;
using TeamScreenParts::ShowPart;
using TeamScreenParts::Store;

// Replaces every "{n}" mark of the text by the value.
inline std::string Format(std::string text, std::string_view mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

// The localized member-limit text ("/{0}") with the game's team size limit.
inline std::string MemberLimitText(const char* key) {
  return Format(Localization::Get(key), "{0}",
                std::to_string(StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit));
}

// A one-button alert; the callback (if any) runs on its button.
inline void ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                      AlertCallback onButton = nullptr) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, button, "", std::move(onButton), nullptr);
  alert->ShowWithAnimation(true);
}

// The list container's panel one above the list's, so the frame draws over the rows.
inline void RaiseContainerAboveList(UIScrollCycler* list, UIWidget* container) {
  const UIScrollView* scroll = list ? list->GetScrollView() : nullptr;
  const UIPanel* listPanel = scroll ? scroll->gameObject()->GetComponent<UIPanel>() : nullptr;
  UIPanel* containerPanel = container ? container->gameObject()->GetComponent<UIPanel>() : nullptr;
  if (listPanel && containerPanel) containerPanel->depth = listPanel->depth + 1;
}

// A new row from the prefab under the list, at zero with unit scale.
inline GameObject* NewRow(GameObject* prefab, UIScrollCycler* list) {
  if (!prefab || !list) return nullptr;
  GameObject* row = GameObject::Instantiate(prefab, list->transform());
  row->transform()->localPosition = {};
  row->transform()->localScale = Vector3::one();
  return row;
}

// The start screen when the player may make a team or holds an invitation, else the search.
inline const char* NoTeamScreen() {
  UserDataManager& store = Store();
  return store.UserCanCreateTeam() || !store.teamRecruitRequests().empty() ? TeamScreenTexts::kTeamStart
                                                                           : TeamScreenTexts::kTeamFind;
}

}  // namespace teamstart
