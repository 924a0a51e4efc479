/*
 * Draws a framed box around one text field and passes the user's edits on under the student's id.
 * Notes come in through setNote and go out through noteEdited, with the syncing_ flag keeping the
 * first from setting off the second. The label and hint are looked up anew by retranslate, and the
 * colours are read at each paint.
 */
#include "features/fill/class_selector/class_selector_student_note_row.h"

#include "features/fill/class_selector/class_selector_texts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace sk {
namespace {

// As the student's row: 7 px inside, a 3 px strip at its start, corners of 10.
constexpr int kNotePadding = 7;
constexpr int kStrip = 3;
constexpr double kRadius = 10;

}  // namespace

// Hands over the functions, not their texts, so each call of retranslate gets the wording in the
// language then installed.
ClassSelectorStudentNoteRow::Wording ClassSelectorStudentNoteRow::Wording::student() {
    return {&ClassSelectorTexts::notesOptional, &ClassSelectorTexts::addNotesAboutStudent};
}

ClassSelectorStudentNoteRow::ClassSelectorStudentNoteRow(QString studentId, bool editable, QWidget* parent,
                                                         Wording wording)
    : QWidget(parent), studentId_(std::move(studentId)), editable_(editable), wording_(wording) {
    // Reads the member, because the parameter of nearly the same name has already been moved from.
    setObjectName(QStringLiteral("class-selector-note-") + studentId_);
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.minLines = 1;
    options.maxLines = 3;
    options.readOnly = !editable_;
    editor_ = new AppTextField(std::move(options), this);
    editor_->setObjectName(QStringLiteral("class-selector-note-editor"));
    connect(editor_, &AppTextField::textChanged, this, [this](const QString& text) {
        if (!syncing_ && editable_) Q_EMIT noteEdited(studentId_, text);
    });

    column_ = new QVBoxLayout(this);
    // The left margin is 3 + 7 = 10 px, which keeps the field 7 px clear of the colour strip.
    column_->setContentsMargins(kStrip + kNotePadding, kNotePadding, kNotePadding, kNotePadding);
    column_->setSpacing(8);
    fieldRow_ = new QHBoxLayout;
    fieldRow_->setSpacing(8);
    fieldRow_->addWidget(editor_, 1);
    column_->addLayout(fieldRow_);
    // Giving the row focus puts the caret straight into its text input.
    setFocusProxy(editor_->input());
    retranslate();
}

void ClassSelectorStudentNoteRow::setLabel(const QString& noteLabel) {
    if (noteLabel == noteLabel_) return;
    noteLabel_ = noteLabel;
    retranslate();
}

void ClassSelectorStudentNoteRow::setNote(const QString& note) {
    // Setting the same text again would move the caret to the end in the middle of typing, so an
    // unchanged note is left untouched.
    if (editor_->text() == note) return;
    // While this is set, the textChanged handler stays silent; otherwise a note loaded from the
    // fill would be reported back as the user's edit. It must cover the whole change and be
    // cleared after it.
    syncing_ = true;
    editor_->setText(note);
    if (QPlainTextEdit* input = editor_->plainTextEdit()) input->moveCursor(QTextCursor::End);
    syncing_ = false;
}

void ClassSelectorStudentNoteRow::setStudentColor(const QColor& color) {
    if (color == studentColor_) return;
    studentColor_ = color;
    update();
}

// Either part may be null and is then skipped. Each call adds to the layouts without removing
// earlier parts, so it is meant to be called once per row.
void ClassSelectorStudentNoteRow::setImageParts(QWidget* addControl, QWidget* list) {
    if (addControl) fieldRow_->addWidget(addControl, 0, Qt::AlignTop);
    if (list) column_->addWidget(list);
}

void ClassSelectorStudentNoteRow::retranslate() {
    const QString label = noteLabel_.trimmed();
    editor_->setLabelAndHint(label.isEmpty() ? wording_.label() : label, wording_.hint());
}

void ClassSelectorStudentNoteRow::paintEvent(QPaintEvent*) {
    const SchemeColors colors = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a 1 px line covers whole pixels: in a box 100 px wide it runs from 0.5 to
    // 99.5.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, kRadius, kRadius);
    QPainterPath strip;
    strip.addRect(QRectF(frame.left(), frame.top(), kStrip, frame.height()));
    // Cutting the strip with the rounded shape keeps its colour inside the corners, and the
    // outline drawn afterwards lies on top. Until a valid student colour is set, the strip takes
    // the outline's colour.
    painter.fillPath(shape.intersected(strip), studentColor_.isValid() ? studentColor_ : colors.outlineVariant);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

void ClassSelectorStudentNoteRow::changeEvent(QEvent* event) {
    // Only the language needs handling here, since paintEvent reads the scheme's colours afresh.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
