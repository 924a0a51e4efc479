#pragma once

#include "features/home/home_row_list.h"
#include "ui/widgets/text/kept_for_widths.h"

#include <QAbstractButton>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTextLayout;

namespace sk {

// A tap target that holds other widgets (a card's heading, a whole card): a click, Space or Enter
// clicks it; it shows the pointer's hover and the keyboard's ring, rounded by `radius`.
class HomeTapArea final : public QAbstractButton {
    Q_OBJECT
public:
    explicit HomeTapArea(int radius, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int radius_;
};

// A quick-start preview row: the avatar (or the icon at 16), the title in the first half, the
// subtitle at the end of the second and a chevron, on a tile rounded by 12; a tap target.
class HomePreviewTile final : public QAbstractButton {
    Q_OBJECT
public:
    explicit HomePreviewTile(HomeListRow row, QWidget* parent = nullptr);

    const HomeListRow& row() const { return row_; }
    void setRow(HomeListRow row);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The title and subtitle cut to their halves of the tile and shaped, kept for the row, size
    // and font they were made for: a tile is repainted more often than its words change.
    struct Words {
        QSize size;
        std::shared_ptr<const QTextLayout> title;
        std::shared_ptr<const QTextLayout> subtitle;
        QPointF titleAt;
        QPointF subtitleAt;
    };
    const Words& wordsAt(double left, double end);
    void keepFonts();
    // What a new row repaints: the avatar or icon and the words.
    QRect rowArea() const;

    HomeListRow row_;
    QFont titleFont_;
    QFont subtitleFont_;
    QString fontKey_;  // of the tile's font, a part of its avatar picture's key
    Words words_;
};

// What an empty home list shows: its icon, title and message on a block rounded by 16.
class HomePanelEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit HomePanelEmptyState(QWidget* parent = nullptr);

    void show(const QString& icon, const QString& title, const QString& message);
    QString title() const;
    QString message() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        QString icon;
        QString title;
        QString message;
        QColor colour;
        qreal pixelRatio = 0;
        bool operator==(const Shown&) const = default;
    };

    QLabel* icon_;
    QLabel* title_;
    QLabel* message_;
    Shown shown_;
};

// A count chip of the home pages' header cards, in the secondary container colours.
QLabel* homeCountChip();
// Gives `chip` the installed theme's chip colours again, after a theme change.
void styleHomeCountChip(QLabel& chip);

// A page holding `empty` at its top (with its action under it, if any), as a list's body shows
// it in place of the rows.
QWidget* homeEmptyStatePage(HomePanelEmptyState* empty, QAbstractButton* action = nullptr);

// The widths of runs of one font's text, each run shaped once: wrapping the same text at several
// widths measures many of the same runs (the whole text first of all).
class HomeRunWidths {
public:
    int of(const QFontMetrics& metrics, const QString& run);
    void clear() { kept_.clear(); }

private:
    QHash<QString, int> kept_;
};

// A text wrapped to at most `maxLines` lines, the last cut with an ellipsis; mouse input passes
// through to the widget under it.
class HomeClampedText final : public QWidget {
    Q_OBJECT
public:
    HomeClampedText(const QString& text, const QFont& font, int maxLines, bool variant, QWidget* parent = nullptr);

    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines at `width`, kept for the last few widths asked.
    const QStringList& linesAt(int width) const;

    QString text_;
    int maxLines_;
    bool variant_;
    mutable KeptForWidths<QStringList> keptLines_;
    mutable KeptForWidths<int> keptCounts_;  // the lines' counts, for heights
    mutable HomeRunWidths runWidths_;
};

// The lines `text` wraps to at `width`, at most `maxLines`, the last cut with an ellipsis; the
// runs measured are kept in `widths` when given (for the same font only).
QStringList clampedLines(const QFontMetrics& metrics, const QString& text, int width, int maxLines,
                         HomeRunWidths* widths = nullptr);
// How many lines clampedLines gives, without cutting the last one.
int clampedLineCount(const QFontMetrics& metrics, const QString& text, int width, int maxLines,
                     HomeRunWidths* widths = nullptr);

// Enter and Return click `button` as Space does; true when the key was one of them.
bool clickOnEnter(QAbstractButton& button, const QKeyEvent& event);

}  // namespace sk
