/*
 * Looks a dialog up by id, gathering all matches first so that one of them can be drawn at random
 * by index.
 */
#include "framework/dialog/DialogDataManager.h"

namespace tf {

const DialogData* DialogDataManager::GetDialog(const std::string& id) const {
    std::vector<const DialogData*> found;
    for (const DialogData& dialog : DialogDatas)
        if (dialog.Id == id) found.push_back(&dialog);
    if (found.empty()) return nullptr;
    return found[static_cast<size_t>(random.Range(0, static_cast<int>(found.size())))];
}

} // namespace tf
