#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QListView>
#include <QStyledItemDelegate>

class QToolButton;

namespace sk {

class AppAnchorMenuButton;
class HomeFeaturedNotesModel;

// A note card of the notes page: the checkbox, the text (struck through and muted once done),
// under it the chip ("1 pending" or "1 completed") and when it changed, and the more-actions
// button at its end, on a card.
class HomeNoteCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kMenuWidth = 200;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a card's checkbox and more-actions button are.
    static QRect checkRect(const QRect& row);
    static QRect menuRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

// The notes page's cards. A click on the checkbox ticks a note, Space ticks the current one; a
// click on a card's more-actions button, or the menu key (Shift+F10), opens the menu of the
// current note ("Edit Note", "Delete Note"); F2, Enter and Delete act on it at once.
class HomeNoteCardList final : public QListView {
    Q_OBJECT
public:
    HomeNoteCardList(HomeFeaturedNotesModel& model, const AnimationSeams& seams, QWidget* parent = nullptr);

    AppAnchorMenuButton* menu() const { return menu_; }
    // Words and icons of the menu in the installed language and theme.
    void retranslate();

signals:
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);

protected:
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void placeMenu();
    QString currentId() const;

    QToolButton* trigger_ = nullptr;
    AppAnchorMenuButton* menu_ = nullptr;
};

}  // namespace sk
