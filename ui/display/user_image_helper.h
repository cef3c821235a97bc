// UserImageHelper: the addresses of remote pictures (player avatars, team logos, player and stock
// car pictures), the path word of each picture kind, the splitting of ids into two-character
// folder chunks and the body colour a car picture is drawn in. Stateless; main thread only (it
// reads the session, player and catalogue stores). The fixed texts below are shared with the
// image server's layout (docs/protocol.md).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/vc_web_services.h"
#include "foundation/torvik_constants.h"

class SSUserCar;
class UserCar;

class UserImageHelper {
 public:
  using UserImageType = TorvikConstants::UserImageType;
  using UserImageIndex = TorvikConstants::UserImageIndex;

  // ---- Composition texts -------------------------------------------------------------------
  static constexpr std::string_view ImagePathSeparator = "/";
  static constexpr std::string_view ImageFileSuffix = ".png";
  static constexpr std::string_view UserImageFolder = "users/";
  static constexpr std::string_view AssetImageFolder = "images/";
  static constexpr std::string_view ServerImageFolder = "/images/";
  static constexpr std::string_view TeamImageFolder = "teams/";
  static constexpr std::string_view TeamImageVersionSeparator = ".png?v=";
  static constexpr std::string_view UserImageIndexSeparator = "_";
  static constexpr std::string_view UserImageVersionSeparator = ".png?v=";
  static constexpr std::string_view CarImageNamePrefix = "car_";
  static constexpr std::string_view CarImageIndexSeparator = "_";
  static constexpr std::string_view CarImageColorSeparator = "_c";
  static constexpr std::string_view CarImageVersionSeparator = "?v=";
  // Logged (with the kind's number) when the base address of a kind is empty.
  static constexpr std::string_view EmptyBaseError =
      "UserImageHelper: no base address for picture kind ";

  // ---- Path words of the kinds 0 to 7 (4 and unknown kinds use kind 0's) ------------------
  static constexpr std::string_view UserAvatarPathWord = "avatar";
  static constexpr std::string_view UserCarPathWord = "usercar";
  static constexpr std::string_view TeamLogoPathWord = "team";
  static constexpr std::string_view StockCarPathWord = "car";
  static constexpr std::string_view RaceRoomUserCarPathWord = "roomcar";
  static constexpr std::string_view LiveRaceCarPathWord = "livecar";
  static constexpr std::string_view StockCarByNamePathWord = "carbyname";

  // The id cut into chunks of two characters, each followed by the separator ("abcde" gives
  // "ab/cd/e/"; an empty id gives "/").
  static std::string ChunkString(std::string_view id);

  static std::string UserImageTypeToString(UserImageType type);
  static std::string UserImageTypeToString(int32_t type) {
    return UserImageTypeToString(static_cast<UserImageType>(type));
  }
  // The words of kinds 0, 1, 2, 3 and 5, in that order.
  static std::vector<std::string> UserImageTypes();
  // The enumerator name of a picture index ("Image2"); the number for values outside it.
  static std::string UserImageIndexToString(UserImageIndex index);

  static std::string URLForTeam(const std::string& teamId, int32_t version);
  // None only for a live-race car picture (kind 6) without a car; an empty text when the kind's
  // base address is empty (logged).
  static std::optional<std::string> URLForUser(const std::string& userId, UserImageType type,
                                               const std::string& graphicId, int32_t version,
                                               UserImageIndex index);
  static std::optional<std::string> URLForUser(const std::string& userId, UserImageType type,
                                               const std::string& graphicId, int32_t version,
                                               UserImageIndex index, const SSUserCar* car);
  static std::optional<std::string> URLForSSUserCar(const SSUserCar& car, UserImageType type,
                                                    UserImageIndex index);

  // Index 2 keeps the colour; otherwise a colour that is not one of the car's stock colours
  // becomes the car's first stock colour (when it has any).
  static int32_t GetBodyColorForImageType(int32_t carId, int32_t colorId, UserImageIndex index);
  // Adds 1 to the car's picture version and returns it (a new picture is then fetched).
  static int32_t VersionUserCar(UserCar& car);

  // Whether a name may become an image-cache name (the cache's name rules): a refused name
  // gets the default picture and no request.
  static bool IsCacheableName(std::string_view name);

  // The kind's address base (empty when the session has none); kind 1 depends on the screen.
  static std::string BaseURLForType(UserImageType type);
};

// The picture addresses as the web requests ask for them (the account requests' slot), answered
// by UserImageHelper. Installed at start-up with ServiceSlot<VCImageAddressService>, together
// with LocalStorageUtil::SetUserImagePathWords(UserImageAddressService::PathWord).
class UserImageAddressService : public VCImageAddressService {
 public:
  std::string UserImageTypeToString(int32_t type) override { return PathWord(type); }
  std::string URLForTeam(const std::string& teamId, int32_t version) override {
    return UserImageHelper::URLForTeam(teamId, version);
  }
  std::string URLForUser(const std::string& userId, int32_t type, const std::string& graphicId,
                         int32_t version, int32_t imageIndex) override;
  static std::string PathWord(int kind) { return UserImageHelper::UserImageTypeToString(kind); }
};
