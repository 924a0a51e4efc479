/*
 * Builds the page for a new table form and ties its fields to CreateTableFormController. User
 * input goes to the controller's setters, and its changed() signal brings the result back through
 * showState, which also decides what is visible and enabled. The sources feed classes and table
 * names to the controller by way of takeSources, not to the widgets directly. The cards have to be
 * built before the signals are connected, since building them creates the fields.
 */
#include "features/transit/create_table_form_screen.h"

#include "features/transit/transit_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using TableType = CreateTableFormController::TableType;

constexpr int kPageMaxWidth = 760;
constexpr int kTableCodeFieldWidth = 100;

// Returns the message for blank text and no value for acceptable text, as the validators of the
// name and subject fields.
std::optional<QString> requiredText(const QString& text, const QString& message) {
    if (text.trimmed().isEmpty()) return message;
    return std::nullopt;
}

// No value becomes an invalid QVariant, which stays distinct from an empty string.
QVariant valueOf(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

}  // namespace

// The order matters: the cards create the fields, the connections need those fields, and the first
// fill comes last so that changes it causes already reach showState.
CreateTableFormScreen::CreateTableFormScreen(std::unique_ptr<CreateTableFormController> controller,
                                             std::unique_ptr<CreateTableFormSources> sources, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), sources_(std::move(sources)) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(buildNameCard());
    column->addWidget(buildTypeCard());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(page);
    applyButtonRole(*cancel_, ButtonRole::text);
    ok_ = new QPushButton(page);
    applyButtonRole(*ok_, ButtonRole::filled);
    buttons->addWidget(cancel_);
    buttons->addWidget(ok_);
    column->addLayout(buttons);
    column->addStretch();
    // The layout centres a page that has reached its maximum width: in a row 1000 pixels wide, 240
    // are left over, 120 on each side.
    page->setMaximumWidth(kPageMaxWidth);
    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(page);
    auto* scroll = new AppSilkySingleChildScrollView(centred, {}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(controller_.get(), &CreateTableFormController::changed, this, &CreateTableFormScreen::showState);
    connect(name_, &AppTextField::textChanged, controller_.get(), &CreateTableFormController::setName);
    connect(code_, &AppTextField::textChanged, controller_.get(), &CreateTableFormController::setCode);
    connect(description_, &AppTextField::textChanged, controller_.get(), &CreateTableFormController::setDescription);
    connect(subject_, &AppTextField::textChanged, controller_.get(), &CreateTableFormController::setSubject);
    // An invalid colour stands for the default and is stored as no value. A valid one is stored as
    // its unsigned 32-bit ARGB number, so opaque red, 0xFFFF0000, becomes 4294901760 and not a
    // negative number.
    connect(color_, &AppColorPickerField::colorChanged, this, [this](const QColor& colour) {
        controller_->setColor(colour.isValid() ? std::optional<std::int64_t>(colour.rgba()) : std::nullopt);
    });
    connect(details_, &QToolButton::clicked, controller_.get(), &CreateTableFormController::toggleDetails);
    // The numbers here and for the language are the option values set in fillChoices and selected
    // again in showState; all three places have to agree.
    type_->setOnChanged([this](const QVariant& value) {
        controller_->chooseType(value.toInt() == 1 ? TableType::studentGrowth : TableType::none);
    });
    language_->setOnChanged([this](const QVariant& value) {
        controller_->chooseLanguage(value.toInt() == 0 ? TransitTableLanguage::english : TransitTableLanguage::bahasaMelayu);
    });
    class_->setOnChanged([this](const QVariant& value) { controller_->chooseClass(value.toString()); });
    connect(cancel_, &QPushButton::clicked, controller_.get(), &CreateTableFormController::cancel);
    connect(ok_, &QPushButton::clicked, this, &CreateTableFormScreen::confirm);
    // Enter confirms from the single-line fields only; the three-line description is left out.
    for (AppTextField* field : {name_, code_, subject_})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &CreateTableFormScreen::confirm);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, controller_.get(),
            &CreateTableFormController::cancel);

    connect(sources_.get(), &CreateTableFormSources::changed, this, &CreateTableFormScreen::takeSources);

    retranslate();
    // Reads what the sources hold now instead of waiting for their next signal. The explicit
    // showState afterwards is still needed, because the controller emits nothing when its state
    // did not change.
    takeSources();
    showState();
}

