/*
 * Queues notices in one shared Pending object, adding at the back and showing and removing at the
 * front.
 */
#include "framework/save/SaveNotices.h"

#include "framework/core/Singleton.h"

#include <deque>

namespace tf {

namespace {
struct Pending : Singleton<Pending> {
    std::deque<SaveNotices::Notice> notices;
};
} // namespace

void SaveNotices::Post(Notice notice) {
    Pending::Instance().notices.push_back(std::move(notice));
}

bool SaveNotices::HasPending() {
    return !Pending::Instance().notices.empty();
}

// Returns a copy, so the notice stays usable after Dismiss; an empty queue gives nullopt.
std::optional<SaveNotices::Notice> SaveNotices::Front() {
    auto& notices = Pending::Instance().notices;
    if (notices.empty()) return std::nullopt;
    return notices.front();
}

void SaveNotices::Dismiss() {
    auto& notices = Pending::Instance().notices;
    if (!notices.empty()) notices.pop_front();
}

} // namespace tf
