// `velocare race`: two cars driven by the automated driver over the quarter mile, printed as a
// time slip with the winner.
#pragma once

// argv[0] is "race"; returns the process exit code.
int RunRaceCommand(int argc, char** argv);
