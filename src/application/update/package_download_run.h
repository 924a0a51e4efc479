#pragma once

#include "application/update/package_download.h"

#include <QFile>
#include <QPointer>
#include <QtNetwork/QNetworkReply>

#include <memory>
#include <optional>

namespace sk {

// What a streamed download holds to besides its file.
struct PackageDownloadRules {
    // Reading stops as soon as more than this has come.
    std::int64_t maxBytes = 0;
    // The wait for the answer's head, and for each next chunk.
    std::chrono::milliseconds chunkLimit{0};
    // A 200 must announce its length, at most `maxBytes` and equal to `expectedLength` when that
    // is above 0, and its body must be exactly that long; otherwise the run ends `wrongLength`.
    bool requireAnnouncedLength = false;
    std::int64_t expectedLength = 0;
    // Of an answer that is not a 200, up to this much of the body is kept in `errorBody`; at 0
    // the run ends as soon as the status is known.
    qsizetype errorBodyBytes = 0;
};

// Runs one download and wakes the waiting task through its own `ended` signal. It belongs to
// the task, so nothing the task waits on can go away while it waits: a reply that is destroyed
// (its manager closed) only ends the run.
class PackageDownloadRun final : public QObject {
    Q_OBJECT
    static constexpr qint64 kReadBlock = 256 * 1024;

public:
    PackageDownloadRun(QNetworkReply* reply, QString path, PackageDownloadRules rules, TimerSource& timers,
                       std::function<void(std::int64_t)> onChunk)
        : reply_(reply), file_(path), rules_(rules), bodyLimit_(rules.maxBytes), timers_(timers),
          onChunk_(std::move(onChunk)) {
        reply->setReadBufferSize(4 * kReadBlock);
        connect(reply, &QNetworkReply::metaDataChanged, this, &PackageDownloadRun::checkStatus);
        connect(reply, &QIODevice::readyRead, this, &PackageDownloadRun::readAvailable);
        connect(reply, &QNetworkReply::finished, this, &PackageDownloadRun::replyFinished);
        connect(reply, &QObject::destroyed, this, [this] {
            finish(PackageDownloadOutcome::Kind::failed, QStringLiteral("the HTTP client was closed"));
        });
        armDeadline();
        if (reply->isFinished()) QMetaObject::invokeMethod(this, &PackageDownloadRun::replyFinished, Qt::QueuedConnection);
    }

    ~PackageDownloadRun() override {
        deadline_.reset();
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
    }

    bool isOver() const { return over_; }
    const PackageDownloadOutcome& outcome() const { return outcome_; }

signals:
    void ended();

private:
    void armDeadline() {
        deadline_ = timers_.callAfter(rules_.chunkLimit, [this] { finish(PackageDownloadOutcome::Kind::timedOut); });
    }

    // The status is known: a 200 (with a length the rules take) opens the file; any other status
    // ends the run unwritten, once the part of its body the rules keep has come.
    bool checkStatus() {
        if (over_ || file_.isOpen() || !reply_) return !over_;
        if (readingErrorBody_) return false;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return false;
        outcome_.status = status.toInt();
        if (outcome_.status != 200) {
            if (rules_.errorBodyBytes <= 0) {
                finish(PackageDownloadOutcome::Kind::badStatus);
            } else {
                readingErrorBody_ = true;
            }
            return false;
        }
        if (rules_.requireAnnouncedLength && !takeAnnouncedLength()) {
            finish(PackageDownloadOutcome::Kind::wrongLength);
            return false;
        }
        // Once more now that the answer has begun: the HTTP client may only hold to it from here.
        reply_->setReadBufferSize(4 * kReadBlock);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            finish(PackageDownloadOutcome::Kind::failed, file_.errorString());
            return false;
        }
        // Never executable, whatever the folder's defaults.
        file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }

    bool takeAnnouncedLength() {
        const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (!announced.isValid()) return false;
        bool ok = false;
        const qint64 length = announced.toLongLong(&ok);
        if (!ok || length < 0 || length > rules_.maxBytes) return false;
        if (rules_.expectedLength > 0 && length != rules_.expectedLength) return false;
        bodyLimit_ = length;
        return true;
    }

    void readErrorBody() {
        const qsizetype room = rules_.errorBodyBytes - outcome_.errorBody.size();
        const QByteArray part = room > 0 ? reply_->read(room) : QByteArray();
        if (!part.isEmpty()) {
            outcome_.errorBody += part;
            armDeadline();
        }
        if (outcome_.errorBody.size() >= rules_.errorBodyBytes) finish(PackageDownloadOutcome::Kind::badStatus);
    }

    void readAvailable() {
        if (over_ || !reply_) return;
        if (!checkStatus()) {
            if (readingErrorBody_) readErrorBody();
            return;
        }
        bool read = false;
        block_.resize(kReadBlock);
        while (true) {
            const qint64 length = reply_->read(block_.data(), kReadBlock);
            if (length <= 0) break;
            read = true;
            outcome_.receivedBytes += length;
            if (outcome_.receivedBytes > bodyLimit_) {
                finish(PackageDownloadOutcome::Kind::tooLarge);
                return;
            }
            if (file_.write(block_.constData(), length) != length) {
                finish(PackageDownloadOutcome::Kind::failed, file_.errorString());
                return;
            }
        }
        if (!read) return;
        armDeadline();
        if (onChunk_) onChunk_(outcome_.receivedBytes);
    }

    void replyFinished() {
        if (over_ || !reply_) return;
        readAvailable();
        if (over_) return;
        if (reply_->error() != QNetworkReply::NoError &&
            !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            finish(PackageDownloadOutcome::Kind::failed, reply_->errorString());
            return;
        }
        if (!checkStatus()) {
            if (!over_) finish(PackageDownloadOutcome::Kind::badStatus);  // the whole error body came
            return;
        }
        if (reply_->error() != QNetworkReply::NoError) {
            finish(PackageDownloadOutcome::Kind::failed, reply_->errorString());
            return;
        }
        if (rules_.requireAnnouncedLength && outcome_.receivedBytes != bodyLimit_) {
            finish(PackageDownloadOutcome::Kind::wrongLength);
            return;
        }
        finish(PackageDownloadOutcome::Kind::complete);
    }

    void finish(PackageDownloadOutcome::Kind kind, const QString& error = {}) {
        if (over_) return;
        over_ = true;
        outcome_.kind = kind;
        outcome_.error = error;
        deadline_.reset();
        if (reply_) {
            reply_->disconnect(this);
            // A reply that already failed (a 404 is one) ends with its deletion; aborting it again
            // is an error of its own.
            if (!reply_->isFinished() && reply_->error() == QNetworkReply::NoError) reply_->abort();
            reply_->deleteLater();
            reply_.clear();
        }
        if (file_.isOpen()) {
            if (!file_.flush() && kind == PackageDownloadOutcome::Kind::complete) {
                outcome_.kind = PackageDownloadOutcome::Kind::failed;
                outcome_.error = file_.errorString();
            }
            file_.close();
        }
        Q_EMIT ended();
    }

    QPointer<QNetworkReply> reply_;
    QFile file_;
    PackageDownloadRules rules_;
    std::int64_t bodyLimit_;  // the most, or once announced and held to, the exact body length
    TimerSource& timers_;
    std::function<void(std::int64_t)> onChunk_;
    std::unique_ptr<PlannedCall> deadline_;
    PackageDownloadOutcome outcome_;
    QByteArray block_;
    bool readingErrorBody_ = false;
    bool over_ = false;
};

}  // namespace sk
