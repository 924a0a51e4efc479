/*
 * Runs a page for adding, editing, ticking and clearing notes. Its handlers ask the sources'
 * notifier for a change and report a refusal through `showError`; they do not touch the list,
 * which `showState` fills again when the sources emit `changed`. `showState` picks the skeleton,
 * the content or the failure page, and within the content the notes, an empty state or recent
 * classes. An edit id given at construction waits until data is there, is used once, and then the
 * page goes to its plain route.
 */
#include "features/home/home_notes_screen.h"

#include "features/home/home_dashboard_skeleton.h"
#include "features/home/home_featured_notes.h"
#include "features/home/home_note_cards.h"
#include "features/home/home_notes_fallback.h"
#include "features/home/home_row_words.h"
#include "features/home/home_notes_texts.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "state/home/home_screen_state.h"
#include "ui/cards/content_card.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace sk {
namespace {

constexpr int kEditFieldMaxWidth = 420;

}  // namespace

HomeNotesScreen::HomeNotesScreen(std::unique_ptr<HomeDashboardSources> sources, HomeNotesScreenSeams seams,
                                 std::optional<QString> editId, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    // A blank id counts as none, so the page then opens without a dialog or a change of route.
    if (editId && !editId->trimmed().isEmpty()) pendingEdit_ = editId->trimmed();
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(8);
    title_ = new QLabel;
    title_->setFont(sizedFont(font(), 18, QFont::Bold));
    line_ = new QLabel;
    line_->setWordWrap(true);
    addField_ = new QLineEdit;
    connect(addField_, &QLineEdit::returnPressed, this, &HomeNotesScreen::addNote);
    add_ = new QPushButton;
    applyButtonRole(*add_, ButtonRole::filled);
    connect(add_, &QPushButton::clicked, this, &HomeNotesScreen::addNote);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addField_, 1);
    addRow->addWidget(add_);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    // `showState` fills these by index: all notes, pending, completed.
    for (int i = 0; i < 3; ++i) {
        chips_.push_back(homeCountChip());
        chipRow->addWidget(chips_.back(), 0, Qt::AlignVCenter);
    }
    chipRow->addStretch(1);
    clear_ = new QPushButton;
    applyButtonRole(*clear_, ButtonRole::text);
    connect(clear_, &QPushButton::clicked, this, &HomeNotesScreen::clearCompleted);
    chipRow->addWidget(clear_);
    headerColumn->addWidget(title_);
    headerColumn->addWidget(line_);
    headerColumn->addLayout(addRow);
    headerColumn->addLayout(chipRow);

    model_ = new HomeFeaturedNotesModel(this);
    connect(model_, &HomeFeaturedNotesModel::toggleRequested, this, &HomeNotesScreen::toggle);
    list_ = new HomeNoteCardList(*model_, seams_.animation);
    connect(list_, &HomeNoteCardList::editRequested, this, [this](const QString& id) {
        // The list passes only an id, so the note is looked up again, and one that has gone
        // meanwhile is skipped.
        if (const std::optional<HomeTodoNote> note = noteOf(id)) editNote(*note);
    });
    connect(list_, &HomeNoteCardList::deleteRequested, this, &HomeNotesScreen::deleteNote);
    empty_ = new HomePanelEmptyState;
    emptyAdd_ = new QPushButton;
    applyButtonRole(*emptyAdd_, ButtonRole::tonal);
    connect(emptyAdd_, &QPushButton::clicked, this, &HomeNotesScreen::addNote);
    QWidget* emptyPage = homeEmptyStatePage(empty_, emptyAdd_);
    fallback_ = new HomeNotesClassFallback(kHomeRecentLimit, false);
    connect(fallback_, &HomeNotesClassFallback::opened, this, [this](const QString& route) { seams_.go(route); });
    body_ = new QStackedWidget;
    // The order gives the page numbers that `showState` and the `shows` getters rely on: 0 notes,
    // 1 empty state, 2 classes.
    body_->addWidget(list_);
    body_->addWidget(emptyPage);
    body_->addWidget(new ContentCard(fallback_, QMargins(16, 16, 16, 16)));

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 16, 16, 16);
    pageColumn->setSpacing(12);
    pageColumn->addWidget(new ContentCard(header, QMargins(16, 16, 16, 16)));
    pageColumn->addWidget(body_, 1);

    failure_ = new HomePanelEmptyState;
    skeleton_ = makeHomeSubPageSkeleton(3, 0, LineGlyph::checkBox, std::nullopt, seams_.animation);
    stack_ = new QStackedWidget;
    // Page 0 is the skeleton, 1 the content and 2 the failure, again used by number elsewhere.
    stack_->addWidget(skeleton_);
    stack_->addWidget(page);
    stack_->addWidget(homeEmptyStatePage(failure_));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(stack_);

    connect(sources_.get(), &HomeDashboardSources::changed, this, &HomeNotesScreen::showState);
    restyle();
    // Ends in `showState`, which draws the first state, so it has to stay after every widget has
    // been made.
    retranslate();
}

