/*
 * Forwards requests to a sender fetched from the connections module at the first send(). When
 * there is none, it answers with a reply that is already finished and failed, so callers handle a
 * missing module through the same interface as a failed exchange.
 */
#include "application/connections/http_client.h"

#include "application/connections/connections_module.h"

#include <QBuffer>

namespace sk {
namespace {

// The answer of every request when the connections module is missing: finished before anyone
// waits, without an answer.
class UnavailableHttpReply final : public HttpReply {
public:
    // The buffer is opened so that reading the body meets an empty, readable device.
    explicit UnavailableHttpReply(QUrl url) : url_(std::move(url)) { empty_.open(QIODevice::ReadOnly); }

    QIODevice& body() override { return empty_; }
    bool isFinished() const override { return true; }
    std::optional<int> status() const override { return std::nullopt; }
    QString reasonPhrase() const override { return {}; }
    QByteArray rawHeader(const QByteArray&) const override { return {}; }
    std::optional<qint64> announcedLength() const override { return std::nullopt; }
    QUrl url() const override { return url_; }
    QUrl redirectTarget() const override { return {}; }
    bool hasError() const override { return true; }
    QString errorText() const override {
        return QStringLiteral("network connections are unavailable: the program's connections module is missing");
    }
    void abort() override {}
    void setReadBufferSize(qint64) override {}
    void onHeaders(std::function<void()>) override {}
    void onReadyRead(std::function<void()>) override {}
    // The callback is dropped, never called: whoever waits must look at isFinished() first, as
    // HttpReplyFinished does.
    void onFinished(std::function<void()>) override {}
    void onRedirect(std::function<bool(const QUrl&)>) override {}

private:
    QUrl url_;
    QBuffer empty_;
};

}  // namespace

HttpClient::HttpClient(HttpRoute route) : route_(route) {}

HttpClient::~HttpClient() = default;

std::unique_ptr<HttpReply> HttpClient::send(const HttpRequest& request) {
    if (!opened_) {
        // Set before the lookup, so a failed attempt is final for this client and later requests
        // do not repeat it.
        opened_ = true;
        if (const HttpAccess* access = connectionsModule().object<HttpAccess>("sk_http_access"))
            sender_ = access->openSender(route_);
    }
    if (!sender_) return std::make_unique<UnavailableHttpReply>(request.url);
    return sender_->send(request);
}

}  // namespace sk
