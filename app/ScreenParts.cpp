#include "app/ScreenParts.h"

#include "framework/data/DataLoader.h"

namespace tf::app {

PanelCaptions LocalizedCaptions() {
    const DataLoader& texts = DataLoader::Instance();
    return {.yes = texts.GetLocalized("UI.Yes"),
            .no = texts.GetLocalized("UI.No"),
            .settings = texts.GetLocalized("UI.Settings"),
            .sound = texts.GetLocalized("UI.Sound"),
            .music = texts.GetLocalized("UI.Music"),
            .vibration = texts.GetLocalized("UI.Vibration"),
            .deleteData = texts.GetLocalized("UI.ResetProgress"),
            .close = texts.GetLocalized("UI.Close")};
}

} // namespace tf::app
