#pragma once

namespace tf::engine {

// Placeholder until the tween engine lands.
class TweenEngine {
public:
    explicit TweenEngine(int capacity) { (void)capacity; }
    void Update(float dt, float unscaledDt) {
        (void)dt;
        (void)unscaledDt;
    }
};

} // namespace tf::engine
