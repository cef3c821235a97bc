// The prefabs of the expandable upgrade panel's rows, registered by path (panel_texts.h), and
// the swatch button's class-name row, through which the paint swatch bar makes its swatches.
// Nothing in the client opens the panel; its host, when there is one, instantiates these.
// Main thread only; registering twice does nothing more.
#pragma once

void RegisterPanelPrefabs();
