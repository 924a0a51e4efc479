#include "ui/documents/module/qt_pdf_reader.h"

#include <QBuffer>
#include <QPdfDocument>

namespace sk {
namespace {

class OpenedQtPdf final : public OpenedPdf {
public:
    explicit OpenedQtPdf(const QByteArray& bytes) : bytes_(bytes), buffer_(&bytes_) {
        buffer_.open(QIODevice::ReadOnly);
        document_.load(&buffer_);
    }
    // The document reads from the buffer until it is closed.
    ~OpenedQtPdf() override { document_.close(); }

    bool isReady() const { return document_.status() == QPdfDocument::Status::Ready; }

    int pageCount() const override { return document_.pageCount(); }
    QSizeF pagePointSize(int index) const override { return document_.pagePointSize(index); }
    QImage render(int index, QSize pixels) const override { return document_.render(index, pixels); }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    // Rendering changes nothing a reader of the document sees.
    mutable QPdfDocument document_;
};

}  // namespace

std::unique_ptr<OpenedPdf> QtPdfReader::open(const QByteArray& bytes) const {
    auto document = std::make_unique<OpenedQtPdf>(bytes);
    if (!document->isReady()) return nullptr;
    return document;
}

}  // namespace sk
