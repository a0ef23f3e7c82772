#pragma once

namespace tf {

// The services that may run only once the player has consented (analytics, adverts, attribution,
// game analytics, purchases and the reachability check they consult). The boot starts them after
// the consent panel, and every scene start again when the consent is held; starting twice changes
// nothing but reporting one more app activation.
class Services {
public:
    static bool HasConsent();
    // The consent panel's accept: the player's answer goes to the SDKs that keep it.
    static void GiveConsent();
    static void Start();
};

} // namespace tf
