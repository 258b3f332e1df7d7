/*
 * Turns the touching pairs found in each physics step into Enter, Stay and Exit calls on
 * components. Update merges the new touches with the pairs kept from the step before, and Deliver
 * then walks the result and calls Send for what each pair is due. EndPairsOf serves a collider
 * that leaves, even from inside a handler, and finds its pairs through an index by slot. Pairs end
 * only in End, which lowers the livePairs counts that Started raised.
 */
#include "platform/physics/ContactEvents.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace platform::physics {

namespace {

const char* HookName(bool trigger, int hook) {
    static const char* const names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                            {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][hook];
}

} // namespace

void ContactEvents::Started(const TouchingPair& t) {
    ++t.a->runtime_.livePairs;
    ++t.b->runtime_.livePairs;
    next_.push_back({t.a, t.b, t.bodyA, t.bodyB, t.a->runtime_.serial, t.b->runtime_.serial, t.trigger, true,
                     true, false, false, false, t.point, t.normal, t.relativeVelocity});
}

// livePairs stays as it is here, because the pair counts as live until End runs for it.
void ContactEvents::Ending(Pair pair) {
    pair.touching = false; // ends in the next delivery unless this step's touch renews it
    next_.push_back(pair);
}

// Merges two lists sorted by (serialA, serialB), so the touches must arrive in that order. With
// old pairs (1,2), (1,5) and touches (1,3), (1,5), the pair (1,2) is set to end, (1,3) starts and
// (1,5) is carried over. next_ is filled in the same order, ready for the next merge.
void ContactEvents::Update(const std::vector<TouchingPair>& touches) {
    indexed_ = false;
    next_.clear();
    std::size_t old = 0;
    for (const TouchingPair& t : touches) {
        const std::uint64_t sa = t.a->runtime_.serial, sb = t.b->runtime_.serial;
        for (; old < pairs_.size(); ++old) {
            const Pair& p = pairs_[old];
            // Dead pairs have had their Exits handled already; leaving them out of next_ is what
            // finally drops them.
            if (p.dead) continue;
            if (p.serialA > sa || (p.serialA == sa && p.serialB >= sb)) break;
            Ending(p);
        }
        if (old < pairs_.size() && pairs_[old].serialA == sa && pairs_[old].serialB == sb) {
            Pair p = pairs_[old++];
            if (p.trigger == t.trigger) {
                p.bodyA = t.bodyA;
                p.bodyB = t.bodyB;
                p.point = t.point;
                p.normal = t.normal;
                p.relativeVelocity = t.relativeVelocity;
                // Carried over with fresh and the entered flags unchanged, so Enter is not sent
                // twice and the Exits owed stay known.
                next_.push_back(p);
                continue;
            }
            Ending(p); // it changed between trigger and collision: the old kind ends, the new one starts
        }
        Started(t);
    }
    for (; old < pairs_.size(); ++old)
        if (!pairs_[old].dead) Ending(pairs_[old]);
    pairs_.swap(next_);
}

void ContactEvents::Deliver() {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead) continue;
        if (!pairs_[i].touching) {
            End(i);
            continue;
        }
        if (pairs_[i].fresh) {
            pairs_[i].fresh = false;
            // Set before the call, so if a handler on side A ends the pair during its Enter, End
            // still sends A an Exit, while B, which was told nothing, gets none.
            pairs_[i].enteredA = true;
            if (!Send(i, Side::A, Hook::Enter)) continue;
            pairs_[i].enteredB = true;
            if (!Send(i, Side::B, Hook::Enter)) continue;
        }
        if (Send(i, Side::A, Hook::Stay)) Send(i, Side::B, Hook::Stay);
    }
}

void ContactEvents::EndPairsOf(Collider& collider) {
    if (collider.runtime_.livePairs == 0) return;
    if (!indexed_) Index();
    const std::uint32_t slot = collider.runtime_.slot;
    if (slot + 1 >= firstPair_.size()) return;
    // The dead flag is read anew for each entry, since an Exit handler may end other pairs of this
    // collider; the count stops the loop once none is left.
    for (std::uint32_t k = firstPair_[slot]; k < firstPair_[slot + 1] && collider.runtime_.livePairs > 0; ++k)
        if (!pairs_[pairsBySlot_[k]].dead) End(pairsBySlot_[k]);
}

