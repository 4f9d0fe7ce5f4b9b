/*
 * Holds the pending save notices in one queue, created on first use: posting adds at the back,
 * taking removes from the front.
 */
#include "game/profile/save_notices.h"

#include <deque>

namespace pollimo::profile {

namespace {

std::deque<SaveNotice>& queue() {
    static std::deque<SaveNotice> notices;
    return notices;
}

}  // namespace

void postSaveNotice(SaveNotice notice) {
    std::deque<SaveNotice>& q = queue();
    // A failing disk fails every save: one notice says it.
    if (!q.empty() && q.back() == notice) {
        // Only the last entry is compared, so posting A, A, B, A leaves A, B, A.
        return;
    }
    q.push_back(notice);
}

bool takeSaveNotice(SaveNotice& notice) {
    std::deque<SaveNotice>& q = queue();
    if (q.empty()) {
        return false;
    }
    notice = q.front();
    q.pop_front();
    return true;
}

bool hasSaveNotices() {
    return !queue().empty();
}

void clearSaveNotices() {
    queue().clear();
}

}  // namespace pollimo::profile
