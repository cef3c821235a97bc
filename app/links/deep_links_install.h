// Makes opened links reach URLManager: fills the start-up slot that the application delegate
// hands every opened link to. The composition root calls it once before boot. Main thread only.
#pragma once

void InstallDeepLinks();
