#pragma once

#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// Where the account's pictures stored on this device are read by their SHA-256: the bytes to
// show (the thumbnail when there is one), none when they cannot be read. Main thread only.
class StoredPictureSource {
public:
    virtual ~StoredPictureSource() = default;
    // The bytes as they are now, or still loading, or the error they failed with.
    virtual AsyncValue<std::optional<QByteArray>> bytes(const QString& sha256) = 0;
    // Calls `changed` after each change of those bytes for as long as the returned hold lives.
    [[nodiscard]] virtual std::shared_ptr<void> watch(const QString& sha256, std::function<void()> changed) = 0;
};

}  // namespace sk
