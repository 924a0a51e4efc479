#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace sk {

class ReorderableCompactWrap;

// The order of placeholder images after one is moved from `from` to `to` (a copy; out-of-range
// moves change nothing).
QList<int> movedPlaceholderImageOrder(QList<int> order, int from, int to);

// The note images a builder preview shows in place of real ones: `count` sample cards (117 wide, a
// gradient from the primary to the secondary container colour with an image mark, a remove mark
// that does nothing, a grip and a sample size, "2.4 MB", "824 KB", "1.1 MB" or "3.0 MB" by the
// card's own number modulo 4). They can be moved (dragged by the grip, or Alt+Left and Alt+Right
// on a focused grip) when there are at least two; nothing can be added, opened or removed, and
// nothing is stored. A new count puts them back in their first order. Each card's object name is
// `keyPrefix` followed by its own number ("preview-note-image-2").
class PlaceholderNoteImageRow final : public QWidget {
    Q_OBJECT
public:
    PlaceholderNoteImageRow(QString keyPrefix, int count, QWidget* parent = nullptr);

    void setCount(int count);
    const QList<int>& order() const { return order_; }
    ReorderableCompactWrap* wrap() const { return wrap_; }

    // The sample size of card n.
    static QString sampleSize(int n);

private:
    QWidget* makeCard(int position, QWidget* handle);

    QString keyPrefix_;
    QList<int> order_;
    ReorderableCompactWrap* wrap_;
};

}  // namespace sk
