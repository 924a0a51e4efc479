/*
 * Builds a card with a header, a class row and a student table around one controller, and keeps
 * them in step with that controller's state. The constructor makes the controller first, then the
 * table model, which reads and writes answers through callbacks into it, then the widgets, most of
 * which get their texts and icons later. What the teacher does goes to the controller; its changed
 * signal leads to refresh(), which sets header, class row and table from the state, while
 * answersChanged takes a shorter path. Picker choices, columns and rows are replaced only when
 * they differ, so refresh() can run often.
 */
#include "features/fill/class_selector/class_selector_block.h"

#include "features/fill/class_selector/class_selector_bulk_edit_run.h"
#include "features/fill/class_selector/class_selector_notice.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_notes.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_columns.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_records_section.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"
#include "state/fill/class_selector_sources.h"
#include "state/notifications/app_notification_service.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/box_look.h"
#include "ui/theme/widget_palette.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// The block's header: one target, with rounded corners of 12, that a click, Space or Enter works.
class HeaderTarget final : public QWidget {
public:
    // WA_Hover makes Qt repaint the widget when the pointer enters or leaves. paintEvent() relies
    // on that, as it reads underMouse() and nothing else here asks for an update. `activated` is
    // called without a check, so it must not be empty.
    explicit HeaderTarget(std::function<void()> activated, QWidget* parent)
        : QWidget(parent), activated_(std::move(activated)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    // Works on release, and only inside the rectangle, so a press that is dragged off the header
    // and let go there does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activated_();
    }
    // Other keys go on to QWidget, which ignores them so that the parent can have them; Tab and
    // shortcuts keep working.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) return activated_();
        QWidget::keyPressEvent(event);
    }
    // Paints nothing at rest, so the card behind shows through. Hover and focus are separate
    // layers and can show together, the focus ring on top.
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus() && !underMouse()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const SchemeColors colors = SchemeColors::of(this);
        if (underMouse()) {
            QColor hover = colors.onSurface;
            // 12 of 255 is an opacity of about 5%, a light tint over the card.
            hover.setAlpha(12);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hover);
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        if (hasFocus()) {
            painter.setPen(QPen(colors.primary, 2));
            painter.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on its path, so the rectangle is moved in by 1 on each
            // side; drawn on the edge itself, the outer half of the ring would be clipped.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }

private:
    std::function<void()> activated_;
};

// Checkable by default, so a click flips the button's own check before the controller hears of it;
// refreshClassRow() then sets the check from the state.
QToolButton* iconToggle(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(QSize(20, 20));
    return button;
}

}  // namespace

