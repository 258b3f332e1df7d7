#pragma once
// The pairs of colliders that touch (collision) or overlap (trigger), step to step, and the Enter / Stay /
// Exit messages they send. Pairs are kept in creation order of their colliders, so messages repeat exactly.
//
// Message handlers may disable colliders, deactivate or destroy objects and add colliders while messages
// are delivered: pairs are flagged, never moved, during delivery, and a pair whose collider leaves the
// world sends its Exit at once (its collider may not outlive the frame).
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace platform {
class Engine;
class Collider;
class Rigidbody;
} // namespace platform

namespace platform::physics {

// One pair found touching in this step; `a` is the earlier-created collider.
struct TouchingPair {
    Collider* a;
    Collider* b;
    Rigidbody* bodyA; // attached bodies, as the colliders' own references have them
    Rigidbody* bodyB;
    bool trigger;
    Vec3 point;
    Vec3 normal;           // from b toward a
    Vec3 relativeVelocity; // a's velocity minus b's
};

class ContactEvents {
public:
    explicit ContactEvents(Engine& engine) : engine_(engine) {}

    // Takes this step's touches (in creation order of the pairs) and marks which pairs enter, stay or end.
    void Update(const std::vector<TouchingPair>& touches);
    // Sends the messages of the last Update.
    void Deliver();
    // Ends every pair of a collider that leaves the world, sending the Exits owed.
    void EndPairsOf(Collider& collider);

private:
    enum class Hook { Enter, Stay, Exit };
    enum class Side { A, B };
    struct Pair {
        Collider* a;
        Collider* b;
        // Attached bodies as of the last Update; safe to use until the frame ends, so for Enter and Stay.
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        std::uint64_t serialA, serialB;
        bool trigger;
        bool touching; // found in the last Update
        bool fresh;    // Enter not sent yet
        bool dead = false;
        bool enteredA = false, enteredB = false; // an Exit is owed to that side
        Vec3 point, normal, relativeVelocity;
    };

    void End(std::size_t index);
    // Returns false when the pair ended while its messages were going out.
    bool Send(std::size_t index, Side side, Hook hook);
    void Ending(Pair pair);
    void Started(const TouchingPair& touch);

    // Builds, for the colliders of live pairs, the list of their pairs by world slot.
    void Index();

    Engine& engine_;
    std::vector<Pair> pairs_, next_;
    // Pairs of the collider in slot s: pairsBySlot_[firstPair_[s] .. firstPair_[s + 1]). Built on the
    // first removal after an Update, so that removing many colliders at once stays linear.
    std::vector<std::uint32_t> firstPair_, cursor_, pairsBySlot_;
    bool indexed_ = false;
};

} // namespace platform::physics
