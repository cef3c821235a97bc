// Sound files (any format libsndfile reads) from bundles and downloads. A clip is made with a
// length, rate and channel count a source can play, or refused with a reason.
#include <cmath>
#include <string>

#include "engine/audio_clip.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  std::string error;
  const auto clip = AudioClip::FromFileBytes("fuzz", fuzz::Text(data, size), false, false, &error);
  if (!clip) {
    fuzz::Check(!error.empty(), "a refused sound file names no reason");
    return 0;
  }
  fuzz::Check(std::isfinite(clip->length) && clip->length >= 0, "a clip of no length");
  fuzz::Check(clip->frequency > 0 && clip->channels > 0, "a clip without rate or channels");
  return 0;
}