HomeNotesScreen::~HomeNotesScreen() = default;

QListView* HomeNotesScreen::noteList() const { return list_; }

AppAnchorMenuButton* HomeNotesScreen::noteMenu() const { return list_->menu(); }

bool HomeNotesScreen::showsSkeleton() const { return stack_->currentWidget() == skeleton_; }

bool HomeNotesScreen::showsEmptyState() const { return stack_->currentIndex() == 1 && body_->currentIndex() == 1; }

std::vector<HomeListRow> HomeNotesScreen::fallbackClasses() const {
    // The fallback keeps its tiles while another page is in front, so they count only when both
    // stacks show it.
    return stack_->currentIndex() == 1 && body_->currentIndex() == 2 ? fallback_->rows() : std::vector<HomeListRow>{};
}

QStringList HomeNotesScreen::chipTexts() const {
    QStringList texts;
    for (const QLabel* chip : chips_) texts << chip->text();
    return texts;
}

bool HomeNotesScreen::showsNotes() const { return stack_->currentIndex() == 1 && body_->currentIndex() == 0; }

bool HomeNotesScreen::showsFailure() const { return stack_->currentIndex() == 2; }

void HomeNotesScreen::showState() {
    const AsyncValue<HomeDashboardState>& dashboard = sources_->dashboard();
    // Set before the early returns, so the skeleton is switched off on the failure path as well.
    skeleton_->setSkeletonEnabled(dashboard.isLoading());
    if (dashboard.isLoading()) {
        stack_->setCurrentIndex(0);
        return;
    }
    if (!dashboard.hasData()) {
        failure_->show(QStringLiteral("error"), HomeTexts::notesTitle(), HomeTexts::noNotesMessage());
        stack_->setCurrentIndex(2);
        return;
    }
    stack_->setCurrentIndex(1);
    const std::vector<HomeTodoNote> sorted = sortedHomeNotes(dashboard.data().todoNotes);
    // Read before `setNotes` replaces the rows, since the selection must follow the note and not
    // its row: if the current note moves from row 0 to row 3, the loop below selects row 3.
    const QString current = currentNote() ? currentNote()->id : QString();
    // Taken once, so that notes and classes are worded against the same moment.
    const Timestamp now = seams_.clock.now();
    model_->setNotes(sorted, now);
    const auto done = std::count_if(sorted.begin(), sorted.end(), [](const HomeTodoNote& note) { return note.isCompleted; });
    chips_[0]->setText(HomeTexts::noteCount(int(sorted.size())));
    // Pending is what remains of all notes: 5 notes with 2 done give chips for 5, 3 and 2.
    chips_[1]->setText(HomeTexts::pendingCount(int(sorted.size()) - int(done)));
    chips_[2]->setText(HomeNotesTexts::completedCount(int(done)));
    clear_->setVisible(done > 0);
    // An id that is empty or gone matches no row; the first row is then chosen below if the view
    // has no current one.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->notes()[std::size_t(row)].id == current) list_->setCurrentIndex(model_->index(row, 0));
    const std::vector<HomeListRow> classes =
        homeListRowsOf(recentClassRows(sortedClasses(sources_->classes().dataOr({}))), now);
    // Notes come before classes, and the empty state is left for when there are neither.
    if (!sorted.empty()) {
        body_->setCurrentIndex(0);
        // The menu and the keys act on the current note, so one is made current whenever there are
        // notes.
        if (!list_->currentIndex().isValid()) list_->setCurrentIndex(model_->index(0, 0));
    } else if (!classes.empty()) {
        fallback_->show(classes);
        body_->setCurrentIndex(2);
    } else {
        empty_->show(QStringLiteral("checklist"), HomeTexts::noNotesTitle(), HomeTexts::noNotesMessage());
        body_->setCurrentIndex(1);
    }
    openPendingEdit(sorted);
}

void HomeNotesScreen::openPendingEdit(const std::vector<HomeTodoNote>& sorted) {
    // Each change of the sources leads here, so this returns at once when no id waits or a dialog
    // is already being opened.
    if (autoOpening_ || !pendingEdit_) return;
    // The id is emptied as it is read, so the `changed` that follows a saved edit does not open
    // the dialog again.
    const QString id = *std::exchange(pendingEdit_, std::nullopt);
    const auto found = std::find_if(sorted.begin(), sorted.end(), [&](const HomeTodoNote& note) { return note.id == id; });
    QPointer<HomeNotesScreen> self(this);
    if (found == sorted.end()) {
        // Left to the event loop because this can run inside the constructor, through
        // `retranslate` and `showState`, before the owner has the page. Bound to `this`, the call
        // is dropped if the page goes first.
        QTimer::singleShot(0, this, [this] { seams_.go(QStringLiteral("/home/notes")); });
        return;
    }
    autoOpening_ = true;
    // The note is copied into the handler, as `sorted` is gone by the time the timer fires.
    QTimer::singleShot(0, this, [this, self, note = *found] {
        editNote(note);
        // The dialog runs its own event loop, in which the page may be deleted; `self` is then
        // null and no member may be touched.
        if (!self) return;
        autoOpening_ = false;
        QTimer::singleShot(0, this, [this] { seams_.go(QStringLiteral("/home/notes")); });
    });
}

