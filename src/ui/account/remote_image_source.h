#pragma once

#include "application/connections/http_client.h"
#include "core/time/timer_source.h"

#include <QImage>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>

namespace sk {

// Where the account's online picture comes from: the picture at an address someone else gave
// (the account data), or a null image when it cannot be had. Never fails otherwise. Main thread.
class RemoteImageSource {
public:
    virtual ~RemoteImageSource() = default;
    virtual QCoro::Task<QImage> load(QUrl address) = 0;
};

// Over the network: https only (plain http to this computer alone), redirects only within the
// address's own origin, at most 5 MB counted while it arrives and 20 s, then decoded in a worker
// under the picture limits. Anything else gives a null image. `timers` must outlive the source.
class NetworkRemoteImageSource final : public RemoteImageSource {
public:
    static constexpr std::int64_t kMaxPictureBytes = 5 * 1024 * 1024;

    explicit NetworkRemoteImageSource(TimerSource& timers) : timers_(timers) {}
    QCoro::Task<QImage> load(QUrl address) override;

private:
    TimerSource& timers_;
    HttpClient http_;
};

}  // namespace sk
