/*
 * Settles which home page image is active and counts the finished notes. normalized works on a
 * copy, so the state it is called on stays unchanged.
 */
#include "domain/entities/app_state/home_dashboard_state.h"

#include <algorithm>

namespace sk {

HomeDashboardState HomeDashboardState::normalized() const {
    HomeDashboardState next = *this;
    bool activeFound = false;
    for (HomeDashboardImage& image : next.images) {
        if (!image.isActive) continue;
        if (activeFound) image.isActive = false;
        activeFound = true;
    }
    if (!activeFound && !next.images.empty()) next.images.front().isActive = true;
    return next;
}

const HomeDashboardImage* HomeDashboardState::activeImage() const {
    const auto found = std::find_if(images.begin(), images.end(),
                                    [](const HomeDashboardImage& image) { return image.isActive; });
    // The pointer aims into this state's own vector, so it dangles once `images` is changed or the
    // state is destroyed.
    return found == images.end() ? nullptr : &*found;
}

int HomeDashboardState::completedTodoCount() const {
    return static_cast<int>(std::count_if(todoNotes.begin(), todoNotes.end(),
                                          [](const HomeTodoNote& note) { return note.isCompleted; }));
}

}  // namespace sk
