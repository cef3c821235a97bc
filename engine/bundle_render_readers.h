// Registers the manifest readers of the render-side types (meshes, materials, cube maps,
// animation clips, atlases; mesh filters, renderers, lens flares, particles, animations, box
// colliders). The component registry calls it when it first fills itself.
#pragma once

void RegisterRenderBundleTypes();
