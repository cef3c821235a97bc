// The headless client's composition root for boot: fills the start-up slots with the managers
// of the folders that exist so far. A folder that joins the client registers its managers here.
#pragma once

void RegisterStartupSlots();
