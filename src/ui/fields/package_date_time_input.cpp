/*
 * Shows a stored date or time in a read-only text field and lets the user replace it through a
 * modal picker or a button that takes the current moment. Building the controls turns the stored
 * value into a start value, formats it for display and validates it. Both ways of choosing only
 * report the new value to the host and leave the shown text alone. The display follows when the
 * host hands back changed args, which rebuilds the controls.
 */
#include "ui/fields/package_date_time_input.h"

#include "domain/schema/date_field_language.h"
#include "ui/fields/date_time_picker_dialog.h"
#include "ui/fields/package_backed_field_input.h"
#include "ui/texts/app_texts.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace sk {
namespace {

constexpr int useCurrentIconSize = 35;

QStringView kindGlyph(DateTimePickerKind kind) {
    switch (kind) {
    case DateTimePickerKind::date: return u"calendar_today";
    case DateTimePickerKind::time: return u"schedule";
    case DateTimePickerKind::dateAndTime: return u"event";
    }
    return u"event";
}

}  // namespace

PackageDateTimeInput::PackageDateTimeInput(FieldInputArgs args, const FieldInputEnvironment& environment,
                                           QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent),
      environment_(environment),
      kind_(pickerKindFor(this->args().field.type).value_or(DateTimePickerKind::dateAndTime)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    build();
}

QString PackageDateTimeInput::dateLocale() const {
    return resolveDateFieldFormatLocale(args().field.options, AppTexts::localeName());
}

// Serves as the display's validator but judges the start value, not the formatted text it is
// handed. Without a start value it stays silent until a pick has been cancelled, so an untouched
// empty field shows no message. Outside fill mode it gives none.
std::optional<QString> PackageDateTimeInput::ruleMessage() const {
    if (args().mode != FieldDisplayMode::fill) return std::nullopt;
    if (!start_ && !pickCancelled_) return std::nullopt;
    return dateTimeRuleMessage(args().field, start_);
}

void PackageDateTimeInput::build() {
    // Both controls are made anew on each build. The display is assigned again below in every
    // mode, but the button is not made in locked mode, so its pointer must be cleared here.
    delete display_;
    delete useCurrent_;
    useCurrent_ = nullptr;
    start_ = dateTimeInitialValue(args().field, args().value);
    QString shown;
    if (start_) {
        const Timestamp time = Timestamp::fromDateTime(*start_).toLocal();
        // Without a usable format from the field, the default pattern of the kind is applied to
        // the start value directly.
        const std::optional<NormalizedDateFormat> format = dateFormatFor(args().field, kind_, dateLocale());
        shown = format ? format->format(time) : start_->toString(defaultDatePattern(kind_));
    }
    AppTextField::Options options;
    options.initialValue = shown;
    options.readOnly = true;
    options.decoration.outlined = true;
    options.decoration.suffixIcon = materialIcon(kindGlyph(kind_), palette().color(QPalette::Text));
    options.validator = [this](const QString&) { return ruleMessage(); };
    display_ = new AppTextField(options, this);
    // A read-only field still has to be reachable by Tab, or the keys that open the picker would
    // never arrive at the event filter.
    display_->input()->setFocusPolicy(Qt::StrongFocus);
    display_->input()->installEventFilter(this);
    layout()->addWidget(display_);
    static_cast<QHBoxLayout*>(layout())->setStretchFactor(display_, 1);
    if (args().mode != FieldDisplayMode::locked) {
        useCurrent_ = new QToolButton(this);
        useCurrent_->setAutoRaise(true);
        useCurrent_->setIconSize(QSize(useCurrentIconSize, useCurrentIconSize));
        useCurrent_->setIcon(materialIcon(u"access_time_filled", palette().color(QPalette::ButtonText)));
        connect(useCurrent_, &QToolButton::clicked, this, &PackageDateTimeInput::useCurrent);
        layout()->addWidget(useCurrent_);
    }
    retranslate();
    // Runs on every build, so a stored value that breaks a rule shows its message without any user
    // action.
    display_->validate();
}

void PackageDateTimeInput::openPicker() {
    reportInteraction();
    DateTimePickerDialog picker(kind_, start_, firstDateFor(args().field), lastDateFor(args().field),
                                pickerLocaleFor(kind_, dateLocale()), this);
    const QPointer<PackageDateTimeInput> alive(this);
    const int answer = environment_.desktop.runModal(picker);
    if (!alive) return;
    if (answer != QDialog::Accepted) {
        // Turns on the message for a missing value; the validation that follows would otherwise
        // find nothing to say for an empty field.
        pickCancelled_ = true;
        display_->validate();
        return;
    }
    // Copied for the same reason as in useCurrent: the callback and the field must outlast this
    // input.
    const FieldInputArgs current = args();
    if (current.onChanged) current.onChanged(dateTimeOutput(current.field, Timestamp::fromDateTime(picker.picked()).toLocal()));
}

void PackageDateTimeInput::useCurrent() {
    // The host may replace this input as soon as it hears of the change (its key holds the value).
    const FieldInputArgs current = args();
    if (current.onInteraction) current.onInteraction();
    if (current.onChanged) current.onChanged(dateTimeOutput(current.field, environment_.clock.now().toLocal()));
}

// Changed callbacks alone need no rebuild, because they are read from the args at the moment they
// are called.
void PackageDateTimeInput::argsUpdated(const FieldInputArgs& previous) {
    if (!(previous.field == args().field) || previous.value != args().value) build();
}

// Returning true keeps the click or key from the line edit once the picker has handled it. In
// locked mode everything passes through, so the text field behaves as a plain read-only one.
bool PackageDateTimeInput::eventFilter(QObject* watched, QEvent* event) {
    if (display_ && watched == display_->input() && args().mode != FieldDisplayMode::locked) {
        if (event->type() == QEvent::MouseButtonRelease) {
            openPicker();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_F4) {
                openPicker();
                return true;
            }
        }
    }
    return FieldInput::eventFilter(watched, event);
}

void PackageDateTimeInput::retranslate() {
    // There is no button in locked mode.
    if (!useCurrent_) return;
    switch (kind_) {
    case DateTimePickerKind::date: useCurrent_->setToolTip(tr("Use current date")); break;
    case DateTimePickerKind::time: useCurrent_->setToolTip(tr("Use current time")); break;
    case DateTimePickerKind::dateAndTime: useCurrent_->setToolTip(tr("Use current date and time")); break;
    }
    useCurrent_->setAccessibleName(useCurrent_->toolTip());
}

void PackageDateTimeInput::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldInput::changeEvent(event);
}

}  // namespace sk
