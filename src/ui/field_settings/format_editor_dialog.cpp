/*
 * Lets the user edit a date pattern in a modal panel and returns the chosen pattern, or nothing
 * when the dialog is dismissed. The constructor lays out the panel and ties each change of the
 * input to showExample(), which runs the text through formatPatternExample() against the clock's
 * present time. The closing buttons meet in one optional, answer_: Confirm and Reset fill it
 * before accepting, while Cancel and the close button reject and leave it empty.
 * showFormatEditorDialog() wraps this into one call, running the dialog through the desktop seam
 * and then reading the answer.
 */
#include "ui/field_settings/format_editor_dialog.h"

#include "core/time/clock.h"
#include "domain/schema/date_field_language.h"
#include "domain/text/date_pattern_format.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/decor/thin_divider.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

const QColor kEditorBarrier(0, 0, 0, 138);  // black at 54 %
constexpr int kEditorCorner = 12;
constexpr int kEditorScreenInset = 50;
constexpr int kEditorMaxWidth = 500;
constexpr int kEditorPreferredHeight = 640;
constexpr int kEditorPadding = 24;

// The pattern letters, line by line, in the active language.
QString referenceText() {
    // Built on each call rather than kept as a constant, so tr() looks the lines up in the
    // language active at that moment. The {} entries are empty strings, which the join turns into
    // blank lines between the groups.
    const QStringList lines = {
        FormatEditorDialog::tr("Use letters below to build your format pattern."),
        {},
        FormatEditorDialog::tr("Year"),
        FormatEditorDialog::tr("- y = year (2026)"),
        FormatEditorDialog::tr("- yy = 2-digit year (26)"),
        FormatEditorDialog::tr("- yyyy = 4-digit year (2026)"),
        {},
        FormatEditorDialog::tr("Month"),
        FormatEditorDialog::tr("- M = month number (1-12)"),
        FormatEditorDialog::tr("- MM = month with leading zero (01-12)"),
        FormatEditorDialog::tr("- MMM = short month name (Jan)"),
        FormatEditorDialog::tr("- MMMM = full month name (January)"),
        {},
        FormatEditorDialog::tr("Day"),
        FormatEditorDialog::tr("- d = day number (1-31)"),
        FormatEditorDialog::tr("- dd = day with leading zero (01-31)"),
        FormatEditorDialog::tr("- E = short weekday (Mon)"),
        FormatEditorDialog::tr("- EEEE = full weekday (Monday)"),
        {},
        FormatEditorDialog::tr("Time"),
        FormatEditorDialog::tr("- H = hour in 24-hour format (0-23)"),
        FormatEditorDialog::tr("- HH = 24-hour with leading zero (00-23)"),
        FormatEditorDialog::tr("- h = hour in 12-hour format (1-12)"),
        FormatEditorDialog::tr("- hh = 12-hour with leading zero (01-12)"),
        FormatEditorDialog::tr("- m = minute (0-59)"),
        FormatEditorDialog::tr("- mm = minute with leading zero (00-59)"),
        FormatEditorDialog::tr("- s = second (0-59)"),
        FormatEditorDialog::tr("- ss = second with leading zero (00-59)"),
        FormatEditorDialog::tr("- a = AM/PM marker"),
        {},
        FormatEditorDialog::tr("Examples"),
        // The examples read the same in both languages.
        QStringLiteral("- yyyy-MM-dd HH:mm"),
        QStringLiteral("- dd/MM/yyyy hh:mm a"),
        QStringLiteral("- EEEE, d MMMM yyyy"),
        {},
        FormatEditorDialog::tr("Tip: Wrap static words in single quotes, e.g. yyyy-MM-dd 'at' HH:mm"),
    };
    return lines.join(QLatin1Char('\n'));
}

QPushButton* footButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter for itself. With this off, Enter goes to the button marked as default, which
    // is Confirm.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

QString formatPatternExample(const QString& pattern, const QString& locale, const Timestamp& now) {
    const QString trimmed = pattern.trimmed();
    // A pattern of spaces alone is caught here too, because the check is made on the trimmed text.
    if (trimmed.isEmpty()) return kInvalidFormatExample;
    // The locale is normalised first, so callers may pass the app's locale as they have it. An
    // empty result means the pattern was refused, and it ends in the same word as a blank one.
    const std::optional<NormalizedDateFormat> format =
        buildNormalizedDateFormat(trimmed, normalizeDateFieldAppLocale(locale));
    return format ? format->format(now) : kInvalidFormatExample;
}

