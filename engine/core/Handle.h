#pragma once

#include "engine/core/Assert.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace tf::engine {

class Object;

// Generational slots: a handle resolves only while the generation it was made with is current.
class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    static Id Allocate(Object* object);
    static void Release(Id id);
    [[gnu::always_inline]] static Object* Resolve(Id id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Inline: every Ref resolves through it.
    static std::vector<Slot>& Slots() {
        // Slot 0 is never handed out, so a default Id never resolves.
        static std::vector<Slot> slots(1, Slot{nullptr, 0});
        return slots;
    }
    static std::vector<uint32_t>& FreeList();
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle(HandleTable::Allocate(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Release(handle); }

    HandleTable::Id Handle() const { return handle; }

private:
    HandleTable::Id handle;
};

// A reference that reads as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id = static_cast<const Object*>(target)->Handle();
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(HandleTable::Resolve(id)); }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id.index == o.id.index && id.generation == o.id.generation; }
    bool operator==(const T* p) const { return Get() == p; }
    // Whether this refers to that living object, without resolving the handle.
    bool RefersTo(const T& target) const {
        HandleTable::Id other = static_cast<const Object&>(target).Handle();
        return id.index == other.index && id.generation == other.generation;
    }
    void Reset() { id = {}; }

private:
    T* Live() const {
        T* target = Get();
        TF_ASSERT(target, "dereferenced a reference to an object that is gone (or never was)");
        return target;
    }

    HandleTable::Id id{0, 0};
};

} // namespace tf::engine
