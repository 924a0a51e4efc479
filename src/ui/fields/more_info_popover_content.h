#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class MoreInfoSection;

// What the more-info popover shows, 14 px inside its card: the bold title "Details", the field's
// description when it is not blank, and the note under "Details". In the editable form the note
// section holds a muted placeholder while there is no note, and "Edit" (outlined, with a pencil)
// and, only while there is a note, "Delete" (in the error colour, with a bin) follow it.
// Space or Enter on the content itself asks to close; Enter on one of its buttons presses it.
class MoreInfoPopoverContent final : public QWidget {
    Q_OBJECT
public:
    explicit MoreInfoPopoverContent(bool editable, QWidget* parent = nullptr);

    // `description` and `note` are trimmed; an empty note is no note.
    void showNote(const QString& description, const QString& note);

    MoreInfoSection* descriptionSection() const { return description_; }
    MoreInfoSection* noteSection() const { return note_; }
    QPushButton* editButton() const { return edit_; }      // null when read-only
    QPushButton* deleteButton() const { return delete_; }  // null when read-only

signals:
    void editRequested();
    void deleteRequested();
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool editable_;
    QString noteText_;
    QLabel* title_;
    MoreInfoSection* description_;
    MoreInfoSection* note_;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace sk
