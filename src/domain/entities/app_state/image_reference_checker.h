#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// Tells whether any stored record still refers to an image in the attachment store: the
// school logo, the profile photo, a student avatar, a home dashboard image or thumbnail, or an
// attachment link. Images are shared by hash, so one record letting go of a hash does not
// make its bytes garbage.
class ImageReferenceChecker {
public:
    virtual ~ImageReferenceChecker() = default;
    virtual bool isImageReferenced(const QString& sha256) const = 0;
};

// The hashes that a record referred to before a change and no longer refers to after it,
// and that nothing else refers to: the only ones whose bytes may be deleted. Ask after the
// changed record is stored; asked earlier, the old record still counts and nothing is
// deleted. Hashes that are no well-formed SHA-256 are never returned.
QStringList imagesSafeToDelete(const QStringList& referencedBefore, const QStringList& referencedAfter,
                               const ImageReferenceChecker& references);

}  // namespace sk
