// The small user-interface steps the lobby manager and the lobby states share: the overlay's chat
// area shown or hidden, the lobby's top bar, the lobby's alerts and the avatar hint popup made by
// class name, and a text cut to whole code points. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class RaceLobbyView;

namespace RaceLobbyUI {

// The overlay's chatPanel and chatButton.
void ShowChat(RaceLobbyView& view, bool shown);
// The application delegate shows the top bar, in its race-lobby state.
void ShowLobbyNavigationBar();
// A JUVAlertView made by class name with one confirm button; onClosed (may be null) runs when
// the button is tapped. Nothing opens when no alert could be made (the factory logs it).
void ShowAlert(const std::string& title, const std::string& message, bool animated,
               std::function<void()> onClosed);
// The avatar popup in hint mode with one confirm button running onButton; an avatar popup that
// is not registered is logged and nothing opens.
void ShowAvatarHint(int32_t hintType, const std::string& text, std::function<void()> onButton);
// The first maxCodePoints code points of UTF-8 text (all of it when shorter).
std::string CutToCodePoints(const std::string& text, size_t maxCodePoints);

}  // namespace RaceLobbyUI
