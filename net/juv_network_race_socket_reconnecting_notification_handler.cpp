/*
 * Three of the four events store a flag and let Update compare the flags with the held view, so a
 * repeated event neither shows a second view nor hides one twice.
 */
#include "net/juv_network_race_socket_reconnecting_notification_handler.h"

void JUVNetworkRaceSocketReconnectingNotificationHandler::SocketReconnecting() {
  reconnecting_ = true;
  Update();
}

void JUVNetworkRaceSocketReconnectingNotificationHandler::SocketConnected() {
  reconnecting_ = false;
  Update();
}

void JUVNetworkRaceSocketReconnectingNotificationHandler::RaceLobbyShown() {
  lobbyShown_ = true;
  Update();
}

void JUVNetworkRaceSocketReconnectingNotificationHandler::RaceLobbyDestroyed() {
  // Hidden here directly, as Update returns early once lobbyShown_ is false.
  lobbyShown_ = false;
  if (view_) {
    view_->Hide();
    view_.reset();
  }
}

void JUVNetworkRaceSocketReconnectingNotificationHandler::Update() {
  if (!lobbyShown_) return;
  if (reconnecting_ && !view_) {
    view_ = JUVNetworkSocketServices::Get().MakeRaceSocketDisconnectedView();
    if (view_) view_->Show();
  } else if (!reconnecting_ && view_) {
    view_->Hide();
    view_.reset();
  }
}
