#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace sk {

class ZoomablePdfPreview;
struct InlineFillPdfPreviewState;

// The fill's in-page PDF preview: a header bar with "Back to Form", the title "Export" and the
// host's buttons, over a pane that shows the generating notice, the failure with "Retry Preview",
// or the warnings and the zoomable PDF. Escape goes back to the form.
class InlineFillPreviewPane final : public QWidget {
    Q_OBJECT
public:
    explicit InlineFillPreviewPane(QWidget* parent = nullptr);
    ~InlineFillPreviewPane() override;

    // Shows the state; the host's buttons go into the header bar.
    void showState(const InlineFillPdfPreviewState& state, QWidget* bottomActions);

    QToolButton* closeButton() const { return close_; }
    QPushButton* retryButton() const { return retry_; }
    ZoomablePdfPreview* pdf() const { return pdf_; }
    QWidget* currentPane() const;

signals:
    void closeRequested();
    void retryRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeGenerating();
    QWidget* makeError();
    QWidget* makeReady();
    void retranslate();
    void releaseBottomActions();

    QWidget* header_;
    QToolButton* close_;
    QLabel* title_;
    QVBoxLayout* actionsSlot_;
    QPointer<QWidget> bottomActions_;
    QStackedLayout* panes_;
    QWidget* generating_;
    QLabel* generatingTitle_ = nullptr;
    QLabel* generatingNote_ = nullptr;
    QWidget* error_;
    QLabel* errorIcon_ = nullptr;
    QLabel* errorTitle_ = nullptr;
    QLabel* errorMessage_ = nullptr;
    QPushButton* retry_ = nullptr;
    QWidget* ready_;
    QWidget* warningsCard_ = nullptr;
    QLabel* warningsTitle_ = nullptr;
    QLabel* warnings_ = nullptr;
    ZoomablePdfPreview* pdf_ = nullptr;
};

}  // namespace sk
