/*
 * Wires the close button, shows a picture handed over in the navigation data and announces the end
 * of the screen through the notification centre. A click reaches OnClose, which finishes the base
 * close before it posts. OnDestroy posts the same notification, so an observer must cope with
 * hearing it twice for one screen.
 */
#include "store/mystery/mystery_box_loot_splash_screen_view.h"

#include "engine/texture.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/widgets/ui_event_button.h"

void MysteryBoxLootSplashScreenView::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  CloseButton = map.Map(CloseButton);
  SplashTexture = map.Map(SplashTexture);
}

void MysteryBoxLootSplashScreenView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  UIEventButton* close = CloseButton.Get();
  if (!close) return;
  // Dropping the old token first keeps a single subscription when GetUIComponents runs again. The
  // callback holds a handle rather than this, so a click that outlives the view does nothing.
  close->OnClickCallback.Remove(closeToken_);
  closeToken_ = close->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton* sender) {
    if (MysteryBoxLootSplashScreenView* view = self.Get()) view->OnClose(sender);
  });
}

void MysteryBoxLootSplashScreenView::LoadWithData(const NavigationData& data) {
  UITexture* widget = SplashTexture.Get();
  const auto texture = data.Object<Texture2D>(MysteryBoxViewTexts::SplashTextureKey);
  if (!widget || !texture) return;
  widget->mainTexture = texture;
  // Square at its width: the toolkit's aspect lock follows the texture's own ratio, so the widget
  // stays unlocked and is sized here.
  widget->keepAspectRatio = UIAspect::Free;
  // A 300 by 180 widget becomes 300 by 300.
  widget->SetDimensions(widget->width(), widget->width());
}

void MysteryBoxLootSplashScreenView::OnClose(Component* /*sender*/) {
  JUVBaseModalController::OnClose();
  NSNotificationCenter::DefaultCenter().PostNotification(MysteryBoxViewTexts::LootSplashClosedNotification);
}

void MysteryBoxLootSplashScreenView::OnDestroy() {
  JUVBaseModalController::OnDestroy();
  NSNotificationCenter::DefaultCenter().PostNotification(MysteryBoxViewTexts::LootSplashClosedNotification);
}
