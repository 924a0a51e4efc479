#pragma once

#include "ui/dialogs/barrier_dialog.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace sk {

class AppTextField;
class CoveredPictureBox;

// "Add Image Caption" for an image just added, "Edit Image Caption" otherwise: the picture over
// the caption input ("Image Caption", at most 3 lines and 100 characters), in a card over a
// barrier. "Confirm" answers the trimmed caption, an empty text when the input is blank (which
// removes the caption); "Cancel", Escape and a click outside the card answer none. The input is
// not focused on opening: Tab reaches it.
class ImageCaptionDialog final : public BarrierDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCaptionLength = 100;

    ImageCaptionDialog(const QByteArray& imageBytes, const std::optional<QString>& initialCaption, bool isNew,
                       QWidget* parent);

    // Runs the dialog modally over `parent`; the answer as above.
    static std::optional<QString> ask(QWidget* parent, const QByteArray& imageBytes,
                                      const std::optional<QString>& initialCaption, bool isNew);

    // The answer once the dialog closed; none until then and when it was not confirmed.
    const std::optional<QString>& answer() const { return answer_; }

    QRect panelGeometry() const override;
    QWidget* panel() const { return panel_; }
    QLabel* titleLabel() const { return title_; }
    CoveredPictureBox* picture() const { return picture_; }
    AppTextField* captionField() const { return field_; }
    QScrollArea* content() const { return scroll_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void confirm();
    void layOut();
    void retranslate();

    bool isNew_;
    std::optional<QString> answer_;
    QWidget* panel_;
    QLabel* title_;
    QWidget* body_;
    CoveredPictureBox* picture_;
    AppTextField* field_;
    QScrollArea* scroll_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

}  // namespace sk
