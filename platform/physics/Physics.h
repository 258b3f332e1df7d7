#pragma once
// Everything game code needs of the physics: rigid bodies, colliders, collision records and the world.
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
