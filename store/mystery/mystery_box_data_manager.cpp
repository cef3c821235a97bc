/*
 * Keeps the mystery-box catalogue as an ordered list and an id index that share the same box
 * objects, and answers lookups, expiry and sorting from them. Server JSON is first parsed into a
 * list of distinct, readable boxes, and that list then replaces both containers together. A fetch
 * empties the catalogue before the request goes out, so until a good reply arrives every lookup
 * finds nothing. The loading screens are a separate list that a catalogue change does not touch.
 */
#include "store/mystery/mystery_box_data_manager.h"

#include <algorithm>
#include <string>

#include "api/vc_web_inventory_requests.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "ui/display/display_helpers.h"

namespace {

constexpr std::string_view kErrorDomain = "MysteryBoxDataManager";

// Whether the dictionary names the box class (or one derived from it); the mapper then builds
// nothing else.
bool NamesBoxClass(const nlohmann::ordered_json& dictionary, std::string& named) {
  if (!dictionary.is_object()) {
    named = "a " + std::string(dictionary.type_name());
    return false;
  }
  const auto type = dictionary.find(NetworkUtility::kTypeKey);
  if (type == dictionary.end() || !type->is_string()) {
    named = "no class";
    return false;
  }
  named = type->get<std::string>();
  const ModelClass* modelClass = ModelRegistry::Find(named);
  return modelClass && modelClass->IsA(MysteryBox::StaticClassName());
}

}  // namespace

// The instance is made on the first call and lives until the program ends, which lets the request
// callbacks below hold a plain this.
MysteryBoxDataManager& MysteryBoxDataManager::SharedInstance() {
  static MysteryBoxDataManager manager;
  return manager;
}

std::shared_ptr<::MysteryBoxLoadingScreen> MysteryBoxDataManager::MysteryBoxLoadingScreen() const {
  if (MysteryBoxLoadingScreenViewed) return nullptr;
  std::shared_ptr<::MysteryBoxLoadingScreen> chosen;
  // There is no early exit, so the last match wins: with A ended and B and C still running, C is
  // returned. A screen without an EndDate is tested with an end of 0.
  for (const auto& screen : loadingScreens_) {
    if (screen && DateHelper::IsBetweenDates(0, screen->EndDate.value_or(0))) chosen = screen;
  }
  return chosen;
}

void MysteryBoxDataManager::AddMysteryBoxLoadingScreen(
    std::shared_ptr<::MysteryBoxLoadingScreen> screen) {
  if (!screen) {
    JUVLog::Warning("MysteryBoxDataManager: a null loading screen is not added");
    return;
  }
  loadingScreens_.push_back(std::move(screen));
}

std::shared_ptr<MysteryBox> MysteryBoxDataManager::GetMysteryBoxByID(int32_t boxID) const {
  const auto it = byId_.find(boxID);
  return it == byId_.end() ? nullptr : it->second;
}

bool MysteryBoxDataManager::IsMysteryBoxExpired(int32_t boxID) const {
  const auto box = GetMysteryBoxByID(boxID);
  // While a fetch is under way the catalogue is empty, so every id is reported as expired.
  if (!box) return true;
  if (box->EndDate == 0) return false;
  // The end itself is already expired: with EndDate 1000 the box is on offer at 999 and expired at
  // 1000. The sorted list applies the same limit.
  return GameTimer::SharedInstance().TimeStamp() >= box->EndDate;
}

MysteryBoxDataManager::BoxList MysteryBoxDataManager::GetSortedMysteryBoxList() const {
  BoxList listed;
  listed.reserve(boxes_.size());
  const int32_t now = GameTimer::SharedInstance().TimeStamp();
  for (const auto& box : boxes_) {
    if (box->EndDate == 0 || now < box->EndDate) listed.push_back(box);
  }
  // The sort has to be stable to keep the server's order among equals: boxes A, B, C with
  // SortOrder 2, 1, 1 come out as B, C, A.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a->SortOrder < b->SortOrder; });
  return listed;
}

