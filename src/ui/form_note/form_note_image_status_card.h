#pragma once

#include <QWidget>

class QLabel;

namespace sk {

class MediaProcessingLoadingIndicator;

// The box an image block shows while it has no picture to show: a leading mark and, beside it,
// the bold title and the message, on the low surface colour with a border. Processing, the mark is
// the loading indicator ("Processing..."); else an image icon ("No image attached yet.").
class FormNoteImageStatusCard final : public QWidget {
    Q_OBJECT
public:
    explicit FormNoteImageStatusCard(QWidget* parent = nullptr);

    void setProcessing(bool processing);
    bool isProcessing() const { return processing_; }
    QString title() const;
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool processing_ = false;
    QLabel* icon_;
    MediaProcessingLoadingIndicator* indicator_ = nullptr;
    QLabel* title_;
    QLabel* message_;
};

}  // namespace sk
