#pragma once
// Registers the UI component types and their template fields with the component registry, so window and
// list templates can carry them. Call once at start-up (and in tests that build UI from templates); calling
// again is harmless.
namespace engine {

void RegisterUiComponents();

}  // namespace engine
