#pragma once

#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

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
    // How many widths the lines are kept for.
    static constexpr qsizetype kRememberedWidths = 4;

    const QStringList& linesAt(int width) const;
    void forgetLines();

    QString text_;
    int maxLines_;
    QPalette::ColorRole role_;
    QFont textFont_;
    int lineSpacing_;
    // The lines at the last few widths asked, the latest first: a layout pass asks a label for
    // its height at several widths in turn (its hint's, the width it gets, its parent's trials),
    // and a long form asks again for every card.
    mutable QList<std::pair<int, QStringList>> linesByWidth_;
    mutable int naturalWidth_ = -1;  // the text on one line; -1 until asked
};

}  // namespace sk
