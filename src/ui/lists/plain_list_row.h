#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace sk {

// The backdrop of a row of the plain lists in dialogs and forms (pending students, group items):
// a faint primary tint while the row has the focus, and a divider above every row but the first,
// 8 in from the sides.
void paintPlainListRowBackdrop(QPainter& painter, const QStyleOptionViewItem& option, int row);

}  // namespace sk