std::optional<HomeTodoNote> HomeNotesScreen::currentNote() const {
    const QModelIndex index = list_->currentIndex();
    // The list below is indexed without a check, so an invalid index, whose row is -1, and a row
    // past the end are both turned away here.
    if (!index.isValid() || index.row() >= model_->rowCount()) return std::nullopt;
    return model_->notes()[std::size_t(index.row())];
}

// Gives back a copy, which stays valid when the model's notes are replaced, and nothing for an
// unknown id.
std::optional<HomeTodoNote> HomeNotesScreen::noteOf(const QString& id) const {
    const auto& notes = model_->notes();
    const auto found = std::find_if(notes.begin(), notes.end(), [&](const HomeTodoNote& note) { return note.id == id; });
    if (found == notes.end()) return std::nullopt;
    return *found;
}

void HomeNotesScreen::addNote() {
    const QString text = addField_->text().trimmed();
    if (text.isEmpty()) return;
    if (sources_->notifier().addTodo(text)) {
        // Cleared only once the note has been taken, so after a failure the text is still there to
        // try again.
        addField_->clear();
    } else {
        seams_.showError(HomeNotesTexts::addFailed());
    }
}

// An empty optional means the dialog was cancelled, an empty string that it was accepted with
// blank text. `editNote` treats both as no change.
std::optional<QString> HomeNotesScreen::askForText(DesktopSeam& desktop, QWidget* parent, const QString& text) {
    // Lives on the stack; the field and buttons become its children through the layout and go with
    // it, so the text is read before returning.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("homeNoteEditDialog"));
    dialog.setWindowTitle(HomeNotesTexts::editNote());
    auto* field = new QPlainTextEdit(text);
    field->setPlaceholderText(HomeNotesTexts::hint());
    field->setMaximumWidth(kEditFieldMaxWidth);
    // Tab then moves on to the buttons instead of entering a tab into the note.
    field->setTabChangesFocus(true);
    // Room for four lines plus 16 pixels: a line spacing of 18 gives 88.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 4 + 16);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(field);
    column->addWidget(buttons);
    field->setFocus();
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return field->toPlainText().trimmed();
}

// `note` is used again after the dialog has closed, so it must not refer into the model's notes,
// which may be replaced meanwhile. Both callers pass a copy of their own.
void HomeNotesScreen::editNote(const HomeTodoNote& note) {
    QPointer<HomeNotesScreen> self(this);
    const std::optional<QString> text = askForText(seams_.desktop, window(), note.text);
    // `self` is tested first, since the sources and seams used below belong to the page.
    if (!self || !text || text->isEmpty()) return;
    if (!sources_->notifier().updateTodo(note.id, *text)) seams_.showError(HomeNotesTexts::editFailed());
}

void HomeNotesScreen::deleteNote(const QString& id) {
    if (!sources_->notifier().deleteTodo(id)) seams_.showError(HomeNotesTexts::deleteFailed());
}

void HomeNotesScreen::toggle(const QString& id) {
    // The notifier works out the new state from the id alone, as the value the delegate set is not
    // passed on.
    if (!sources_->notifier().toggleTodo(id)) seams_.showError(HomeNotesTexts::updateFailed());
}

void HomeNotesScreen::clearCompleted() {
    if (!sources_->notifier().clearCompletedTodos()) seams_.showError(HomeNotesTexts::clearFailed());
}

void HomeNotesScreen::changeEvent(QEvent* event) {
    // A new language also runs `showState`, while a new palette needs only the colours.
    if (event->type() == QEvent::LanguageChange) retranslate();
    // The page is kept while the teacher changes the theme, so its colours follow the new one.
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

void HomeNotesScreen::restyle() {
    const ColorScheme scheme = installedColorScheme();
    setTextColour(*line_, scheme.onSurfaceVariant);
    for (QLabel* chip : chips_) styleHomeCountChip(*chip);
    // Each icon's colour goes with the role its button got in the constructor, filled, text or
    // tonal, so the two have to change together.
    add_->setIcon(materialIcon(u"add", scheme.onPrimary));
    clear_->setIcon(materialIcon(u"delete_sweep", scheme.primary));
    emptyAdd_->setIcon(materialIcon(u"add_task", scheme.onSecondaryContainer));
}

void HomeNotesScreen::retranslate() {
    title_->setText(HomeNotesTexts::title());
    line_->setText(HomeNotesTexts::line());
    addField_->setPlaceholderText(HomeNotesTexts::hint());
    add_->setText(HomeNotesTexts::addNote());
    clear_->setText(HomeNotesTexts::clearCompleted());
    emptyAdd_->setText(HomeNotesTexts::addNote());
    list_->retranslate();
    // Chips, empty states and class tiles are worded in `showState`, so a new language reaches
    // them only through this call.
    showState();
}

}  // namespace sk
