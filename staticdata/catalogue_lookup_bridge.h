// The catalogue look-ups of the model (model/catalogue_lookup.h) answered from the libraries of
// StaticDataLibraryManager::SharedInstance(). Installed when the car library is built, so that
// every car and engine the libraries hand out can reach its engine, class, make and colours.
#pragma once

void InstallCatalogueLookupBridge();
