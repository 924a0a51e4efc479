/*
 * Lets the user compose a form's background out of a start colour, an optional end colour and a
 * mode, and hands back the result. One FormStyleChoice holds the working state: the mode buttons
 * and colour fields change it, then showChoice() writes it back to the fields, the preview and the
 * button styles. Texts and theme colours are applied apart from that, so a language or palette
 * change can redo them without touching the choice. The outcome stays empty until Save copies the
 * selection out, which lets ask() tell a saved result from a dismissed dialog.
 */
#include "features/builder/form_style_dialog.h"

#include "features/builder/builder_option_button.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/decor/form_background_decoration.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kPreviewHeight = 96;
constexpr int kPreviewCorner = 16;

// An absent colour becomes an invalid QColor, which the colour handlers below read back as
// "cleared". fromRgba() keeps the alpha: 0x80FF0000 stays a red of alpha 128, where the plain
// QColor(QRgb) constructor would make it opaque.
QColor colorOf(std::optional<std::uint32_t> value) { return value ? QColor::fromRgba(*value) : QColor(); }

}  // namespace

FormStylePreview::FormStylePreview(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kPreviewHeight);
    setObjectName(QStringLiteral("FormStylePreview"));
}

void FormStylePreview::setColors(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor) {
    start_ = startColor;
    end_ = endColor;
    update();
}

void FormStylePreview::paintEvent(QPaintEvent*) {
    // Read at every paint, so after a theme change a repaint is enough and no colour has to be
    // stored here.
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half pixel inset puts the outline on whole pixels:
    // in a widget 300 wide the box runs from 0.5 to 299.5 and the stroke fills columns 0 and 299.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kPreviewCorner, kPreviewCorner);
    // The clip must end before the outline is drawn, or it would cut off the outer half of the
    // stroke.
    painter.save();
    painter.setClipPath(shape);
    // The decoration is tested, not the two colours, so the builder alone decides which
    // combinations count as a tint.
    if (const auto decoration = buildFormBackgroundDecoration(scheme, start_, end_)) {
        decoration->paint(painter, box);
    } else {
        painter.fillRect(box, scheme.surfaceContainer);
    }
    painter.restore();
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.drawPath(shape);
    painter.setPen(scheme.onSurface);
    painter.setFont(sizedFont(font(), 14, QFont::DemiBold));
    // Uses the dialog's translation context, so the caption gets the same translation as the
    // dialog title. It is looked up while painting, which is why retranslate() has to ask for a
    // repaint.
    painter.drawText(box.adjusted(16, 12, -16, -12), Qt::AlignLeft | Qt::AlignBottom, FormStyleDialog::tr("Form Style"));
}

