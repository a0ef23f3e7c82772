#pragma once

namespace tf::engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;      // the collider that was touched
    Collider2D* otherCollider = nullptr; // the listener's own collider in the contact
    Rigidbody2D* rigidbody = nullptr;    // the touched collider's body; nullptr for a static collider
};

// Implemented by a component that wants to hear about the contacts of the colliders on its object.
// Contacts found during a physics step are delivered after it, in the order the simulation found them,
// so handlers may change or destroy anything. Only the simulation reports: a collider that leaves it
// (disabled, destroyed, no longer simulated) reports no exit. Pointers are valid for the call only.
class ICollisionListener2D {
public:
    virtual ~ICollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

} // namespace tf::engine
