// The default collect popup: a JUVAlertView by class name with the goal-complete title, a
// GoalCompleteView as its content when that class is registered, and the collect caption.
#include "campaign/missions/mission_collect_popup.h"

#include <string>
#include <utility>

#include "campaign/missions/mission_texts.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

bool MissionCollectPopupService::ShowCollect(const std::shared_ptr<Mission>& /*mission*/,
                                             std::function<void()> onCollect) {
  auto& navigation = NavigationCommander::SharedInstance();
  auto* alert =
      navigation.UIViewFromClassName<JUVAlertView>(std::string(MissionTexts::AlertViewClass));
  if (!alert) {
    JUVLog::Warning("MissionCollectPopup: no alert view");
    return false;
  }
  UIView* content = navigation.UIViewFromClassName(std::string(MissionTexts::GoalCompleteViewClass));
  alert->InitWithTitle(Localization::Get(std::string(MissionTexts::CollectTitleKey)), content,
                       Localization::Get(std::string(MissionTexts::CollectButtonKey)), "",
                       [onCollect = std::move(onCollect)](bool) {
                         if (onCollect) onCollect();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
  return true;
}
