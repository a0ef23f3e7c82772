#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Picture.h"

#include <string>

namespace tf::engine {
class Image;
class Text;
} // namespace tf::engine

namespace tf {

// One flying reward icon: its picture and, for a burst that carries one, a caption under it.
class IconController : public engine::Component {
public:
    // The framework's look of the "icon_prefab" template.
    static constexpr const char* kTemplateId = "icon_prefab";

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::Text> HighlightText;

    // The caption shows exactly when there is text for it.
    void Init(engine::PicturePtr icon, const std::string& highlightText);

    // A 96-unit icon with its caption pill below, ready to register as the template.
    static engine::GameObject* Build();
};

} // namespace tf