// The initialisers run in the order the header declares the members, so panel_ has to stay
// declared ahead of the widgets that take it as their parent. The clock is kept by reference and
// must outlive the dialog. The reference label starts without a parent because it is handed to the
// scroll view in the body.
FormatEditorDialog::FormatEditorDialog(QString defaultFormat, const QString& title, const QString& currentFormat,
                                       const QString& locale, const Clock& clock, QWidget* parent)
    : BarrierDialog(kEditorBarrier, parent),
      defaultFormat_(std::move(defaultFormat)),
      locale_(locale),
      clock_(clock),
      panel_(new DialogPanel(kEditorCorner, this)),
      close_(new QToolButton(panel_)),
      pattern_(makeSettingsTextField(nullptr, false, panel_)),
      example_(dialogText({}, DialogTextStyle::body, panel_)),
      reference_(dialogText(referenceText(), DialogTextStyle::body, nullptr)),
      cancel_(footButton(ButtonRole::text, panel_)),
      reset_(footButton(ButtonRole::outlined, panel_)),
      confirm_(footButton(ButtonRole::filled, panel_)) {
    setWindowTitle(title);
    const ColorScheme scheme = installedColorScheme();

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kEditorPadding, 16, 12, 12);
    header->addWidget(dialogText(title, DialogTextStyle::title, panel_), 1);
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(20, 20));
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setIcon(materialIcon(u"close", palette().color(QPalette::WindowText)));
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(tr("Close"));
    header->addWidget(close_, 0, Qt::AlignVCenter);

    pattern_->setLabelAndHint(tr("Date/time format"), tr("e.g. yyyy-MM-dd HH:mm"));
    // Set before textChanged is connected, so this does not compute an example; the call at the
    // end of the constructor does.
    pattern_->setText(currentFormat);
    example_->setContentsMargins(11, 11, 11, 11);
    setBoxLook(*example_, {Qt::transparent, scheme.outlineVariant, 8});
    example_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reference_->setWordWrap(true);
    reference_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The margin of 12 on the right keeps the text off the scroll bar, which is always shown.
    referenceScroll_ = new AppSilkySingleChildScrollView(reference_, QMargins(0, 0, 12, 0), panel_);
    referenceScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    referenceScroll_->setFrameShape(QFrame::NoFrame);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kEditorPadding, 16, kEditorPadding, 12);
    body->setSpacing(8);
    body->addWidget(pattern_);
    body->addSpacing(8);
    body->addWidget(dialogText(tr("Example"), DialogTextStyle::entryTitle, panel_));
    body->addWidget(example_);
    body->addSpacing(8);
    body->addWidget(dialogText(tr("Date/time formatting reference"), DialogTextStyle::entryTitle, panel_));
    // The only stretching item of the body: the reference takes the height the input and the
    // example leave over, and scrolls when the panel is low.
    body->addWidget(referenceScroll_, 1);

    cancel_->setText(tr("Cancel"));
    reset_->setText(tr("Reset"));
    confirm_->setText(tr("Confirm"));
    confirm_->setDefault(true);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(kEditorPadding, 12, kEditorPadding, 16);
    foot->setSpacing(8);
    foot->addStretch(1);
    foot->addWidget(cancel_);
    foot->addWidget(reset_);
    foot->addWidget(confirm_);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(new ThinDivider(panel_));
    column->addLayout(body, 1);
    column->addWidget(new ThinDivider(panel_));
    column->addLayout(foot);

    // Rejecting never touches answer_, and that is how a caller tells a cancelled dialog from a
    // confirmed empty pattern.
    connect(close_, &QToolButton::clicked, this, &QDialog::reject);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Reset closes the dialog at once with the default format; it does not put the default into
    // the input for further editing.
    connect(reset_, &QPushButton::clicked, this, [this] {
        answer_ = defaultFormat_;
        accept();
    });
    // The text is taken as it stands, without asking whether it formats. A blank input therefore
    // answers with an empty string, which is still an answer and not the same as none.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        answer_ = pattern_->text().trimmed();
        accept();
    });
    connect(pattern_, &AppTextField::textChanged, this, &FormatEditorDialog::showExample);
    showExample();
}

void FormatEditorDialog::showExample() {
    // The clock is read anew on each call, so the example shows the time of the latest change and
    // not the time the dialog opened.
    const QString example = formatPatternExample(pattern_->text(), locale_, clock_.now().toLocal());
    const bool invalid = example == kInvalidFormatExample;
    QFont font = example_->font();
    // Set in both directions, since the label keeps its font between calls and would otherwise
    // stay bold once the pattern is valid again.
    font.setBold(invalid);
    example_->setFont(font);
    QPalette colours = example_->palette();
    // The normal colour comes from the dialog's own palette, because the label's palette may still
    // hold the error colour from the previous call.
    colours.setColor(QPalette::WindowText,
                     invalid ? installedColorScheme().error : palette().color(QPalette::WindowText));
    example_->setPalette(colours);
    example_->setText(example);
}

QRect FormatEditorDialog::panelGeometry() const {
    // Each side keeps 50 px clear until the cap is reached. A dialog 800 wide leaves 700, capped
    // to 500, so the panel starts at x = 150; one 400 wide gives a panel of 300 at x = 50. Below
    // 100 the size stops at 0 rather than turning negative. The height works alike with a cap of
    // 640. The local width hides the method, hence this->width().
    const int width = std::min(kEditorMaxWidth, std::max(0, this->width() - 2 * kEditorScreenInset));
    const int panelHeight = std::min(kEditorPreferredHeight, std::max(0, height() - 2 * kEditorScreenInset));
    return {(this->width() - width) / 2, (height() - panelHeight) / 2, width, panelHeight};
}

void FormatEditorDialog::resizeEvent(QResizeEvent* event) {
    BarrierDialog::resizeEvent(event);
    // The panel is placed by hand, so it has to follow each new size. The dialog already has that
    // size when this event arrives, which is what panelGeometry() reads.
    panel_->setGeometry(panelGeometry());
}

void FormatEditorDialog::showEvent(QShowEvent* event) {
    BarrierDialog::showEvent(event);
    // Puts the cursor in the pattern input, so that typing can begin without a click or Tab.
    pattern_->input()->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> showFormatEditorDialog(QWidget* parent, DesktopSeam& desktop, const Clock& clock,
                                              const QString& defaultFormat, const QString& title,
                                              const QString& currentFormat, const QString& locale) {
    FormatEditorDialog dialog(defaultFormat, title, currentFormat, locale, clock, parent);
    desktop.runModal(dialog);
    // answer() refers into the dialog, which lives on the stack here; returning by value copies
    // the answer before the dialog is destroyed.
    return dialog.answer();
}

}  // namespace sk
