#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QPushButton>
#include <QString>

namespace sk {

class MediaProcessingLoadingIndicator;

// The outlined add button of an attachment input. While files are being prepared it is off and
// shows an 18 px spinner labelled "Processing..." in place of its icon.
class AttachmentAddButton final : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kIconSide = 18;

    AttachmentAddButton(QString iconName, const AnimationSeams& animation, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return spinner_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showIcon();
    void placeSpinner();

    QString iconName_;
    AnimationSeams animation_;
    MediaProcessingLoadingIndicator* spinner_ = nullptr;
};

}  // namespace sk
