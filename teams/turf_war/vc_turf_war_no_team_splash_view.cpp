/*
 * Links the two buttons of the no-team popup to its delegate and lets go of the picture when the
 * popup is destroyed. GetUIComponents finds the parts and connects the clicks; each click plays a
 * sound and passes the choice on, while closing is passed on without a sound. With no delegate
 * set, a click only plays its sound.
 */
#include "teams/turf_war/vc_turf_war_no_team_splash_view.h"

#include "engine/ui/ui_sprite.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "ui/interface_sounds.h"

namespace {

using TurfWarScreenParts::ConnectClick;

}  // namespace

void VCTurfWarNoTeamSplashView::GetUIComponents() {
  ImageView = ComponentAtPath<UITexture>(transform(), WorldMapTurfWarScreenTexts::kPopupImage);
  JoinTeamButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kJoinTeamButton);
  SeeEventButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kSeeEventButton);
  const Handle<VCTurfWarNoTeamSplashView> self = ObjectMap::HandleOf(this);
  using S = VCTurfWarNoTeamSplashView;
  ConnectClick(JoinTeamButton, self, [](S& s, UIEventButton* sender) { s.OnJoinTeamClick(sender); });
  ConnectClick(SeeEventButton, self, [](S& s, UIEventButton* sender) { s.OnSeeEventClick(sender); });
  AbstractPopup::GetUIComponents();
}

void VCTurfWarNoTeamSplashView::OnJoinTeamClick(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (Delegate) Delegate->NoTeamSplashScreenJoinTeamClick();
}

void VCTurfWarNoTeamSplashView::OnSeeEventClick(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (Delegate) Delegate->NoTeamSplashScreenSeeEventClick();
}

void VCTurfWarNoTeamSplashView::ClosePopup() {
  if (Delegate) Delegate->NoTeamSplashScreenClose();
}

void VCTurfWarNoTeamSplashView::OnDestroy() {
  // The image may not have been found, or may be gone by now, so the handle is resolved first.
  if (UITexture* image = ImageView.Get()) image->mainTexture.reset();
  AbstractPopup::OnDestroy();
}
