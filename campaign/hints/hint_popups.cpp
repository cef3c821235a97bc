/*
 * Shows the avatar popup for the hint rules, fills numbered marks in their texts and opens in-game
 * links. Show works in a fixed order: make the popup, move its panels, set it up, then show it.
 * Links go to a replaceable opener held in one static, or to URLManager while that is empty.
 */
#include "campaign/hints/hint_popups.h"

#include <utility>

#include "app/links/url_manager.h"
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_texts.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

namespace HintPopups {

namespace {
LinkOpener& Opener() {
  static LinkOpener opener;
  return opener;
}
}  // namespace

bool Show(int hintType, const std::string& message, const std::string& acceptTitle,
          const std::string& cancelTitle, Answer accept, Answer decline, int panelDepth) {
  auto* popup = NavigationCommander::SharedInstance().UIViewFromClassName<AvatarAlertView>(
      std::string(AvatarAlertView::kClassName));
  if (!popup) {
    JUVLog::Error("HintPopups: no avatar popup could be made");
    return false;
  }
  if (panelDepth > 0) popup->RaisePanelsTo(panelDepth);
  popup->InitHintsModeWithHintType(hintType, message, acceptTitle, cancelTitle, std::move(accept),
                                   std::move(decline));
  popup->Show();
  return true;
}

std::string Format(std::string text, std::initializer_list<std::string> arguments) {
  int index = 0;
  for (const std::string& argument : arguments) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark is not
    // replaced again without end.
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + argument.size())) {
      text.replace(at, mark.size(), argument);
    }
  }
  return text;
}

void OpenLink(const std::string& path) {
  const std::string url = std::string(HintsTexts::kLinkScheme) + path;
  if (Opener()) {
    Opener()(url);
    return;
  }
  URLManager::OpenURL(url);
}

// The old opener is handed back so that a test can restore it afterwards.
LinkOpener SetLinkOpener(LinkOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace HintPopups
