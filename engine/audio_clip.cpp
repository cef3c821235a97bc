// Decoding a sound file's header and frame count through libsndfile's virtual I/O, straight from
// the bytes a transfer delivered.
#include "engine/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/web_request.h"

namespace {

// A read-only view of the bytes, for libsndfile's callbacks.
struct MemoryFile {
  // Not owned: the bytes must outlive the view. `position` stays within 0..size, which Read relies
  // on.
  std::string_view bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

// SEEK_SET leaves the base at 0. The target is clamped instead of refused: in 100 bytes, SEEK_END
// with offset 10 lands on 100.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = file->position;
  if (whence == SEEK_END) base = size;
  file->position = std::clamp<sf_count_t>(base + offset, 0, size);
  return file->position;
}

// Gives only what is left: at position 90 of 100, a request for 20 copies 10, and the next one
// returns 0, which means the end.
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - file->position);
  std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

// Fills the write slot of libsndfile's callback table; the file is opened for reading only.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Cuts the folders and the last extension: "sounds/door.open.ogg" gives "door.open". A leading dot
// is no extension, so ".ogg" stays whole, and an address ending in a slash gives an empty name.
std::string LastPartOfAddress(const std::string& address) {
  const size_t slash = address.find_last_of('/');
  std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::string clipName, std::string_view bytes,
                                                    bool threeD, bool stream, std::string* error) {
  auto fail = [&](std::string reason) -> std::shared_ptr<AudioClip> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (bytes.empty()) return fail("the sound file is empty");
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  // No handle exists after a failed open, so the reason is asked for with a null one.
  if (!sound) return fail(std::string("not a readable sound file: ") + sf_strerror(nullptr));
  // Opening has already filled `info`, so no samples are decoded. `file` and `io` must live until
  // this close.
  sf_close(sound);
  // A positive rate is also what makes the division below valid.
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames <= 0) {
    return fail("the sound file holds no frames");
  }
  // Divided as doubles because a float cannot hold large frame counts exactly; 66150 frames at
  // 44100 per second give 1.5 seconds.
  auto clip = std::make_shared<AudioClip>(
      std::move(clipName),
      static_cast<float>(static_cast<double>(info.frames) / static_cast<double>(info.samplerate)));
  clip->frequency = info.samplerate;
  clip->channels = info.channels;
  clip->threeD = threeD;
  clip->streamed = stream;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromTransfer(const WebRequest& request, bool threeD,
                                                   bool stream) {
  if (!request.isDone() || !request.error().empty()) {
    Debug::LogWarning("No audio clip from an unfinished or failed transfer: " + request.url());
    return nullptr;
  }
  std::string reason;
  // FromFileBytes stays silent and passes its reason back, so the warning here can add the
  // address.
  auto clip = FromFileBytes(LastPartOfAddress(request.url()), request.text(), threeD, stream, &reason);
  if (!clip) Debug::LogWarning("No audio clip from " + request.url() + ": " + reason);
  return clip;
}
