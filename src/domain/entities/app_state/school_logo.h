#pragma once

#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The school's logo: an image in the attachment store named by its SHA-256. An unset or
// empty hash means no logo. Replacing or clearing the hash keeps both times as they are.
struct SchoolLogo {
    std::optional<QString> imageSha256;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool hasImage() const { return imageSha256 && !imageSha256->isEmpty(); }

    // The attachment hashes this record keeps alive: the logo's, when it has one.
    QStringList referencedBlobSha256s() const {
        return hasImage() ? QStringList{*imageSha256} : QStringList();
    }

    bool operator==(const SchoolLogo&) const = default;
};

}  // namespace sk
