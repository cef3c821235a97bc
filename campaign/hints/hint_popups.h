// How the hint rules show their popup and open their links: the avatar popup made by class name
// in hint mode, and an in-game link handed to URLManager. Tests may replace the link opener.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "campaign/campaign_screen_parts.h"

namespace HintPopups {

using Answer = std::function<void(bool)>;

// Makes the avatar popup by class name, sets it up in hint mode and shows it; false (logged)
// when no avatar popup could be made. panelDepth, when above 0, is the depth its panels start
// from (drawn above other panels).
bool Show(int hintType, const std::string& message, const std::string& acceptTitle,
          const std::string& cancelTitle, Answer accept, Answer decline, int panelDepth = 0);

// The localised text of a key.
using CampaignScreenParts::Text;
// The text with "{0}", "{1}", ... replaced by the arguments.
std::string Format(std::string text, std::initializer_list<std::string> arguments);

// Opens the in-game link scheme + path (through URLManager::OpenURL unless replaced).
void OpenLink(const std::string& path);
// Replaces the opener (null restores URLManager); returns the previous one.
using LinkOpener = std::function<void(const std::string& url)>;
LinkOpener SetLinkOpener(LinkOpener opener);

}  // namespace HintPopups
