#include "ui/dialogs/picture_decode.h"

#include "application/images/picture_reader.h"

#include <QtConcurrent/QtConcurrentRun>

namespace sk {

PictureDecode::PictureDecode(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<QImage>::finished, this, [this] {
        picture_ = watcher_.future().result();
        running_ = false;
        Q_EMIT finished();
    });
}

void PictureDecode::startBytes(const QByteArray& bytes, int maxEdge) {
    start(QtConcurrent::run([bytes, maxEdge] { return readPicture(bytes, maxEdge); }));
}

void PictureDecode::startFile(const QString& path, int maxEdge) {
    start(QtConcurrent::run([path, maxEdge] { return readPictureFile(path, maxEdge); }));
}

void PictureDecode::start(QFuture<QImage> future) {
    picture_ = QImage();
    running_ = true;
    watcher_.setFuture(std::move(future));
}

}  // namespace sk