CreateTableFormScreen::~CreateTableFormScreen() = default;

// Missing classes are passed on, since that empties the list, while missing names are held back:
// treating them as an empty list could use up the one name suggestion before the real names are
// known.
void CreateTableFormScreen::takeSources() {
    controller_->setClasses(sources_->classes());
    if (const auto names = sources_->tableNames()) controller_->setTableNames(*names);
}

// Creates the name, code, details, description and colour widgets. The description and colour sit
// in a panel of their own, so that showState can fold them away together.
QWidget* CreateTableFormScreen::buildNameCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    auto* names = new QHBoxLayout;
    names->setSpacing(12);
    name_ = outlinedTextField(1, 1, [](const QString& text) { return requiredText(text, TransitTexts::tr("Please enter a form name")); },
                              nullptr, content);
    code_ = outlinedTextField(1, 1, {}, new ShortCodeFormatter(this), content);
    code_->setFixedWidth(kTableCodeFieldWidth);
    details_ = new QToolButton(content);
    details_->setAutoRaise(true);
    names->addWidget(name_, 1);
    names->addWidget(code_, 0, Qt::AlignTop);
    names->addWidget(details_, 0, Qt::AlignVCenter);
    column->addLayout(names);

    detailsPanel_ = new QWidget(content);
    auto* details = new QVBoxLayout(detailsPanel_);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(8);
    description_ = outlinedTextField(3, 3, {}, nullptr, detailsPanel_);
    details->addWidget(description_);
    colorCaption_ = dialogText({}, DialogTextStyle::small, detailsPanel_);
    details->addWidget(colorCaption_);
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return TransitTexts::tr("Form Color"); };
    colorOptions.noneLabel = TransitTexts::tr("Default");
    colorOptions.chooseLabel = TransitTexts::tr("Select Color");
    // The starting colour reaches the picker only here. showState does not write the colour back,
    // so after this it flows from the picker to the controller.
    const std::optional<std::int64_t> start = controller_->state().color;
    color_ = new AppColorPickerField(start ? QColor::fromRgba(static_cast<QRgb>(*start)) : QColor(),
                                     std::move(colorOptions), detailsPanel_);
    details->addWidget(color_);
    column->addWidget(detailsPanel_);
    return new ContentCard(content);
}

QWidget* CreateTableFormScreen::buildTypeCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    typeHeading_ = dialogText({}, DialogTextStyle::emphasis, content);
    column->addWidget(typeHeading_);
    type_ = new AppAnchorDropdownField({}, 0, {}, content);
    column->addWidget(type_);
    chooseType_ = dialogText({}, DialogTextStyle::body, content);
    column->addWidget(chooseType_);
    // Class, language and subject share one container, which lets showState swap all three for the
    // hint that asks for a table type.
    transitInputs_ = new QWidget(content);
    auto* inputs = new QVBoxLayout(transitInputs_);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->setSpacing(12);
    class_ = new AppAnchorDropdownField({}, {}, {}, transitInputs_);
    language_ = new AppAnchorDropdownField({}, {}, {}, transitInputs_);
    subject_ = outlinedTextField(1, 1, [](const QString& text) { return requiredText(text, TransitTexts::tr("Subject is required")); },
                                 nullptr, transitInputs_);
    inputs->addWidget(class_);
    inputs->addWidget(language_);
    inputs->addWidget(subject_);
    column->addWidget(transitInputs_);
    return new ContentCard(content);
}

