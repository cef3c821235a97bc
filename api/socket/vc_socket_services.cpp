/*
 * Keeps the chat service's default clock out of line, so its header needs no game timer.
 */
#include "api/socket/vc_socket_services.h"

#include "foundation/game_timer.h"

// No offset from SetMainServerTimeOffset is added here.
double VCSocketChatService::GetMainServerTimeStamp() {
  return GameTimer::SharedInstance().GetTime();
}
