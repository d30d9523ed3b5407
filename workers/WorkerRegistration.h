#pragma once
// Registers the scene components of the characters with the template registry: "HandProxy",
// "BackpackProxy" and "DoorProxy" (fields "offset" and "duration"). Safe to call more than once.
void RegisterWorkerComponents();
