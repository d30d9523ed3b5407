#pragma once
// Registers the engine's UI and animation components and the framework's UI components (windows, window
// settings, the UI root, helpers, reveal settings, scene proxies, language proxies) with the component
// registry, so their templates build. The window manager calls it when it is first made; calling again is
// harmless.
void RegisterFrameworkUiComponents();
