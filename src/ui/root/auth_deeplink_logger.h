#pragma once

#include "application/account/sign_in_link_relay.h"
#include "ui/root/pass_through_host.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>

namespace sk {

// The root chain's host that writes every link coming back to the program to the log "AuthDeeplinkLogger"
// (its scheme, host and path, never its query or fragment, where codes and tokens travel) and
// marks the sign-in redirects. It shows its child unchanged and changes nothing else: the hosted
// backend client takes the links itself.
class AuthDeeplinkLogger final : public PassThroughHost {
    Q_OBJECT
public:
    explicit AuthDeeplinkLogger(QWidget* parent = nullptr);

    // After the first frame, logs the source's initial link, then every later one, while the
    // logger lives. `source` must outlive the logger or be destroyed first.
    void watch(SignInLinkSource& source);

    // "scheme://host/path" of the link.
    static QString shortened(const QUrl& link);
    void handleUri(const QUrl& link);

private:
    void bootstrap();

    QPointer<SignInLinkSource> source_;
    QMetaObject::Connection subscription_;
};

}  // namespace sk
