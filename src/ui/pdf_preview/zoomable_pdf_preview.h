#pragma once

#include <QByteArray>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QStackedLayout;
class QToolButton;

namespace sk {

class PdfPagesView;

// A PDF document given as bytes, in a rounded frame, scrollable and zoomable, with "Zoom out"
// and "Zoom in" floating at its top right (also Ctrl+- and Ctrl++). A new document opens at the
// zoom that fits a page's width into the frame times the initial zoom step (0.4 to 4.0); the buttons zoom
// by the steps, are enabled only once the document is ready, and stop at 0.4 and 4.0. While the
// document loads a busy indicator shows; a document that cannot be read shows "PDF preview
// unavailable", as does every document where the document module that draws the pages is missing.
// Bytes with the same content keep the document and its zoom.
class ZoomablePdfPreview final : public QWidget {
    Q_OBJECT
public:
    explicit ZoomablePdfPreview(const QByteArray& bytes, int initialZoomStepIndex = 0, QWidget* parent = nullptr);
    ~ZoomablePdfPreview() override;

    void setBytes(const QByteArray& bytes);

    QString sourceName() const { return sourceName_; }
    bool isReady() const;
    bool isUnavailable() const;
    double zoom() const;
    QToolButton* zoomInButton() const { return zoomIn_; }
    QToolButton* zoomOutButton() const { return zoomOut_; }

    void zoomIn();
    void zoomOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onStatusChanged();
    void applyInitialZoom();
    void refreshButtons();
    void retranslate();
    QRect insideFrame() const;
    double fitZoom() const;

    int initialZoomStepIndex_;
    QString sourceName_;
    QWidget* pagesHolder_;
    std::unique_ptr<PdfPagesView> pages_;
    QStackedLayout* stack_;
    QProgressBar* busy_;
    QLabel* unavailable_;
    QWidget* zoomPill_;
    QToolButton* zoomOut_;
    QToolButton* zoomIn_;
    bool initialZoomPending_ = false;
};

}  // namespace sk
