#include "ui/dialogs/picture_decode.h"

#include "application/images/picture_reader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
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

void PictureDecode::startBytes(const QByteArray& bytes, int maxEdge) {
    start([bytes, maxEdge] { return readPicture(bytes, maxEdge); });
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
    // Dealt in turn, so that each worker begins with one of the first pictures asked for.
    std::vector<std::vector<Job>> shares(workersFor(jobs.size()));
    for (std::size_t at = 0; at < jobs.size(); ++at) shares[at % shares.size()].push_back(std::move(jobs[at]));
    for (std::vector<Job>& share : shares) {
        // The owners are looked at on this thread alone; the worker only decodes.
        auto owners = std::make_shared<std::vector<std::pair<QPointer<PictureDecode>, std::uint64_t>>>();
        std::vector<std::function<QImage()>> decodes;
        for (Job& job : share) {
            owners->emplace_back(job.owner, job.serial);
            decodes.push_back(std::move(job.decode));
        }
        QThreadPool::globalInstance()->start([owners, decodes = std::move(decodes)] {
            for (std::size_t at = 0; at < decodes.size(); ++at) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [owners, at, picture = decodes[at]()]() mutable {
                        const auto& [owner, serial] = (*owners)[at];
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
