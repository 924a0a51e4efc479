#pragma once

#include "domain/entities/form_note.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace sk {

class AppAnchorMenuButton;
class DragReorderHandle;

// The first row of every block editor: the kind's icon and bold title, "Move up" and "Move down",
// the "More options" menu (200 wide, below its end edge) with "Duplicate" and "Delete", and the
// drag handle. The buttons report; the editor decides what they do.
class FormNoteBlockHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuWidth = 200;
    enum class MenuChoice { duplicate, remove };

    explicit FormNoteBlockHeader(FormNoteBlockType kind, QWidget* parent = nullptr);

    void setAbilities(bool canMoveUp, bool canMoveDown, bool canDuplicate);

    QAbstractButton* moveUpButton() const { return moveUp_; }
    QAbstractButton* moveDownButton() const { return moveDown_; }
    AppAnchorMenuButton* menu() const { return menu_; }
    DragReorderHandle* dragHandle() const { return handle_; }
    QString title() const;

signals:
    void moveUpClicked();
    void moveDownClicked();
    void duplicateChosen();
    void deleteChosen();
    void dragEnded(QPoint feedbackGlobalTopLeft);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FormNoteBlockType kind_;
    bool canDuplicate_ = true;
    QLabel* icon_;
    QLabel* title_;
    QAbstractButton* moveUp_;
    QAbstractButton* moveDown_;
    AppAnchorMenuButton* menu_;
    DragReorderHandle* handle_;
};

}  // namespace sk
