/*
 * Replaces spdlog's default logger with one that keeps lines in memory, so that tests can search
 * them. Until InitForTests has run there is no sink: Captured returns an empty list and
 * ClearCaptured does nothing.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>

namespace tf::engine {

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Log::Entry> Entries() {
        std::lock_guard lock(mutex_);
        return entries;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries.clear();
    }

protected:
    // base_sink already holds mutex_ when it calls this; locking it again would deadlock.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        entries.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}

private:
    std::vector<Log::Entry> entries;
};

std::shared_ptr<CaptureSink>& Sink() {
    static std::shared_ptr<CaptureSink> sink;
    return sink;
}

} // namespace

void Log::InitForTests() {
    Sink() = std::make_shared<CaptureSink>();
    auto logger = std::make_shared<spdlog::logger>("tests", Sink());
    // spdlog's default level of info would drop trace and debug lines before they reach the sink.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

std::vector<Log::Entry> Log::Captured() {
    return Sink() ? Sink()->Entries() : std::vector<Entry>{};
}

void Log::ClearCaptured() {
    if (Sink()) Sink()->Clear();
}

bool Log::WasLogged(const std::string& text, spdlog::level::level_enum atLeast) {
    for (auto& e : Captured())
        if (e.level >= atLeast && e.message.find(text) != std::string::npos) return true;
    return false;
}

} // namespace tf::engine
