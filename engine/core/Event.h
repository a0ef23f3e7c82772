#pragma once

#include "engine/core/Guard.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tf::engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
} // namespace detail

// Names one handler of one event; disconnecting after the event died is harmless.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> e, uint64_t i) : event(std::move(e)), id(i) {}

    void Disconnect() {
        if (auto e = event.lock()) e->Remove(id);
        event.reset();
    }
    bool IsConnected() const { return !event.expired() && id != 0; }

private:
    std::weak_ptr<detail::EventStateBase> event;
    uint64_t id = 0;
};

// Disconnects when it goes out of scope, so a component's handlers die with it.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            connection.Disconnect();
            connection = std::move(o.connection);
        }
        return *this;
    }
    ~ScopedConnection() { connection.Disconnect(); }
    void Disconnect() { connection.Disconnect(); }

private:
    Connection connection;
};

// Handlers run synchronously in the order they were added. A handler removed during a raise is
// skipped at once; one added during a raise first runs on the next raise. A handler that throws is
// logged (with its owner's name, if it has one) and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Add(Handler handler) { return Insert(std::move(handler), nullptr, false); }
    // A handler that belongs to owner: it is dropped once owner is destroyed, so it never runs on a dead
    // object, and nobody needs to keep the connection.
    Connection Add(Object* owner, Handler handler) { return Insert(std::move(handler), owner, true); }
    Connection operator+=(Handler handler) { return Add(std::move(handler)); }
    void Remove(Connection& c) { c.Disconnect(); }

    void Raise(Args... args) {
        std::shared_ptr<State> keep = state; // a handler may destroy the owner of this event
        State& s = *keep;
        s.depth++;
        for (size_t i = 0, n = s.slots.size(); i < n; ++i) {
            Slot& slot = s.slots[i];
            if (slot.removed) continue;
            if (slot.owned && !slot.owner) {
                slot.removed = s.dirty = true;
                continue;
            }
            try {
                slot.handler(args...);
            } catch (...) {
                ReportCallbackFailure("Event handler", s.slots[i].owner.Get());
            }
        }
        if (--s.depth == 0) s.Settle();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    size_t HandlerCount() const {
        size_t n = 0;
        for (auto* list : {&state->slots, &state->pending})
            for (auto& s : *list)
                n += !s.removed && (!s.owned || s.owner);
        return n;
    }
    void Clear() {
        for (auto& s : state->slots)
            s.removed = true;
        state->pending.clear();
        state->dirty = true;
        if (state->depth == 0) state->Settle();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed;
    };
    struct State final : detail::EventStateBase {
        std::vector<Slot> slots, pending;
        uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        // An event that is added to but seldom raised would keep the handlers of every dead owner;
        // they go whenever the list has doubled since the last time, so adding stays cheap.
        size_t sweepAt = 16;

        void DropDeadOwners() {
            std::erase_if(slots, [](const Slot& s) { return s.owned && !s.owner; });
            sweepAt = std::max<size_t>(16, 2 * slots.size());
        }

        void Remove(uint64_t id) override {
            for (auto* list : {&slots, &pending})
                for (auto& s : *list)
                    if (s.id == id && !s.removed) {
                        s.removed = true;
                        dirty = true;
                        if (depth == 0) Settle();
                        return;
                    }
        }
        void Settle() {
            if (dirty) {
                std::erase_if(slots, [](const Slot& s) { return s.removed; });
                std::erase_if(pending, [](const Slot& s) { return s.removed; });
                dirty = false;
            }
            for (auto& p : pending)
                slots.push_back(std::move(p));
            pending.clear();
        }
    };
    Connection Insert(Handler handler, Object* owner, bool owned) {
        State& s = *state;
        uint64_t id = ++s.nextId;
        if (s.depth == 0 && s.slots.size() >= s.sweepAt) s.DropDeadOwners();
        auto& target = s.depth > 0 ? s.pending : s.slots;
        target.push_back({id, std::move(handler), Ref<Object>(owner), owned, false});
        return Connection(state, id);
    }

    std::shared_ptr<State> state;
};

} // namespace tf::engine
