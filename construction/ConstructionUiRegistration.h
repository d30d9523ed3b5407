#pragma once
// Registers the construction windows' components with the component registry so their templates build.
// FactoryMgr::Init calls it at start-up; calling again is harmless.
void RegisterConstructionUiComponents();
