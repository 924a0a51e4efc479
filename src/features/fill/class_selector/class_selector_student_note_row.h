#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace sk {

class AppTextField;

// One student's open note, shown under the student's line in the student table: a box framed as
// the student's row is (the student's colour at its start) holding the note's text field (the
// configuration's note label, else "Notes (Optional)"; the hint "Add notes about this
// student..."; one to three lines). An editable note reports each edit (noteEdited); a read-only
// one reports nothing. Tab leaves the field. The note's images, when it takes them, go beside the
// field (addImageControl) and under it (setImageList).
class ClassSelectorStudentNoteRow final : public QWidget {
    Q_OBJECT
public:
    // The label shown for a blank note label, and the hint, in the installed language: a
    // student's note says "Notes (Optional)" and "Add notes about this student...", a fields
    // list's row note "Notes" and "Add note".
    struct Wording {
        QString (*label)();
        QString (*hint)();
        static Wording student();
    };

    ClassSelectorStudentNoteRow(QString studentId, bool editable, QWidget* parent = nullptr,
                                Wording wording = Wording::student());

    const QString& studentId() const { return studentId_; }
    AppTextField* editor() const { return editor_; }
    bool isEditable() const { return editable_; }

    // The configuration's note label; a blank one shows "Notes (Optional)".
    void setLabel(const QString& noteLabel);
    // The note as the fill holds it now. A note changed elsewhere (a draft loaded, blanks removed)
    // replaces the field's text with the caret at its end; the note the teacher is typing is left
    // alone.
    void setNote(const QString& note);
    void setStudentColor(const QColor& color);
    // Takes over the image control beside the field and the list under it.
    void setImageParts(QWidget* addControl, QWidget* list);

signals:
    void noteEdited(const QString& studentId, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString studentId_;
    bool editable_;
    Wording wording_;
    QString noteLabel_;
    QColor studentColor_;
    AppTextField* editor_;
    QHBoxLayout* fieldRow_;
    QVBoxLayout* column_;
    bool syncing_ = false;
};

}  // namespace sk
