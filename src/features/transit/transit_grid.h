#pragma once

#include "features/transit/transit_grid_model.h"
#include "ui/theme/color_scheme.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

namespace sk {

class AppSilkyTwoDimensionalScroll;
class StarChoicesMenu;
class TransitGridDelegate;

// The transit grid: a table view over TransitGridModel whose number and name columns stay in
// place (a second view on the same model lies over them) while the rest scrolls on both axes,
// with both scroll bars always shown and the smooth wheel (sideways with Shift). Cells are painted
// by TransitGridDelegate; only the label being edited has a widget.
//
// Keys: the arrows move between cells and Tab walks them; Space, Enter or F4 on a data cell opens
// its star choices, on a button presses it, on a label starts its edit; F2 edits a label; Delete
// clears a date; the menu key (or Shift+F10) on a subtopic label opens its options. A click acts
// as Enter, a long press (500 ms) on a subtopic label opens its options and on a date clears it.
// The grid reports what the teacher asked for; it decides nothing.
class TransitGrid final : public QTableView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    TransitGrid(TransitGridModel& model, const AnimationSeams& animation, QWidget* parent = nullptr);
    ~TransitGrid() override;

    TransitGridModel& gridModel() const { return model_; }
    QTableView* frozenView() const { return frozen_; }
    const ColorScheme& scheme() const { return scheme_; }
    // Everything fits the width: the larger texts.
    bool fits() const { return fits_; }
    // The open star choices, or null.
    StarChoicesMenu* choicesMenu() const;
    // The open label editor, or null.
    QWidget* labelEditor() const;
    // The index of the model's cell as it shows (the pinned view's for the first two columns).
    QRect cellRectInGrid(const QModelIndex& index) const;

    // What a click or Enter does on the cell; a long press does more on labels and dates.
    void activate(const QModelIndex& index, bool longPress = false);
    void openChoices(const QModelIndex& index);

signals:
    void buttonPressed(TransitGridModel::Button button, const QModelIndex& index);
    void cellChosen(const QString& studentId, const QString& columnKey, const QString& optionId);
    void editRequested(const QModelIndex& index);
    void editCommitted(const QModelIndex& index, const QString& text);
    void editCancelled(const QModelIndex& index);
    void dateRequested(const QString& subtopicId);
    void dateClearRequested(const QString& subtopicId);
    void optionsRequested(const QString& subtopicId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void relayout();
    void placeFrozen();
    void syncEditor();
    void press(const QModelIndex& index, ulong timestamp);
    void release(const QModelIndex& index, ulong timestamp);
    QTableView* viewFor(const QModelIndex& index) const;

    TransitGridModel& model_;
    QTableView* frozen_;
    TransitGridDelegate* delegate_;
    AppSilkyTwoDimensionalScroll* scroll_;
    AnimationSeams animation_;
    ColorScheme scheme_;
    bool fits_ = false;
    QPointer<StarChoicesMenu> menu_;
    QPersistentModelIndex pressed_;
    ulong pressedAt_ = 0;
    QPersistentModelIndex editing_;
    bool editorSyncPlanned_ = false;
};

}  // namespace sk