// Runs on every showState, so new classes and a changed language both reach the lists. The caller
// sets the selected values afterwards, when the options they refer to are in place.
void CreateTableFormScreen::fillChoices() {
    const CreateTableFormController::State& state = controller_->state();
    type_->setChoices({{0, TransitTexts::tr("None")}, {1, TransitTexts::transitForm()}});
    language_->setChoices({{0, QStringLiteral("English")}, {1, QStringLiteral("Bahasa Melayu")}});
    std::vector<AppAnchorDropdownOption> classes;
    // The create entry comes first while fewer than three classes are listed: two classes give
    // three entries, and three classes also give three, without the create entry.
    if (state.offersCreateClass())
        classes.push_back({CreateTableFormController::kCreateNewClassValue, TransitTexts::tr("Create New Class"),
                           materialIcon(u"add", palette().color(QPalette::WindowText))});
    for (const ClassGroup& group : state.classes) classes.push_back({group.id, group.name});
    class_->setChoices(std::move(classes));
}

// Brings the widgets in line with the controller's state and can be called at any time after
// construction has built the fields.
void CreateTableFormScreen::showState() {
    const CreateTableFormController::State& state = controller_->state();
    // Only a differing text is written, because setting the text of a field being typed in would
    // move its cursor. The write is needed when the controller changes the value itself, as with
    // the suggested name or a cleaned-up code.
    if (name_->text() != state.name) name_->setText(state.name);
    if (code_->text() != state.code) code_->setText(state.code);
    details_->setIcon(materialIcon(state.detailsExpanded ? u"expand_less" : u"expand_more",
                                   palette().color(QPalette::WindowText)));
    details_->setToolTip(state.detailsExpanded ? TransitTexts::tr("Collapse panel") : TransitTexts::tr("Expand panel"));
    detailsPanel_->setVisible(state.detailsExpanded);
    fillChoices();
    const bool transit = state.type == TableType::studentGrowth;
    type_->setValue(transit ? 1 : 0);
    chooseType_->setVisible(!transit);
    transitInputs_->setVisible(transit);
    class_->setValue(valueOf(state.classId));
    // A missing language must not turn into 0, which would select English; an invalid QVariant is
    // passed instead.
    language_->setValue(state.language ? QVariant(*state.language == TransitTableLanguage::english ? 0 : 1) : QVariant());
    ok_->setEnabled(state.canConfirm());
    cancel_->setEnabled(!state.creating);
}

void CreateTableFormScreen::confirm() {
    // Enter in a field arrives here without going through the OK button, so its disabled state
    // gives no protection and the condition is tested again. This also stops a second creation
    // while one is running.
    if (!controller_->state().canConfirm()) return;
    // Both checks run before their results are combined. Joined directly with &&, a failing name
    // would keep the subject from being validated.
    const bool nameValid = name_->validate();
    const bool subjectValid = subject_->validate();
    if (nameValid && subjectValid) controller_->create();
}

// showState follows retranslate because the details tooltip and the dropdown options are texts
// too, but are set there.
void CreateTableFormScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        showState();
    }
    QWidget::changeEvent(event);
}

// Sets the texts that do not depend on the state. The constructor calls it as well, which is why
// the cards can create their captions empty.
void CreateTableFormScreen::retranslate() {
    name_->setLabelAndHint(TransitTexts::tr("Form Name"), TransitTexts::tr("e.g., Weekly Progress Report"));
    code_->setLabelAndHint(TransitTexts::tr("Code"), TransitTexts::tr("e.g., WPR"));
    description_->setLabelAndHint(TransitTexts::tr("Description"), TransitTexts::tr("What is this form template for?"));
    colorCaption_->setText(TransitTexts::tr("Form Color"));
    typeHeading_->setText(TransitTexts::tr("Table type"));
    type_->setLabelAndHint(TransitTexts::tr("Table type"), {});
    chooseType_->setText(TransitTexts::tr("Choose a table type to continue."));
    class_->setLabelAndHint(TransitTexts::tr("Class"), TransitTexts::tr("Choose a class"));
    language_->setLabelAndHint(TransitTexts::tr("Language"), TransitTexts::tr("Choose a language"));
    subject_->setLabelAndHint(TransitTexts::tr("Subject"), TransitTexts::tr("e.g. Mathematics"));
    cancel_->setText(TransitTexts::cancel());
    ok_->setText(TransitTexts::tr("OK"));
}

}  // namespace sk
