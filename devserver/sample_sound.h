// The sample streamed sound the double serves under each of the client's streamed sound names:
// a short mono Ogg Vorbis tone, written in memory with libsndfile.
#pragma once

#include <optional>
#include <string>

namespace devserver {

// The file's bytes; none when libsndfile fails.
std::optional<std::string> SampleSoundFile();

}  // namespace devserver
