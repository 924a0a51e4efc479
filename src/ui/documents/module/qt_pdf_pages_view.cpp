/*
 * Shows PDF bytes held in memory by chaining bytes_, a QBuffer over them, a QPdfDocument and a
 * QPdfView. load() replaces the bytes and the buffer, and the document's and view's signals are
 * passed on to one callback each, which may be unset.
 */
#include "ui/documents/module/qt_pdf_pages_view.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

namespace sk {

QtPdfPagesView::QtPdfPagesView(int pageMargin, QWidget* parent)
    : view_(new QPdfView(parent)), document_(new QPdfDocument(view_)) {
    view_->setFrameShape(QFrame::NoFrame);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setDocumentMargins(QMargins(pageMargin, pageMargin, pageMargin, pageMargin));
    view_->setPageSpacing(pageMargin);
    view_->setDocument(document_);
    QObject::connect(document_, &QPdfDocument::statusChanged, view_, [this] {
        if (statusChanged_) statusChanged_();
    });
    QObject::connect(view_, &QPdfView::zoomFactorChanged, view_, [this] {
        if (zoomChanged_) zoomChanged_();
    });
}

QtPdfPagesView::~QtPdfPagesView() {
    // When the parent has already deleted the view, the document and buffer went with it as its
    // children, so nothing is left to release.
    if (!view_) return;
    // The document reads from the buffer until it is closed.
    QObject::disconnect(document_, nullptr, view_, nullptr);
    // With both connections cut, closing the document cannot call back into an owner that is
    // itself being destroyed.
    QObject::disconnect(view_, nullptr, view_, nullptr);
    document_->close();
    delete view_.data();
}

QWidget* QtPdfPagesView::widget() const { return view_; }

// The order matters: the document lets go of the old buffer before it is deleted, and the buffer
// is gone before the bytes it points to are replaced. bytes_ is a member because the new buffer
// reads from it for as long as the document is open.
void QtPdfPagesView::load(const QByteArray& bytes) {
    document_->close();
    delete buffer_;
    bytes_ = bytes;
    buffer_ = new QBuffer(&bytes_, view_);
    buffer_->open(QIODevice::ReadOnly);
    document_->load(buffer_);
}

PdfPagesView::Status QtPdfPagesView::status() const {
    switch (document_->status()) {
    case QPdfDocument::Status::Ready: return Status::ready;
    case QPdfDocument::Status::Error: return Status::unreadable;
    case QPdfDocument::Status::Loading: return Status::loading;
    // Covers a document with nothing loaded and one that is unloading.
    default: return Status::empty;
    }
}

QSizeF QtPdfPagesView::firstPagePointSize() const {
    // With no pages the size is an invalid QSizeF, which callers can test with isValid().
    return document_->pageCount() < 1 ? QSizeF() : document_->pagePointSize(0);
}

double QtPdfPagesView::zoom() const { return view_->zoomFactor(); }
void QtPdfPagesView::setZoom(double zoom) { view_->setZoomFactor(zoom); }

void QtPdfPagesView::setBackground(QColor colour) {
    QPalette palette = view_->palette();
    for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Window, QPalette::Base})
        palette.setColor(role, colour);
    view_->setPalette(palette);
}

void QtPdfPagesView::onStatusChanged(std::function<void()> changed) { statusChanged_ = std::move(changed); }
void QtPdfPagesView::onZoomChanged(std::function<void()> changed) { zoomChanged_ = std::move(changed); }

}  // namespace sk
