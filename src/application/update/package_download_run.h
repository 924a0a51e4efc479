#pragma once

#include "application/update/package_download.h"

#include <QFile>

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
    // Called with the reply each time its head arrives, before the rules look at it.
    std::function<void(const HttpReply& reply)> onHead;
};

// Runs one download and wakes the waiting task through its own `ended` signal. It belongs to
// the task, so nothing the task waits on can go away while it waits: a reply whose client closed
// only ends the run.
class PackageDownloadRun final : public QObject {
    Q_OBJECT
    static constexpr qint64 kReadBlock = 256 * 1024;

public:
    PackageDownloadRun(std::unique_ptr<HttpReply> reply, QString path, PackageDownloadRules rules, TimerSource& timers,
                       std::function<void(std::int64_t)> onChunk)
        : reply_(std::move(reply)), file_(path), rules_(rules), bodyLimit_(rules.maxBytes), timers_(timers),
          onChunk_(std::move(onChunk)) {
        reply_->setReadBufferSize(4 * kReadBlock);
        reply_->onHeaders([this] {
            if (rules_.onHead) rules_.onHead(*reply_);
            checkStatus();
        });
        reply_->onReadyRead([this] { readAvailable(); });
        reply_->onFinished([this] { replyFinished(); });
        armDeadline();
        if (reply_->isFinished()) QMetaObject::invokeMethod(this, &PackageDownloadRun::replyFinished, Qt::QueuedConnection);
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
        const std::optional<int> status = reply_->status();
        if (!status) return false;
        outcome_.status = *status;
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
        const std::optional<qint64> announced = reply_->announcedLength();
        if (!announced) return false;
        const qint64 length = *announced;
        if (length < 0 || length > rules_.maxBytes) return false;
        if (rules_.expectedLength > 0 && length != rules_.expectedLength) return false;
        bodyLimit_ = length;
        return true;
    }

    void readErrorBody() {
        const qsizetype room = rules_.errorBodyBytes - outcome_.errorBody.size();
        const QByteArray part = room > 0 ? reply_->body().read(room) : QByteArray();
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
            const qint64 length = reply_->body().read(block_.data(), kReadBlock);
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
        if (reply_->hasError() && !reply_->status()) {
            finish(PackageDownloadOutcome::Kind::failed, reply_->errorText());
            return;
        }
        if (!checkStatus()) {
            if (!over_) finish(PackageDownloadOutcome::Kind::badStatus);  // the whole error body came
            return;
        }
        if (reply_->hasError()) {
            finish(PackageDownloadOutcome::Kind::failed, reply_->errorText());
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
        reply_.reset();
        if (file_.isOpen()) {
            if (!file_.flush() && kind == PackageDownloadOutcome::Kind::complete) {
                outcome_.kind = PackageDownloadOutcome::Kind::failed;
                outcome_.error = file_.errorString();
            }
            file_.close();
        }
        Q_EMIT ended();
    }

    std::unique_ptr<HttpReply> reply_;  // let go (aborted unless it ended) when the run ends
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
