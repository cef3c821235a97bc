// Puts process-wide state back as a new process finds it. A test program gives each of its cases
// a fresh start with these (tests/support/process/fresh_state_per_test.cpp), so that the program
// passes as one process as it passes with a process per case. Not for the game itself: a
// reference or value taken before a reset names the state as it was.
#pragma once

namespace Settings {
// Drops every in-process value and the files read, which are read again on the next use (the
// data folder's settings.conf from the folder then in use).
void Reset();
}  // namespace Settings

namespace DataFolder {
// Forgets the folder chosen and any Configure, so that the next use chooses again; a path taken
// from Path() before then still names the old folder.
void Reset();
}  // namespace DataFolder

namespace Localization {
// Forgets the loaded texts, the language and the missing keys already warned about; the built-in
// texts stay.
void Reset();
}  // namespace Localization

namespace Screen {
// Forgets a size set with SetResolution, so that the settings' size applies again.
void Reset();
}  // namespace Screen

namespace PlayerPrefs {
// Forgets the store opened, so that the next use opens the one in the data folder then in use; a
// reference taken from Store() before then still names the old file.
void Reset();
}  // namespace PlayerPrefs

namespace ProcessState {
// Adds a reset of process-wide state kept above the engine (a store read once at first use); the
// test programs run every one added, in order, after the resets above. A reset only marks its
// state to be read again at the next use: it must not choose the data folder itself. Returns
// true, so that a library adds its reset with a static of its own.
bool AddReset(void (*reset)());
void RunResets();
}  // namespace ProcessState
