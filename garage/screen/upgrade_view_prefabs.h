// The prefabs of the upgrade screen's views, registered by path (upgrade_view_texts.h), and the
// class-name rows of the two conversion-kit alert bodies, through which the bold alert makes
// them. The composition root registers them once at start-up; registering again does nothing.
// Main thread only.
#pragma once

void RegisterUpgradeViewPrefabs();
