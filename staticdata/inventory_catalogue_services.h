// The inventory and reward look-ups of the model (model/inventory_catalogue.h) answered from
// StaticDataManager and the libraries of StaticDataLibraryManager::SharedInstance(). Installed
// when the library manager is built.
#pragma once

void InstallInventoryCatalogueServices();
