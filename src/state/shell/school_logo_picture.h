#pragma once

#include "domain/entities/app_state/school_logo.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/value_notifier.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// What the rail's school logo button shows: the program's own mark, that mark dimmed under a
// progress ring while the stored picture is read, or the stored picture.
struct SchoolLogoPicture {
    enum class Kind { builtIn, loading, stored };
    Kind kind = Kind::builtIn;
    QByteArray bytes;  // the stored picture's, for `stored`

    bool operator==(const SchoolLogoPicture&) const = default;
};

// The stored logo (none while it loads or after a failure) and the bytes of its picture: no
// logo, a logo without a picture, and bytes that are missing, empty or failed give the built-in
// mark; bytes still loading give `loading`; otherwise the stored picture.
SchoolLogoPicture resolveSchoolLogoPicture(const AsyncValue<std::optional<SchoolLogo>>& logo,
                                           const AsyncValue<std::optional<QByteArray>>& pictureBytes);

// Keyed by the logo's SHA-256: its picture's bytes; none for an empty key or a blob that cannot
// be read.
extern const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> schoolLogoImageBytesProvider;

// Follows `schoolLogoProvider` and the bytes of the logo's picture for as long as it lives, and
// keeps `picture()` on what the button shows. `providers` must outlive it. Main thread only.
class SchoolLogoPictureFeed final : public QObject {
public:
    explicit SchoolLogoPictureFeed(ProviderContainer& providers, QObject* parent = nullptr);

    const ValueNotifier<SchoolLogoPicture>& picture() const { return picture_; }

private:
    void follow();

    ProviderContainer& providers_;
    ProviderSubscription logo_;
    ProviderSubscription bytes_;
    QString followedHash_;
    ValueNotifier<SchoolLogoPicture> picture_;
};

}  // namespace sk
