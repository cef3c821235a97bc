// The look-ups the part, kit, wheel and tyre models make of the catalogue, answered from the
// libraries of StaticDataLibraryManager's shared instance as it is at each call. Installed into
// the models' service slots when the manager builds its libraries. Main thread only.
#pragma once

// Installs the part-side catalogue look-ups (PartModelCatalogue and PartCatalogue); later calls
// do nothing.
void InstallPartCatalogueServices();
