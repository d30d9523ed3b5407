#pragma once
// Until the main screen stands this window has no controls of its own: it opens and closes through the
// window manager from its template (ui/Win_PlanetWindow) so the state switch and the boot can be followed.
#include "framework/BaseWindowWrapper.h"

class PlanetWindow : public BaseWindowWrapper<PlanetWindow> {};
