#pragma once
// Until the main screen stands this window is only a name for the window manager.
class MainWindow {};
