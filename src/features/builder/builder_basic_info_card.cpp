/*
 * Edits a form's basic data: a change in an input goes to a setter of the controller, and
 * showState writes the controller's state back into the inputs. The way back sets only what
 * differs, which keeps the two from answering each other without end. The fold state lives in the
 * controller too: the button asks it for a toggle, and the card follows when showState brings the
 * new value. validate runs the checks of the name and the code on demand.
 */
#include "features/builder/builder_basic_info_card.h"

#include "features/builder/builder_save_inputs.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kInfoCardGap = 7;
constexpr int kCodeWidth = 112;

// Turns a check's result into what a text field's validator returns: no value when the text
// passes, otherwise the message to show.
std::optional<QString> problemText(std::optional<FormTemplateError> problem) {
    if (!problem) return std::nullopt;
    return FormBuilderTexts::templateError(*problem);
}

// Makes the card's four text fields alike; only the name and the code get a validator, and only
// the code a formatter.
AppTextField* outlinedField(std::optional<int> maxLines, std::function<std::optional<QString>(const QString&)> validator,
                            QValidator* formatter, QWidget* parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.maxLines = maxLines;
    options.validator = std::move(validator);
    options.inputFormatter = formatter;
    return new AppTextField(std::move(options), parent);
}

// Shows `text` unless the input already holds it, keeping the caret where the teacher types.
void showText(AppTextField& field, const QString& text) {
    if (field.text() != text) field.setText(text);
}

}  // namespace

BuilderBasicInfoCard::BuilderBasicInfoCard(FormBuilderController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kInfoCardGap);

    auto* top = new QHBoxLayout;
    top->setSpacing(kInfoCardGap);
    name_ = outlinedField(1, [](const QString& text) { return problemText(builder_save::nameProblem(text)); }, nullptr,
                          content);
    name_->setObjectName(QStringLiteral("BuilderFormName"));
    code_ = outlinedField(1, [](const QString& text) { return problemText(builder_save::codeProblem(text)); },
                          new ShortCodeFormatter(this), content);
    code_->setObjectName(QStringLiteral("BuilderFormCode"));
    code_->setFixedWidth(kCodeWidth);
    expand_ = new QToolButton(content);
    expand_->setAutoRaise(true);
    expand_->setIconSize(QSize(24, 24));
    top->addWidget(name_, 1, Qt::AlignTop);
    top->addWidget(code_, 0, Qt::AlignTop);
    top->addWidget(expand_, 0, Qt::AlignTop);
    column->addLayout(top);

    // Everything that folds sits in this one widget, so showState can fold it with a single
    // setVisible.
    more_ = new QWidget(content);
    auto* moreColumn = new QVBoxLayout(more_);
    moreColumn->setContentsMargins(0, 0, 0, 0);
    moreColumn->setSpacing(kInfoCardGap);
    author_ = outlinedField(1, {}, nullptr, more_);
    description_ = outlinedField(3, {}, nullptr, more_);
    colorCaption_ = dialogText({}, DialogTextStyle::small, more_);
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return FormBuilderTexts::tr("Form Color"); };
    color_ = new AppColorPickerField(QColor(), std::move(colorOptions), more_);
    moreColumn->addWidget(author_);
    moreColumn->addWidget(description_);
    moreColumn->addWidget(colorCaption_);
    moreColumn->addWidget(color_);
    column->addWidget(more_);

    auto* card = new ContentCard(content, QMargins(kInfoCardGap, kInfoCardGap, kInfoCardGap, kInfoCardGap), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    // No check stands between the inputs and the controller here: a blank name is passed on like
    // any other text, and validate() is a separate step for the caller.
    connect(name_, &AppTextField::textChanged, &controller_, &FormBuilderController::setTitle);
    connect(code_, &AppTextField::textChanged, &controller_, &FormBuilderController::setCode);
    connect(author_, &AppTextField::textChanged, &controller_, &FormBuilderController::setAuthorName);
    connect(description_, &AppTextField::textChanged, &controller_, &FormBuilderController::setDescription);
    connect(color_, &AppColorPickerField::colorChanged, this, [this](const QColor& colour) {
        // An invalid colour means that none is chosen and is passed on as no value; a valid one
        // goes as its 32-bit ARGB number, so opaque red becomes 0xFFFF0000.
        controller_.setColor(colour.isValid() ? std::optional<std::uint32_t>(colour.rgba()) : std::nullopt);
    });
    connect(expand_, &QToolButton::clicked, &controller_, &FormBuilderController::toggleBasicInfoExpanded);
    // Comes last because it writes to the inputs, the colour field and the button, which must all
    // exist by now.
    retranslate();
}

void BuilderBasicInfoCard::showState(const FormBuilderState& state) {
    showText(*name_, state.title);
    showText(*code_, state.code);
    showText(*author_, state.authorName);
    showText(*description_, state.description);
    // The reverse of the colour handler in the constructor: no stored value is shown as an invalid
    // QColor.
    const QColor colour = state.color ? QColor::fromRgba(*state.color) : QColor();
    if (color_->color() != colour) color_->setColor(colour);
    if (expanded_ != state.isBasicInfoExpanded || !expand_->toolTip().size()) {
        // Set before retranslate, which picks the arrow and its tooltip by this value. It starts
        // as true with the lower part visible, so a first state that is folded hides that part
        // here.
        expanded_ = state.isBasicInfoExpanded;
        more_->setVisible(expanded_);
        retranslate();
    }
}

bool BuilderBasicInfoCard::validate() {
    // Both checks run before their results are joined; joining the calls themselves with && would
    // skip the code's check, and its message, whenever the name fails.
    const bool name = name_->validate();
    const bool code = code_->validate();
    return name && code;
}

void BuilderBasicInfoCard::changeEvent(QEvent* event) {
    // The arrow icon is drawn in a colour of the scheme, so a palette change needs the same pass
    // as a change of language.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void BuilderBasicInfoCard::retranslate() {
    name_->setLabelAndHint(FormBuilderTexts::tr("Form Name"), FormBuilderTexts::tr("e.g., Weekly Progress Report"));
    code_->setLabelAndHint(FormBuilderTexts::tr("Code"), FormBuilderTexts::tr("e.g., WPR"));
    author_->setLabelAndHint(FormBuilderTexts::tr("Author Name"),
                             FormBuilderTexts::tr("e.g., Teacher Name or Organization"));
    description_->setLabelAndHint(FormBuilderTexts::tr("Description"),
                                  FormBuilderTexts::tr("What is this form template for?"));
    colorCaption_->setText(FormBuilderTexts::tr("Form Color"));
    // The chip may be null, and then there is nothing to label.
    if (color_->noneChip()) color_->noneChip()->setText(FormBuilderTexts::tr("Default"));
    color_->chooseButton()->setText(FormBuilderTexts::tr("Select Color"));
    // The tip names what a press will do, not the present state: while the card is unfolded it
    // offers to collapse, and the arrow points up.
    const QString tip = expanded_ ? FormBuilderTexts::tr("Collapse panel") : FormBuilderTexts::tr("Expand panel");
    expand_->setToolTip(tip);
    expand_->setAccessibleName(tip);
    expand_->setIcon(materialIcon(expanded_ ? u"keyboard_arrow_up" : u"keyboard_arrow_down",
                                  installedColorScheme().onSurfaceVariant));
}

}  // namespace sk
