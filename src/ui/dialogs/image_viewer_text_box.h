#pragma once

#include <QString>
#include <QWidget>

namespace sk {

// A text over the image viewer's picture: white plain text on black at 72 % with corners of 12,
// either on one line cut with an ellipsis (the title, 14 px bold) or on as many lines as it
// needs (the caption, 14 px).
class ImageViewerTextBox final : public QWidget {
    Q_OBJECT
public:
    enum class Lines { one, asNeeded };

    ImageViewerTextBox(const QString& text, Lines lines, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // What is drawn: the text, or on one line what fits of it.
    QString shownText() const;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width, int height) const;

    QString text_;
    Lines lines_;
};

}  // namespace sk
