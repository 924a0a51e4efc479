/*
 * Builds a modal form from a transit table's current values and hands the edited ones back to its
 * caller. The constructor lays out and fills the fields and gives the name and code fields the two
 * file-local checks as their validators. "Save" runs those checks and accepts the dialog only when
 * both pass. metadata() reads the widgets at the time of the call, so before acceptance it can
 * return text that was never checked.
 */
#include "features/transit/transit_form_metadata_dialog.h"

#include "features/transit/transit_info_texts.h"
#include "state/transit/transit_info_rules.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

std::optional<QString> nameProblem(const QString& name) {
    if (transitFormNameMissing(name)) return TransitInfoTexts::formNameMissing();
    return std::nullopt;
}

// An empty result means the code is good, as in nameProblem(). Any problem other than tooLong, one
// added to the enum later included, gets the "invalid" text.
std::optional<QString> codeProblem(const QString& code) {
    const std::optional<ShortCodeProblem> problem = transitFormCodeProblem(code);
    if (!problem) return std::nullopt;
    return *problem == ShortCodeProblem::tooLong ? TransitInfoTexts::codeTooLong() : TransitInfoTexts::codeInvalid();
}

}  // namespace

TransitFormMetadataDialog::TransitFormMetadataDialog(const TransitTable& table, AppColorPickerField::Picker pickColor,
                                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TransitFormMetadataDialog"));
    setModal(true);
    setWindowTitle(TransitInfoTexts::edit());
    setMaximumWidth(kMaximumWidth);
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(TransitInfoTexts::edit(), DialogTextStyle::title, this));

    name_ = outlinedTextField(1, 1, nameProblem, nullptr, this);
    name_->setText(table.templateName);
    name_->setLabelAndHint(TransitInfoTexts::formName(), TransitInfoTexts::formNameHint());
    column->addWidget(name_);
    code_ = outlinedTextField(1, 1, codeProblem, new ShortCodeFormatter(this), this);
    code_->setText(table.tableCode);
    code_->setLabelAndHint(TransitInfoTexts::code(), TransitInfoTexts::codeHint());
    column->addWidget(code_);
    // The empty validator leaves the description unchecked, which is why save() does not ask it.
    description_ = outlinedTextField(4, 3, {}, nullptr, this);
    description_->setText(table.description.value_or(QString()));
    description_->setLabelAndHint(TransitInfoTexts::description(), TransitInfoTexts::descriptionHint());
    column->addWidget(description_);

    column->addWidget(dialogText(TransitInfoTexts::formColor(), DialogTextStyle::small, this));
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return TransitInfoTexts::formColor(); };
    colorOptions.noneLabel = TransitInfoTexts::defaultColor();
    colorOptions.chooseLabel = TransitInfoTexts::selectColor();
    colorOptions.picker = std::move(pickColor);
    // The stored number is read as ARGB with its alpha: 0x80FF0000 gives red at alpha 128. A table
    // without a colour passes an invalid QColor.
    color_ = new AppColorPickerField(table.codeColorValue ? QColor::fromRgba(static_cast<QRgb>(*table.codeColorValue))
                                                          : QColor(),
                                     std::move(colorOptions), this);
    column->addWidget(color_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    cancel_->setText(TransitInfoTexts::cancel());
    save_->setText(TransitInfoTexts::save());
    connect(save_, &QPushButton::clicked, this, &TransitFormMetadataDialog::save);
    column->addLayout(foot.row);
    name_->lineEdit()->setFocus();
}

TransitFormMetadata TransitFormMetadataDialog::metadata() const {
    return transitFormMetadataResult(name_->text(), code_->text(), description_->text(), color_->color());
}

void TransitFormMetadataDialog::save() {
    // Both checks run before the results are combined. With `&&` between the calls, a missing name
    // would leave a bad code unchecked until the next "Save".
    const bool nameGood = name_->validate();
    const bool codeGood = code_->validate();
    if (nameGood && codeGood) accept();
}

}  // namespace sk
