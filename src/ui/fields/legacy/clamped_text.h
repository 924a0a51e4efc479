#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace sk {

// `text` broken at word boundaries (anywhere within a word too long for a line) into lines no
// wider than `maxWidth`, at most `maxLines`, the last cut with an ellipsis when text remains.
// Line breaks in the text count as blanks. Never empty: an empty text gives one empty line.
QStringList clampedTextLines(const QString& text, int maxWidth, const QFont& font, int maxLines);

// Plain text filling its width in at most `maxLines` lines (clampedTextLines).
class ClampedTextLabel final : public QWidget {
    Q_OBJECT
public:
    ClampedTextLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QStringList lines() const { return clampedTextLines(text_, width(), font(), maxLines_); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int maxLines_;
};

}  // namespace sk
