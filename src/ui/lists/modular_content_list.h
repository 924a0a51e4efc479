#pragma once

#include "ui/lists/modular_list_item.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QListView>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;
class AppRouter;
class AppSilkyScroll;
class BulkSelectionNotifier;
class ListEditModeNotifier;
class ModularContentListModel;
class ModularListCardDelegate;
class ModularListEntry;
class ModularListRowDelegate;
class PlannedCall;
class TimerSource;

// The program's shared states and seams a modular list joins; all outlive the list.
struct ModularListSeams {
    ListEditModeNotifier& editMode;
    BulkSelectionNotifier& selection;
    AppNotificationHostController& notifications;
    AppRouter& router;
    TimerSource& timers;  // times the long press
    AnimationSeams animation = AnimationSeams::system();
};

// The list of a list screen: the screen's items (already searched and sorted) as rows, or as
// cards in a grid, with pinned items first and inactive and deleted ones last. It joins the
// program's edit mode through its list key (rows only; drag a handle or press Alt+Up / Alt+Down
// to reorder movable rows, the bin or Delete to remove one with "Undo") and its bulk selection
// through its scope (a long press or Space starts it, taps toggle). Outside both a tap or Enter
// goes to the item's route, replacing the location. It stores nothing: reorders and removals go
// into the edit mode's draft. One item view, no widget per item. Main thread only.
class ModularContentList final : public QListView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    ModularContentList(ModularListOptions options, ModularListSeams seams, QWidget* parent = nullptr);
    ~ModularContentList() override;

    // The screen's items in the order it wants them; the list puts them in bands.
    void setItems(std::vector<ModularListItem> items);
    // Free room under the last row beside the padding (to keep it clear of a floating button).
    void setBottomSpace(int space);
    int bottomSpace() const { return bottomSpace_; }

    ModularContentListModel* itemModel() const { return model_; }
    const ModularListOptions& options() const { return options_; }
    AppSilkyScroll& scroller() const { return *scroller_; }
    const ModularListEntry& entry() const { return *entry_; }
    bool isEditing() const;
    bool isSelecting() const;
    // Whether the cards show in a grid now (never in edit mode).
    bool showsGrid() const { return gridShown_; }

    // The teacher's gestures on the row at a displayed position.
    void tap(int row);
    void longPress(int row);
    // Moves a movable row in edit mode; `to` counts the row's own slot, as a drop does.
    void moveRow(int from, int to);
    // Removes a movable row in edit mode (with a notification offering "Undo"), or restores it.
    void toggleRemoval(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Drag {
        int row = -1;
        int drop = -1;  // the insertion position under the pointer
    };

    void refresh();
    void showLayout(bool grid);
    void fitGridCells();
    void startEntryOnce();
    int insertionPosition(const QPoint& point) const;
    void cancelPress();

    ModularListOptions options_;
    ModularListSeams seams_;
    std::vector<ModularListItem> items_;
    ModularContentListModel* model_;
    ModularListEntry* entry_;
    ModularListRowDelegate* rowDelegate_;
    ModularListCardDelegate* cardDelegate_;
    AppSilkyScroll* scroller_;
    bool gridShown_ = false;
    int bottomSpace_ = 0;
    bool layoutChosen_ = false;
    bool seedQueued_ = false;

    std::unique_ptr<PlannedCall> longPressCall_;
    std::optional<int> pressedRow_;
    QPoint pressPoint_;
    bool longPressed_ = false;
    std::optional<Drag> drag_;
};

}  // namespace sk
