#pragma once

#include "state/startup/license_registry.h"

#include <QStyledItemDelegate>
#include <QTextEdit>

class QAbstractItemView;

namespace sk {

// The open text of one package: its paragraphs that are not blank, in order, each set in 16 px
// per indent level and 8 px apart, in one read-only text selectable by mouse and keyboard that
// copies. It is as high as its text (it never scrolls) and draws only the lines in view, so that
// a long licence in the list costs the lines on screen.
class LicenseTextView final : public QTextEdit {
    Q_OBJECT
public:
    explicit LicenseTextView(const LicensePackageBundle& bundle, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    // The text laid out at `width`; the layout is kept for that width, as the list asks at every
    // layout and laying out a long licence is the dearest part of opening it.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    // The wheel goes to the list around the text (the text neither scrolls nor zooms).
    void wheelEvent(QWheelEvent* event) override;
};

// Draws the licences page's rows: each package as a card with its name and paragraph count and
// a chevron that turns when it is open; an open package's text view (an index widget of the
// list) is placed under its heading, and the introduction's card fills its own row. Row heights
// follow the width of `view`.
class LicensePackageDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeadingHeight = 64;
    static constexpr int kCardGap = 12;
    static constexpr int kTextInset = 16;

    explicit LicensePackageDelegate(QAbstractItemView& view, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    // The space under a card, none after the last.
    int gapAfter(const QModelIndex& index) const;

    QAbstractItemView& view_;
};

}  // namespace sk
