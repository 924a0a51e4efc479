#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints one row of a student's activity in a card: a 40 circle ringed in green with a check
// (a record) or in the primary colour with a history mark (a log entry); the title in semi-bold,
// for a record followed by a bullet and its note; the subtitle below; at the right the time and,
// under it, the note image count.
class StudentActivityDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 72;  // the card and the gap below it

    explicit StudentActivityDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace sk
