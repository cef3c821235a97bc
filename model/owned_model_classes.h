// Registers the player's owned-car classes with the JSON mapper, so that a server reply can name
// them (and nothing else) under its type key, and installs what the owned rows offer the
// catalogue models: the builders of owned rows from catalogue objects and the lock state of the
// installed parts. Start-up calls it once; calling it again replaces the same entries.
#pragma once

void RegisterOwnedModelClasses();
