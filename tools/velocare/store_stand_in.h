// The client's platform store stand-in: it sells the catalogue's purchase packages at their US
// prices (the currency code is the setting store.stand_in.currency, default USD) and keeps the
// store's open transactions in a file of the data folder. Main thread only.
#pragma once

// Fills the stand-in's products and storage; later calls refresh the products only.
void InstallStoreStandIn();
