#pragma once
// Start-up registration of the render module: its component types for templates (Camera, MeshFilter,
// MeshRenderer) and its asset loaders (materials from "Material/..." JSON files, sprites from PNG files,
// sprite atlases from JSON files). Call once before loading templates or assets; calling again is harmless.
namespace engine {

void RegisterRenderModule();

}  // namespace engine
