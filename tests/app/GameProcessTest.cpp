#include "app/GameServices.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/save/NrbfStream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tf {
namespace {

struct GameRun {
    int exitCode = -1;
    std::string output; // stdout, and stderr unless it went elsewhere
};

// The game as a process of its own, on folder, with the resources it ships with.
GameRun RunGame(const std::filesystem::path& folder, const std::string& flags,
                const std::string& stderrTo = "&1") {
    std::string command = std::string(TICKFORGE_EXECUTABLE) + " --headless --data-dir '" + folder.string() +
                          "' " + flags + " 2>" + stderrTo;
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char block[4096];
    for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;)
        run.output.append(block, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

void WriteSave(const std::filesystem::path& folder, const std::string& bytes) {
    std::ofstream(folder / "savefile.sav", std::ios::binary) << bytes;
}

const std::string GoodSave = NrbfStream::Write(R"({"sc_wallet":{"value":500}})");

// A second game on a data folder in use quits at once, says why and by whom, and writes nothing:
// the folder is the same to the byte afterwards.
TEST(GameProcessTest, ASecondGameOnTheSameFolderQuitsWithoutWriting) {
    engine::ScratchFolder scratch;
    auto folder = scratch.path;
    WriteSave(folder, GoodSave);
    {
        std::string error;
        auto held = engine::DataFolderLock::Take(folder, app::kDataFolderLockName, error);
        ASSERT_TRUE(held) << error;
        auto before = Contents(folder);
        GameRun second = RunGame(folder, "--scene Menu_Scene --frames 5");
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("is in use by process " + std::to_string(getpid())), std::string::npos)
            << second.output;
        EXPECT_NE(second.output.find("Nothing was saved"), std::string::npos) << second.output;
        EXPECT_EQ(Contents(folder), before);
    }
    GameRun alone = RunGame(folder, "--scene Menu_Scene --frames 5");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_NE(ReadFile(folder / "savefile.sav"), GoodSave) << "a game that has the folder saves";
}

// Two real games: the one that started first keeps the folder until it ends, however it ends.
TEST(GameProcessTest, TheFirstGameKeepsTheFolderUntilItEnds) {
    engine::ScratchFolder scratch;
    auto folder = scratch.path;
    std::string dataDir = folder.string();
    const char* argv[] = {TICKFORGE_EXECUTABLE, "--headless", "--data-dir", dataDir.c_str(), "--scene",
                          "Menu_Scene",         "--frames",   "100000000",  nullptr};
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, TICKFORGE_EXECUTABLE, nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    auto lockFile = folder / app::kDataFolderLockName;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(lockFile) != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    GameRun second = RunGame(folder, "--scene Menu_Scene --frames 5");
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("in use by process " + std::to_string(first)), std::string::npos)
        << second.output;
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    GameRun after = RunGame(folder, "--scene Menu_Scene --frames 5");
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

// The player's save that a start cannot read (one byte short, or of a newer format) with no copy to
// fall back on is kept aside untouched, while the game starts and saves anew beside it.
TEST(GameProcessTest, ASaveTheGameCannotReadIsKeptAsideUntouched) {
    std::string newer = GoodSave;
    newer[9] = 2;
    for (const std::string& refused : {GoodSave.substr(0, GoodSave.size() - 1), newer}) {
        engine::ScratchFolder scratch;
        auto folder = scratch.path;
        WriteSave(folder, refused);
        GameRun run = RunGame(folder, "--scene Menu_Scene --frames 5");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> aside;
        for (auto& [name, bytes] : Contents(folder))
            if (name.starts_with("savefile.sav.unreadable-")) {
                aside.push_back(name);
                EXPECT_EQ(bytes, refused);
            }
        EXPECT_EQ(aside.size(), 1u) << run.output;
        EXPECT_TRUE(std::filesystem::exists(folder / "savefile.sav")) << "the new run saves beside it";
    }
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A data folder the game cannot use is no other game's: it plays on, and every save says why it failed.
TEST(GameProcessTest, ADataFolderThatIsAFileStillPlays) {
    engine::ScratchFolder scratch;
    auto folder = scratch.path / "file";
    std::ofstream(folder) << "in the way";
    GameRun run = RunGame(folder, "--scene Menu_Scene --frames 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("nothing will be saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Save file not written (cannot create folder"), std::string::npos)
        << run.output;
    // Each write that fails is logged: once as the menu starts, once as the game quits.
    EXPECT_EQ(Count(run.output, "Save file not written"), 2) << run.output;
    EXPECT_EQ(ReadFile(folder), "in the way");
}

// Any run can be played again: each names its seed once in the log, and with --json the figures
// stay alone on stdout.
TEST(GameProcessTest, EveryRunLogsItsSeedOnce) {
    engine::ScratchFolder scratch;
    auto folder = scratch.path / "data";
    for (const char* flags :
         {"--scene Menu_Scene --frames 5", "--autoplay --frames 5", "--simulate --matches 1 --jobs 2"}) {
        GameRun run = RunGame(folder, std::string(flags) + " --seed 4242");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "seed 4242"), 1) << flags << "\n" << run.output;
    }
    auto log = scratch.path / "stderr.txt";
    GameRun json = RunGame(folder, "--simulate --matches 1 --seed 4242 --json", "'" + log.string() + "'");
    EXPECT_TRUE(nlohmann::json::accept(json.output)) << json.output;
    EXPECT_EQ(Count(ReadFile(log), "seed 4242"), 1) << ReadFile(log);
}

// A game killed in the middle of a match left its mark in the save: the next start of the game, or of
// the autoplay bot on the same folder, pays the match as lost before anything else, once.
TEST(GameProcessTest, AMatchLeftUnfinishedIsPaidAsLostAtTheNextStart) {
    std::ifstream shipped(std::filesystem::path(TICKFORGE_TEST_RESOURCES) / "config/GameConfig.json");
    const int lost = nlohmann::json::parse(shipped)["SCLose"];
    for (const char* flags : {"--scene Menu_Scene --frames 5", "--autoplay --frames 5"}) {
        SCOPED_TRACE(flags);
        engine::ScratchFolder scratch;
        auto folder = scratch.path;
        WriteSave(folder,
                  NrbfStream::Write(R"({"sc_wallet":{"value":500},"match_in_progress":{"value":true}})"));
        GameRun run = RunGame(folder, flags);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "it counts as lost"), 1) << run.output;
        GameRun dump = RunGame(folder, "--dump-save");
        auto saved = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
        EXPECT_EQ(saved["sc_wallet"]["value"], 500 + lost) << dump.output;
        EXPECT_EQ(saved["match_in_progress"]["value"], false) << dump.output;
        EXPECT_EQ(Count(RunGame(folder, flags).output, "it counts as lost"), 0);
    }
}

} // namespace
} // namespace tf
