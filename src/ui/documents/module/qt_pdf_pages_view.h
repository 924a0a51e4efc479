#pragma once

#include "ui/documents/pdf_pages_view.h"

#include <QPointer>

class QBuffer;
class QPdfDocument;
class QPdfView;

namespace sk {

// The pages in a QPdfView, many pages one under another, over a QPdfDocument that reads from a
// buffer over the bytes.
class QtPdfPagesView final : public PdfPagesView {
public:
    QtPdfPagesView(int pageMargin, QWidget* parent);
    ~QtPdfPagesView() override;

    QWidget* widget() const override;
    void load(const QByteArray& bytes) override;
    Status status() const override;
    QSizeF firstPagePointSize() const override;
    double zoom() const override;
    void setZoom(double zoom) override;
    void setBackground(QColor colour) override;
    void onStatusChanged(std::function<void()> changed) override;
    void onZoomChanged(std::function<void()> changed) override;

private:
    QByteArray bytes_;
    // The view owns the document and the buffer; the parent may drop the view first.
    QPointer<QPdfView> view_;
    QPdfDocument* document_;
    QBuffer* buffer_ = nullptr;
    std::function<void()> statusChanged_;
    std::function<void()> zoomChanged_;
};

}  // namespace sk
