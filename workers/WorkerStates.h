#pragma once
// The state ids of a worker's machines: the top level, the idle walk home, the portal entry, the fetch and
// delivery wrappers, the walk-turn-act machines and their item-by-item loops.
#include <cstdint>

#include "construction/ILiftPlat.h"  // PutGetState, shared with the lifts' unloading
#include "engine/text/Enum.h"

ENGINE_ENUM(WorkerState, Idle, Portal, GetMat, PutMat, ADShow, ADHide, ADMetHide)
ENGINE_ENUM(WorkerTrigger, Portal)
ENGINE_ENUM(IdleState, Idle, Move, LookAt)
ENGINE_ENUM(PortalState, Wait, Scale, Move, Exit)
ENGINE_ENUM(BuildingTaskState, GetMat, PutMatToBuilding, PutMatToFacility, PutMatToLv, Prepare, Exit)
ENGINE_ENUM(WorkerGetState, Move, Look, Get, Exit)
ENGINE_ENUM(WorkerPutState, Start, Move, Look, Put, Building, Exit)
// The advert-reward characters: the offer pose and the leave walk, and the manager's roaming while hired.
ENGINE_ENUM(WorkerADState, StartMove, LookAt, Idle, Work)
ENGINE_ENUM(ManagerWorkState, Idle, Move, LookAt)
