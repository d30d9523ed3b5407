#pragma once
// The loading screen shown during start-up. Until the window framework stands it is only a name for the
// window manager.
class LoadingWindow {};