// Widgets are made without texts or colours; the last two calls fill them in. Those calls use the
// members unchecked, so they must stay after everything has been created.
FormStyleDialog::FormStyleDialog(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor,
                                 AppColorPickerField::Picker picker, QWidget* parent)
    : QDialog(parent), choice_(FormStyleChoice::of(startColor, endColor)) {
    setObjectName(QStringLiteral("FormStyleDialog"));
    QVBoxLayout* layout = dialogColumn(*this, 16);
    title_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(title_);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* modes = new QWidget(content);
    auto* flow = new FlowLayout(modes, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    background_ = builderOptionButton(modes);
    gradient_ = builderOptionButton(modes);
    appDefault_ = builderOptionButton(modes);
    for (QToolButton* mode : {background_, gradient_, appDefault_}) flow->addWidget(mode);
    column->addWidget(modes);
    column->addSpacing(8);

    // The title goes in as a function, so it can be looked up again in another language. Capturing
    // `picker` by reference holds because the lambda is called only inside this constructor.
    const auto field = [&picker, content](const std::function<QString()>& title) {
        return new AppColorPickerField(QColor(), {title, {}, {}, true, picker}, content);
    };
    primaryTitle_ = dialogText({}, DialogTextStyle::entryTitle, content);
    primary_ = field([] { return tr("Primary background color"); });
    column->addWidget(primaryTitle_);
    column->addWidget(primary_);
    column->addSpacing(8);
    secondaryTitle_ = dialogText({}, DialogTextStyle::entryTitle, content);
    secondary_ = field([] { return tr("Secondary background color"); });
    column->addWidget(secondaryTitle_);
    column->addWidget(secondary_);
    column->addSpacing(8);
    previewTitle_ = dialogText({}, DialogTextStyle::entryTitle, content);
    preview_ = new FormStylePreview(content);
    column->addWidget(previewTitle_);
    column->addWidget(preview_);
    column->addStretch(1);
    auto* scroll = new AppSilkySingleChildScrollView(content, {}, this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scrolled part takes the spare height, so the title above and the buttons below keep
    // theirs.
    layout->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    layout->addLayout(foot.row);

    connect(background_, &QToolButton::clicked, this, [this] { change(&FormStyleChoice::chooseBackground); });
    connect(gradient_, &QToolButton::clicked, this, [this] { change(&FormStyleChoice::chooseGradient); });
    connect(appDefault_, &QToolButton::clicked, this, [this] { change(&FormStyleChoice::useAppDefault); });
    // An invalid colour means the field was cleared. rgba() stores the alpha too, so the value
    // survives the way back through colorOf().
    connect(primary_, &AppColorPickerField::colorChanged, this, [this](const QColor& color) {
        if (showing_) return;
        if (color.isValid()) choice_.setStartColor(color.rgba());
        else choice_.clearStartColor();
        showChoice();
    });
    connect(secondary_, &AppColorPickerField::colorChanged, this, [this](const QColor& color) {
        if (showing_) return;
        if (color.isValid()) choice_.setEndColor(color.rgba());
        else choice_.clearEndColor();
        showChoice();
    });
    // The answer is stored before accept(), so it is in place for whatever runs once the dialog is
    // accepted. It is assigned nowhere else, hence closing in another way leaves it empty.
    connect(save_, &QPushButton::clicked, this, [this] {
        answer_ = choice_.selection();
        accept();
    });
    setMinimumWidth(420);
    resize(460, 560);
    retranslate();
    showChoice();
}

std::optional<FormBackgroundStyleSelection> FormStyleDialog::ask(DesktopSeam& desktop, QWidget* parent,
                                                                 std::optional<std::uint32_t> startColor,
                                                                 std::optional<std::uint32_t> endColor) {
    // The answer is read right after runModal(), so that call has to last until the dialog is
    // closed. The return value is a copy, made before the local dialog is destroyed.
    FormStyleDialog dialog(startColor, endColor, {}, parent);
    desktop.runModal(dialog);
    return dialog.answer();
}

// Taking the step as a member pointer gives the three mode buttons one path: alter the choice,
// then show it.
void FormStyleDialog::change(void (FormStyleChoice::*step)()) {
    (choice_.*step)();
    showChoice();
}

void FormStyleDialog::showChoice() {
    // Setting a field's colour can raise colorChanged; with the flag up the handlers ignore it, so
    // a half-shown choice is not written back as if the user had edited it.
    showing_ = true;
    primary_->setColor(colorOf(choice_.startColor));
    secondary_->setColor(colorOf(choice_.endColor));
    showing_ = false;
    // Visibility follows the mode and not the presence of an end colour, so an empty secondary
    // field still shows in gradient mode.
    secondaryTitle_->setVisible(choice_.gradient);
    secondary_->setVisible(choice_.gradient);
    // The field shows the stored end colour, while the preview gets the effective one as the
    // choice works it out.
    preview_->setColors(choice_.startColor, choice_.effectiveEndColor());
    restyle();
}

// The icon and fill colours are handed to the buttons as values, so this has to run again after a
// palette change as well as after a change of mode.
void FormStyleDialog::restyle() {
    const ColorScheme scheme = installedColorScheme();
    const auto paint = [&scheme](QToolButton& button, QStringView icon, bool selected) {
        if (selected) {
            paintBuilderOption(button, icon, 18, scheme.primary, withOpacity(scheme.primary, 0.12));
        } else {
            paintBuilderOption(button, icon, 18, scheme.onSurfaceVariant, scheme.surfaceContainerHighest);
        }
        button.setCheckable(true);
        // A click on a checkable button flips its checked state before clicked() is emitted.
        // Clicking the mode already in force would thus uncheck it; setting the state from the
        // choice puts it back.
        button.setChecked(selected);
    };
    paint(*background_, u"format_color_fill", choice_.backgroundSelected());
    paint(*gradient_, u"gradient", choice_.gradientSelected());
    paint(*appDefault_, u"restart_alt", choice_.appDefaultSelected());
}

void FormStyleDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // The preview needs no call here, since it reads the scheme when it paints.
    if (event->type() == QEvent::PaletteChange) restyle();
    QDialog::changeEvent(event);
}

void FormStyleDialog::retranslate() {
    title_->setText(tr("Form Style"));
    setWindowTitle(title_->text());
    background_->setText(tr("Background"));
    gradient_->setText(tr("Gradient"));
    appDefault_->setText(tr("Use app default"));
    primaryTitle_->setText(tr("Primary background color"));
    secondaryTitle_->setText(tr("Secondary background color"));
    for (AppColorPickerField* field : {primary_, secondary_}) {
        field->noneChip()->setText(tr("Clear"));
        field->chooseButton()->setText(tr("Select Color"));
    }
    previewTitle_->setText(tr("Preview"));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    preview_->update();
}

}  // namespace sk
