#pragma once

namespace tf::engine {

class Object;

// Every callback the frame makes (component hooks, event handlers, tween callbacks, pointer and
// contact handlers) runs behind a guard: what it throws is logged with the name of the object it
// belongs to and goes no further, so one faulty component cannot end the frame for all the others.
// The try costs nothing until something throws.

// Logs the exception being handled, naming the callback and its owner's object (owner may be null).
// Only valid inside a catch block.
[[gnu::cold]] void ReportCallbackFailure(const char* callback, const Object* owner);

template <class F>
void Guarded(const char* callback, const Object* owner, F&& call) {
    try {
        call();
    } catch (...) {
        ReportCallbackFailure(callback, owner);
    }
}

} // namespace tf::engine
