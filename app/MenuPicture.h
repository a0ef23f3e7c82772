#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

#include <string>
#include <vector>

namespace tf::app {

// Opens one of the menu's panels once the menu has settled, for a picture of it (--panel).
class MenuPicture : public engine::Component {
public:
    // The names it opens, which --panel takes and its help lists.
    static const std::vector<std::string>& Panels();

    std::string Panel;

    void Start() override;

private:
    engine::Routine Open();
};

} // namespace tf::app
