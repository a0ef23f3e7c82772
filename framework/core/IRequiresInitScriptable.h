#pragma once

namespace tf {

// A configuration asset that builds its lookup tables when the scene's registry starts.
class IRequiresInitScriptable {
public:
    virtual ~IRequiresInitScriptable() = default;
    virtual void Initialize() = 0;
};

} // namespace tf
