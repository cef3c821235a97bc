/*
 * Answers device requests from one shared state that holds scripted answers, availability
 * overrides and the record of what was asked. Photo and SMS prompts take their scripted answer at
 * the call, then post a closure that raises the matching EtceteraManager event later. Resizing a
 * picture works at once and raises no event. Push registration is just recorded; its answer comes
 * when a Deliver method is called. The events are static members outside the shared state, so
 * Reset has to clear both.
 */
#include "platform/etcetera_binding.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/settings.h"
#include "engine/texture.h"

PlatformEvent<const std::string&> EtceteraManager::smsComposerFinishedEvent;
PlatformEvent<const std::string&> EtceteraManager::imagePickerChoseImageEvent;
PlatformEvent<bool> EtceteraManager::imagePickerCancelledEvent;
PlatformEvent<const std::string&> EtceteraManager::remoteRegistrationSucceededEvent;
PlatformEvent<const std::string&> EtceteraManager::remoteRegistrationFailedEvent;
PlatformEvent<const nlohmann::ordered_json&> EtceteraManager::remoteNotificationReceivedEvent;
PlatformEvent<const nlohmann::ordered_json&> EtceteraManager::remoteNotificationReceivedAtLaunchEvent;

namespace {

struct EtceteraState {
  std::vector<int> counts;
  // Unset means that the setting decides, which differs from a stored false: that one forces the
  // answer to unavailable.
  std::optional<bool> mail;
  std::optional<bool> sms;
  std::deque<std::string> smsResults;
  std::vector<std::string> calls;
  std::vector<int> pushRequests;
  std::deque<std::string> photos;
  int savedPhotos = 0;
};

EtceteraState& TheEtceteraState() {
  static EtceteraState state;
  return state;
}

// None means that the file could not be opened or read; an empty file gives an empty vector, which
// callers must check for themselves.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Writes the bytes beside the path and renames them over it.
bool ReplaceFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // The temporary file sits in the same folder as the target, so the rename stays within one file
  // system and readers see the old or the new content, not half of it.
  const std::filesystem::path temporary = path.string() + ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes are pushed out here so that a write error, such as a full disk, shows in the
    // stream state tested next.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

// The picked picture saved into the data folder as the device would; its path, or none.
std::optional<std::string> SavePickedPhoto(const std::string& source) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFile(source);
  // A file of zero bytes is treated like an unreadable one, as it cannot hold a picture.
  if (!bytes || bytes->empty()) {
    Debug::LogWarning("Etcetera: the scripted photo '" + source + "' cannot be read; the prompt is cancelled");
    return std::nullopt;
  }
  // The counter goes up before use, so the first photo is picked_photo_1.img. Reset sets it back
  // to 0, and later photos then replace the earlier files of the same name.
  const std::filesystem::path saved =
      DataFolder::CachePath() / ("picked_photo_" + std::to_string(++TheEtceteraState().savedPhotos) + ".img");
  if (!ReplaceFile(saved, *bytes)) {
    Debug::LogWarning("Etcetera: the picked photo cannot be saved; the prompt is cancelled");
    return std::nullopt;
  }
  return saved.string();
}

}  // namespace

// The size, type, compression and editing arguments are recorded but not applied: the scripted
// file's bytes are saved unchanged.
void EtceteraBinding::promptForPhoto(float scaledToSize, int promptType, float jpegCompression,
                                     bool allowsEditing) {
  EtceteraState& s = TheEtceteraState();
  char args[96];
  // %g drops trailing zeros, so the arguments 0.2, 2, 1.0, true are recorded as "0.2|2|1|true".
  std::snprintf(args, sizeof args, "%g|%d|%g|%s", scaledToSize, promptType, jpegCompression,
                allowsEditing ? "true" : "false");
  s.calls.push_back(std::string("promptForPhoto ") + args);
  std::string source = Settings::GetString("etcetera.stand_in.photo", "");
  // A scripted entry wins over the setting even when it is empty, which lets a test force a cancel
  // while the setting names a photo.
  if (!s.photos.empty()) {
    source = s.photos.front();
    s.photos.pop_front();
  }
  // The source is captured by value because the local is gone when the answer runs. The file is
  // read at that time, so it must still exist then.
  PostStandInAnswer("Etcetera", [source] {
    const std::optional<std::string> saved = source.empty() ? std::nullopt : SavePickedPhoto(source);
    if (saved) {
      EtceteraManager::imagePickerChoseImageEvent.Raise(*saved);
    } else {
      EtceteraManager::imagePickerCancelledEvent.Raise(true);
    }
  });
}

