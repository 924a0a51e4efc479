#pragma once

#include <QByteArray>
#include <QStackedWidget>
#include <QString>

class QLabel;

namespace sk {

class ZoomablePdfPreview;

// The body of a PDF preview sheet, one pane at a time: a busy bar above the text that says the
// PDF is being made, an error icon above a message, or the zoomable PDF at its first zoom step.
// The sheet says which, from its own state; the texts are its own.
class PdfPreviewPanes final : public QStackedWidget {
    Q_OBJECT
public:
    explicit PdfPreviewPanes(QWidget* parent = nullptr);

    void setGeneratingText(const QString& text);
    void showGenerating();
    void showMessage(const QString& message);
    void showPdf(const QByteArray& bytes);

    ZoomablePdfPreview* pdf() const { return pdf_; }
    QLabel* message() const { return message_; }

private:
    QWidget* generating_;
    QLabel* generatingText_;
    QWidget* failed_;
    QLabel* message_;
    ZoomablePdfPreview* pdf_;
};

}  // namespace sk
