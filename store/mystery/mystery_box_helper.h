// MysteryBoxHelper: the small mystery-box operations other screens need: the listing image names
// of boxes and prize cars, the test for a change of the player's box tokens, and two checks on
// turf-war reward lists. MysteryBoxDisbursementHelper: pays out a box purchase's reply (cars,
// items, the server's final balances and the opened count). Static; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct NSNotification;
class Car;
class EventRewardPayload;
class EventRewards;
class GameObject;
class Material;
class MysteryBox;
class MysteryBoxCrateHost;
class MysteryBoxPayload;
class MysteryBoxTokenCountView;

class MysteryBoxHelper {
 public:
  // Opens the crate screen over the crate scene on that box (-1: the first on offer), behind the
  // loading overlay; nothing when the crate scene already shows.
  static void LoadMysteryBoxController(int32_t boxID);
  // "<folder>/<file>" becomes folder, "/", the device's resolution folder, "/", file (parts after
  // the second are dropped). A path without "/" comes back unchanged (warning); one the image
  // cache would not store (such as one with "..") gives the empty name (warning).
  static std::string ParseMysteryBoxImageName(std::string_view path);
  // The catalogue car's image prefix, the car id, the colour piece of its default mystery-box
  // colour, the wrap piece when it has a wrap, and the prize suffix.
  static std::string GetMysteryBoxCarListingImageFileName(const Car& car);
  static int32_t GetMysteryBoxCarListingImageFileVersion(const Car& car);
  // The host's material named by the box's Material; none (logged) when it has none of that name.
  static std::shared_ptr<Material> GetMysteryBoxMaterial(const MysteryBox& box, const MysteryBoxCrateHost& host);
  // A token badge made from its prefab as a child of the parent; none (logged) without the prefab.
  static MysteryBoxTokenCountView* AddTokenViewToParent(GameObject& parent);
  // The badge shows the player's tokens of the boxes on offer.
  static void ShowTotalTokensCount(MysteryBoxTokenCountView* view);
  // Nothing without a view; hidden at a count of 0 or below, else the count shown.
  static void UpdateMysteryBoxTokenCountView(MysteryBoxTokenCountView* view, int32_t count);
  // A player-value change whose key is the one the token balances are announced under.
  static bool WereTokensUpdatedBasedOnNotification(const NSNotification& notification);

  // The payloads of every reward, in order (null rewards and payloads are left out).
  static std::vector<std::shared_ptr<EventRewardPayload>> CreateEventRewardPayloadList(
      const std::vector<std::shared_ptr<EventRewards>>* rewards);
  // False for no list; otherwise whether a payload has an inventory row.
  static bool DoesPayloadListContainInventoryItems(
      const std::vector<std::shared_ptr<EventRewards>>* rewards);
  // False for no list; otherwise whether a payload's item is of kind 14 (a payload without an
  // item holds no tokens).
  static bool DoesPayloadListContainMysteryBoxTokens(
      const std::vector<std::shared_ptr<EventRewards>>* rewards);
};

class MysteryBoxDisbursementHelper {
 public:
  // Each payload's car and row, then its bonus cars and items, in list order; then the last
  // payload's balances replace the player's and its opened count becomes the box's. Null
  // payloads are skipped (warning); an empty list pays nothing and changes nothing (error).
  static void DisburseMysteryBoxPayloads(const std::vector<std::shared_ptr<MysteryBoxPayload>>& payloads,
                                         int32_t boxID);
  // The payload's bonus cars and bonus items; the bonus currencies arrive in the balances.
  static void DisburseMysteryBoxPayload(const MysteryBoxPayload& payload);
};
