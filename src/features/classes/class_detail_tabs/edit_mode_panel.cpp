/*
 * Builds the edit panel and keeps it in step with two sources: the controller, which holds the
 * class's edited values, and the students tab, which passes in its selection. Edits go to the
 * controller's setters, and its changed signal leads back to showState, which puts its values into
 * the fields. Student buttons change nothing themselves; they emit requests. showSelection stores
 * what the tab reports and also ends in showState, since whether a button is enabled depends on
 * both sources.
 */
#include "features/classes/class_detail_tabs/edit_mode_panel.h"

#include "features/classes/class_detail_tabs/edit_mode_panel_controller.h"
#include "features/classes/class_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/outlined_icon_button.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/layout/form_divider.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

// The button starts without text; retranslate() or showSelection() gives it one. The plain
// outlined role keeps the look it was made with, while the others get their role's style and an
// icon drawn again in that role's foreground colour.
QPushButton* studentActionButton(QStringView icon, ButtonRole role, QWidget* parent) {
    QPushButton* button = outlinedIconButton(icon, {}, parent);
    if (role != ButtonRole::outlined) {
        applyButtonRole(*button, role);
        button->setIcon(materialIcon(icon, buttonRoleForeground(role)));
    }
    return button;
}

// The panel's shape while the class loads: a chip, the name beside the code, four chips.
QWidget* panelPlaceholder(QWidget* parent) {
    auto* shape = new QWidget;
    auto* column = new QVBoxLayout(shape);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(16);
    column->addWidget(new AppSkeletonChipRow(1));
    auto* names = new QHBoxLayout;
    QFont large = shape->font();
    large.setPixelSize(22);
    names->addWidget(new AppSkeletonTextBlock({QStringLiteral("Class name placeholder")}, large, 0), 3);
    names->addWidget(new AppSkeletonTextBlock({QStringLiteral("ABC")}, large, 0));
    column->addLayout(names);
    column->addWidget(new AppSkeletonChipRow(4));
    return new ContentCard(new AppSkeletonizer(shape, true), ContentCard::kDefaultPadding, parent);
}

}  // namespace

