/*
 * Wraps a drawing function in a QIcon engine, so each request for the icon runs the function again
 * instead of scaling a stored picture. Drawing meets in paint(), which keeps the caller's painter
 * state intact; pixmap() calls it on a transparent pixmap of the size asked for.
 */
#include "ui/widgets/icons/painted_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace sk {
namespace {

class PaintedIconEngine final : public QIconEngine {
public:
    PaintedIconEngine(QString key, IconPainter paint) : key_(std::move(key)), paint_(std::move(paint)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        paint_(*painter, QRectF(rect), mode);
        painter->restore();
    }

    // QIcon asks for device pixels (the logical size times the screen's ratio).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new QPixmap starts with undefined pixels, which would show wherever the function draws
        // nothing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The clone gets its own copy of the function, captures included.
    QIconEngine* clone() const override { return new PaintedIconEngine(key_, paint_); }
    QString iconName() override { return key_; }

private:
    QString key_;
    IconPainter paint_;
};

}  // namespace

QIcon paintedIcon(const QString& key, IconPainter paint) {
    return QIcon(new PaintedIconEngine(key, std::move(paint)));
}

}  // namespace sk
