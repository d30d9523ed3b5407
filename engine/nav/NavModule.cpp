/*
 * Makes the navigation components known to the component registry, giving each a name and a set of
 * named properties with their getters and setters.
 */
#include "engine/nav/NavModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Seeker.h"

namespace engine {

// Values written through a property pass through the component's own setter, so its rules still
// hold: a `setTag` of 33 is stored as 1. Each getter and setter pair must agree with the type
// named in `Property`.
void NavModule::RegisterComponents() {
    ComponentRegistry::Register<GraphUpdateArea>("GraphUpdateArea")
        .Property<bool>("modifyWalkability", &GraphUpdateArea::modifyWalkability,
                        &GraphUpdateArea::SetModifyWalkability)
        .Property<bool>("setWalkability", &GraphUpdateArea::setWalkability,
                        &GraphUpdateArea::SetSetWalkability)
        .Property<bool>("modifyTag", &GraphUpdateArea::modifyTag, &GraphUpdateArea::SetModifyTag)
        .Property<uint32_t>("setTag", &GraphUpdateArea::setTag, &GraphUpdateArea::SetSetTag)
        .Property<bool>("applyOnScan", &GraphUpdateArea::applyOnScan, &GraphUpdateArea::SetApplyOnScan)
        .Property<Vector3>("center", &GraphUpdateArea::center, &GraphUpdateArea::SetCenter)
        .Property<Vector3>("size", &GraphUpdateArea::size, &GraphUpdateArea::SetSize);
    // The tags are registered as one unsigned 32-bit value rather than as separate switches.
    ComponentRegistry::Register<Seeker>("Seeker").Property<uint32_t>(
        "traversableTags", &Seeker::traversableTags, &Seeker::SetTraversableTags);
    // Only settings are listed here. The property strings are separate from the C++ names, so
    // renaming a method does not rename its property.
    ComponentRegistry::Register<PathAgent>("PathAgent")
        .Property<float>("maxSpeed", &PathAgent::maxSpeed, &PathAgent::SetMaxSpeed)
        .Property<float>("rotationSpeed", &PathAgent::rotationSpeed, &PathAgent::SetRotationSpeed)
        .Property<bool>("enableRotation", &PathAgent::enableRotation, &PathAgent::SetEnableRotation)
        .Property<float>("endReachedDistance", &PathAgent::endReachedDistance,
                         &PathAgent::SetEndReachedDistance)
        .Property<bool>("canMove", &PathAgent::canMove, &PathAgent::SetCanMove)
        .Property<bool>("canSearch", &PathAgent::canSearch, &PathAgent::SetCanSearch);
}

}  // namespace engine
