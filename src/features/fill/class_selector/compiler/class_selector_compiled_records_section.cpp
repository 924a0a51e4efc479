/*
 * Builds a header row and a foldable body, and fills both in refresh() from what the controller
 * reports at that moment. The toggle and the panel's callback change no widget here: they hand the
 * change to the controller or its callback, and the display catches up at the next refresh().
 * Inside the body, the students' loading state picks what is visible: the skeleton, the error text
 * or the panel. The panel is made late by placePanel() and then fed by setInputs(). Layout
 * requests and resizes lead to fitHeight(), which pins the widget to the height of its content.
 */
#include "features/fill/class_selector/compiler/class_selector_compiled_records_section.h"

#include "features/fill/class_selector/class_selector_block_controller.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "ui/cards/content_card.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

ClassSelectorCompiledRecordsSection::ClassSelectorCompiledRecordsSection(ClassSelectorBlockController& controller,
                                                                         ClassSelectorSources& sources,
                                                                         DesktopSeam& desktop, const Clock& clock,
                                                                         const ClassSelectorRecordsCompilerService& service,
                                                                         QWidget* parent)
    : QWidget(parent), controller_(controller), sources_(sources), desktop_(desktop), clock_(clock), service_(service) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    header_ = new ElidedTextLabel({}, 1, QPalette::WindowText, this);
    QFont headerFont = font();
    headerFont.setPixelSize(14);
    headerFont.setWeight(QFont::Medium);
    header_->setTextFont(headerFont);
    row->addWidget(header_, 1);
    toggle_ = new QPushButton(this);
    toggle_->setObjectName(QStringLiteral("class-selector-compiled-toggle"));
    toggle_->setAutoDefault(false);
    applyButtonRole(*toggle_, ButtonRole::tonal);
    // The new state is read from the controller at click time, so the button keeps no flag of its
    // own that could drift; its text and icon change in refresh().
    connect(toggle_, &QPushButton::clicked, this,
            [this] { controller_.setShowCompiledRecords(!controller_.state().showCompiledRecords); });
    row->addWidget(toggle_);
    column->addLayout(row);

    body_ = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    auto* skeletonCard = new QWidget;
    auto* skeletonColumn = new QVBoxLayout(skeletonCard);
    skeletonColumn->setSpacing(8);
    skeletonColumn->addWidget(new AppSkeletonTextBlock({RecordsCompilerTexts::loadingStudents()}, font(), 4));
    skeletonColumn->addWidget(new AppSkeletonListTile({}));
    skeletonColumn->addWidget(new AppSkeletonListTile({}));
    loading_ = new AppSkeletonizer(new ContentCard(skeletonCard), true, body_);
    bodyColumn->addWidget(loading_);
    error_ = new QLabel(body_);
    error_->setAlignment(Qt::AlignCenter);
    bodyColumn->addWidget(error_);
    column->addWidget(body_);
}

ClassSelectorCompiledRecordsSection::~ClassSelectorCompiledRecordsSection() = default;

QString ClassSelectorCompiledRecordsSection::headerText() const { return header_->text(); }

// Makes sure panel_ exists in the wanted mode. The mode is fixed by which panel constructor runs,
// so a switch between editable and read-only deletes the old panel and builds another, which loses
// the filter choice held in it. In the same mode the panel is kept.
void ClassSelectorCompiledRecordsSection::placePanel(bool editable) {
    if (panel_ && panelEditable_ == editable) return;
    delete panel_;
    // Left empty on purpose: refresh() calls setInputs() with the real values right after this
    // method.
    RecordsCompilerPanelInputs inputs;
    if (editable) {
        panel_ = new ClassSelectorRecordsCompilerPanel(
            std::move(inputs),
            [this](const ClassSelectorRecordsCompilerPayload& payload) {
                // Callback, field id and editability are looked up when a change arrives, not when
                // the panel is built, so a panel that stays in place follows later changes in the
                // controller. A missing field id is passed on as an empty string.
                const auto& changed = controller_.args().callbacks.onRecordsCompilerPayloadChanged;
                const std::optional<QString> fieldId = controller_.classSelectorFieldId();
                if (changed && controller_.isEditable()) changed(fieldId.value_or(QString()), payload);
            },
            RecordsCompilerPanelSeams{sources_, desktop_, clock_}, service_, body_);
    } else {
        panel_ = new ClassSelectorRecordsCompilerPanel(std::move(inputs), service_, body_);
    }
    panelEditable_ = editable;
    body_->layout()->addWidget(panel_);
}

