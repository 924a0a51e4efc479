#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace sk {

// Plain text, left-aligned and wrapped at the width it gets, in the palette role's colour, cut
// with an ellipsis after `maxLines` lines (0: no limit). The text is never read as markup.
// Its accessible name is the text. It draws in its own text font, which font changes of the
// widgets around it leave alone.
class ElidedTextLabel final : public QWidget {
    Q_OBJECT
public:
    ElidedTextLabel(QString text, int maxLines, QPalette::ColorRole role, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setColorRole(QPalette::ColorRole role);
    const QFont& textFont() const { return textFont_; }
    void setTextFont(const QFont& font);
    QPalette::ColorRole colorRole() const { return role_; }
    // The lines as laid out at the current width, ellipsis included when cut.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesAt(int width) const;

    QString text_;
    int maxLines_;
    QPalette::ColorRole role_;
    QFont textFont_;
    // The last layout: long forms ask for the same width many times.
    mutable int cachedWidth_ = -1;
    mutable QStringList cachedLines_;
};

}  // namespace sk
