#pragma once

#include "borvstore/box/box.h"
#include "core/logging/log.h"
#include "data/common/repository_guard.h"

#include <QString>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace sk {

// Calls `visit` with the record `read` gives for each frame (and with the frame, when `visit`
// takes it), in the frames' order, but for the frames `passOver` accepts, which are not read. A
// record that cannot be read, or that `visit` throws for, is passed over with a warning naming
// its key, and a closing line counts them; the record itself stays in the box untouched, so one
// damaged record never hides the others.
template <class Read, class Visit, class PassOver>
void forEachReadableFrame(const std::vector<borv::FramePtr>& frames, const RepositoryOperation& where, Read&& read,
                          Visit&& visit, PassOver&& passOver) {
    int skipped = 0;
    for (const borv::FramePtr& frame : frames) {
        if (passOver(frame)) continue;
        try {
            const auto stored = read(frame);
            if (!stored) continue;
            if constexpr (std::is_invocable_v<Visit, decltype(stored), const borv::FramePtr&>)
                visit(stored, frame);
            else
                visit(stored);
        } catch (...) {
            ++skipped;
            log(where.repository + "." + where.operation + " skipped the unreadable record " +
                    QString::fromStdString(frame->key.toString()) + ": " + currentExceptionText(),
                where.logComponent(), LogLevel::warning);
        }
    }
    if (skipped > 0) {
        log(where.repository + "." + where.operation + " left out " + QString::number(skipped) + " of " +
                QString::number(frames.size()) + " records that cannot be read",
            where.logComponent(), LogLevel::warning);
    }
}

// forEachReadableFrame over the box's frames in box order, each record read (and kept) by the box.
template <class Record, class Visit, class PassOver>
void forEachReadableRecord(const borv::Box<Record>& box, const RepositoryOperation& where, Visit&& visit,
                           PassOver&& passOver) {
    forEachReadableFrame(
        box.frames(), where, [&box](const borv::FramePtr& frame) { return box.read(frame); },
        std::forward<Visit>(visit), std::forward<PassOver>(passOver));
}

template <class Record, class Visit>
void forEachReadableRecord(const borv::Box<Record>& box, const RepositoryOperation& where, Visit&& visit) {
    forEachReadableRecord(box, where, std::forward<Visit>(visit), [](const borv::FramePtr&) { return false; });
}

// The entities of the box's records that `keep` accepts, in box order; a record that cannot be
// read (or mapped) is left out as forEachReadableRecord says.
template <class Record, class Keep, class Map>
auto readableRecords(const borv::Box<Record>& box, const RepositoryOperation& where, Keep&& keep, Map&& map) {
    using Entity = std::decay_t<decltype(map(std::declval<const Record&>()))>;
    std::vector<Entity> entities;
    forEachReadableRecord(box, where, [&](const std::shared_ptr<Record>& stored) {
        if (keep(*stored)) entities.push_back(map(*stored));
    });
    return entities;
}

}  // namespace sk
