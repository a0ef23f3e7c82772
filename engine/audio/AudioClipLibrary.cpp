/*
 * Keeps a process-wide table of recipes and the clips built from them. Get() builds a clip on
 * first request, and RenderAhead() then has the samples of the built clips made on a background
 * thread.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <system_error>
#include <thread>

namespace tf::engine {

namespace {

struct Entry {
    AudioClipLibrary::Recipe recipe;
    AudioClipPtr built;
};

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

// The thread that renders ahead, joined before the next one starts and at exit.
class Renderer {
public:
    ~Renderer() { Join(); }
    void Start(std::function<void()> work) {
        // Assigning to a std::thread that is still joinable would end the program.
        Join();
        thread = std::thread(std::move(work));
    }

private:
    void Join() {
        if (thread.joinable()) thread.join();
    }
    std::thread thread;
};

Renderer& TheRenderer() {
    static Renderer renderer;
    return renderer;
}

} // namespace

void AudioClipLibrary::Register(const std::string& name, Recipe recipe) {
    // The empty clip makes the next Get() run the new recipe; holders of the old clip keep theirs.
    Entries()[name] = {std::move(recipe), nullptr};
}

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    auto found = Entries().find(name);
    if (found == Entries().end() || !found->second.recipe) return nullptr;
    Entry& entry = found->second;
    if (!entry.built) entry.built = entry.recipe(name);
    return entry.built;
}

bool AudioClipLibrary::Has(const std::string& name) {
    return Entries().contains(name);
}

std::vector<std::string> AudioClipLibrary::Names() {
    std::vector<std::string> names;
    for (auto& [name, entry] : Entries())
        names.push_back(name);
    return names;
}

void AudioClipLibrary::RenderAhead() {
    // The worker gets its own shared pointers, so it never touches the table and the clips outlive
    // a replaced entry.
    std::vector<AudioClipPtr> clips;
    for (auto& [name, entry] : Entries())
        if (entry.built) clips.push_back(entry.built);
    auto render = [clips = std::move(clips)] {
        for (const auto& clip : clips)
            clip->Samples();
    };
    try {
        // Passes a copy, so render still holds its clips if the thread cannot start.
        TheRenderer().Start(render);
    } catch (const std::system_error&) {
        render();
    }
}

} // namespace tf::engine