// A counting sort in which each pair is listed under both of its slots. For live pairs 0 = slots
// (0,1) and 1 = slots (0,2), the counts 0,2,1,1 add up to firstPair_ 0,2,3,4, and pairsBySlot_
// becomes 0,1,0,1: slot 0 has pairs 0 and 1, slot 1 has pair 0, slot 2 has pair 1.
void ContactEvents::Index() {
    std::size_t slots = 0;
    for (const Pair& p : pairs_)
        if (!p.dead)
            slots = std::max<std::size_t>(slots, std::max(p.a->runtime_.slot, p.b->runtime_.slot) + 1);
    firstPair_.assign(slots + 1, 0);
    for (const Pair& p : pairs_)
        if (!p.dead) {
            ++firstPair_[p.a->runtime_.slot + 1];
            ++firstPair_[p.b->runtime_.slot + 1];
        }
    for (std::size_t s = 0; s < slots; ++s)
        firstPair_[s + 1] += firstPair_[s];
    cursor_.assign(firstPair_.begin(), firstPair_.end());
    pairsBySlot_.resize(firstPair_.back());
    for (std::uint32_t i = 0; i < pairs_.size(); ++i)
        if (!pairs_[i].dead) {
            pairsBySlot_[cursor_[pairs_[i].a->runtime_.slot]++] = i;
            pairsBySlot_[cursor_[pairs_[i].b->runtime_.slot]++] = i;
        }
    indexed_ = true;
}

// The pair is flagged and uncounted before its Exits go out, so a handler that disables one of its
// colliders meets a dead pair and does not end it twice.
void ContactEvents::End(std::size_t index) {
    Pair& p = pairs_[index];
    p.dead = true;
    --p.a->runtime_.livePairs;
    --p.b->runtime_.livePairs;
    const bool exitA = p.enteredA, exitB = p.enteredB;
    if (exitA) Send(index, Side::A, Hook::Exit);
    if (exitB) Send(index, Side::B, Hook::Exit);
}

bool ContactEvents::Send(std::size_t index, Side side, Hook hook) {
    // Copied out: handlers may flag the pair (never move it) while this runs.
    const Pair p = pairs_[index];
    Collider& self = side == Side::A ? *p.a : *p.b;
    Collider& other = side == Side::A ? *p.b : *p.a;

    // An Exit may come frames after the last Update, when only the colliders' own references are sure.
    const bool current = hook != Hook::Exit;
    Rigidbody* selfBody = current ? (side == Side::A ? p.bodyA : p.bodyB) : self.runtime_.body.get();
    Collision collision;
    if (!p.trigger) {
        Rigidbody* otherBody = current ? (side == Side::A ? p.bodyB : p.bodyA) : other.runtime_.body.get();
        collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.point = p.point;
        // Both vectors are stored as A sees them, so B gets them negated: a normal of (0, 1, 0)
        // for A is (0, -1, 0) for B.
        collision.normal = side == Side::A ? p.normal : -p.normal;
        collision.relativeVelocity = side == Side::A ? p.relativeVelocity : -p.relativeVelocity;
    }

    // The collider's object, then its rigid body's object when that is another one.
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != receivers[0]) receivers[1] = &selfBody->gameObject();

    const char* name = HookName(p.trigger, int(hook));
    // Trigger messages are numbered 0 to 2 and collision messages 3 to 5, so a collision Stay is
    // 4.
    const auto message = MessageHook((p.trigger ? 0 : 3) + int(hook));
    for (GameObject* object : receivers) {
        if (!object || !object->activeInHierarchy()) continue;
        // Components added by a handler wait for the next message.
        const std::size_t count = object->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            // The pair is already dead when its Exits are sent, so only Enter and Stay stop here
            // after a handler has ended it.
            if (current && pairs_[index].dead) return false;
            Component* c = object->components()[i].get();
            // The transform, the collider and the body have no message hooks: skipped without touching
            // their memory, which matters with thousands of messages a step.
            // So are classes found not to listen to this message.
            if (c == &object->transform() || c == &self || c == selfBody || !c->MayListen(message) ||
                !c->isActiveAndEnabled())
                continue;
            engine_.Guard(c, name, [&] {
                if (p.trigger) {
                    switch (hook) {
                    case Hook::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case Hook::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case Hook::Exit:
                        c->OnTriggerExit(other);
                        break;
                    }
                } else {
                    switch (hook) {
                    case Hook::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case Hook::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case Hook::Exit:
                        c->OnCollisionExit(collision);
                        break;
                    }
                }
            });
        }
    }
    return !(current && pairs_[index].dead);
}

} // namespace platform::physics
