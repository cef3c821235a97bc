/*
 * Moves the tutorial along on posted notifications, in two ways. A chain step holds itself open in
 * Process, registers an observer and acts when the post arrives; the display step then reaches the
 * overlay through TutorialManager, writes its text and completes. The action list instead counts
 * posts in advanceIndex, while a coroutine compares that count with step once a frame.
 */
#include "campaign/tutorial/tutorial_steps.h"

#include <any>

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_comm_manager_unity.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "campaign/tutorial/tutorial_race_overlay_view.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "engine/game_object.h"
#include "engine/ui/ui_label.h"
#include "foundation/camera_signal_notifications.h"

// Leaves both names empty, so Process shows the message straight away.
DisplayTutorialMessageProcess::DisplayTutorialMessageProcess(std::string message)
    : message(std::move(message)) {}

// If both names are given, Process waits for the signal and ignores the notification.
DisplayTutorialMessageProcess::DisplayTutorialMessageProcess(std::string signal,
                                                             std::string notification,
                                                             std::string message)
    : signalName(std::move(signal)),
      notificationName(std::move(notification)),
      message(std::move(message)) {}

void DisplayTutorialMessageProcess::Process() {
  // Comes before the branches because the last one can reach Complete within this same call.
  HoldForCompletion();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (!signalName.empty()) {
    for (std::string_view name : CameraSignalNotifications::kBoth) {
      center.AddObserver<&DisplayTutorialMessageProcess::SignalReceived>(this, name);
    }
  } else if (!notificationName.empty()) {
    center.AddObserver<&DisplayTutorialMessageProcess::NotificationReceived>(this,
                                                                             notificationName);
  } else {
    ShowMessage();
  }
}

void DisplayTutorialMessageProcess::SignalReceived(const NSNotification& notification) {
  // The cast gives null unless the payload is exactly a std::string. Such a post, or a signal with
  // another name, leaves the observers in place and the step waiting.
  const auto* signal = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!signal || signal->empty() || *signal != signalName) return;
  // Removed before the message is shown, so a second post, perhaps under the other name, cannot
  // complete the step twice.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  ShowMessage();
}

void DisplayTutorialMessageProcess::NotificationReceived() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  ShowMessage();
}

void DisplayTutorialMessageProcess::ShowMessage() {
  // Holds the step for the whole call, so it still exists if Complete makes the chain let go of
  // it.
  const auto keep = KeepAlive();
  TutorialRaceOverlayView* overlay = TutorialManager::SharedInstance().TutorialOverlay();
  if (message.empty()) {
    if (overlay) {
      overlay->gameObject()->SetActive(false);
      if (UILabel* label = overlay->avatarLabel.Get()) label->SetText("");
    }
  } else if (overlay) {
    if (GameObject* avatar = overlay->avatarView.Get()) avatar->SetActive(true);
    if (UILabel* label = overlay->avatarLabel.Get()) label->SetText(message);
  }
  // Reached without an overlay too: the text is skipped but the chain goes on.
  Complete();
}

void DisplayTutorialMessageProcess::Abort() {
  // Stops a late signal from showing the message of an aborted step.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractProcess::Abort();
}

// ---- TutorialProcess ----

TutorialProcess::TutorialProcess() {
  NSNotificationCenter::DefaultCenter().AddObserver<&TutorialProcess::TutorialAdvance>(
      this, TutorialTexts::TutorialAdvanceNotification);
}

TutorialProcess::~TutorialProcess() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// Add actions before Run, which fixes count; the loop does not wait for ones added later.
void TutorialProcess::AddChildProcess(std::function<void()> action) {
  actions.push_back(std::move(action));
}

void TutorialProcess::TutorialAdvance() { ++advanceIndex; }

void TutorialProcess::Run() {
  running = true;
  // Observing starts in the constructor, so posts that came before Run are discarded here.
  advanceIndex = 0;
  step = 1;
  count = actions.size();
  Component* host = UnityCommManager::SharedInstance().unityCommManagerUnity();
  if (!host) return;
  routine_ = host->StartCoroutine(RunActions());
}

// With two actions, the first runs at once and waits for advanceIndex to reach 1; the first post
// lets the second run, and the next post makes it 2, which ends the loop and calls Destroy.
// Stopping leaves through co_return instead, without Destroy.
Coroutine TutorialProcess::RunActions() {
  while (advanceIndex < count) {
    // count is fixed in Run while Destroy can empty the list, so the index is checked against the
    // list as well. An empty action does nothing but still uses up one advance.
    if (running && advanceIndex < actions.size() && actions[advanceIndex]) actions[advanceIndex]();
    while (advanceIndex < step) {
      if (!running) co_return;
      co_await NextFrame();
    }
    ++step;
  }
  Destroy();
}

void TutorialProcess::Destroy() {
  actions.clear();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// ---- QueuueTrackTutorialMessageProcess ----

void QueuueTrackTutorialMessageProcess::Initialize(std::string signal, std::string notification,
                                                   const std::string& /*message*/,
                                                   const void* /*dictionary*/) {
  // Process reads both names when it registers, so they must be set before the step starts.
  signalName = std::move(signal);
  notificationName = std::move(notification);
}

void QueuueTrackTutorialMessageProcess::Process() {
  HoldForCompletion();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (!signalName.empty()) {
    for (std::string_view name : CameraSignalNotifications::kBoth) {
      // The signal's payload is not compared with signalName here: the first camera signal under
      // either name ends the observing.
      center.AddObserver<&QueuueTrackTutorialMessageProcess::NotificationReceived>(this, name);
    }
  } else if (!notificationName.empty()) {
    center.AddObserver<&QueuueTrackTutorialMessageProcess::NotificationReceived>(
        this, notificationName);
  }
}

void QueuueTrackTutorialMessageProcess::NotificationReceived() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}
