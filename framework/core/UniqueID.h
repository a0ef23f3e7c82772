#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace tf {

// A stable number naming an object, given by the scene that builds it. One built without a number, or
// with one a living object already holds, draws a free one.
class UniqueID : public engine::Component {
public:
    explicit UniqueID(uint32_t id = 0) : _id(id) {}

    uint32_t ID() const { return _id; }
    void SetID(uint32_t id);

    void Awake() override;
    void OnDestroy() override;

private:
    static uint32_t DrawFreeID();

    uint32_t _id;
    bool registered = false;
};

} // namespace tf
