/*
 * Edits the two export options that go with One Line, a toggle and a text, and writes them through
 * the option callback. Stored options come back through refresh(), which must neither disturb
 * typing nor cause another write. showOneLineExportOptions() drives the whole from a section's
 * options and copes with fields that have not been made yet.
 */
#include "ui/field_settings/one_line_export_options_fields.h"

#include "domain/common/option_readers.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {
namespace {

// Only a stored boolean true counts; the text "true" leaves the toggle off.
bool fixedLeftOn(const Json& options) {
    return options.is_object() && options.contains("fixedLeft") && options["fixedLeft"] == true;
}

QString storedInBetween(const Json& options) {
    if (!options.is_object() || !options.contains("inBetween")) return {};
    return trimmedString(options["inBetween"]).value_or(QString());
}

}  // namespace

OneLineExportOptionsFields::OneLineExportOptionsFields(const Json& startOptions, FieldOptionsUpdate onOptionsChanged,
                                                       QWidget* parent)
    : QWidget(parent),
      onOptionsChanged_(std::move(onOptionsChanged)),
      fixedLeft_(new ToggleTextButton(materialIcon(u"format_align_left", palette().color(QPalette::PlaceholderText)),
                                      {}, {}, this)),
      inBetween_(makeSettingsTextField(nullptr, false, this)) {
    fixedLeft_->setFocusPolicy(Qt::StrongFocus);
    // Filled before the signal is connected, so opening the settings does not write the option
    // back.
    inBetween_->setText(storedInBetween(startOptions));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(fixedLeft_, 0, Qt::AlignLeft);
    column->addWidget(inBetween_);
    connect(fixedLeft_, &QAbstractButton::clicked, this, [this] {
        onOptionsChanged_(
            [](Json& options) {
                // Decides from the options passed to the update, not from how the toggle looks, so
                // the tap flips what is really stored.
                if (fixedLeftOn(options)) options.erase("fixedLeft");
                else options["fixedLeft"] = true;
            },
            true);
    });
    connect(inBetween_, &AppTextField::textChanged, this, [this](const QString& text) {
        // Typing " : " stores ":", and typing only spaces removes the key.
        const QString trimmed = text.trimmed();
        onOptionsChanged_(
            [trimmed](Json& options) {
                if (trimmed.isEmpty()) options.erase("inBetween");
                else options["inBetween"] = toJson(trimmed);
            },
            false);
    });
    refresh(startOptions);
    retranslate();
}

void OneLineExportOptionsFields::refresh(const Json& options) {
    fixedLeft_->setSelected(fixedLeftOn(options));
    const QString stored = storedInBetween(options);
    // Comparing trimmed text matters as well as the focus: with ": " in the input and ":" stored,
    // setting the text would strip the space the user typed.
    if (inBetween_->input()->hasFocus() || inBetween_->text().trimmed() == stored) return;
    // Blocks textChanged while the stored text is filled in, which would otherwise be reported as
    // an edit and written back.
    const QSignalBlocker quiet(inBetween_);
    inBetween_->setText(stored);
}

void OneLineExportOptionsFields::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void OneLineExportOptionsFields::retranslate() {
    fixedLeft_->setText(tr("Fixed Left"));
    inBetween_->setLabelAndHint(tr("In Between"),
                                tr("Text placed before the right-side export value, for example :"));
}

void showOneLineExportOptions(OneLineExportOptionsPlace& place, const Json& options) {
    place.setPartShown(optionFlagOn(options, "oneLine"));
    // Null until the fields have first been made. Once made they are refreshed even while hidden,
    // so they are up to date when shown again.
    if (OneLineExportOptionsFields* fields = place.madePart()) fields->refresh(options);
}

}  // namespace sk
