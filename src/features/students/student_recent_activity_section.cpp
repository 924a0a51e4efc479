/*
 * Shows the newest few of a student's records and log entries, with a count of the records and a
 * way to the full list. Each activityChanged of the sources runs showActivity(), which works
 * everything out again and picks one page of a stack: placeholders, rows or an invitation. The
 * finished rows go to the model, while activity_ keeps the whole result for the count, the "View
 * All" button and the dialog. A click and the keyboard both end in open(), which finds the record
 * of a row through the model. The pages must exist before the first showActivity(), so the
 * constructor calls it last.
 */
#include "features/students/student_recent_activity_section.h"

#include "core/time/clock.h"
#include "features/classes/class_texts.h"
#include "features/records/records_texts.h"
#include "features/students/student_activity_delegate.h"
#include "features/students/student_activity_list_model.h"
#include "features/students/view_all_records_dialog.h"
#include "state/students/student_detail_sources.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/lists/card_list_view.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/row_choice_keys.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kLoadingRows = 3;

// Copies the tables into the list type the row builders take. Without data the list is empty, so
// rows are made even before the tables have loaded.
QList<TransitTable> tablesOf(const AsyncValue<std::vector<TransitTable>>& tables) {
    if (!tables.hasData()) return {};
    return QList<TransitTable>(tables.data().begin(), tables.data().end());
}

}  // namespace

StudentRecentActivitySection::StudentRecentActivitySection(StudentRecentActivitySeams seams, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    title_ = new QLabel(this);
    title_->setFont(sizedFont(font(), 18, QFont::DemiBold));
    count_ = new QLabel(this);
    count_->setForegroundRole(QPalette::PlaceholderText);
    auto* placeholder = new QLabel(QStringLiteral("(12 records)"));
    // Takes the place of count_ while loading; showActivity() keeps exactly one of the two
    // visible.
    countPlaceholder_ = new AppSkeletonizer(placeholder, true, this, seams_.animation);
    viewAll_ = new QPushButton(this);
    viewAll_->setFlat(true);
    viewAll_->setIcon(materialIcon(u"history", SchemeColors::of(this).primary));
    connect(viewAll_, &QPushButton::clicked, this, &StudentRecentActivitySection::viewAll);
    header->addWidget(title_);
    header->addWidget(count_);
    header->addWidget(countPlaceholder_);
    header->addStretch();
    header->addWidget(viewAll_);
    column->addLayout(header);

    body_ = new QStackedWidget(this);
    loading_ = buildLoading();
    body_->addWidget(loading_);
    model_ = new StudentActivityListModel(this);
    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("recentActivity"));
    list_->setModel(model_);
    list_->setItemDelegate(new StudentActivityDelegate(list_));
    list_->setUniformItemSizes(true);
    setUpCardListView(*list_);
    // No scroll bars are needed, as showActivity() gives the list the height of its rows.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list has the focus when a row is chosen by key, so the key has to be caught on its way
    // there.
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(index.row()); });
    body_->addWidget(list_);
    column->addWidget(body_);
    // Makes the third page. It needs body_, and showActivity() below may switch to it at once.
    buildEmpty();

    connect(&seams_.sources, &StudentDetailSources::activityChanged, this, &StudentRecentActivitySection::showActivity);
    retranslate();
    showActivity();
}

StudentRecentActivitySection::~StudentRecentActivitySection() = default;

QWidget* StudentRecentActivitySection::buildLoading() {
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (int row = 0; row < kLoadingRows; ++row) {
        AppSkeletonListTile::Options options;
        options.leading = LineGlyph::history;
        options.circularLeading = true;
        options.trailing = LineGlyph::chevronRight;
        options.subtitleLines = {QStringLiteral("Placeholder subtitle")};
        column->addWidget(new ContentCard(new AppSkeletonListTile(options)));
    }
    return new AppSkeletonizer(rows, true, body_, seams_.animation);
}

// The texts are translated when the state is built, so a language change needs a new one. The
// caller runs showActivity() afterwards, which makes the right page current again.
void StudentRecentActivitySection::buildEmpty() {
    EmptyState::Options options;
    options.materialIcon = QStringLiteral("history");
    options.title = ClassTexts::tr("No records yet");
    options.message = ClassTexts::tr("Records will appear here when you save form entries.");
    options.variant = EmptyStateVariant::contentCard;
    replaceEmptyState(*body_, empty_, new EmptyState(std::move(options)));
}

// Read only when viewAll() builds its dialog, so a dialog already open keeps its title.
void StudentRecentActivitySection::setStudentName(const QString& name) { studentName_ = name; }

// Derived from the current page instead of being stored, so it cannot differ from what is on
// screen.
StudentRecentActivitySection::Shown StudentRecentActivitySection::shown() const {
    if (body_->currentWidget() == loading_) return Shown::loading;
    return body_->currentWidget() == list_ ? Shown::entries : Shown::empty;
}

