// MysteryBoxDataManager: the process-wide mystery-box catalogue (every box on offer, keyed by its
// id and kept in the order the server listed them), the crate scene's dated loading screens, the
// flag that asks the crate screen to load the catalogue again and the flag that the loading
// screen has been shown. Filled from the server's box list or from the log-in's boxes. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "store/mystery/mystery_box_records.h"

class MysteryBoxDataManager {
 public:
  using Json = nlohmann::ordered_json;
  using BoxList = std::vector<std::shared_ptr<MysteryBox>>;

  static MysteryBoxDataManager& SharedInstance();

  // The crate screen loads the catalogue from the server before it shows boxes.
  bool ShouldReload = false;
  // The loading screen has been shown since the last log-in.
  bool MysteryBoxLoadingScreenViewed = false;

  // The catalogue in the order its boxes were given; ids are unique.
  const BoxList& MysteryBoxes() const { return boxes_; }
  const std::vector<std::shared_ptr<::MysteryBoxLoadingScreen>>& MysteryBoxLoadingScreens() const {
    return loadingScreens_;
  }
  // The loading screen to show now: none once viewed, else the last one not yet ended.
  std::shared_ptr<::MysteryBoxLoadingScreen> MysteryBoxLoadingScreen() const;
  void ClearMysteryBoxLoadingScreens() { loadingScreens_.clear(); }
  void AddMysteryBoxLoadingScreen(std::shared_ptr<::MysteryBoxLoadingScreen> screen);

  std::shared_ptr<MysteryBox> GetMysteryBoxByID(int32_t boxID) const;
  // A box not in the catalogue counts as expired; EndDate 0 never expires; otherwise from the
  // server time stamp EndDate on.
  bool IsMysteryBoxExpired(int32_t boxID) const;
  // The boxes not expired, ascending by SortOrder; equal orders keep the catalogue's order.
  BoxList GetSortedMysteryBoxList() const;

  // Replaces the catalogue; a null box or a second box of a known id is skipped (warning).
  void SetMysteryBoxData(const BoxList& boxes);
  // Replaces the catalogue with the boxes parsed from the array.
  void SetMysteryBoxData(const Json& dictionaries);
  // The boxes the dictionaries describe, in order. A dictionary that does not describe a
  // MysteryBox, or one that cannot be read, is skipped with a warning; so is a second box of a
  // known id (the first stays). Anything but an array gives none (warning).
  static BoxList ParseMysteryBoxData(const Json& dictionaries);

  // Empties the catalogue at once and fetches it from the server. A reply that is not an array
  // leaves the catalogue empty and fails with an Error, as does a failed request.
  void LoadMysteryBoxData(std::function<void()> onSuccess,
                          std::function<void(const Error&)> onFailure);

 private:
  MysteryBoxDataManager() = default;

  BoxList boxes_;
  std::unordered_map<int32_t, std::shared_ptr<MysteryBox>> byId_;
  std::vector<std::shared_ptr<::MysteryBoxLoadingScreen>> loadingScreens_;
};
