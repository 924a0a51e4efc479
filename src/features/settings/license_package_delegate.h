#pragma once

#include "state/startup/license_registry.h"

#include <QLabel>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace sk {

// The open text of one package: its paragraphs that are not blank, in order, each set in 16 px
// per indent level and 8 px apart, in one selectable text (mouse and keyboard) that copies.
class LicenseTextView final : public QLabel {
    Q_OBJECT
public:
    explicit LicenseTextView(const LicensePackageBundle& bundle, QWidget* parent = nullptr);

    // Kept for the last width asked: the list asks for it at every layout, and laying out a long
    // licence text is the dearest part of opening it.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable int measuredWidth_ = -1;
    mutable int measuredHeight_ = 0;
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