void ClassSelectorCompiledRecordsSection::refresh() {
    const auto& c = controller_;
    const std::optional<ClassSelectorRecordsCompilerConfig> compiler = c.recordsCompiler();
    const bool picker = c.variant() == ClassSelectorBlockVariant::picker;
    // The picker needs a selected class id; the other variants need a class name that is more than
    // blanks, so a name of "  " keeps the section hidden.
    const bool classShown = picker ? c.selectedClassId().has_value()
                                   : !c.args().className.value_or(QString()).trimmed().isEmpty();
    const bool visible = compiler && classShown && c.state().showStudentList;
    setVisible(visible);
    if (!visible) return;
    const InlineFillState& fill = c.effectiveFillState();
    const ClassSelectorRecordsCompilerPayload payload = fill.recordsCompilerPayload();
    // The count comes from the payload and not from the students, so it is right while they still
    // load and while the body is folded.
    header_->setText(RecordsCompilerTexts::selectedRecords(static_cast<int>(payload.records.size()), compiler->maxRecords));
    const bool shown = c.state().showCompiledRecords;
    const ColorScheme scheme = installedColorScheme();
    toggle_->setText(shown ? RecordsCompilerTexts::hide() : RecordsCompilerTexts::show());
    toggle_->setIcon(materialIcon(shown ? u"unfold_less" : u"unfold_more", buttonRoleForeground(ButtonRole::tonal)));
    body_->setVisible(shown);
    // A folded body is not updated; unfolding has to be followed by a refresh() to bring the panel
    // up to date.
    if (!shown) return;

    const std::optional<ClassSelectorBlockController::Students> students = c.students();
    using Kind = ClassSelectorBlockController::Students::Kind;
    // No students value at all counts as loading, so the skeleton shows rather than an empty
    // panel.
    const Kind kind = students ? students->kind : Kind::loading;
    loading_->setVisible(kind == Kind::loading);
    error_->setVisible(kind == Kind::error);
    error_->setText(RecordsCompilerTexts::errorLoadingStudents());
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, scheme.error);
    error_->setPalette(palette);
    // The panel is hidden but not deleted, so its filter choice survives a reload of the students.
    if (kind != Kind::data) {
        if (panel_) panel_->hide();
        return;
    }
    // Must come before setInputs(), because panel_ is null until the first pass that gets this
    // far.
    placePanel(picker);
    RecordsCompilerPanelInputs inputs;
    inputs.fieldId = c.classSelectorFieldId().value_or(QString());
    inputs.config = *compiler;
    inputs.students = students->list;
    inputs.payload = payload;
    inputs.selectedClassId = c.selectedClassId();
    inputs.selectedClassName = c.compiledRecordsClassName();
    if (picker) {
        // Validation errors are keyed by field id, so this lookup relies on inputs.fieldId being
        // set above.
        const auto error = fill.validationErrors.constFind(inputs.fieldId);
        if (error != fill.validationErrors.constEnd()) inputs.validationError = *error;
    }
    inputs.locked = !picker;
    inputs.showSelectedRecordsHeader = shown;
    panel_->setInputs(std::move(inputs));
    panel_->show();
}

bool ClassSelectorCompiledRecordsSection::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) fitHeight();
    return handled;
}

// The layout gives a negative height when nothing in it depends on the width; its plain size hint
// is used then.
void ClassSelectorCompiledRecordsSection::fitHeight() {
    int height = layout()->totalHeightForWidth(width());
    if (height < 0) height = layout()->totalSizeHint().height();
    // Setting the height can bring another resize and so another call; that call finds both limits
    // already equal and stops the chain.
    if (minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
}

void ClassSelectorCompiledRecordsSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Texts, the toggle's icon and the error colour are set in refresh(), so a new language or
    // palette needs a full pass. The palette that refresh() sets goes to error_, not to this
    // widget, so it does not lead back here.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace sk
