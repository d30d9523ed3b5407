#pragma once
// Registers the research institute's component types (interaction points, windows) with the component
// registry, so the world's and the windows' templates can name them. Safe to call more than once.
void RegisterResearchComponents();
