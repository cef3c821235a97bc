/*
 * Encodes a short sine tone to Ogg Vorbis without touching the disk. SampleSoundFile hands
 * libsndfile five callbacks and a MemoryFile, which comes back to each callback as its user
 * pointer; the encoder's writes grow the byte string, and the finished string is returned.
 */
#include "devserver/sample_sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace devserver {
namespace {

// A growing in-memory file for libsndfile's virtual I/O.
struct MemoryFile {
  std::string bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? Length(user) : 0;
  // A target before the start is held at 0, but one past the end is kept: a later Read there
  // yields 0 bytes, and a later Write fills the gap with zeros.
  file->at = std::max<sf_count_t>(0, base + offset);
  return file->at;
}

sf_count_t Read(void* to, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t left = std::max<sf_count_t>(0, Length(user) - file->at);
  const sf_count_t n = std::min(count, left);
  if (n > 0) std::memcpy(to, file->bytes.data() + file->at, static_cast<size_t>(n));
  file->at += n;
  return n;
}

sf_count_t Write(const void* from, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const auto end = static_cast<size_t>(file->at + count);
  if (end > file->bytes.size()) file->bytes.resize(end);
  std::memcpy(file->bytes.data() + file->at, from, static_cast<size_t>(count));
  file->at += count;
  return count;
}

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

}  // namespace

std::optional<std::string> SampleSoundFile() {
  constexpr int kRate = 8000;
  constexpr sf_count_t kFrames = kRate / 5;  // 0.2 s
  MemoryFile file;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!sound) return std::nullopt;
  std::vector<float> samples(static_cast<size_t>(kFrames));
  for (size_t i = 0; i < samples.size(); ++i) {
    // The 1600 frames at 8000 per second hold 88 full cycles of 440 Hz, peaking at a quarter of
    // full scale.
    samples[i] = 0.25f * static_cast<float>(std::sin(static_cast<double>(i) * 2.0 * std::numbers::pi * 440.0 / kRate));
  }
  const sf_count_t written = sf_writef_float(sound, samples.data(), kFrames);
  // Closing makes libsndfile write out what it still buffers, so the bytes are complete only after
  // this, and file and io must outlive it.
  sf_close(sound);
  if (written != kFrames || file.bytes.empty()) return std::nullopt;
  return std::move(file.bytes);
}

}  // namespace devserver
