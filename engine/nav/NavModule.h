#pragma once
// Registers the navigation components with the component registry so templates can create them. Call once
// at start-up. Fields: GraphUpdateArea "modifyWalkability", "setWalkability", "modifyTag", "setTag",
// "applyOnScan", "center", "size"; Seeker "traversableTags"; PathAgent "maxSpeed", "rotationSpeed",
// "enableRotation", "endReachedDistance", "canMove", "canSearch".
namespace engine {

class NavModule {
public:
    static void RegisterComponents();
};

}  // namespace engine
