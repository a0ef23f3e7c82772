#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Graphics.h"

#include <vector>

namespace tf::engine {

class Canvas;
class Graphic;
class LayoutGroup;

// Keeps the interface of every canvas up to date, draws it over the world and finds what lies under
// a point. Elements draw in hierarchy order, children after their parent and later siblings over
// earlier ones; root canvases by sorting order. Raycasts see them the other way round, front first.
class UISystem : public EngineSystem {
public:
    void Add(Canvas& canvas);
    void Add(LayoutGroup& layout);
    // Root canvases in drawing order; valid until the next call.
    const std::vector<Canvas*>& RootCanvases();
    // Fits the root canvases to the screen, lays out the layout groups and brings every element to
    // its anchors, top down: what the frame then draws and hits reads the rectangles as they stand.
    void Refresh();
    // Refreshes the running engine's interface unless this frame already did: a hit test or a
    // rectangle in view pixels calls it, so frames that nobody reads or draws lay out nothing.
    static void RefreshForReading();
    void Draw(Graphics& graphics);
    // The raycast targets under a view point, the front one first.
    std::vector<Graphic*> Raycast(Vec2 point);

    // A frame to be drawn is laid out again, with what changed since its first read.
    void PreRender() override {
        if (Context::Current().Presents()) Refresh();
    }

private:
    std::vector<Ref<Canvas>> canvases;
    std::vector<Canvas*> roots; // kept to list them without allocating
    std::vector<Ref<LayoutGroup>> layouts;
    std::vector<LayoutGroup*> activeLayouts; // kept to lay out without allocating
    ScopedConnection drawConnection;
    bool hooked = false;
};

} // namespace tf::engine
