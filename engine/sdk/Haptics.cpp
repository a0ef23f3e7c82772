/*
 * Counts haptic pulses by strength in state held by the current engine context. Pulse is the one
 * place where counts change, and it returns early while the switch is off, so a suppressed pulse
 * is neither counted nor logged.
 */
#include "engine/sdk/Haptics.h"

#include "engine/core/Context.h"

#include <spdlog/spdlog.h>

#include <array>

namespace tf::engine {

namespace {

struct State {
    bool enabled = true;
    // Indexed by the HapticImpulse value, so the size must follow the enum: Heavy is 2, the last
    // slot.
    std::array<int, 3> counts{};
};

// The engine's: every run starts with haptics on and nothing delivered.
State& Shared() {
    return Context::Current().Owned<State>();
}

const char* NameOf(HapticImpulse strength) {
    switch (strength) {
    case HapticImpulse::Light:
        return "light";
    case HapticImpulse::Medium:
        return "medium";
    case HapticImpulse::Heavy:
        return "heavy";
    }
    return "?";
}

} // namespace

void Haptics::Pulse(HapticImpulse strength) {
    if (!Shared().enabled) return;
    Shared().counts[static_cast<size_t>(strength)]++;
    spdlog::debug("Haptic pulse: {}", NameOf(strength));
}

void Haptics::SetEnabled(bool enabled) {
    // Switching off keeps the counts gathered so far.
    Shared().enabled = enabled;
}

bool Haptics::IsEnabled() {
    return Shared().enabled;
}

int Haptics::PulseCount(HapticImpulse strength) {
    return Shared().counts[static_cast<size_t>(strength)];
}

int Haptics::PulseCount() {
    int total = 0;
    for (int c : Shared().counts)
        total += c;
    return total;
}

} // namespace tf::engine
