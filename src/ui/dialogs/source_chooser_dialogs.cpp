/*
 * Builds the small dialogs that lead a user from a broken source to a new one: a notice of the
 * broken link, a notice that nothing can be chosen, and choosers for a form, for its date and
 * label fields, and for a group. The choosers share one pattern: fill the rows from the given
 * data, preselect one, and on confirm store the choice in a member before calling accept(). That
 * member is not set when the dialog is cancelled, so callers can tell the two endings apart.
 */
#include "ui/dialogs/source_chooser_dialogs.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/text/title_format.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kChooserWidth = 420;

// The foot with Cancel and the confirm button under that label, which Enter presses.
DialogFootButtons addFoot(QDialog& dialog, QVBoxLayout& column, const QString& confirmLabel) {
    const DialogFootButtons foot = dialogFootButtons(dialog);
    // The strings here go through BrokenSourceFixTexts::tr, also inside the dialog classes.
    // Translations are looked up by context, so a plain tr() would search under another name.
    foot.cancel->setText(BrokenSourceFixTexts::tr("Cancel"));
    foot.confirm->setText(confirmLabel);
    column.addSpacing(8);
    column.addLayout(foot.row);
    return foot;
}

}  // namespace

// The kind changes only the explanation; the layout and the buttons are the same. Pressing Fix
// merely accepts, and choosing the new source is left to whoever opened the dialog.
BrokenLinkDialog::BrokenLinkDialog(Kind kind, QWidget* parent) : QDialog(parent) {
    setWindowTitle(BrokenSourceFixTexts::tr("Broken Link"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(materialIcon(u"warning", installedColorScheme().error).pixmap(24, 24));
    titleRow->addWidget(icon);
    titleRow->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this), 1);
    column->addLayout(titleRow);
    column->addWidget(dialogText(
        kind == Kind::recordsCompiler
            ? BrokenSourceFixTexts::tr("The Records Compiler in this form has lost its source. The Record Type form it depends on "
                         "is no longer available on this device. You can fix this by choosing a new source form.")
            : BrokenSourceFixTexts::tr("This dropdown field has lost its connected group. The group it depends on is no longer "
                         "available. You can fix this by choosing a new group."),
        DialogTextStyle::body, this));
    const DialogFootButtons foot = addFoot(*this, *column, BrokenSourceFixTexts::tr("Fix"));
    cancel_ = foot.cancel;
    fix_ = foot.confirm;
    connect(fix_, &QPushButton::clicked, this, &QDialog::accept);
    setFixedWidth(kChooserWidth);
}

// The foot is built by hand because addFoot would bring a confirm button, and there is nothing to
// confirm. The only button rejects and is also the default, so Enter closes the dialog like Escape
// does.
NothingToChooseDialog::NothingToChooseDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(title, DialogTextStyle::title, this));
    column->addWidget(dialogText(text, DialogTextStyle::body, this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    cancel_ = new QPushButton(BrokenSourceFixTexts::tr("Cancel"), this);
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel_);
    column->addSpacing(8);
    column->addLayout(row);
    setFixedWidth(kChooserWidth);
}

RecordTypeChooserDialog::RecordTypeChooserDialog(std::vector<FormTemplate> candidates, QWidget* parent)
    : QDialog(parent), candidates_(std::move(candidates)) {
    setWindowTitle(BrokenSourceFixTexts::tr("Choose New Record Type"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    column->addWidget(dialogText(
        BrokenSourceFixTexts::tr("Select a form to use as the new Record Type source for the Records Compiler."),
        DialogTextStyle::body, this));
    auto* label = dialogText(windowTitle(), DialogTextStyle::small, this);
    column->addWidget(label);
    forms_ = new QComboBox(this);
    forms_->setAccessibleName(windowTitle());
    label->setBuddy(forms_);
    // Rows are added in the order of candidates_, so a row's index is also the index of its form.
    // showCode and the confirm handler rely on this; sorting or filtering the combo box alone
    // would make them pick the wrong form.
    for (const FormTemplate& form : candidates_) forms_->addItem(formatTemplateTitle(form), form.id);
    column->addWidget(forms_);
    code_ = dialogText({}, DialogTextStyle::small, this);
    column->addWidget(code_);
    confirm_ = addFoot(*this, *column, BrokenSourceFixTexts::tr("Confirm")).confirm;
    // Connected only after the rows are in, because adding the first row to an empty combo box
    // already moves the index from -1 to 0 and would run showCode before it is wanted.
    connect(forms_, &QComboBox::currentIndexChanged, this, [this] { showCode(); });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        const int index = forms_->currentIndex();
        // With no candidates the index is -1, which must not be used to index the vector.
        if (index < 0) return;
        chosen_ = candidates_[std::size_t(index)];
        accept();
    });
    forms_->setCurrentIndex(candidates_.empty() ? -1 : 0);
    // Called by hand since the index is normally at its final value already, in which case
    // setCurrentIndex emits nothing and the code line and button would keep their initial look.
    showCode();
    setFixedWidth(kChooserWidth);
}

