// The program's HTTP, through Qt's network access manager.

#include "application/connections/http_access.h"

#include <QBuffer>
#include <QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace sk {
namespace {

// Calls a copy: the call may destroy the reply that holds the callback.
void callCopy(const std::function<void()>& call) {
    // The copy keeps the function and what it captured alive while it runs; an empty callback is
    // skipped.
    if (const std::function<void()> copy = call) copy();
}

// Wraps one QNetworkReply and passes its signals on to at most one callback of each kind. The Qt
// reply can go first, when its manager is destroyed, so the methods test the pointer and then
// answer as for a failed, finished exchange.
class QtHttpReply final : public HttpReply {
public:
    explicit QtHttpReply(QNetworkReply* reply) : reply_(reply), watcher_(std::make_unique<QObject>()) {
        closedBody_.open(QIODevice::ReadOnly);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, watcher_.get(), [this] { callCopy(headers_); });
        QObject::connect(reply, &QIODevice::readyRead, watcher_.get(), [this] { callCopy(readyRead_); });
        QObject::connect(reply, &QNetworkReply::finished, watcher_.get(), [this] { finish(); });
        QObject::connect(reply, &QNetworkReply::redirected, watcher_.get(), [this](const QUrl& target) {
            // The check may destroy this object, so the callback and the pointer are held in
            // locals and no member is touched after the call. Without a check set, the redirect is
            // refused.
            const std::function<bool(const QUrl&)> allow = allow_;
            const QPointer<QNetworkReply> guarded = reply_;
            const bool allowed = allow && allow(target);
            if (!guarded) return;
            if (allowed) {
                Q_EMIT guarded->redirectAllowed();
            } else {
                guarded->abort();
            }
        });
        // The manager deletes its replies when it goes.
        QObject::connect(reply, &QObject::destroyed, watcher_.get(), [this] { finish(); });
    }

    ~QtHttpReply() override {
        // Goes first to cut the connections: abort() emits finished at once, which would otherwise
        // run the callbacks of an object being destroyed.
        watcher_.reset();
        if (!reply_) return;
        // A reply that already failed (a 404 is one) ends with its deletion; aborting it again is
        // an error of its own.
        if (!reply_->isFinished() && reply_->error() == QNetworkReply::NoError) reply_->abort();
        // Deletion waits for the event loop because this destructor may run inside a callback that
        // the Qt reply is still emitting.
        reply_->deleteLater();
    }

    QIODevice& body() override { return reply_ ? static_cast<QIODevice&>(*reply_) : closedBody_; }
    bool isFinished() const override { return !reply_ || reply_->isFinished(); }
    std::optional<int> status() const override {
        const QVariant status = reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
        return status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
    }
    QString reasonPhrase() const override {
        return reply_ ? reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : QString();
    }
    QByteArray rawHeader(const QByteArray& name) const override {
        return reply_ ? reply_->rawHeader(name) : QByteArray();
    }
    std::optional<qint64> announcedLength() const override {
        const QVariant announced = reply_ ? reply_->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        bool ok = false;
        // A missing header leaves `ok` false, so it gives none, while an announced length of 0 is
        // kept as 0.
        const qint64 length = announced.isValid() ? announced.toLongLong(&ok) : 0;
        return ok ? std::optional<qint64>(length) : std::nullopt;
    }
    QUrl url() const override { return reply_ ? reply_->url() : QUrl(); }
    QUrl redirectTarget() const override {
        return reply_ ? reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl() : QUrl();
    }
    bool hasError() const override { return !reply_ || reply_->error() != QNetworkReply::NoError; }
    QString errorText() const override {
        return reply_ ? reply_->errorString() : QStringLiteral("the HTTP client was closed");
    }

    void abort() override {
        if (reply_) reply_->abort();
    }
    void setReadBufferSize(qint64 bytes) override {
        if (reply_) reply_->setReadBufferSize(bytes);
    }

    void onHeaders(std::function<void()> call) override { headers_ = std::move(call); }
    void onReadyRead(std::function<void()> call) override { readyRead_ = std::move(call); }
    // Replaces the callback set before, and an empty function clears it. One set after the
    // exchange ended is not called.
    void onFinished(std::function<void()> call) override { finished_ = std::move(call); }
    void onRedirect(std::function<bool(const QUrl&)> allow) override { allow_ = std::move(allow); }

private:
    void finish() {
        if (finishedCalled_) return;
        // Both the finished and the destroyed signal lead here, and a reply that finishes normally
        // is destroyed later; the flag lets only the first through. It is set before the call
        // because the callback may destroy this object.
        finishedCalled_ = true;
        callCopy(finished_);
    }

    // Qt clears this pointer before it emits destroyed, so a callback run from there already sees
    // the closed state.
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QObject> watcher_;  // the context of the reply's connections: they go with it
    QBuffer closedBody_;                // what body() reads once the reply is gone
    std::function<void()> headers_;
    std::function<void()> readyRead_;
    std::function<void()> finished_;
    std::function<bool(const QUrl&)> allow_;
    bool finishedCalled_ = false;
};

// Owns one network manager, and through it the connections and the Qt replies. Destroying the
// sender deletes those replies, which finishes the wrappers still waiting.
class QtHttpSender final : public HttpSender {
public:
    explicit QtHttpSender(HttpRoute route) {
        if (route == HttpRoute::direct) {
            manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
            // send() sets a policy on each request, and that one takes precedence over the
            // manager's.
            manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        }
    }

    std::unique_ptr<HttpReply> send(const HttpRequest& request) override {
        QNetworkRequest sent(request.url);
        if (request.redirects == HttpRedirects::whenAllowed) {
            // Under this policy Qt holds each redirect until redirectAllowed is emitted, which the
            // reply's redirect handler does after asking the check.
            sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
            sent.setMaximumRedirectsAllowed(request.maxRedirects);
        } else {
            sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        }
        // Setting a name again replaces its value, so the list's order decides which one is sent.
        for (const auto& [name, value] : request.headers) sent.setRawHeader(name, value);
        QNetworkReply* reply = nullptr;
        // A body that is present but empty still takes this branch; only an absent one leads to
        // the requests without a body. A GET with a body goes out as a custom request.
        if (request.body) {
            reply = manager_.sendCustomRequest(sent, request.verb, *request.body);
        } else if (request.verb == "GET") {
            reply = manager_.get(sent);
        } else {
            reply = manager_.sendCustomRequest(sent, request.verb);
        }
        return std::make_unique<QtHttpReply>(reply);
    }

private:
    QNetworkAccessManager manager_;
};

// Holds no state, so one constant object can serve callers; each sender it opens has a manager,
// and so connections, of its own.
class QtHttpAccess final : public HttpAccess {
public:
    std::unique_ptr<HttpSender> openSender(HttpRoute route) const override {
        return std::make_unique<QtHttpSender>(route);
    }
};

}  // namespace
}  // namespace sk

// C linkage keeps the symbol's name unmangled and the visibility attribute exports it, so it can
// be looked up as "sk_http_access". The object is static: callers must not delete it.
extern "C" __attribute__((visibility("default"))) const sk::HttpAccess* sk_http_access() {
    static const sk::QtHttpAccess access;
    return &access;
}
