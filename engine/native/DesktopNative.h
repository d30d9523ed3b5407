#pragma once
// Registers the desktop defaults of every native stand-in this module offers (age signals, store review,
// crash handler, the full-screen advert bridge). Called explicitly by the app and by tests; nothing registers
// itself.
namespace engine {
void RegisterDesktopNativeClasses();
}  // namespace engine
