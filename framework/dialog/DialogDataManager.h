#pragma once

#include "engine/core/Random.h"
#include "framework/core/StaticScriptable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tf {

enum class CharacterSide { Left = 0, Right = 1 };

// One page of a dialog: localisation keys of its title and text, and the portrait on one side.
struct DialogText {
    std::string Title;
    std::string Description;
    std::string Character; // an icon name
    tf::CharacterSide CharacterSide = tf::CharacterSide::Left;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DialogText, Title, Description, Character, CharacterSide)

struct DialogData {
    std::string Id;
    bool CacheCompletion = false;   // plays only until it has been completed once
    bool PersistCompletion = false; // that completion reaches the save file, not only the run
    std::vector<DialogText> Texts;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DialogData, Id, CacheCompletion, PersistCompletion, Texts)

// The dialogs the characters can speak, by id.
class DialogDataManager : public StaticScriptable<DialogDataManager> {
public:
    std::vector<DialogData> DialogDatas;

    // One of the dialogs with that id, drawn evenly when several share it; nullptr when none has it.
    const DialogData* GetDialog(const std::string& id) const;

private:
    // Its own draws, so that picking a dialog leaves the game's random sequence alone.
    mutable engine::Random random;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DialogDataManager, DialogDatas)

} // namespace tf
