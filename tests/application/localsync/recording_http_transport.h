#pragma once

#include "application/localsync/local_sync_http_transport.h"

#include <QByteArray>
#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sk::test {

// The body of a scripted reply: the bytes the test sent, read once.
class ScriptedBody final : public QIODevice {
public:
    ScriptedBody() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    void add(const QByteArray& bytes) { pending_ += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending_.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 length = std::min<qint64>(maxSize, pending_.size());
        std::copy_n(pending_.constData(), length, data);
        pending_.remove(0, length);
        return length;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray pending_;
};

// A reply that opens no socket: the test says what comes and when. The reader holds it through a
// handle of its own; letting the handle go before the end aborts it.
class ScriptedReply {
public:
    // The head: the status and the headers (a "content-length" among them is read as such).
    void answer(int status, const std::vector<std::pair<QByteArray, QByteArray>>& headers = {}) {
        status_ = status;
        for (const auto& [name, value] : headers) headers_[name.toLower()] = value;
        call(onHeaders);
    }
    void send(const QByteArray& bytes) {
        body_.add(bytes);
        call(onReadyRead);
    }
    void end() {
        if (finished_) return;
        finished_ = true;
        call(onFinished);
    }
    // The connection fails as a socket does.
    void fail() {
        if (finished_) return;
        error_ = QStringLiteral("Connection refused");
        end();
    }
    // Head, body and end at once.
    void answerWhole(int status, const QByteArray& body, std::vector<std::pair<QByteArray, QByteArray>> headers = {}) {
        headers.emplace_back("content-length", QByteArray::number(body.size()));
        answer(status, headers);
        if (!body.isEmpty()) send(body);
        end();
    }
    void abort() {
        if (finished_) return;
        *aborted = true;
        fail();
    }

    // Outlives the reply.
    std::shared_ptr<bool> aborted = std::make_shared<bool>(false);

    // What the reader's handle sees and is told.
    ScriptedBody& body() { return body_; }
    bool isFinished() const { return finished_; }
    std::optional<int> status() const { return status_; }
    QByteArray rawHeader(const QByteArray& name) const { return headers_.value(name.toLower()); }
    std::optional<qint64> announcedLength() const {
        bool ok = false;
        const qint64 length = rawHeader("content-length").toLongLong(&ok);
        return ok ? std::optional<qint64>(length) : std::nullopt;
    }
    const QString& error() const { return error_; }
    void release() {
        onHeaders = onReadyRead = onFinished = nullptr;
        if (!finished_) *aborted = true;
    }
    std::function<void()> onHeaders;
    std::function<void()> onReadyRead;
    std::function<void()> onFinished;

private:
    // A copy: the call may let the handle go.
    static void call(const std::function<void()>& callback) {
        if (const std::function<void()> copy = callback) copy();
    }

    ScriptedBody body_;
    std::optional<int> status_;
    QMap<QByteArray, QByteArray> headers_;
    QString error_;
    bool finished_ = false;
};

// The reader's side of a scripted reply.
class ScriptedReplyHandle final : public HttpReply {
public:
    ScriptedReplyHandle(std::shared_ptr<ScriptedReply> reply, QUrl url) : reply_(std::move(reply)), url_(std::move(url)) {}
    ~ScriptedReplyHandle() override { reply_->release(); }

    QIODevice& body() override { return reply_->body(); }
    bool isFinished() const override { return reply_->isFinished(); }
    std::optional<int> status() const override { return reply_->status(); }
    QString reasonPhrase() const override { return {}; }
    QByteArray rawHeader(const QByteArray& name) const override { return reply_->rawHeader(name); }
    std::optional<qint64> announcedLength() const override { return reply_->announcedLength(); }
    QUrl url() const override { return url_; }
    QUrl redirectTarget() const override { return {}; }
    bool hasError() const override { return !reply_->error().isEmpty(); }
    QString errorText() const override { return reply_->error(); }
    void abort() override { reply_->abort(); }
    void setReadBufferSize(qint64) override {}
    void onHeaders(std::function<void()> call) override { reply_->onHeaders = std::move(call); }
    void onReadyRead(std::function<void()> call) override { reply_->onReadyRead = std::move(call); }
    void onFinished(std::function<void()> call) override { reply_->onFinished = std::move(call); }
    void onRedirect(std::function<bool(const QUrl&)>) override {}

private:
    std::shared_ptr<ScriptedReply> reply_;
    QUrl url_;
};

// Records every request and answers those the test scripted for their address, through the
// event loop as a network would; an address without a script never answers by itself.
class RecordingHttpTransport final : public LocalSyncHttpTransport {
public:
    struct Sent {
        QByteArray method;
        QUrl url;
        HttpRequest request;
        QByteArray body;
        std::shared_ptr<ScriptedReply> reply;
        std::shared_ptr<bool> aborted;

        QByteArray header(const QByteArray& name) const {
            for (const auto& [key, value] : request.headers)
                if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
            return {};
        }
    };
    using Script = std::function<void(ScriptedReply&)>;

    std::unique_ptr<HttpReply> send(const HttpRequest& request) override {
        auto reply = std::make_shared<ScriptedReply>();
        sent.push_back({request.verb, request.url, request, request.body.value_or(QByteArray()), reply, reply->aborted});
        const auto script = scripts.find(request.url.toString());
        if (script != scripts.end()) {
            QMetaObject::invokeMethod(&reply->body(), [reply, run = *script] { run(*reply); }, Qt::QueuedConnection);
        }
        return std::make_unique<ScriptedReplyHandle>(reply, request.url);
    }

    // `script` answers every request to the address.
    void on(const QString& url, Script script) { scripts[url] = std::move(script); }

    QStringList sentAddresses() const {
        QStringList addresses;
        for (const Sent& one : sent) addresses << QString::fromLatin1(one.method) + ' ' + one.url.toString();
        return addresses;
    }

    std::vector<Sent> sent;
    QMap<QString, Script> scripts;
};

}  // namespace sk::test
