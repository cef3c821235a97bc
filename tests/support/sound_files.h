// Real sound files for tests: a tone of the given length written with libsndfile, in the formats
// the game's streamed sounds use.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

enum class SoundFormat { OggVorbis, Wav };

// Writes a mono sine tone of `seconds` at `rate` to the path (folders created). False on failure.
bool WriteTone(const std::filesystem::path& path, double seconds, int rate = 8000,
               SoundFormat format = SoundFormat::OggVorbis);

// The bytes of such a file.
std::string ToneBytes(double seconds, int rate = 8000, SoundFormat format = SoundFormat::Wav);

}  // namespace testsupport
