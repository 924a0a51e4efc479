#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QStringList>

namespace sk {

// The lines a chip label shows: at most four, no wider than `maxWidth` (clampedTextLines).
QStringList selectionChipLabelLines(const QString& text, int maxWidth, const QFont& font);

// One choice of a tag-style group: a rounded chip holding its label lines, filled in the
// secondary container colour while selected (a filter chip shows a tick before its label). The
// chip shows the selection it is handed; pressing it (or Space while it has the focus) only emits
// clicked(), and the group decides. A chip that is not interactive takes neither focus nor
// pointer input.
class SelectionChip final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { choice, filter };

    SelectionChip(Kind kind, const QString& text, int maxLabelWidth, bool interactive, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    const QStringList& labelLines() const { return lines_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    int leadingWidth() const;

    Kind kind_;
    QStringList lines_;
};

}  // namespace sk
