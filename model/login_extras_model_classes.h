// Registers the log-in extras and their offer records with the JSON mapper, so that the extras of
// a log-in or restore reply map onto ExtraLoginInfo by property name, with its video payouts,
// offer-wall payments and gifts as records of their own. The starter pack and the news splashes
// are read by their own parsers, and the turf-war and mystery-box lists by the records of their
// subsystems, so the mapper leaves them alone; so is the daily-counter dictionary, which the
// player store reads from the reply itself (the mapper takes a JSON object for a record). Call once at start-up; calling again changes
// nothing. Main thread only.
#pragma once

void RegisterLoginExtrasModelClasses();
