/*
 * Rewrites media box numbers directly in the bytes of a written PDF. One forward search pairs page
 * objects with sizes in order, and each new box is padded to the length of the old one, so the
 * offsets recorded in the file stay valid.
 */
#include "application/export/pdf/page_boxes.h"

#include <QList>

namespace sk::pdf {
namespace {

// How QPdfWriter opens a page object, and how far on its media box may come.
const QByteArray kPageObject = QByteArrayLiteral("/Type /Page\n");
const QByteArray kMediaBox = QByteArrayLiteral("/MediaBox [");
constexpr qsizetype kMediaBoxReach = 256;

// Four decimals with the trailing zeros cut: 595.2800 gives 595.28, 842.0000 gives 842, and
// -0.00001 gives -0 and so 0.
QByteArray number(qreal value) {
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

}  // namespace

void setExactPageSizes(QByteArray& pdf, const std::vector<QSizeF>& sizes) {
    qsizetype from = 0;
    for (const QSizeF& size : sizes) {
        const qsizetype page = pdf.indexOf(kPageObject, from);
        if (page < 0) return;
        from = page + kPageObject.size();
        const qsizetype open = pdf.indexOf(kMediaBox, from);
        const qsizetype close = open < 0 ? -1 : pdf.indexOf(']', open);
        // The search already stands past this page object, so skipping it does not shift the later
        // sizes.
        if (open < 0 || close < 0 || close - page > kMediaBoxReach) continue;

        const qsizetype valuesStart = open + kMediaBox.size();
        const QList<QByteArray> values = pdf.mid(valuesStart, close - valuesStart).simplified().split(' ');
        bool heightRead = false;
        const qreal writtenHeight = values.size() == 4 ? values[3].toDouble(&heightRead) : 0;
        if (!heightRead) continue;

        // PDF heights run up from the bottom, so the surplus comes off the bottom edge: A4 written
        // 842 high gets 0 0.11 595.28 842.
        const QByteArray exact = number(0) + ' ' + number(writtenHeight - size.height()) + ' ' + number(size.width()) +
                                 ' ' + number(writtenHeight);
        const qsizetype room = close - valuesStart;
        if (exact.size() > room) continue;
        pdf.replace(valuesStart, room, exact + QByteArray(room - exact.size(), ' '));
        from = close;
    }
}

}  // namespace sk::pdf
