/*
 * Decides whether the mystery-box catalogue must be fetched before the scene goes on, and keeps
 * the step open meanwhile. Process either goes straight to DataReady or starts Load, whose
 * callbacks lead to DataReady or LoadFailed; the alert's retry leads from LoadFailed back to Load.
 * The step completes only through DataReady.
 */
#include "app/unity/steps/mystery_box_load_data_process.h"

#include <string>

#include "app/unity/steps/mystery_box_asset_slots.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "engine/localization.h"
#include "foundation/error.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

void MysteryBoxLoadDataProcess::Process() {
  // Must come first: the fetch may answer after Process returns, and without the hold the step
  // would complete at that return.
  HoldForCompletion();
  const MysteryBoxAssetSlots& slots = MysteryBoxAssets();
  // An unset slot counts as no reload due; it is tested before the call because calling an empty
  // std::function throws.
  if (!slots.ShouldReload || !slots.ShouldReload()) {
    DataReady();
    return;
  }
  Load();
}

void MysteryBoxLoadDataProcess::Load() {
  const MysteryBoxAssetSlots& slots = MysteryBoxAssets();
  if (!slots.LoadMysteryBoxData) {
    JUVLog::Warning("MysteryBoxLoadDataProcess: no catalogue to load; going on without it");
    DataReady();
    return;
  }
  // The callbacks keep only a weak reference, so they don't prolong the step's life; an answer for
  // a destroyed or aborted step is dropped.
  const std::weak_ptr<AbstractProcess> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<MysteryBoxLoadDataProcess>(weak.lock()); };
  slots.LoadMysteryBoxData(
      [self] {
        if (auto step = self(); step && !step->IsAborted()) step->DataReady();
      },
      [self](const Error& error) {
        if (auto step = self(); step && !step->IsAborted()) step->LoadFailed(error);
      });
}

void MysteryBoxLoadDataProcess::DataReady() {
  if (const auto& set = MysteryBoxAssets().SetShouldReload) set(false);
  NSNotificationCenter::DefaultCenter().PostNotification(UnityTexts::MysteryBoxDataLoadedNotification);
  Complete();
}

void MysteryBoxLoadDataProcess::LoadFailed(const Error& error) {
  JUVLog::Warning("MysteryBoxLoadDataProcess: the catalogue did not load: " + error.ToString());
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("MysteryBoxLoadDataProcess: no alert view to show the failure; the scene waits");
    return;
  }
  const std::weak_ptr<AbstractProcess> weak = weak_from_this();
  alert->InitWithTitle(
      Localization::Get(std::string(UnityTexts::MysteryBoxLoadFailedTitleKey)),
      Localization::Get(std::string(UnityTexts::MysteryBoxLoadFailedMessageKey)),
      Localization::Get(std::string(UnityTexts::MysteryBoxLoadRetryKey)),
      Localization::Get(std::string(UnityTexts::MysteryBoxLoadCloseKey)),
      [weak](bool) {
        auto step = std::static_pointer_cast<MysteryBoxLoadDataProcess>(weak.lock());
        // Retry enters Load, not Process, so the hold is not taken a second time and the reload
        // flag is not asked again.
        if (step && !step->IsAborted()) step->Load();
      },
      [](bool) {
        // The reload flag stays set, so the next opening asks again.
        UnityCommManager::SharedInstance().ClearRequestQueue(true);
        NavigationCommander::SharedInstance().PerformPop();
      });
  alert->ShowWithAnimation(true);
}
