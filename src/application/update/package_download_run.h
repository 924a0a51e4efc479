#pragma once

#include "application/update/package_download.h"

#include <QFile>
#include <QPointer>
#include <QtNetwork/QNetworkReply>

#include <memory>

namespace sk {

// Runs one download and wakes the waiting task through its own `ended` signal. It belongs to
// the task, so nothing the task waits on can go away while it waits: a reply that is destroyed
// (its manager closed) only ends the run.
class PackageDownloadRun final : public QObject {
    Q_OBJECT
    static constexpr qint64 kReadBlock = 256 * 1024;

public:
    PackageDownloadRun(QNetworkReply* reply, QString path, std::int64_t maxBytes, TimerSource& timers,
                       std::chrono::milliseconds chunkLimit, std::function<void(std::int64_t)> onChunk)
        : reply_(reply), file_(path), maxBytes_(maxBytes), timers_(timers), chunkLimit_(chunkLimit),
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
        deadline_ = timers_.callAfter(chunkLimit_, [this] { finish(PackageDownloadOutcome::Kind::timedOut); });
    }

    // The status is known: a 200 opens the file; any other ends the run unwritten.
    bool checkStatus() {
        if (over_ || file_.isOpen() || !reply_) return !over_;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return false;
        outcome_.status = status.toInt();
        if (outcome_.status != 200) {
            finish(PackageDownloadOutcome::Kind::badStatus);
            return false;
        }
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            finish(PackageDownloadOutcome::Kind::failed, file_.errorString());
            return false;
        }
        // Never executable, whatever the folder's defaults.
        file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }

    void readAvailable() {
        if (over_ || !reply_ || !checkStatus()) return;
        bool read = false;
        block_.resize(kReadBlock);
        while (true) {
            const qint64 length = reply_->read(block_.data(), kReadBlock);
            if (length <= 0) break;
            read = true;
            outcome_.receivedBytes += length;
            if (outcome_.receivedBytes > maxBytes_) {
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
        if (!checkStatus()) return;
        if (reply_->error() != QNetworkReply::NoError) {
            finish(PackageDownloadOutcome::Kind::failed, reply_->errorString());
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
    std::int64_t maxBytes_;
    TimerSource& timers_;
    std::chrono::milliseconds chunkLimit_;
    std::function<void(std::int64_t)> onChunk_;
    std::unique_ptr<PlannedCall> deadline_;
    PackageDownloadOutcome outcome_;
    QByteArray block_;
    bool over_ = false;
};

}  // namespace sk