void MysteryBoxDataManager::SetMysteryBoxData(const BoxList& boxes) {
  // The new contents are built aside and moved in at the end, so the list and the index change
  // together and the argument may even be the current catalogue.
  BoxList kept;
  std::unordered_map<int32_t, std::shared_ptr<MysteryBox>> byId;
  kept.reserve(boxes.size());
  byId.reserve(boxes.size());
  for (const auto& box : boxes) {
    if (!box) {
      JUVLog::Warning("MysteryBoxDataManager: a null box is skipped");
      continue;
    }
    // emplace leaves an existing entry alone, so the index and the list both keep the first box of
    // an id.
    if (!byId.emplace(box->MysteryBoxID, box).second) {
      JUVLog::Warning("MysteryBoxDataManager: a second box " + std::to_string(box->MysteryBoxID) +
                      " is skipped; the first stays");
      continue;
    }
    kept.push_back(box);
  }
  boxes_ = std::move(kept);
  byId_ = std::move(byId);
}

void MysteryBoxDataManager::SetMysteryBoxData(const Json& dictionaries) {
  // Parsing has already dropped unreadable and repeated entries. Anything but an array parses to
  // an empty list, which empties the catalogue.
  SetMysteryBoxData(ParseMysteryBoxData(dictionaries));
}

MysteryBoxDataManager::BoxList MysteryBoxDataManager::ParseMysteryBoxData(
    const Json& dictionaries) {
  BoxList boxes;
  if (!dictionaries.is_array()) {
    JUVLog::Warning("MysteryBoxDataManager: the box list is a " +
                    std::string(dictionaries.type_name()) + ", not an array; no boxes");
    return boxes;
  }
  boxes.reserve(dictionaries.size());
  std::unordered_map<int32_t, bool> seen;
  seen.reserve(dictionaries.size());
  size_t index = 0;
  for (const Json& dictionary : dictionaries) {
    // The index advances for skipped entries too, so a warning names the position in the server's
    // array. If entry 0 is box 7, entry 1 has no class and entry 2 is box 7 again, the warnings
    // name entries 1 and 2 and one box is returned.
    const std::string where = "MysteryBoxDataManager: entry " + std::to_string(index++);
    std::string named;
    if (!NamesBoxClass(dictionary, named)) {
      JUVLog::Warning(where + " describes " + named + ", not a MysteryBox; skipped");
      continue;
    }
    std::string failure;
    auto box = NetworkUtility::DictionaryToManagedObject<MysteryBox>(dictionary, nullptr, &failure);
    if (!box) {
      JUVLog::Warning(where + " cannot be read (" + failure + "); skipped");
      continue;
    }
    if (!seen.emplace(box->MysteryBoxID, true).second) {
      JUVLog::Warning(where + " repeats box " + std::to_string(box->MysteryBoxID) +
                      "; skipped, the first stays");
      continue;
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

void MysteryBoxDataManager::LoadMysteryBoxData(std::function<void()> onSuccess,
                                               std::function<void(const Error&)> onFailure) {
  // Emptied before the request, so a failed fetch leaves no old boxes behind.
  boxes_.clear();
  byId_.clear();
  VCWebMysteryBoxRequests::GetMysteryBoxes(
      [this, onSuccess, onFailure](const Json& reply) {
        // Checked here although the parser also accepts a non-array, because the parser would only
        // warn and the caller would then be told of a success with no boxes.
        if (!reply.is_array()) {
          const std::string reason = "the box list reply is a " + std::string(reply.type_name()) +
                                     ", not an array";
          JUVLog::Warning("MysteryBoxDataManager: " + reason + "; the catalogue stays empty");
          if (onFailure) {
            onFailure(Error(std::string(kErrorDomain), ClientErrorCode::MalformedReply,
                            Json{{std::string(Error::DescriptionKey), reason}}));
          }
          return;
        }
        SetMysteryBoxData(reply);
        if (onSuccess) onSuccess();
      },
      [onFailure](const Error& error) {
        if (onFailure) onFailure(error);
      });
}
