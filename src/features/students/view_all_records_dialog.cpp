/*
 * Lists a student's records in a modal dialog, where they can be searched, sorted and filtered by
 * form, and keeps the id of the one chosen. The search field, the menus and the chips all change
 * query_ through the public methods, and each change ends in showQuery(), which derives the list,
 * the count, the menus and the chips from it again. Every query starts from the full records_, so
 * loosening a filter brings records back. shown_ and the model's rows are set together and must
 * stay in step, because choose() turns a row number into an id through shown_. The caller reads
 * chosenRecordId() once the dialog has been accepted.
 */
#include "features/students/view_all_records_dialog.h"

#include "domain/text/date_pattern_format.h"
#include "features/classes/class_texts.h"
#include "features/records/records_texts.h"
#include "features/students/student_activity_delegate.h"
#include "features/students/student_activity_list_model.h"
#include "ui/colour/scheme_colors.h"
#include "ui/lists/card_list_view.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/row_choice_keys.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/icons/counted_icon.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace sk {
namespace {

constexpr int kMaxSide = 600;
constexpr int kSortMenuWidth = 220;
constexpr int kFilterMenuWidth = 260;
constexpr int kRecordIconSize = 24;

// The button shows only an icon, so the tooltip also serves as its accessible name. The parent may
// be null: the two menu triggers are made without one and handed to their AppAnchorMenuButton.
QToolButton* iconButton(QStringView icon, const QColor& color, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(materialIcon(icon, color));
    button->setIconSize(QSize(kRecordIconSize, kRecordIconSize));
    button->setAutoRaise(true);
    button->setMinimumSize(40, 40);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

// Without a default case the compiler can warn when an order is added but not named here. The
// empty text is reached only by a value outside the enumeration.
QString sortLabel(StudentRecordSort sort) {
    switch (sort) {
        case StudentRecordSort::dateDesc: return ClassTexts::tr("Newest First");
        case StudentRecordSort::dateAsc: return ClassTexts::tr("Oldest first");
        case StudentRecordSort::titleAsc: return ClassTexts::tr("Title (A-Z)");
        case StudentRecordSort::titleDesc: return ClassTexts::tr("Title (Z-A)");
    }
    return {};
}

}  // namespace

// Travels through the same menu signal as the form ids, so it must not equal any of them.
const QString ViewAllRecordsDialog::kClearFilters = QStringLiteral("_CLEAR_FILTERS_");

ViewAllRecordsDialog::ViewAllRecordsDialog(SavedRecordList records, QString studentId, const QString& displayName,
                                           QList<TransitTable> transitTables, QWidget* parent)
    : QDialog(parent), records_(std::move(records)), studentId_(std::move(studentId)),
      transitTables_(std::move(transitTables)) {
    setWindowTitle(ClassTexts::tr("All Records - ") + displayName);
    // The same side serves as limit and as first size: the dialog opens at 600 by 600 and can be
    // made smaller but not larger.
    setMaximumSize(kMaxSide, kMaxSide);
    resize(kMaxSide, kMaxSide);
    const SchemeColors colors = SchemeColors::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(windowTitle(), this);
    title->setFont(sizedFont(font(), 22, QFont::Normal));
    header->addWidget(title, 1);
    QToolButton* close = iconButton(u"close", colors.onSurface, ClassTexts::tr("Close"), this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(buildToolRow());

    chipRow_ = new QWidget(this);
    // Given its parent, the layout installs itself there; the rest of the class reaches it through
    // chipRow_->layout().
    new FlowLayout(chipRow_, 8, 8);
    chipRow_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chipRow_);
    count_ = new QLabel(this);
    count_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(count_);

    body_ = new QStackedWidget(this);
    model_ = new StudentActivityListModel(this);
    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("allStudentRecords"));
    list_->setModel(model_);
    list_->setItemDelegate(new StudentActivityDelegate(list_));
    list_->setUniformItemSizes(true);
    setUpCardListView(*list_);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    EmptyState::Options empty;
    empty.materialIcon = QStringLiteral("search_off");
    empty.title = ClassTexts::tr("No records found");
    empty.message = ClassTexts::tr("Try adjusting your search or filters");
    empty_ = new EmptyState(std::move(empty), body_);
    body_->addWidget(list_);
    body_->addWidget(empty_);
    column->addWidget(body_, 1);
    // The first fill, with the default query. It touches the list, the count, both menus and the
    // chip row, so all of them must have been made by now.
    showQuery();
    search_->setFocus();
}