// Rebuilds from the sources instead of patching rows. While loading, or with nothing to show, it
// returns early and the model keeps its previous rows behind the other page.
void StudentRecentActivitySection::showActivity() {
    activity_ = buildStudentRecentActivity(seams_.sources.records(), seams_.sources.entries());
    count_->setVisible(!activity_.loading);
    countPlaceholder_->setVisible(activity_.loading);
    // Counts records alone: with 3 records and 9 log entries the button stays hidden, though not
    // all entries have a row.
    viewAll_->setVisible(!activity_.loading && activity_.records.size() > kRecentActivityShown);
    if (activity_.loading) return body_->setCurrentWidget(loading_);
    // The count is of the saved records; log entries take part in the time line only.
    count_->setText(QLatin1Char('(') + RecordsTexts::recordCount(std::int64_t(activity_.records.size())) + QLatin1Char(')'));
    // A student with log entries but no records still gets rows, under a count of 0.
    if (activity_.entries.empty()) return body_->setCurrentWidget(empty_);

    // Takes the front of entries, so it relies on them being sorted newest first. The empty case
    // has returned above, so shownRows is at least 1 and shownRows - 1 below is a valid row.
    const int shownRows = int(std::min(activity_.entries.size(), kRecentActivityShown));
    const QList<TransitTable> tables = tablesOf(seams_.sources.transitTables());
    // One moment for all rows, so their ages agree. The ages stay as they are until showActivity()
    // runs again.
    const Timestamp now = seams_.clock.now();
    std::vector<StudentActivityRow> rows;
    for (int index = 0; index < shownRows; ++index) {
        const StudentActivityEntry& entry = activity_.entries[std::size_t(index)];
        if (!entry.record) {
            rows.push_back(studentLogActivityRow(entry.logEntry, now));
            continue;
        }
        const SavedRecord& record = *entry.record;
        StudentActivityRow row =
            studentRecordActivityRow(record, seams_.sources.studentId(), tables, studentActivityAge(record.savedAt, now));
        const auto imageField = studentRecordSummaryLine(record, seams_.sources.studentId(), tables).noteImageFieldId;
        if (imageField) {
            // Both an absent count and a count of 0 leave the row without an image text.
            const std::optional<int> images = seams_.sources.attachmentCount(*imageField, record.id);
            if (images && *images > 0) row.trailingBelow = noteImageCountText(*images);
        }
        rows.push_back(std::move(row));
    }
    // Read before setRows() and set again after it, so a refresh keeps the current row by
    // position. With row 3 current and 2 rows left, row 1 becomes current; no current row (-1)
    // becomes row 0.
    const int current = std::max(list_->currentIndex().row(), 0);
    // Each pass of the loop pushes one row, so rows holds exactly shownRows of them. The function
    // owns them and does not reach back into activity_ or the sources.
    model_->setRows(shownRows, [rows = std::move(rows)](int row) { return rows[std::size_t(row)]; });
    list_->setCurrentIndex(model_->index(std::min(current, shownRows - 1), 0));
    list_->setFixedHeight(shownRows * StudentActivityDelegate::kRowHeight);
    body_->setCurrentWidget(list_);
}

// Public, so it repeats the test that hides the button. The dialog takes its own copy of the
// records, and changes that arrive while it is open do not reach it.
void StudentRecentActivitySection::viewAll() {
    if (activity_.records.size() <= kRecentActivityShown) return;
    ViewAllRecordsDialog dialog(activity_.records, seams_.sources.studentId(), studentName_,
                                tablesOf(seams_.sources.transitTables()), this);
    QPointer<StudentRecentActivitySection> self(this);
    const int answer = seams_.desktop.runModal(dialog);
    // Events are still handled while the dialog is up, so self is tested before seams_ is used
    // again. A dialog closed without a choice navigates nowhere.
    if (!self || answer != QDialog::Accepted || dialog.chosenRecordId().isEmpty()) return;
    if (seams_.navigate) seams_.navigate(QStringLiteral("/records/") + dialog.chosenRecordId());
}

// The range test also covers -1, the row of an invalid index, which the event filter passes on
// when no row is current. A row with an empty recordId opens nothing.
void StudentRecentActivitySection::open(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QString& recordId = model_->row(row).recordId;
    if (!recordId.isEmpty() && seams_.navigate) seams_.navigate(QStringLiteral("/records/") + recordId);
}

bool StudentRecentActivitySection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && choosesCurrentRow(event)) {
        open(list_->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Covers the fixed texts only; the count and the rows get theirs in showActivity().
void StudentRecentActivitySection::retranslate() {
    title_->setText(ClassTexts::tr("Recent Activity"));
    viewAll_->setText(ClassTexts::tr("View All"));
}

void StudentRecentActivitySection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Must come before showActivity(), which may make the new empty_ the current page.
        buildEmpty();
        showActivity();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