ClassSelectorBlock::ClassSelectorBlock(ClassSelectorBlockArgs args, std::unique_ptr<ClassSelectorSources> sources,
                                       const FieldInputEnvironment& environment,
                                       const ClassSelectorRecordsCompilerService& compiler, QWidget* parent)
    : QWidget(parent), environment_(environment), compiler_(compiler), sources_(std::move(sources)) {
    // The controller keeps working with *sources_, so sources_ has to be filled first; the
    // initialiser list does that. `args` is moved away here and is read from controller_->args()
    // from now on.
    controller_ = std::make_unique<ClassSelectorBlockController>(
        std::move(args),
        ClassSelectorBlockController::Seams{*sources_, environment_.frames, compiler, environment_.clock,
                                            environment_.navigate});
    // The model holds no answers of its own: these callbacks fetch and store them through the
    // controller. They capture `this` and look up the members when called, not now.
    ClassSelectorTableAnswers answers;
    answers.valueOf = [this](const QString& studentId, const QString& fieldId) {
        return controller_->studentValue(studentId, fieldId);
    };
    // Empty when the student has no errors at all and also when the errors are for other fields;
    // the two lookups are needed to tell a missing field from an error with an empty text.
    answers.errorOf = [this](const QString& studentId, const QString& fieldId) -> std::optional<QString> {
        const auto& errors = controller_->effectiveFillState().studentValidationErrors;
        const auto student = errors.constFind(studentId);
        if (student == errors.constEnd() || !student->contains(fieldId)) return std::nullopt;
        return student->value(fieldId);
    };
    // A note of nothing but spaces does not count, while an image without text does. notes_ is set
    // only after the model is made, because the notes need the model, so this must not be called
    // from the model's constructor.
    answers.hasNote = [this](const QString& studentId) {
        return !controller_->studentNote(studentId).trimmed().isEmpty() || notes_->hasImages(studentId);
    };
    answers.isOpen = [this](const QString& studentId) { return controller_->isRowOpen(studentId); };
    answers.write = [this](const QString& studentId, const QString& fieldId, const Json& value) {
        controller_->writeAnswer(studentId, fieldId, value);
    };
    answers.writeColumn = [this](const QString& fieldId, const QList<std::pair<QString, Json>>& values) {
        controller_->writeAnswers(fieldId, values);
    };
    model_ = new ClassSelectorStudentTableModel(std::move(answers), this);
    notes_ = new ClassSelectorStudentNotes(*controller_, *model_, environment_, this);
    compiledRows_ = new ClassSelectorCompiledValueRows(*controller_, *model_, this);
    // An image counts as a note in hasNote, so the model has to ask again when images change.
    connect(notes_, &ClassSelectorStudentNotes::imagesChanged, model_, &ClassSelectorStudentTableModel::refreshAnswers);
    // The callback is looked up at each signal, not captured, so one replaced through setArgs() is
    // used from then on. It may be empty.
    connect(notes_, &ClassSelectorStudentNotes::storedImagesChanged, this, [this] {
        if (const auto& changed = controller_->args().callbacks.onNoteAttachmentsChanged) changed();
    });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(8);
    // Sets header_, which the next line puts in the column; the layout then moves the header from
    // this block into the card's content. buildBody() and body_ follow the same order.
    buildHeader();
    column->addWidget(header_);
    divider_ = new QWidget(content);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    divider_->setBackgroundRole(QPalette::Mid);
    column->addWidget(divider_);
    buildBody();
    column->addWidget(body_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, ContentCard::kDefaultPadding, this));

    // Connected only after buildHeader() and buildBody(), since refresh() touches the widgets they
    // make. The call at the end of the constructor gives the widgets their first contents.
    connect(controller_.get(), &ClassSelectorBlockController::changed, this, &ClassSelectorBlock::refresh);
    // The short path for answers: header, class row, columns and the list of rows stay as they
    // are. The answers are refreshed before the open rows are placed.
    connect(controller_.get(), &ClassSelectorBlockController::answersChanged, this, [this] {
        model_->refreshAnswers();
        compiled_->refresh();
        // A row opened or closed, a note changed.
        students_->table()->placeOpenRows();
    });
    refresh();
}

// Defined here because the header only declares ClassSelectorSources, and deleting it needs the
// full type. Members go in reverse order, so controller_ is gone before the sources_ it refers to.
// The child objects, model_ and notes_ among them, are deleted later by the QWidget base, so their
// destructors must not reach for the controller.
ClassSelectorBlock::~ClassSelectorBlock() = default;

void ClassSelectorBlock::setArgs(ClassSelectorBlockArgs args) { controller_->setArgs(std::move(args)); }

void ClassSelectorBlock::fillChanged() { controller_->fillChanged(); }

ClassSelectorStudentTableView* ClassSelectorBlock::table() const { return students_->table(); }

QString ClassSelectorBlock::summaryText() const { return summary_->text(); }

// isHidden() reads the badge's own flag. isVisible() would also be false while the block or its
// window is not on screen, whatever the badge's state.
bool ClassSelectorBlock::showsDeletedBadge() const { return !deletedBadge_->isHidden(); }

