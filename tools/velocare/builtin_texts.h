// The English texts the client shows before (or without) a localisation: the error table's keys
// (foundation/error_message_manager.h) and the keys of every alert, button and loading text that
// start-up, the network and the loading screens can show before the language package arrives.
// Every other text is the language package's (data/sample/languages/ for the sample world); a
// loaded localisation reads over these too.
// Register once per process, before the first alert. Main thread only.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

// The keys registered here (besides the error table's) with their texts; a text's "{0}", "{1}"
// and "{2}" are its arguments.
const std::vector<std::pair<std::string_view, std::string_view>>& BuiltInTexts();

// Registers the error table's texts and BuiltInTexts() as the built-in localisation.
void RegisterBuiltInTexts();
