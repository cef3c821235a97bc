// Base of the start-up chain's steps: the loading manager they report to, and the breadcrumb
// and step-label helpers every step uses. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class JUVLoadingManager;

class LoadingStep : public AbstractProcess, public NotificationObserver {
 public:
  explicit LoadingStep(JUVLoadingManager& manager) : manager_(manager) {}
  // Removes every observation of the step, then aborts it.
  void Abort() override;

 protected:
  JUVLoadingManager& Manager() const { return manager_; }
  static void BreadCrumb(std::string_view text);
  // The localised text of the key in the loading screen's step label.
  void StepLabel(std::string_view key) const;
  void RemoveObservations() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

 private:
  JUVLoadingManager& manager_;
};

// A step of the chain whose work is not built yet: it logs its name and completes.
class PlaceholderLoadingStep : public LoadingStep {
 public:
  PlaceholderLoadingStep(JUVLoadingManager& manager, std::string_view name)
      : LoadingStep(manager), name_(name) {}
  const std::string& Name() const { return name_; }

 protected:
  void Process() override;

 private:
  std::string name_;
};
