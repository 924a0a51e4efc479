#pragma once

#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace sk {

class ProviderContainer;

// The stored photos of students as the avatars read them: the bytes under each photo's SHA-256
// (the thumbnail's when there is one), through studentAvatarBytesProvider, followed from the first
// ask until this object goes, so every avatar of a photo hears when it is read again. Made by the
// program's wiring over the provider container, so the views never see the container. Main
// thread only; the container must outlive this object.
class StudentPhotoBytes final : public QObject {
    Q_OBJECT
public:
    explicit StudentPhotoBytes(ProviderContainer& providers, QObject* parent = nullptr);
    ~StudentPhotoBytes() override;

    // Loading until read; then the bytes, or none when they cannot be read (also for a blank hash).
    AsyncValue<std::optional<QByteArray>> bytes(const QString& sha256);

signals:
    // The bytes of the hash changed.
    void changed(const QString& sha256);

private:
    struct Followed;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
