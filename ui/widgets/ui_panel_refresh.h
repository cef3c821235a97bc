// UIPanelRefresh: repairs the user interface when the app comes back from the background. On
// each resume a coroutine spreads the work over three frames: the menu root is switched off for
// the rest of the frame; then it is back, the panel refreshed and every avatar under the object
// that shows an image from the app's resources has its texture unloaded and its widget switched
// off and on; then the panel is marked for a full rebuild; then every label's font and size are
// refreshed. The component must not sit under the menu root, whose switching off would stop its
// coroutine. Main thread only.
#pragma once

#include "engine/game_object.h"

class UITexture;

// What the panel refresh needs of an avatar image view: whether its image came from the app's
// resources rather than a download, and the texture widget it shows.
class IAvatarImageView {
 public:
  virtual ~IAvatarImageView() = default;
  virtual bool IsLocalTexture() const = 0;
  virtual UITexture* TextureWidget() const = 0;
};

class UIPanelRefresh : public Component {
 public:
  COMPONENT_CLONE(UIPanelRefresh)
  static constexpr const char* kCoroutineName = "RefreshPanel";

  // A resume (paused false) starts RefreshPanel by name; a second resume starts a second one.
  void OnApplicationPause(bool paused) override;
  Coroutine RefreshPanel();
};
