/*
 * Keeps a callable of any fitting type in a fixed buffer and reaches it through a table of
 * function pointers. The constructor builds the callable in storage and points ops at the table
 * for its type; a null ops means empty. Calls, moves and destruction go through that table, as the
 * stored type is not known to them.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tf::engine {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

// A move-only callable stored inside the object itself, so keeping one never allocates. The capture
// must fit in Capacity bytes: larger state belongs in the component that starts the callback.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
        InlineFunction(F&& f) {
        using T = std::decay_t<F>;
        static_assert(sizeof(T) <= Capacity, "callback captures too much; keep the state in its component");
        static_assert(alignof(T) <= alignof(std::max_align_t));
        // Take runs inside noexcept moves, where a throwing capture would terminate the program.
        static_assert(std::is_nothrow_move_constructible_v<T>);
        // A null function pointer leaves the object empty, so it tests false.
        if constexpr (std::is_pointer_v<T>)
            if (!f) return;
        ::new (static_cast<void*>(storage)) T(std::forward<F>(f));
        ops = &kOps<T>;
    }
    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // On self-assignment, Reset would destroy the callable before it could be moved.
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    // Needs a callable: ops is null when the object is empty.
    R operator()(Args... args) { return ops->invoke(storage, std::forward<Args>(args)...); }

    void Reset() {
        if (!ops) return;
        // Emptied before the destructor runs, so a capture that reaches back here is not destroyed
        // twice.
        const Ops* o = std::exchange(ops, nullptr);
        o->destroy(storage);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class T>
    static constexpr Ops kOps = {
        [](void* f, Args&&... args) -> R { return (*static_cast<T*>(f))(std::forward<Args>(args)...); },
        [](void* to, void* from) { ::new (to) T(std::move(*static_cast<T*>(from))); },
        [](void* f) { static_cast<T*>(f)->~T(); },
    };

    // Expects this object to be empty, as both callers ensure. The source ends up empty too.
    void Take(InlineFunction& other) {
        if (!other.ops) return;
        other.ops->move(storage, other.storage);
        ops = other.ops;
        other.Reset();
    }

    alignas(std::max_align_t) std::byte storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace tf::engine
