#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>

namespace sk {

// One picture decoded in a background worker (readPicture, under its limits), for a view that
// shows it once it is ready. Main thread only; a new start replaces the running one, whose result
// is then dropped, as it is when the object goes away first.
class PictureDecode final : public QObject {
    Q_OBJECT
public:
    explicit PictureDecode(QObject* parent = nullptr);

    // `maxEdge` as readPicture takes it.
    void startBytes(const QByteArray& bytes, int maxEdge);
    void startFile(const QString& path, int maxEdge);

    bool isRunning() const { return running_; }
    // The decoded picture; null before it is ready and when the source held none.
    const QImage& picture() const { return picture_; }

signals:
    // Sent once per start, when picture() holds its result.
    void finished();

private:
    void start(QFuture<QImage> future);

    QFutureWatcher<QImage> watcher_;
    QImage picture_;
    bool running_ = false;
};

}  // namespace sk
