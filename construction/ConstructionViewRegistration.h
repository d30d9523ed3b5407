#pragma once
// Registers the component types the world, facility, building and panel templates carry (the world view
// manager calls it before it builds a world; calling it again is harmless).
void RegisterConstructionViewComponents();
