#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// A to-do note on the home page.
struct HomeTodoNote {
    QString id;
    QString text;
    bool isCompleted = false;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const HomeTodoNote&) const = default;
};

// An image on the home page (typically a timetable); its bytes sit in the attachment store
// under `sha256`.
struct HomeDashboardImage {
    static inline const QString kDefaultDisplayName = QStringLiteral("Untitled image");
    static inline const QString kDefaultMimeType = QStringLiteral("image/jpeg");

    QString sha256;
    QString displayName = kDefaultDisplayName;
    QString mimeType = kDefaultMimeType;
    std::optional<QString> thumbnailSha256;
    bool isActive = false;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const HomeDashboardImage&) const = default;
};

// The teacher's own content on the home page. Once normalised, exactly one image is active
// whenever there are any.
struct HomeDashboardState {
    std::vector<HomeDashboardImage> images;  // in display order
    std::vector<HomeTodoNote> todoNotes;     // in stored order
    Timestamp updatedAt;

    // No images, no notes, changed at `now`.
    static HomeDashboardState empty(Timestamp now) { return {{}, {}, now.toUtc()}; }

    // The first active image stays active and later active ones are cleared (their other
    // fields, `updatedAt` included, unchanged); when none is active the first becomes active.
    // Notes and `updatedAt` are kept as they are.
    HomeDashboardState normalized() const;

    // The first active image, or none.
    const HomeDashboardImage* activeImage() const;
    int completedTodoCount() const;
    int pendingTodoCount() const { return static_cast<int>(todoNotes.size()) - completedTodoCount(); }

    bool operator==(const HomeDashboardState&) const = default;
};

}  // namespace sk
