#pragma once

#include <QImage>
#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

namespace sk {

// One picture decoded in a background worker (readPicture, under its limits), for a view that
// shows it once it is ready. The decodes started in one turn of the event loop (a page of
// thumbnails) are taken in turn by a few pool tasks instead of one task each, so that a page of
// fifty pictures wakes a few workers rather than fifty. Main thread only; a new start replaces the
// running one, whose result is then dropped, as it is when the object goes away first (a decode
// not yet begun then never runs).
class PictureDecode final : public QObject {
    Q_OBJECT
public:
    explicit PictureDecode(QObject* parent = nullptr);

    // `maxEdge` as readPicture takes it. `finish`, when given, is run on the worker over the
    // decoded picture (a null one when the bytes held none), and what it makes is the result: it
    // must only read its arguments.
    void startBytes(const QByteArray& bytes, int maxEdge, std::function<QImage(const QImage&)> finish = {});
    void startFile(const QString& path, int maxEdge);

    bool isRunning() const { return running_; }
    // The decoded picture; null before it is ready and when the source held none.
    const QImage& picture() const { return picture_; }

signals:
    // Sent once per start, when picture() holds its result.
    void finished();

private:
    struct Job;

    void start(std::function<QImage()> decode);
    // The starts of this turn, waiting to be dealt to the workers.
    static std::vector<Job>& waitingJobs();
    static void dealWaitingJobs();
    void take(std::uint64_t serial, QImage picture);

    QImage picture_;
    std::uint64_t serial_ = 0;  // of the latest start
    bool running_ = false;
};

}  // namespace sk
