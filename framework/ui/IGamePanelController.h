#pragma once

namespace tf {

// What the scene cache and the banner know of a panel.
class IGamePanelController {
public:
    virtual ~IGamePanelController() = default;
    // While open, the banner advert is hidden.
    virtual bool GetHideBanner() const = 0;
    virtual void SetHideBanner(bool hide) = 0;
    virtual void Display() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace tf
