#include "lobby/room/race_lobby_view.h"

#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_manager.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

void TurfWarExpiredView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  titleLabel = map.Map(titleLabel);
  messageLabel = map.Map(messageLabel);
}

RaceLobbyView::~RaceLobbyView() = default;

JUVAlertView* RaceLobbyView::TurfWarAlertView() const { return turfWarAlertView_.Get(); }
bool RaceLobbyView::RacingBarActive() const { return false; }
void RaceLobbyView::Initialize() {}
void RaceLobbyView::InitForTurfWar(VCTurfWarLoginSource* turfWarManager) {
  turfWarManager_ = turfWarManager;
}
void RaceLobbyView::GetUIComponents() { JUVBaseOverlayView::GetUIComponents(); }
void RaceLobbyView::Show() { JUVBaseOverlayView::Show(); }
void RaceLobbyView::LateUpdate() { JUVBaseOverlayView::LateUpdate(); }
void RaceLobbyView::OnDestroy() {}
void RaceLobbyView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
}
void RaceLobbyView::ShowRacingBar() {}
void RaceLobbyView::SetEventTimerPosition(EventTimerPosition position) {
  eventTimerPosition = position;
}
void RaceLobbyView::ResizeClippingArea() {}
void RaceLobbyView::RefreshScroller() {}
void RaceLobbyView::ReloadScroller() {}
void RaceLobbyView::PostChatMessage(const ChatMessage* /*message*/) {}
void RaceLobbyView::CheckTurfWarLegExpired() {}
void RaceLobbyView::ToggleOfflineModeOnly() {}
void RaceLobbyView::RaceLobbyLoading() {}
void RaceLobbyView::UpdateTurfWarTimer() {}
void RaceLobbyView::StartEventTimerGlow() {}
void RaceLobbyView::StopEventTimerGlow() {}
void RaceLobbyView::HandleTurfWarLegExpired() {}
void RaceLobbyView::BtnChatClicked() {}
bool RaceLobbyView::CanDisplayHint(int /*action*/) { return false; }
const NavigationData& RaceLobbyView::GetDependencyData() const { return dependencyData_; }
void RaceLobbyView::ViewWillPerformPop() {}
int RaceLobbyView::NumberOfViews() { return 0; }
Transform* RaceLobbyView::CreateView() { return nullptr; }
void RaceLobbyView::ConfigureViewAtIndex(int /*index*/, Transform* /*view*/) {}
void RaceLobbyView::ResetRoomLabel() {}
Vector3 RaceLobbyView::EventTimerLocalPosition(int32_t /*position*/, Vector2 /*screen*/) {
  return {};
}
