#pragma once

#include <QByteArray>
#include <QColor>
#include <QSizeF>

#include <functional>

class QWidget;

namespace sk {

// The pages of a PDF, one under another, scrollable, at a zoom set from outside (1 shows a point
// at the screen's logical resolution). Made by the document module; its widget belongs to the
// parent it was made with until the view is dropped, which drops the widget too. Main thread.
class PdfPagesView {
public:
    enum class Status { empty, loading, ready, unreadable };

    virtual ~PdfPagesView() = default;

    virtual QWidget* widget() const = 0;

    // Reads the bytes (its own copy) anew; the status goes through loading to ready or unreadable.
    virtual void load(const QByteArray& bytes) = 0;
    virtual Status status() const = 0;
    // The first page's size in points; empty while there is none.
    virtual QSizeF firstPagePointSize() const = 0;

    virtual double zoom() const = 0;
    virtual void setZoom(double zoom) = 0;
    // The colour around and between the pages.
    virtual void setBackground(QColor colour) = 0;

    // Called after each change of the status, and of the zoom.
    virtual void onStatusChanged(std::function<void()> changed) = 0;
    virtual void onZoomChanged(std::function<void()> changed) = 0;
};

}  // namespace sk
