#pragma once

namespace tf::engine {

enum class HapticImpulse { Light, Medium, Heavy };

// The device's vibration motor. On the desktop a pulse is logged at debug level and counted, so
// tests can assert what the player would have felt. The switch and the counts belong to the running
// engine.
class Haptics {
public:
    static void Light() { Pulse(HapticImpulse::Light); }
    static void Medium() { Pulse(HapticImpulse::Medium); }
    static void Heavy() { Pulse(HapticImpulse::Heavy); }
    // Does nothing while haptics are switched off.
    static void Pulse(HapticImpulse strength);

    // The player's on/off switch; on by default.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Pulses delivered in the running engine.
    static int PulseCount(HapticImpulse strength);
    static int PulseCount();
};

} // namespace tf::engine
