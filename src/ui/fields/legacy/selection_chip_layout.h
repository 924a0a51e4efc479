#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace sk {

// The widest a chip label may be in a layout offered `width` (none: unbounded, counted as 320):
// the width less 56, within 120 to 360.
int selectionChipLabelWidth(std::optional<int> offeredWidth);

// Where chips of the given sizes go within `width`: one column, 4 px below each chip, when
// `vertical`; else rows, 8 px apart within a row and 4 px between rows, a new row starting when
// the next chip does not fit (a chip wider than the width gets a row of its own).
QList<QRect> placeSelectionChips(const QList<QSize>& chipSizes, int width, bool vertical);

// The chips of a tag-style choice group, one per choice in order, made by `buildChip` (a choice
// and the widest its label may be) and placed by placeSelectionChips. Chips are made anew only
// when the label width their space allows changes.
class SelectionChipLayout final : public QWidget {
    Q_OBJECT
public:
    using ChipBuilder = std::function<QWidget*(const QString& choice, int maxLabelWidth)>;

    SelectionChipLayout(ChipBuilder buildChip, QStringList choices, bool vertical, QWidget* parent = nullptr);

    const QList<QWidget*>& chips() const { return chips_; }
    int labelWidth() const { return labelWidth_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A chip whose size changed (a filter chip gaining its tick) asks for this.
    bool event(QEvent* event) override;

private:
    void buildChips(int labelWidth);
    QList<QSize> chipSizes() const;
    void place();

    ChipBuilder buildChip_;
    QStringList choices_;
    bool vertical_;
    int labelWidth_ = 0;
    QList<QWidget*> chips_;
};

}  // namespace sk
