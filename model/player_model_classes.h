// Registers the player's records with the JSON mapper, so that a log-in or restore reply maps
// onto User, its companion, friends, race histories, campaign positions and groups by property
// name, and the objects write back as JSON. Properties with rules of their own (currencies, XP,
// the user name, boosts, the team id and the lazily wired companions) are set through their
// setters, so a mapped value is reported as any other set. The mystery-box counters are not
// mapped: a dictionary without a model class maps to nothing, and the store sets the tokens. Call
// once at start-up, before the first reply is mapped; calling again changes nothing. Main thread
// only.
#pragma once

void RegisterPlayerModelClasses();
