#include "ui/dialogs/picture_decode.h"

#include "application/images/picture_reader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace sk {

struct PictureDecode::Job {
    QPointer<PictureDecode> owner;
    std::uint64_t serial = 0;
    std::function<QImage()> decode;
};

namespace {

// A few workers for one turn's decodes when the machine has the cores, leaving some for the
// window and everyone else.
std::size_t workersFor(std::size_t jobs) {
    return std::min(jobs, static_cast<std::size_t>(std::clamp(QThread::idealThreadCount() / 2, 1, 4)));
}

}  // namespace

PictureDecode::PictureDecode(QObject* parent) : QObject(parent) {}

void PictureDecode::startBytes(const QByteArray& bytes, int maxEdge, std::function<QImage(const QImage&)> finish) {
    if (!finish) return start([bytes, maxEdge] { return readPicture(bytes, maxEdge); });
    start([bytes, maxEdge, finish = std::move(finish)] { return finish(readPicture(bytes, maxEdge)); });
}

void PictureDecode::startFile(const QString& path, int maxEdge) {
    start([path, maxEdge] { return readPictureFile(path, maxEdge); });
}

void PictureDecode::start(std::function<QImage()> decode) {
    picture_ = QImage();
    running_ = true;
    std::vector<Job>& waiting = waitingJobs();
    if (waiting.empty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { dealWaitingJobs(); }, Qt::QueuedConnection);
    waiting.push_back(Job{this, ++serial_, std::move(decode)});
}

std::vector<PictureDecode::Job>& PictureDecode::waitingJobs() {
    static std::vector<Job> waiting;
    return waiting;
}

void PictureDecode::dealWaitingJobs() {
    std::vector<Job> jobs = std::exchange(waitingJobs(), {});
    std::erase_if(jobs, [](const Job& job) { return !job.owner || job.owner->serial_ != job.serial; });
    if (jobs.empty()) return;
    // The workers take the turn's decodes one at a time in the order they were asked for, so that
    // one long decode (a page's large picture) holds up no thumbnail queued behind it.
    struct Turn {
        std::vector<std::function<QImage()>> decodes;
        // Looked at on this thread alone; the workers only decode.
        std::vector<std::pair<QPointer<PictureDecode>, std::uint64_t>> owners;
        std::atomic<std::size_t> next = 0;
    };
    auto turn = std::make_shared<Turn>();
    for (Job& job : jobs) {
        turn->owners.emplace_back(job.owner, job.serial);
        turn->decodes.push_back(std::move(job.decode));
    }
    for (std::size_t worker = 0; worker < workersFor(jobs.size()); ++worker) {
        QThreadPool::globalInstance()->start([turn] {
            for (std::size_t at = turn->next++; at < turn->decodes.size(); at = turn->next++) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [turn, at, picture = turn->decodes[at]()]() mutable {
                        const auto& [owner, serial] = turn->owners[at];
                        if (owner) owner->take(serial, std::move(picture));
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

void PictureDecode::take(std::uint64_t serial, QImage picture) {
    if (serial != serial_ || !running_) return;
    picture_ = std::move(picture);
    running_ = false;
    Q_EMIT finished();
}

}  // namespace sk
