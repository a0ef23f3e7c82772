#pragma once

#include "framework/ui/IGamePanelController.h"
#include "framework/ui/SceneCache.h"

namespace tf::testing {

// A panel as the scene cache sees it, opened and closed by the test.
class OpenPanel : public IGamePanelController {
public:
    ~OpenPanel() override { SetOpen(false); }

    void SetOpen(bool value) {
        open = value;
        if (value)
            SceneCache::Instance().AddActivePanel(this);
        else if (SceneCache::Exists())
            SceneCache::Instance().RemoveActivePanel(this);
    }

    bool GetHideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override { SetOpen(true); }
    void Close() override { SetOpen(false); }
    bool IsOpen() const override { return open; }

private:
    bool open = false;
};

} // namespace tf::testing
