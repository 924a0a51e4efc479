#pragma once

#include <QLabel>
#include <QString>

class QHBoxLayout;
class QWidget;

namespace sk {

// One line of plain text, centred and cut with an ellipsis at the width it gets.
class CentredElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CentredElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_;
};

// The parts of the card the image tiles are drawn as: a square picture of kSide with rounded
// corners, and under it a row of an optional left action, a centred footer and an optional
// right-hand element, kSide wide in all.
struct AttachmentNoteCard {
    static constexpr int kSide = 117;
    static constexpr qreal kCorner = 12;
    static constexpr int kFooterHeight = 24;

    // Lays the card out in `tile` around `picture`; the left action and the right-hand element go
    // into `left` and `right`.
    static AttachmentNoteCard build(QWidget& tile, QWidget* picture);

    QHBoxLayout* left;
    CentredElidedLabel* footer;
    QHBoxLayout* right;
};

}  // namespace sk
