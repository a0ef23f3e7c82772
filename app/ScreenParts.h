#pragma once

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "framework/ui/PanelLayouts.h"

#include <string>

namespace tf::engine {
class Image;
class Text;
class Transform;
} // namespace tf::engine

namespace tf::app {

// The pieces the app's screens are built of, in one place so that they look and read alike.

// The fixed words of the framework's panels in the player's language, for every scene that lays
// them out.
PanelCaptions LocalizedCaptions();

// The text of a localisation key in the player's language.
std::string Localized(const char* key);

// A picture that only shows, its aspect kept: the buttons under it take the pointer.
engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 at, engine::Color color = engine::Color::White(),
                       engine::PicturePtr sprite = nullptr);

// A label, bold when asked.
engine::Text* Caption(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                      engine::Vec2 size, engine::Vec2 at, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::White(), bool bold = false);

} // namespace tf::app