EditModePanel::EditModePanel(EditModePanelController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    pages_ = new QStackedWidget(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(12);
    // The two build calls create the controls that the connections below use, and those pointers
    // have no default value, so they must come first.
    column->addWidget(buildFields());
    column->addWidget(formDivider(content));
    column->addWidget(buildActions());
    loaded_ = new ContentCard(content, ContentCard::kDefaultPadding, pages_);
    pages_->addWidget(loaded_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    connect(name_, &AppTextField::textChanged, &controller_, &EditModePanelController::setName);
    connect(code_, &AppTextField::textChanged, &controller_, &EditModePanelController::setCode);
    connect(color_, &AppColorPickerField::colorChanged, this, [this](const QColor& colour) {
        // An invalid colour means none is chosen and is passed on as no value. A valid one is kept
        // as its ARGB number, so opaque red, 0xFFFF0000, becomes 4294901760; showState() turns it
        // back.
        controller_.setColor(colour.isValid() ? std::optional<std::int64_t>(colour.rgba()) : std::nullopt);
    });
    // Flips the controller's value rather than the button's own state; the button takes its look
    // from showState(), so the controller stays the one source of truth. "Pinned" works the same
    // way.
    connect(active_, &QToolButton::clicked, this, [this] { controller_.setActive(!controller_.state().isActive); });
    connect(pinned_, &QToolButton::clicked, this, [this] { controller_.setPinned(!controller_.state().isPinned); });
    connect(sort_, &QPushButton::clicked, this, &EditModePanel::sortRequested);
    connect(select_, &QPushButton::clicked, this, [this] {
        // The same test picks the button's text in showSelection(); keep the two alike, or the
        // button will do something other than it says.
        if (selection_.selected == selection_.students) {
            Q_EMIT clearSelectionRequested();
        } else {
            Q_EMIT selectAllRequested();
        }
    });
    // Both status buttons share one signal and differ only in the value they send.
    connect(setActive_, &QPushButton::clicked, this, [this] { Q_EMIT setActiveRequested(true); });
    connect(setInactive_, &QPushButton::clicked, this, [this] { Q_EMIT setActiveRequested(false); });
    connect(delete_, &QPushButton::clicked, this, &EditModePanel::deleteRequested);
    connect(&controller_, &EditModePanelController::changed, this, &EditModePanel::showState);

    // The controls were made with empty texts. This fills in those that don't depend on the
    // selection, and showSelection() then sets the chip and the select button.
    retranslate();
    showState();
    showSelection({});
}

QWidget* EditModePanel::buildFields() {
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    selectedChip_ = new DialogPill({}, fields);
    column->addWidget(selectedChip_, 0, Qt::AlignLeft);
    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    name_ = outlinedTextField(1, 1, {}, nullptr, fields);
    code_ = outlinedTextField(1, 1, {}, new ShortCodeFormatter(this), fields);
    code_->setFixedWidth(100);
    names->addWidget(name_, 3);
    names->addWidget(code_, 0, Qt::AlignTop);
    column->addLayout(names);
    colorCaption_ = dialogText({}, DialogTextStyle::small, fields);
    column->addWidget(colorCaption_);
    AppColorPickerField::Options colorOptions;
    // The title is a function, so its translation is looked up when it is called, not when the
    // panel is built.
    colorOptions.title = [] { return ClassTexts::tr("Class Color"); };
    colorOptions.noneLabel = ClassTexts::tr("Default");
    colorOptions.chooseLabel = ClassTexts::tr("Select Color");
    color_ = new AppColorPickerField(QColor(), std::move(colorOptions), fields);
    column->addWidget(color_);
    auto* flags = new QHBoxLayout;
    active_ = new ToggleTextButton(materialIcon(u"visibility", palette().color(QPalette::WindowText)), {}, {}, fields);
    pinned_ = new ToggleTextButton(materialIcon(u"push_pin", palette().color(QPalette::WindowText)), {}, {}, fields);
    flags->addWidget(active_);
    flags->addWidget(pinned_);
    flags->addStretch();
    column->addLayout(flags);
    return fields;
}

QWidget* EditModePanel::buildActions() {
    auto* actions = new QWidget;
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    actionsHeading_ = dialogText({}, DialogTextStyle::entryTitle, actions);
    column->addWidget(actionsHeading_);
    auto* buttons = new QWidget(actions);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    sort_ = studentActionButton(u"sort", ButtonRole::outlined, buttons);
    select_ = studentActionButton(u"select_all", ButtonRole::outlined, buttons);
    setActive_ = studentActionButton(u"check_circle", ButtonRole::successOutlined, buttons);
    setInactive_ = studentActionButton(u"pause_circle", ButtonRole::warningOutlined, buttons);
    delete_ = studentActionButton(u"delete", ButtonRole::dangerOutlined, buttons);
    // The order of this list is the order in which the buttons join the layout.
    for (QPushButton* button : {sort_, select_, setActive_, setInactive_, delete_}) flow->addWidget(button);
    column->addWidget(buttons);
    return actions;
}

// The placeholder pointer stays null until the class has once been seen loading, so it is tested
// before the comparison.
bool EditModePanel::showsPlaceholder() const { return placeholder_ && pages_->currentWidget() == placeholder_; }

void EditModePanel::showState() {
    // Can be run at any time and as often as needed: it reads the controller's state and the
    // stored selection, and keeps nothing of its own but the placeholder, which is made once and
    // then reused.
    const EditModePanelController::State& state = controller_.state();
    // The placeholder is made only when the class is still being read.
    if (state.loading && !placeholder_) pages_->addWidget(placeholder_ = panelPlaceholder(pages_));
    // Relies on the step above: while loading, the placeholder exists by now.
    pages_->setCurrentWidget(state.loading ? placeholder_ : loaded_);
    // Typed text goes to the controller and can come back here through its changed signal.
    // Skipping equal text leaves the field being typed in alone and stops the two from setting
    // each other in a loop. The code and the colour are guarded in the same way.
    if (name_->text() != state.name) name_->setText(state.name);
    if (code_->text() != state.code) code_->setText(state.code);
    // No stored colour becomes an invalid QColor, which is also what the picker reports for none,
    // so the comparison below holds in that case too.
    const QColor colour = state.color ? QColor::fromRgba(QRgb(*state.color)) : QColor();
    if (color_->color() != colour) color_->setColor(colour);
    active_->setSelected(state.isActive);
    pinned_->setSelected(state.isPinned);
    const bool saving = state.saving;
    // Sorting works on the whole class and needs no selection; it waits only for the tab's work
    // and the controller's save.
    sort_->setEnabled(!selection_.busy && !saving);
    setActive_->setEnabled(selection_.selected > 0 && !selection_.busy && !saving);
    setInactive_->setEnabled(selection_.selected > 0 && !selection_.busy && !saving);
    // Deleting looks at its own flag and not at `busy` or the save: with 3 students selected,
    // `busy` set and `deleting` clear, the status buttons are off and this one stays on.
    delete_->setEnabled(selection_.selected > 0 && !selection_.deleting);
}

void EditModePanel::showSelection(const EditModePanelSelection& selection) {
    // Stored first, because the select button's click handler and showState() both read the stored
    // copy, not the argument.
    selection_ = selection;
    selectedChip_->setVisible(selection.selected > 0);
    selectedChip_->setText(ClassTexts::tr("%1 selected").arg(selection.selected));
    select_->setText(selection.selected == selection.students ? ClassTexts::tr("Deselect All")
                                                               : ClassTexts::tr("Select All"));
    showState();
}

void EditModePanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The chip's count and the select button's text depend on the selection, so retranslate()
        // leaves them out; showing the stored selection again words them in the new language.
        showSelection(selection_);
    }
    QWidget::changeEvent(event);
}

// Holds the texts that stay the same whatever the state. A new caption belongs here, and not only
// in the build methods, or it won't follow a change of language.
void EditModePanel::retranslate() {
    name_->setLabelAndHint(ClassTexts::tr("Class Name"), ClassTexts::tr("e.g., Class 1A, Year 2 Science"));
    code_->setLabelAndHint(ClassTexts::tr("Code"), QStringLiteral("ABC"));
    colorCaption_->setText(ClassTexts::tr("Select Color"));
    active_->setText(ClassTexts::tr("Active"));
    pinned_->setText(ClassTexts::tr("Pinned"));
    actionsHeading_->setText(ClassTexts::tr("Student Actions"));
    sort_->setText(ClassTexts::tr("Sort students"));
    setActive_->setText(ClassTexts::tr("Set Active"));
    setInactive_->setText(ClassTexts::tr("Set Inactive"));
    delete_->setText(ClassTexts::tr("Delete Selected"));
}

}  // namespace sk
