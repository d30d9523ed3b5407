#pragma once
// Registers the main screen's window components with the template loader. Called by the boot object (and by
// tests that open those windows without booting); registering again is harmless.
void RegisterScreensUiComponents();
