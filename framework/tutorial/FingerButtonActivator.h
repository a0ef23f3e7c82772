#pragma once

#include "framework/tutorial/FingerActivator.h"

namespace tf {

// The same, shown exactly while the button can be pressed and is switched on.
class FingerButtonActivator : public FingerActivator {
protected:
    bool ShouldShow() const override;
    bool IsFingerShown() const override;
};

} // namespace tf