// Lays out icon, title, summary, badge and warning button in one widget and hands it, with the
// arrow, to the meta row. The labels stay empty until refreshHeader() fills them.
void ClassSelectorBlock::buildHeader() {
    header_ = new HeaderTarget([this] { controller_->toggleExpanded(); }, this);
    header_->setObjectName(QStringLiteral("class-selector-header"));
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    groupsIcon_ = new QLabel(title);
    row->addWidget(groupsIcon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new ElidedTextLabel({}, 2, QPalette::WindowText, title);
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    title_->setTextFont(titleFont);
    texts->addWidget(title_);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->setSpacing(4);
    summary_ = new ElidedTextLabel({}, 1, QPalette::Highlight, title);
    QFont summaryFont = font();
    summaryFont.setPixelSize(12);
    summaryFont.setWeight(QFont::Medium);
    summary_->setTextFont(summaryFont);
    summaryRow->addWidget(summary_);
    deletedBadge_ = new QLabel(title);
    deletedBadge_->setObjectName(QStringLiteral("class-selector-deleted-badge"));
    QFont badgeFont = font();
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Medium);
    deletedBadge_->setFont(badgeFont);
    summaryRow->addWidget(deletedBadge_);
    // Takes the spare width, so the badge stays next to the summary instead of drifting to the far
    // end.
    summaryRow->addStretch(1);
    texts->addLayout(summaryRow);
    row->addLayout(texts, 1);
    broken_ = new QToolButton(title);
    broken_->setObjectName(QStringLiteral("class-selector-broken-link"));
    broken_->setAutoRaise(true);
    broken_->setFocusPolicy(Qt::StrongFocus);
    broken_->setIconSize(QSize(20, 20));
    broken_->setMinimumSize(28, 28);
    // The button lies on the header but takes its own mouse clicks, so repairing the source does
    // not also open or close the card.
    connect(broken_, &QToolButton::clicked, this, [this] { controller_->repairBrokenSource(); });
    row->addWidget(broken_, 0, Qt::AlignVCenter);
    arrow_ = new QLabel;

    // Without a shown field the more-info text and the description are left out, and the ordinal
    // is still passed.
    const std::optional<FormField> field = controller_->shownField();
    auto* meta = new FormFieldCardMetaRow(
        title, arrow_,
        {.ordinal = controller_->args().ordinal,
         .moreInfo = field ? field->moreInfo : std::nullopt,
         .description = field ? field->description : std::nullopt},
        header_);
    auto* headerLayout = new QHBoxLayout(header_);
    headerLayout->setContentsMargins(6, 6, 6, 6);
    headerLayout->addWidget(meta);
}