ViewAllRecordsDialog::~ViewAllRecordsDialog() = default;

QWidget* ViewAllRecordsDialog::buildToolRow() {
    const SchemeColors colors = SchemeColors::of(this);
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    search_ = new QLineEdit(row);
    search_->setPlaceholderText(ClassTexts::tr("Search records..."));
    search_->addAction(materialIcon(u"search", colors.onSurfaceVariant), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(40);
    connect(search_, &QLineEdit::textChanged, this, &ViewAllRecordsDialog::setSearch);
    line->addWidget(search_, 1);

    // Both menus start without entries; showMenus() fills them on every showQuery().
    sort_ = new AppAnchorMenuButton(iconButton(u"sort", colors.onSurface, ClassTexts::tr("Sort"), nullptr), {},
                                    kSortMenuWidth, row);
    // The value is the number of the enumerator that showMenus() stored in the entry, so the cast
    // gives back the same order.
    connect(sort_, &AppAnchorMenuButton::selected, this,
            [this](const QVariant& value) { setSort(StudentRecordSort(value.toInt())); });
    line->addWidget(sort_);
    // Kept apart from its menu button because showMenus() redraws its icon with the number of
    // chosen forms.
    filterTrigger_ = iconButton(u"filter_list", colors.onSurface, ClassTexts::tr("Filter"), nullptr);
    filter_ = new AppAnchorMenuButton(filterTrigger_, {}, kFilterMenuWidth, row);
    connect(filter_, &AppAnchorMenuButton::selected, this, [this](const QVariant& value) {
        const QString chosen = value.toString();
        // Tested first, or the clear entry would be toggled into the query as if it were a form
        // id.
        if (chosen == kClearFilters) return clearTemplates();
        toggleTemplate(chosen);
    });
    line->addWidget(filter_);
    return row;
}

// Works for typing and for calls from code. For a call with "ab", the field is set first and the
// nested call stores "ab" and refreshes. Back in the outer call query_.search already equals the
// text, so the list is not built a second time.
void ViewAllRecordsDialog::setSearch(const QString& text) {
    if (search_->text() != text) search_->setText(text);  // comes back here through textChanged
    if (query_.search == text) return;
    query_.search = text;
    showQuery();
}

void ViewAllRecordsDialog::setSort(StudentRecordSort sort) {
    query_.sort = sort;
    showQuery();
}

// removeOne() answers false when the id is not in the list, and only then is it appended, so an id
// is there at most once. With A and B chosen, toggling A leaves B, and toggling A again gives B,
// A, which is also the order of the chips.
void ViewAllRecordsDialog::toggleTemplate(const QString& templateId) {
    if (!query_.templateIds.removeOne(templateId)) query_.templateIds.append(templateId);
    showQuery();
}

void ViewAllRecordsDialog::clearTemplates() {
    query_.templateIds.clear();
    showQuery();
}

// chosen_ is set before accept(), so it is ready when the modal run ends. A row out of range, such
// as -1 when no row is current, leaves the dialog open.
void ViewAllRecordsDialog::choose(int row) {
    if (row < 0 || row >= int(shown_.size())) return;
    chosen_ = shown_[std::size_t(row)]->id;
    accept();
}

QList<QToolButton*> ViewAllRecordsDialog::chips() const { return chips_; }

// The one place that brings the widgets in line with query_; whatever changes the query must call
// it afterwards.
void ViewAllRecordsDialog::showQuery() {
    shown_ = queryStudentRecords(records_, query_);
    // Rows are built when the model asks for them. The function holds its own copy of the shown
    // list, so its row numbers keep their meaning until the next setRows(). The rows carry a date
    // instead of an age.
    model_->setRows(int(shown_.size()), [this, records = shown_](int row) {
        const SavedRecord& record = *records[std::size_t(row)];
        return studentRecordActivityRow(record, studentId_, transitTables_, formatLocalMediumDate(record.savedAt));
    });
    // Each new result starts again at its top row, so a key on the list has a record to choose. An
    // empty result has no row to make current.
    if (!shown_.empty()) list_->setCurrentIndex(model_->index(0, 0));
    count_->setText(RecordsTexts::recordCount(std::int64_t(shown_.size())));
    // The cast gives the two branches a common type, as the list and the empty state are different
    // widget classes.
    body_->setCurrentWidget(shown_.empty() ? static_cast<QWidget*>(empty_) : list_);
    showMenus();
    showChips();
}

// The entries are made anew each time because their selected marks, the clear entry and the number
// on the button all depend on query_.
void ViewAllRecordsDialog::showMenus() {
    const SchemeColors colors = SchemeColors::of(this);
    std::vector<AppAnchorMenuEntry> sorts;
    for (StudentRecordSort sort : {StudentRecordSort::dateDesc, StudentRecordSort::dateAsc, StudentRecordSort::titleAsc,
                                   StudentRecordSort::titleDesc}) {
        AppAnchorMenuEntry entry;
        entry.value = int(sort);
        entry.label = sortLabel(sort);
        entry.selected = sort == query_.sort;
        sorts.push_back(std::move(entry));
    }
    sort_->setEntries(std::move(sorts));

    std::vector<AppAnchorMenuEntry> forms;
    // Offers the forms found in all records, not just in those shown, so another form can be added
    // after a filter has narrowed the list.
    for (const auto& [id, name] : studentRecordTemplates(records_)) {
        AppAnchorMenuEntry entry;
        entry.value = id;
        entry.label = name;
        entry.selected = query_.templateIds.contains(id);
        forms.push_back(std::move(entry));
    }
    if (!query_.templateIds.isEmpty()) {
        forms.push_back(AppAnchorMenuEntry::separator());
        AppAnchorMenuEntry clear;
        clear.value = kClearFilters;
        clear.label = ClassTexts::tr("Clear filters");
        clear.icon = materialIcon(u"clear_all", colors.onSurface);
        forms.push_back(std::move(clear));
    }
    filter_->setEntries(std::move(forms));
    filterTrigger_->setIcon(materialIconWithCount(u"filter_list", colors.onSurface, filterBadge(), colors.primary, colors.onPrimary));
}

void ViewAllRecordsDialog::showChips() {
    // A chip may be the one whose click got here: it goes once its click is over.
    for (QToolButton* chip : std::as_const(chips_)) {
        // Hidden and taken out of the layout now, since the deletion waits for the event loop
        // while the new chips are added below right away.
        chip->hide();
        chipRow_->layout()->removeWidget(chip);
        chip->deleteLater();
    }
    chips_.clear();
    const SchemeColors colors = SchemeColors::of(this);
    for (const QString& id : query_.templateIds) {
        auto* chip = new QToolButton(chipRow_);
        // The query holds ids only, so the name is looked up in the records.
        chip->setText(studentRecordTemplateName(records_, id));
        chip->setIcon(materialIcon(u"close", colors.onSurface));
        chip->setIconSize(QSize(16, 16));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Puts the cross after the text; left to right, the icon would stand before it.
        chip->setLayoutDirection(Qt::RightToLeft);
        chip->setObjectName(QStringLiteral("templateChip"));
        // The id is captured by value, as the loop variable refers into the very list that
        // toggleTemplate() changes.
        connect(chip, &QToolButton::clicked, this, [this, id] { toggleTemplate(id); });
        chipRow_->layout()->addWidget(chip);
        chips_ << chip;
    }
    // A hidden row takes no space in the column, so no gap is left when no form is chosen.
    chipRow_->setVisible(!query_.templateIds.isEmpty());
}

bool ViewAllRecordsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && choosesCurrentRow(event)) {
        choose(list_->currentIndex().row());
        // The key has done its work and goes no further to the list.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace sk