void EtceteraBinding::resizeImageAtPath(const std::string& path, int width, int height) {
  TheEtceteraState().calls.push_back("resizeImageAtPath " + path + "|" + std::to_string(width) + "|" +
                             std::to_string(height));
  const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  Texture2D picture(0, 0);
  // The tests run left to right: the bytes are used after they are known to exist, and a zero or
  // negative size stops here before any texture is made with it.
  if (!bytes || !picture.LoadImage(*bytes) || width <= 0 || height <= 0) {
    Debug::LogWarning("Etcetera: the picture at '" + path + "' cannot be resized; it is left as it was");
    return;
  }
  // Scaled as the engine scales any texture: a blit into a target of the new size, read back.
  auto target = std::make_shared<RenderTexture>(width, height, 0);
  Texture2D resized(width, height, TextureFormat::RGBA32);
  // A width other than the one asked for shows that the target or the texture was not made at that
  // size, so the work stops before the blit.
  if (target->width() != width || resized.width() != width) {
    Debug::LogWarning("Etcetera: the picture at '" + path + "' cannot be resized to " + std::to_string(width) +
                      " by " + std::to_string(height) + "; it is left as it was");
    return;
  }
  Graphics::Blit(&picture, target.get());
  // ReadPixels takes its pixels from the active render target, so the new target is made active
  // first; the former one is put back so that later drawing is not redirected.
  const std::shared_ptr<RenderTexture> previous = RenderTexture::active();
  RenderTexture::SetActive(target);
  resized.ReadPixels(Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  RenderTexture::SetActive(previous);
  const std::vector<uint8_t> png = resized.EncodeToPNG();
  if (png.empty() || !ReplaceFile(path, png)) {
    Debug::LogWarning("Etcetera: the resized picture cannot be written to '" + path + "'");
  }
}

void EtceteraBinding::setBadgeCount(int count) { TheEtceteraState().counts.push_back(count); }

// The last count pushed is the current badge, so the history and the present value cannot
// disagree.
int EtceteraBinding::badgeCount() { return TheEtceteraState().counts.empty() ? 0 : TheEtceteraState().counts.back(); }

std::vector<int> EtceteraBinding::recordedBadgeCounts() { return TheEtceteraState().counts; }

bool EtceteraBinding::isEmailAvailable() {
  TheEtceteraState().calls.push_back("isEmailAvailable");
  const auto& mail = TheEtceteraState().mail;
  // A value set by a test wins, false included; the setting is read when none was set.
  return mail ? *mail : Settings::GetBool("etcetera.stand_in.mail", true);
}

bool EtceteraBinding::isSMSAvailable() {
  TheEtceteraState().calls.push_back("isSMSAvailable");
  const auto& sms = TheEtceteraState().sms;
  return sms ? *sms : Settings::GetBool("etcetera.stand_in.sms", true);
}

// Just recorded: no finished event follows, unlike the SMS composer.
void EtceteraBinding::showMailComposer(const std::string& toAddress, const std::string& subject,
                                       const std::string& body, bool isHTML) {
  TheEtceteraState().calls.push_back("showMailComposer " + toAddress + "|" + subject + "|" + body + "|" +
                             (isHTML ? "true" : "false"));
}

void EtceteraBinding::showSMSComposer(const std::string& body) {
  EtceteraState& s = TheEtceteraState();
  s.calls.push_back("showSMSComposer " + body);
  std::string result = "sent";
  // Results are used up in order, one for each composer: with "cancelled" and "failed" scripted,
  // three calls end with "cancelled", "failed" and "sent".
  if (!s.smsResults.empty()) {
    result = s.smsResults.front();
    s.smsResults.pop_front();
  }
  PostStandInAnswer("Etcetera", [result] { EtceteraManager::smsComposerFinishedEvent.Raise(result); });
}

void EtceteraBinding::registerForRemoteNotifcations(int types) { TheEtceteraState().pushRequests.push_back(types); }

std::vector<int> EtceteraBinding::recordedRemoteNotificationRequests() { return TheEtceteraState().pushRequests; }

void EtceteraStandIn::DeliverRegistrationToken(const std::string& token) {
  EtceteraManager::remoteRegistrationSucceededEvent.Raise(token);
}

void EtceteraStandIn::DeliverRegistrationFailure(const std::string& error) {
  EtceteraManager::remoteRegistrationFailedEvent.Raise(error);
}

// Raises one of the two events, so a handler that must see both kinds of push has to subscribe to
// both.
void EtceteraStandIn::DeliverRemoteNotification(const nlohmann::ordered_json& payload, bool atLaunch) {
  (atLaunch ? EtceteraManager::remoteNotificationReceivedAtLaunchEvent
            : EtceteraManager::remoteNotificationReceivedEvent)
      .Raise(payload);
}

void EtceteraStandIn::SetMailAvailable(bool available) { TheEtceteraState().mail = available; }

void EtceteraStandIn::SetSMSAvailable(bool available) { TheEtceteraState().sms = available; }

void EtceteraStandIn::ScriptSMSResult(const std::string& result) {
  TheEtceteraState().smsResults.push_back(result);
}

void EtceteraStandIn::ScriptPhoto(const std::string& sourcePath) { TheEtceteraState().photos.push_back(sourcePath); }

std::vector<std::string> EtceteraStandIn::RecordedCalls() { return TheEtceteraState().calls; }

void EtceteraStandIn::Reset() {
  // This replaces the scripts and records but does not reach the static events, so each is cleared
  // by name below; an event added to EtceteraManager needs its own line here.
  TheEtceteraState() = EtceteraState{};
  EtceteraManager::smsComposerFinishedEvent.Clear();
  EtceteraManager::imagePickerChoseImageEvent.Clear();
  EtceteraManager::imagePickerCancelledEvent.Clear();
  EtceteraManager::remoteRegistrationSucceededEvent.Clear();
  EtceteraManager::remoteRegistrationFailedEvent.Clear();
  EtceteraManager::remoteNotificationReceivedEvent.Clear();
  EtceteraManager::remoteNotificationReceivedAtLaunchEvent.Clear();
}
