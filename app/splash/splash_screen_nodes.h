// The entries of the news splash carousel: a node wraps the object whose image the carousel
// shows (a news splash or the starter-pack offer). Main thread only.
#pragma once

#include <memory>

#include "model/extra_login_info.h"
#include "model/splash_screen_item.h"

class ISplashScreenNode {
 public:
  virtual ~ISplashScreenNode() = default;
  // Never null.
  virtual std::shared_ptr<ISplashScreenItem> GetSplashScreen() const = 0;
  // The log-in named an image for it.
  virtual bool HasImage() const = 0;
};

class NewsSplashScreenNode : public ISplashScreenNode {
 public:
  explicit NewsSplashScreenNode(std::shared_ptr<NewsSplashScreen> screen) : screen_(std::move(screen)) {}
  std::shared_ptr<ISplashScreenItem> GetSplashScreen() const override { return screen_; }
  bool HasImage() const override { return !screen_->image.empty(); }
  const std::shared_ptr<NewsSplashScreen>& Screen() const { return screen_; }

 private:
  std::shared_ptr<NewsSplashScreen> screen_;
};

class StarterPackNode : public ISplashScreenNode {
 public:
  explicit StarterPackNode(std::shared_ptr<StarterPack> pack) : pack_(std::move(pack)) {}
  std::shared_ptr<ISplashScreenItem> GetSplashScreen() const override { return pack_; }
  bool HasImage() const override { return !pack_->ImageURL.empty(); }
  const std::shared_ptr<StarterPack>& Pack() const { return pack_; }

 private:
  std::shared_ptr<StarterPack> pack_;
};
