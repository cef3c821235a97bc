// The look-ups the owned-car rules make of the catalogue (engine parts, wheel and tyre rows,
// colours) and the engine-wear settings, answered from the libraries of
// StaticDataLibraryManager's shared instance as they are at each call. Main thread only.
#pragma once

// Installs OwnedCatalogue and EngineWear; later calls do nothing.
void InstallOwnedCatalogueServices();