// Brings the code line and the confirm button in step with the selected row. Without a selection
// the button is disabled and the line hidden; a code of blanks only is trimmed to nothing and
// hidden too.
void RecordTypeChooserDialog::showCode() {
    const int index = forms_->currentIndex();
    confirm_->setEnabled(index >= 0);
    const QString code = index >= 0 ? candidates_[std::size_t(index)].code.value_or(QString()).trimmed() : QString();
    code_->setText(code);
    code_->setVisible(!code.isEmpty());
}

RecordsCompilerFieldChooserDialog::RecordsCompilerFieldChooserDialog(const ClassSelectorRecordsCompilerService& compilers,
                                                                     FormTemplate chosenForm,
                                                                     ClassSelectorRecordsCompilerConfig current,
                                                                     QWidget* parent)
    : QDialog(parent), compilers_(compilers), form_(std::move(chosenForm)), current_(std::move(current)) {
    setWindowTitle(BrokenSourceFixTexts::tr("Records Compiler"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    column->addWidget(dialogText(formatTemplateTitle(form_), DialogTextStyle::entryTitle, this));

    // The date and label sections appear only if the current config uses them. A section left out
    // creates no combo box, and the confirm handler checks the pointer before reading it.
    if (current_.showDate) {
        // The form was moved into form_ in the initializer list, so from here on form_ must be
        // used, not the parameter.
        const auto dates = compilers_.connectedDateFieldLabelsForTemplate(&form_, BrokenSourceFixTexts::tr("Date"), BrokenSourceFixTexts::tr("Date & Time"));
        column->addWidget(dialogText(BrokenSourceFixTexts::tr("Connected Date"), DialogTextStyle::small, this));
        dates_ = new QComboBox(this);
        dates_->setAccessibleName(BrokenSourceFixTexts::tr("Connected Date"));
        // Row 0 carries an empty id and stands for having no connected field; the confirm handler
        // turns that empty id into no date at all.
        dates_->addItem(BrokenSourceFixTexts::tr("Saved Record Date"), QString());
        for (const auto& [id, name] : dates) dates_->addItem(name, id);
        const QString wanted = current_.connectedDateFieldId.value_or(QString()).trimmed();
        const int found = wanted.isEmpty() ? -1 : dates_->findData(wanted);
        // Keeps the earlier field if the new form has it. With fields a and b, a wanted b is found
        // at row 2, after the fixed row and a; an id the form lacks gives -1 and falls back to row
        // 0.
        dates_->setCurrentIndex(found > 0 ? found : 0);
        column->addWidget(dates_);
    }
    if (current_.useCustomLabel) {
        const auto texts = compilers_.connectedLabelFieldLabelsForTemplate(&form_, BrokenSourceFixTexts::tr("Text Input"));
        if (texts.isEmpty()) {
            // The box is there only to show that the option is unavailable: it is unchecked and
            // disabled. labels_ gets no combo box, so confirming passes no label.
            noLabels_ = new QCheckBox(BrokenSourceFixTexts::tr("Custom Label"), this);
            noLabels_->setChecked(false);
            noLabels_->setEnabled(false);
            column->addWidget(noLabels_);
            column->addWidget(dialogText(BrokenSourceFixTexts::tr("The selected record type has no labeled text fields to use as "
                                                    "connected labels."),
                                         DialogTextStyle::small, this));
        } else {
            column->addWidget(dialogText(BrokenSourceFixTexts::tr("Connected Label"), DialogTextStyle::small, this));
            labels_ = new QComboBox(this);
            labels_->setAccessibleName(BrokenSourceFixTexts::tr("Connected Label"));
            for (const auto& [id, name] : texts) labels_->addItem(name, id);
            const QString wanted = current_.customLabelFieldId.value_or(QString()).trimmed();
            const int found = wanted.isEmpty() ? -1 : labels_->findData(wanted);
            // There is no fixed first row here, so row 0 is a real field, and an earlier id that
            // is missing from the new form falls back to the first one offered.
            labels_->setCurrentIndex(found >= 0 ? found : 0);
            column->addWidget(labels_);
        }
    }
    confirm_ = addFoot(*this, *column, BrokenSourceFixTexts::tr("Confirm")).confirm;
    connect(confirm_, &QPushButton::clicked, this, [this] {
        std::optional<QString> date;
        if (dates_ && !dates_->currentData().toString().isEmpty()) date = dates_->currentData().toString();
        std::optional<QString> label;
        if (labels_) label = labels_->currentData().toString();
        // The service works out the new config from the picks, the current config and the chosen
        // form; the dialog only collects the input. The answer is stored before accept(), so it is
        // ready when the dialog's run ends.
        answer_ = compilers_.updatedConfigForSourceTemplateSelection(date, current_, label, form_, std::nullopt);
        accept();
    });
    setFixedWidth(kChooserWidth);
}

// Groups are listed as radio buttons, each with an optional one-line description. A button's id in
// rows_ equals its group's index in groups_, which lets the confirm handler get from the checked
// button back to the group.
GroupChooserDialog::GroupChooserDialog(std::vector<Group> groups, QWidget* parent)
    : QDialog(parent), groups_(std::move(groups)), rows_(new QButtonGroup(this)) {
    setWindowTitle(BrokenSourceFixTexts::tr("Choose New Group"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    column->addWidget(dialogText(BrokenSourceFixTexts::tr("Select a group to reconnect this dropdown field."), DialogTextStyle::body, this));
    // Created without a parent, because the scroll area takes ownership in setWidget below.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const Group& group = groups_[i];
        auto* row = new QRadioButton(group.name, list);
        rows_->addButton(row, int(i));
        rows->addWidget(row);
        const QString description = group.description.value_or(QString()).trimmed();
        if (!description.isEmpty()) {
            // The label is made empty first, since its own font metrics are needed to work out how
            // much of the description fits.
            auto* line = dialogText({}, DialogTextStyle::small, list);
            line->setWordWrap(false);
            line->setContentsMargins(26, 0, 0, 4);
            // Line breaks become spaces to keep the row one line high; the tooltip still shows the
            // description with its breaks.
            const QString oneLine = QString(description).replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Leaves 420 - 80 = 340 px for the text, and a longer description ends in an ellipsis.
            line->setText(line->fontMetrics().elidedText(oneLine, Qt::ElideRight, kChooserWidth - 80));
            line->setToolTip(description);
            rows->addWidget(line);
        }
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A long list scrolls beyond this height instead of stretching the dialog.
    scroll->setMaximumHeight(320);
    column->addWidget(scroll);
    confirm_ = addFoot(*this, *column, BrokenSourceFixTexts::tr("Confirm")).confirm;
    if (!groups_.empty()) rows_->button(0)->setChecked(true);
    // The first row was checked before the signal below is connected, so the button's state has to
    // be set once by hand. Without groups checkedId() is -1 and the button stays disabled.
    confirm_->setEnabled(rows_->checkedId() >= 0);
    // Asks the group rather than using the signal's arguments: switching rows also reports the old
    // row going off, which must not disable the button.
    connect(rows_, &QButtonGroup::idToggled, this, [this] { confirm_->setEnabled(rows_->checkedId() >= 0); });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        const int id = rows_->checkedId();
        if (id < 0) return;
        chosen_ = groups_[std::size_t(id)];
        accept();
    });
    setFixedWidth(kChooserWidth);
}

}  // namespace sk
