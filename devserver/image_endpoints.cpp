// The double's rule for picture uploads (image/upload/<word>/<graphic id>/<version>): a player
// uploads only their own avatar ("avatar", the graphic id their user id) or their own team's
// picture ("team", the payload's team id their team, which owns it); the first picture of the list must be a
// PNG that decodes. The stored version is the one asked for, or one past the stored one when
// that is not higher, and the reply names it (imageVersion, or teamImageVersion for a team).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/recorded_endpoints.h"
#include "devserver/server_core.h"
#include "engine/texture.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;

constexpr std::string_view kAvatarWord = "avatar";
constexpr std::string_view kTeamWord = "team";

struct UploadPath {
  std::string word, graphicId;
  int64_t version = 0;
};

// The word, the graphic id and the version, each decoded: the client encodes the graphic id as
// one segment, so an id holding a space, "%" or "/" arrives as %XX.
std::optional<UploadPath> ReadPath(const std::string& path) {
  const auto segments = PathSegments(path, ops::ImageUpload, 3);
  if (!segments) return std::nullopt;
  UploadPath out{(*segments)[0], (*segments)[1], 0};
  const std::string& v = (*segments)[2];
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out.version);
  if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return out;
}

// The first picture of the upload, when it is Base64 of a PNG that decodes.
std::optional<std::string> UploadedPng(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const auto list = payload.find(keys::ImageList);
  if (list == payload.end() || !list->is_array() || list->empty() || !(*list)[0].is_object()) return std::nullopt;
  const std::optional<std::string> base64 = Text((*list)[0], keys::ImageData);
  if (!base64) return std::nullopt;
  const std::optional<std::string> bytes = DecodeBase64(*base64);
  if (!bytes) return std::nullopt;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (data.size() < sizeof kPngSignature || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin())) {
    return std::nullopt;
  }
  Texture2D picture(0, 0);
  if (!picture.LoadImage(data)) return std::nullopt;
  return base64;
}

}  // namespace

int64_t AvatarVersionOf(StateStore& state, const std::string& userId) {
  return state.ImageVersion(userId, std::string(kAvatarWord));
}

bool IsImageUploadEndpoint(const std::string& path) {
  return path.starts_with(std::string(ops::ImageUpload) + "/") && IsRecordedOnlyEndpoint(path);
}

std::optional<HttpAnswer> HandleImageUpload(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (!IsImageUploadEndpoint(call.path)) return std::nullopt;
  const std::optional<UploadPath> upload = ReadPath(call.path);
  if (!upload || (upload->word != kAvatarWord && upload->word != kTeamWord)) {
    return HttpAnswer::Error(e::kMalformedRequest);
  }
  const bool team = upload->word == kTeamWord;
  std::string owner = upload->graphicId;
  if (team) {
    const std::optional<std::string> teamId = Text(call.payload, keys::TeamID);
    if (!teamId || player.teamId.empty() || *teamId != player.teamId) {
      core.Log("picture refused: not the player's team");
      return HttpAnswer::Error(e::kNotYourPicture);
    }
    owner = *teamId;
  } else if (upload->graphicId != player.userId) {
    core.Log("picture refused: another player's avatar");
    return HttpAnswer::Error(e::kNotYourPicture);
  }
  const std::optional<std::string> png = UploadedPng(call.payload);
  if (!png) return HttpAnswer::Error(e::kNotAPicture);
  const int64_t version = std::max(upload->version, core.state.ImageVersion(owner, upload->word) + 1);
  core.state.StoreImage(owner, upload->word, version, *png);
  HttpAnswer answer;
  answer.payload = Json{{std::string(team ? keys::TeamImageVersion : keys::ImageVersion), version}};
  return answer;
}

}  // namespace devserver
