// The entries of the news splash carousel: a node wraps the object whose page the carousel
// shows (a news splash, the starter-pack offer or the daily log-in bonus) and makes that page's
// cell by class name. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "model/extra_login_info.h"
#include "model/reward_packages.h"
#include "model/splash_screen_item.h"
#include "ui/view/ui_view.h"

class ISplashScreenNode;

// The carousel, as its page cells see it.
class IJUVSplashScreenCellViewDelegate {
 public:
  virtual ~IJUVSplashScreenCellViewDelegate() = default;
  // Ends the whole carousel.
  virtual void CellClose() = 0;
};

// The base of the carousel's page cells.
class JUVBaseSplashScreenCellView : public UIView {
 public:
  // The carousel; it outlives its cells.
  IJUVSplashScreenCellViewDelegate* cellDelegate = nullptr;
  virtual void ConfigureView(const std::shared_ptr<ISplashScreenNode>& /*node*/, GameObject* /*parentObject*/) {}
  void OnClick() {
    if (cellDelegate) cellDelegate->CellClose();
  }
};

namespace SplashCellClassNames {
inline constexpr const char* News = "JUVSplashScreenCellView";
inline constexpr const char* StarterPack = "StarterPackCellView";
inline constexpr const char* DailyLoginBonus = "JUVDailyLoginBonusCellView";
}  // namespace SplashCellClassNames

class ISplashScreenNode {
 public:
  virtual ~ISplashScreenNode() = default;
  // The page's cell, made by class name, its delegate set; null when the class is not registered.
  JUVBaseSplashScreenCellView* CreateView(IJUVSplashScreenCellViewDelegate* delegate) const;
  virtual const char* CellClassName() const = 0;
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
  const char* CellClassName() const override { return SplashCellClassNames::News; }
  const std::shared_ptr<NewsSplashScreen>& Screen() const { return screen_; }

 private:
  std::shared_ptr<NewsSplashScreen> screen_;
};

class StarterPackNode : public ISplashScreenNode {
 public:
  explicit StarterPackNode(std::shared_ptr<StarterPack> pack) : pack_(std::move(pack)) {}
  std::shared_ptr<ISplashScreenItem> GetSplashScreen() const override { return pack_; }
  bool HasImage() const override { return !pack_->ImageURL.empty(); }
  const char* CellClassName() const override { return SplashCellClassNames::StarterPack; }
  const std::shared_ptr<StarterPack>& Pack() const { return pack_; }

 private:
  std::shared_ptr<StarterPack> pack_;
};

// Today's bonus and the whole bonus list of the static data. The splash-screen manager never
// makes one; a carousel shows its page only when one is placed in its list.
class DailyLoginBonusNode : public ISplashScreenNode {
 public:
  DailyLoginBonusNode(std::shared_ptr<DailyLoginBonus> today, std::vector<std::shared_ptr<DailyLoginBonus>> all)
      : today_(std::move(today)), all_(std::move(all)) {}
  std::shared_ptr<ISplashScreenItem> GetSplashScreen() const override { return today_; }
  bool HasImage() const override { return false; }
  const char* CellClassName() const override { return SplashCellClassNames::DailyLoginBonus; }
  const std::shared_ptr<DailyLoginBonus>& GetLoginBonus() const { return today_; }
  const std::vector<std::shared_ptr<DailyLoginBonus>>& GetAllLoginBonuses() const { return all_; }

 private:
  std::shared_ptr<DailyLoginBonus> today_;
  std::vector<std::shared_ptr<DailyLoginBonus>> all_;
};
