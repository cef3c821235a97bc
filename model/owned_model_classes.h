// Registers the player's owned-car classes with the JSON mapper, so that a server reply can name
// them (and nothing else) under its type key. Start-up calls it once; calling it again replaces
// the same classes.
#pragma once

void RegisterOwnedModelClasses();