// Puts the widgets for every state (loading, error, no classes, students) in one column. Nothing
// is added or removed later: refreshClassRow() and refreshStudents() only show and hide them.
void ClassSelectorBlock::buildBody() {
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* skeletonCard = new QWidget;
    auto* skeletonColumn = new QVBoxLayout(skeletonCard);
    skeletonColumn->setSpacing(8);
    skeletonColumn->addWidget(new AppSkeletonTextBlock({QStringLiteral("Loading class list")}, font(), 4));
    AppSkeletonListTile::Options tile;
    tile.leading = LineGlyph::folderOpen;
    skeletonColumn->addWidget(new AppSkeletonListTile(tile));
    classesLoading_ = new AppSkeletonizer(new ContentCard(skeletonCard), true, body_);
    column->addWidget(classesLoading_);
    classesError_ = new QLabel(body_);
    classesError_->setAlignment(Qt::AlignCenter);
    classesError_->setForegroundRole(QPalette::BrightText);
    column->addWidget(classesError_);

    classRow_ = new QWidget(body_);
    auto* row = new QHBoxLayout(classRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    picturesToggle_ = iconToggle(classRow_);
    picturesToggle_->setObjectName(QStringLiteral("class-selector-pictures-toggle"));
    connect(picturesToggle_, &QToolButton::clicked, this, [this] { controller_->toggleProfilePictures(); });
    row->addWidget(picturesToggle_);
    listToggle_ = iconToggle(classRow_);
    // This one shows its state by changing its icon and tooltip, so it must not keep a check as
    // well, which a click would flip.
    listToggle_->setCheckable(false);
    listToggle_->setObjectName(QStringLiteral("class-selector-list-toggle"));
    connect(listToggle_, &QToolButton::clicked, this, [this] { controller_->toggleStudentList(); });
    row->addWidget(listToggle_);
    // The picker starts with no choices and no value; refreshClassRow() gives it both, and repeats
    // these widths when it sets new options.
    AppAnchorDropdownField::Options options;
    options.overlayWidth = 320;
    options.maxOverlayWidth = 320;
    picker_ = new AppAnchorDropdownField({}, {}, options, classRow_);
    picker_->setObjectName(QStringLiteral("class-selector-picker"));
    row->addWidget(picker_, 1);
    column->addWidget(classRow_);

    noClasses_ = new ClassSelectorNotice(QStringLiteral("school"), body_);
    column->addWidget(noClasses_);
    noteHint_ = new QLabel(body_);
    QFont hintFont = font();
    hintFont.setPixelSize(12);
    noteHint_->setFont(hintFont);
    noteHint_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(noteHint_);

    compiled_ = new ClassSelectorCompiledRecordsSection(*controller_, *sources_, environment_.desktop, environment_.clock,
                                                compiler_, body_);
    column->addWidget(compiled_);

    ClassSelectorTableViewSeams seams{environment_.desktop, environment_.clock, AnimationSeams::system()};
    students_ = new ClassSelectorStudentList(*model_, seams, body_);
    column->addWidget(students_);
    connect(students_, &ClassSelectorStudentList::searchEdited, this,
            [this](const QString& text) { controller_->setSearchQuery(text); });
    connect(students_->table(), &ClassSelectorStudentTableView::sortRequested, this,
            [this](ClassSelectorSortColumn sortColumn) { controller_->cycleSort(sortColumn); });
    // A records compiler never allows notes: its open rows show the student's compiled values.
    students_->table()->setOpenRowWidgets([this](int tableRow) {
        return controller_->recordsCompiler() ? compiledRows_->openRow(tableRow) : notes_->openRow(tableRow);
    });
    // Switches between open and closed on the same request. The id is copied out of the model
    // first, so it stays valid if the rows change while the controller works.
    connect(students_->table(), &ClassSelectorStudentTableView::rowOpenRequested, this, [this](int tableRow) {
        const QString studentId = model_->rows().at(tableRow).student.id;
        const bool open = !controller_->isRowOpen(studentId);
        // Opened, the teacher writes the note at once.
        if (open && !controller_->recordsCompiler()) notes_->focusWhenShown(studentId);
        controller_->setRowOpen(studentId, open);
    });
    // The number the header sends counts answer columns only, from 0, and not the table's other
    // columns such as number and name; openBulkEdit() uses it as an index into columns().answers.
    connect(&students_->table()->tableHeader(), &ClassSelectorTableHeader::answerHeadingActivated, this,
            &ClassSelectorBlock::openBulkEdit);
    connect(students_->table(), &ClassSelectorStudentTableView::linesNotPasted, this,
            [this](int count) { environment_.notifications.showWarning(ClassSelectorTexts::linesNotPasted(count)); });
}

// Collects the answers of the rows now in the model, asks the teacher for a change, and writes the
// result through the controller in one call.
void ClassSelectorBlock::openBulkEdit(int answerColumn) {
    const std::optional<ClassSelectorFieldConfig> config = controller_->effectiveFillState().classSelectorConfig();
    // A heading can be activated when there is nothing to edit: no class selector in the fill, a
    // read-only block, an empty table, or an index past the last answer column. Each ends here
    // without a question.
    if (!config || !controller_->isEditable() || model_->rowCount() == 0 ||
        answerColumn >= model_->columns().answers.size())
        return;
    // A copy, not a reference: fieldId is needed again after the question is answered, and the
    // model's columns may have been replaced by then.
    const ClassSelectorAnswerColumn column = model_->columns().answers.at(answerColumn);
    ClassSelectorBulkEditRequest request{*config, column.fieldId, column.cell, {}, {}};
    // `ids` and `answers` run in parallel, the answer at an index belonging to the id at the same
    // index, so both are added to in the same pass. With 3 rows in the model each gets 3 entries,
    // and the wording below speaks of 3 students.
    for (const ClassSelectorTableRow& row : model_->rows()) {
        request.rows.ids << row.student.id;
        request.rows.answers << controller_->studentValue(row.student.id, column.fieldId);
    }
    request.wording =
        ClassSelectorBulkWording::forStudents(config->effectiveLabel(), static_cast<int>(request.rows.ids.size()));
    // The block may be deleted while the question is open. `alive` is therefore tested first,
    // before controller_ is touched; without a result nothing is written.
    const QPointer<ClassSelectorBlock> alive(this);
    const auto write = askClassSelectorBulkEdit(this, environment_.desktop, students_->table()->cellEnvironment(), request);
    if (alive && write) controller_->writeToStudents(write->targets, column.fieldId, write->value);
}

// Brings every part up to date, also while the card is closed, so that opening it only has to show
// a body that is already current.
void ClassSelectorBlock::refresh() {
    refreshHeader();
    const bool expanded = controller_->state().expanded;
    divider_->setVisible(expanded);
    body_->setVisible(expanded);
    refreshClassRow();
    compiled_->refresh();
    refreshStudents();
}

// Draws the icons anew each time, because their colours are fixed in the pixmaps; after a palette
// change this is what recolours them.
void ClassSelectorBlock::refreshHeader() {
    const SchemeColors colors = SchemeColors::of(this);
    const QString label = controller_->args().label;
    groupsIcon_->setPixmap(materialIcon(u"groups", colors.primary).pixmap(QSize(22, 22), devicePixelRatioF()));
    // With a label of only spaces the title is hidden, and screen readers get the general wording
    // instead of a blank name.
    groupsIcon_->setAccessibleName(label.trimmed().isEmpty() ? ClassSelectorTexts::classSelector() : label);
    title_->setText(label);
    title_->setVisible(!label.trimmed().isEmpty());

    const ClassSelectorSummary summary = controller_->summary();
    using Kind = ClassSelectorSummary::Kind;
    QString text;
    // The muted role is the default, for summaries that stand in for a class; only an error and a
    // real class name change it below.
    QPalette::ColorRole role = QPalette::PlaceholderText;
    switch (summary.kind) {
        case Kind::selectClass: text = ClassSelectorTexts::selectClass(); break;
        case Kind::loading: text = ClassSelectorTexts::loading(); break;
        case Kind::error:
            text = ClassSelectorTexts::errorLoadingClassDetails();
            role = QPalette::BrightText;
            break;
        case Kind::className:
            text = summary.name;
            role = QPalette::Highlight;
            break;
        case Kind::notFilled: text = notFilledText(); break;
    }
    summary_->setText(text);
    summary_->setColorRole(role);
    // The header opens and closes the block: screen readers read what it shows.
    header_->setAccessibleName(QStringList{groupsIcon_->accessibleName(), text}.join(QStringLiteral(", ")));
    if (students_) table()->setAccessibleName(groupsIcon_->accessibleName());
    deletedBadge_->setText(ClassSelectorTexts::deleted());
    // The deleted flag counts only next to a class name; while loading or after an error there is
    // no name for the badge to qualify.
    deletedBadge_->setVisible(summary.kind == Kind::className && summary.deleted);
    const ColorScheme scheme = installedColorScheme();
    deletedBadge_->setContentsMargins(6, 2, 6, 2);
    setBoxLook(*deletedBadge_, {scheme.errorContainer, Qt::transparent, 4});
    setTextColour(*deletedBadge_, scheme.onErrorContainer);

    broken_->setVisible(controller_->isRecordsCompilerSourceBroken());
    broken_->setIcon(materialIcon(u"warning_rounded", colors.error));
    broken_->setToolTip(ClassSelectorTexts::brokenLink());
    broken_->setAccessibleName(ClassSelectorTexts::brokenLink());
    const bool expanded = controller_->state().expanded;
    arrow_->setPixmap(materialIcon(expanded ? u"keyboard_arrow_up" : u"keyboard_arrow_down", colors.onSurfaceVariant)
                          .pixmap(QSize(22, 22), devicePixelRatioF()));
}

// Settles which of the class widgets show, then fills the picker. Loading, error and "no classes"
// exist only in the picker variant; in the others all three flags are false, so the class row
// always shows.
void ClassSelectorBlock::refreshClassRow() {
    const auto& c = *controller_;
    const bool picker = c.variant() == ClassSelectorBlockVariant::picker;
    const auto& classes = c.classes();
    const bool loading = picker && classes.isLoading();
    const bool failed = picker && classes.hasError();
    // Loaded, but with no class that can be used. The row then stays visible with a picker that
    // offers only the create entry, both toggles are hidden, and the notice appears.
    const bool noClasses = picker && classes.hasData() && !c.hasUsableClass();
    classesLoading_->setVisible(loading);
    classesError_->setVisible(failed);
    classesError_->setText(ClassSelectorTexts::errorLoadingClassDetails());
    classRow_->setVisible(!loading && !failed);
    noClasses_->setVisible(noClasses);
    noClasses_->setTexts(ClassSelectorTexts::noClassesYet(), ClassSelectorTexts::createFirstClass());

    const SchemeColors colors = SchemeColors::of(this);
    const bool current = c.effectiveFillState().classSelectorConfig().has_value();
    // The picker variant counts a class as shown once one is chosen, even before its students are
    // there; the other variants have no choice to go by and look at the students.
    const bool classShown = picker ? c.selectedClassId().has_value() : c.students().has_value();
    picturesToggle_->setVisible(current && !noClasses);
    // Undoes any difference between the check a click flipped and the state. The handler hangs on
    // clicked, which setChecked() does not emit, so this does not call it again.
    picturesToggle_->setChecked(c.profilePicturesShown());
    picturesToggle_->setIcon(materialIcon(u"account_circle", c.profilePicturesShown() ? colors.primary : colors.onSurfaceVariant));
    picturesToggle_->setToolTip(ClassSelectorTexts::profilePictures());
    picturesToggle_->setAccessibleName(ClassSelectorTexts::profilePictures());
    listToggle_->setVisible(classShown && !noClasses);
    const bool listShown = c.state().showStudentList;
    listToggle_->setIcon(materialIcon(listShown ? u"unfold_less" : u"unfold_more", colors.onSurfaceVariant));
    listToggle_->setToolTip(listShown ? ClassSelectorTexts::collapseStudentList() : ClassSelectorTexts::expandStudentList());
    listToggle_->setAccessibleName(listToggle_->toolTip());

    std::vector<AppAnchorDropdownOption> options;
    QVariant value;
    if (picker) {
        // The create entry needs no name here, as its label comes from the texts in the loop
        // below.
        const QList<ClassPickerChoice> choices = noClasses ? QList<ClassPickerChoice>{{kCreateNewClassChoice, {}}} : c.choices();
        for (const ClassPickerChoice& choice : choices) {
            if (choice.value == kCreateNewClassChoice)
                options.push_back({choice.value, ClassSelectorTexts::createNewClass(),
                                   materialIcon(u"add_circle_outline", colors.primary)});
            else
                options.push_back({choice.value, choice.name});
        }
        // Otherwise the value stays an invalid QVariant, meaning nothing chosen. With no usable
        // class an id kept from earlier is held back, since the only entry left is the create one.
        if (!noClasses && c.selectedClassId()) value = *c.selectedClassId();
        picker_->setOnChanged([this](const QVariant& chosen) { controller_->choose(chosen.toString()); });
        picker_->setFocusPolicy(Qt::StrongFocus);
    } else {
        // A given class becomes a single entry whose value, "_locked", serves only to select it.
        // If the name is missing or blank there is no entry and no value, and the hint below says
        // it is not filled.
        const QString name = c.args().className.value_or(QString()).trimmed();
        if (!name.isEmpty()) {
            options.push_back({QStringLiteral("_locked"), name});
            value = QStringLiteral("_locked");
        }
        // No handler and no keyboard focus: a given class is shown, not chosen. Both must be set
        // back in the other branch, as the variant is read again at each refresh.
        picker_->setOnChanged(nullptr);
        picker_->setFocusPolicy(Qt::NoFocus);
    }
    AppAnchorDropdownField::Options look;
    look.labelText = ClassSelectorTexts::selectClass();
    look.hintText = picker ? QString() : notFilledText();
    look.overlayWidth = 320;
    look.maxOverlayWidth = 320;
    // Left alone while nothing it shows changed, so an open list keeps its place.
    if (pickerRestyled_ || pickerLabel_ != look.labelText + QLatin1Char('|') + look.hintText) {
        // Label and hint joined form the key that tells whether the options changed. It starts
        // empty and a joined key has at least the "|", so the first refresh always sets them.
        pickerLabel_ = look.labelText + QLatin1Char('|') + look.hintText;
        picker_->setOptions(look);
    }
    // Compares values and labels but not icons, so a recoloured icon alone is not noticed;
    // pickerRestyled_ covers that. The four-iterator std::equal also returns false for lists of
    // different length.
    const auto sameChoices = [&options](const std::vector<AppAnchorDropdownOption>& shown) {
        return std::equal(options.begin(), options.end(), shown.begin(), shown.end(),
                          [](const AppAnchorDropdownOption& a, const AppAnchorDropdownOption& b) {
                              return a.value == b.value && a.label == b.label;
                          });
    };
    // The exchange stands first so that the flag is cleared on each pass, even if the choices
    // differ too. It must come after the options check above, which reads the same flag. `options`
    // is moved from here, so sameChoices must not be called afterwards.
    if (std::exchange(pickerRestyled_, false) || !sameChoices(picker_->choices())) picker_->setChoices(std::move(options));
    // Set after the choices, so that a class just added to the list is on offer before it is
    // selected.
    if (picker_->value() != value) picker_->setValue(value);
    noteHint_->setVisible(c.allowsStudentNotes() && !noClasses && !loading && !failed);
    noteHint_->setText(ClassSelectorTexts::noteHint());
}

// Headings and editability are set at each call, as they can change while the fields stay the
// same. Only the columns are held back.
void ClassSelectorBlock::refreshColumns() {
    const InlineFillState& fill = controller_->effectiveFillState();
    auto from = std::make_pair(controller_->shownField(), fill.perStudentFields());
    ClassSelectorStudentTableView* view = students_->table();
    const bool editable = controller_->isEditable();
    const bool current = fill.classSelectorConfig().has_value();
    view->tableHeader().setLabels({classSelectorNumberHeading(fill), classSelectorNameHeading(fill), QStringLiteral("ID"),
                                   current, current && editable});
    model_->setEditable(editable);
    // columnsFrom_ starts empty, and an empty optional never equals a value, so the first call
    // always builds the columns.
    if (from == columnsFrom_) return;
    columnsFrom_ = std::move(from);
    model_->setColumns(classSelectorTableColumns(fill));
}

// Goes from the general to the particular: hidden, loading, failed, a class without students, then
// the table. Each early return leaves the model's columns and rows as they were.
void ClassSelectorBlock::refreshStudents() {
    const auto& c = *controller_;
    const std::optional<ClassSelectorBlockController::Students> shown = c.students();
    const bool visible = shown.has_value() && c.state().showStudentList && !(c.variant() == ClassSelectorBlockVariant::picker &&
                                                                             c.classes().hasData() && !c.hasUsableClass());
    students_->setVisible(visible);
    if (!visible) return;
    using Shown = ClassSelectorStudentList::Shown;
    using Kind = ClassSelectorBlockController::Students::Kind;
    if (shown->kind == Kind::loading) return students_->showState(Shown::loading, 0);
    if (shown->kind == Kind::error) return students_->showState(Shown::error, 0);
    // Tests the class itself, before shownRows(). A class of 24 of whom none is left by
    // shownRows() gets past this and ends in noMatch below; a class of 0 stops here with
    // noStudents.
    if (shown->list.isEmpty()) return students_->showState(Shown::noStudents, 0);
    // Before the rows, so that rows are set on columns that fit the current fields.
    refreshColumns();
    QList<ClassSelectorTableRow> rows = c.shownRows(shown->list);
    // Taken before `rows` is moved into the model on the next line, after which its size could no
    // longer be relied on.
    const int count = static_cast<int>(rows.size());
    // Equal rows do not mean equal answers, since answers are not kept in the rows but fetched by
    // callback. So the model is told to ask for them again even when the rows stay.
    if (rows != model_->rows()) model_->setRows(std::move(rows));
    else model_->refreshAnswers();
    // Placed by table row, so this has to follow the change of rows above.
    students_->table()->placeOpenRows();
    students_->setSearchText(c.state().searchQuery);
    students_->table()->setProfilePicturesShown(c.profilePicturesShown());
    students_->table()->setSort(c.state().sort);
    // The count is that of the rows shown, not of the class: 3 rows left of 24 give table with 3,
    // and none gives noMatch with 0.
    students_->showState(count == 0 ? Shown::noMatch : Shown::table, count);
}

// Texts and coloured icons are set by hand in refresh(), so Qt cannot renew them by itself when
// the language or palette changes. The flag goes up before refresh(), which uses it and clears it.
void ClassSelectorBlock::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        pickerRestyled_ = true;  // its create entry's icon and texts are drawn anew
        refresh();
    }
}

}  // namespace sk
