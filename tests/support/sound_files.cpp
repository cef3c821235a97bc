/*
 * Synthesises a quiet 440 Hz sine in memory and lets libsndfile encode it to a file. ToneBytes
 * goes through the same writer, in a temporary folder that is gone when it returns.
 */
#include "tests/support/sound_files.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

bool WriteTone(const std::filesystem::path& path, double seconds, int rate, SoundFormat format) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format == SoundFormat::OggVorbis ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS)
                                                 : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  // Rounded to whole frames: 0.5 seconds at 8000 gives 4000.
  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  std::vector<float> samples(static_cast<size_t>(frames));
  for (sf_count_t i = 0; i < frames; ++i) {
    samples[static_cast<size_t>(i)] = 0.25f * static_cast<float>(std::sin(i * 2.0 * M_PI * 440.0 / rate));
  }
  const sf_count_t written = sf_writef_float(file, samples.data(), frames);
  sf_close(file);
  // A short write counts as failure, checked only after the file is closed.
  return written == frames;
}

std::string ToneBytes(double seconds, int rate, SoundFormat format) {
  TempDir dir;
  // The name needs no extension, since the container is chosen by info.format.
  const auto path = dir.path() / "tone";
  if (!WriteTone(path, seconds, rate, format)) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
