#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tf {

// Resets every plain singleton; only tests start the process over like this.
class Singletons {
public:
    static void ResetAllForTests();
    static void RegisterReset(std::function<void()> reset);
};

// One in-memory object of a kind for the whole process, made with its default constructor on first use.
template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            Singletons::RegisterReset([] { Slot().reset(); });
            static_cast<Singleton&>(*slot).Initialize();
        }
        return *slot;
    }
    static void ForceInitialize() { Instance(); }
    static bool Exists() { return Slot() != nullptr; }

    virtual ~Singleton() = default;

protected:
    virtual void Initialize() {}

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

} // namespace tf
