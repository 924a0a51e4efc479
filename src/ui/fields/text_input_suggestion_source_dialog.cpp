/*
 * Lets the user pick a suggestion source in a modal dialog and keeps the answer for the caller to
 * read once it has closed. The list model and rowSelections_ run in parallel: rebuildRows refills
 * both from the live groups and the search text, and choose turns a row number into the selection
 * at the same position. A rebuild follows each change of the search text or of the groups. Clicks
 * on the list and keys caught from the search field both end in choose.
 */
#include "ui/fields/text_input_suggestion_source_dialog.h"

#include "ui/colour/color_palettes.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/suggestion_source_row_delegate.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

namespace sk {
namespace {

constexpr int contentWidth = 460;
constexpr int contentMaxHeight = 420;
constexpr int sideBySideWidth = 420;

using Row = SuggestionSourceRowDelegate;

// The item has no owner until appendRow hands it to the model.
QStandardItem* sourceRow(const QString& title, const QString& subtitle, bool marked) {
    auto* item = new QStandardItem(title);
    item->setData(subtitle, Row::subtitleRole);
    item->setData(marked, Row::markedRole);
    item->setEditable(false);
    return item;
}

// Expects a query already trimmed and lower-cased, as rebuildRows passes it. An empty query keeps
// every group; a missing code counts as empty text and so matches no other query.
bool groupMatches(const Group& group, const QString& query) {
    return query.isEmpty() || group.name.toLower().contains(query) ||
           group.code.value_or(QString()).trimmed().toLower().contains(query);
}

}  // namespace

// Holds the groups by reference, so they must outlive the dialog. The first rebuildRows comes last
// because it uses the search field, the loading indicator and the list.
TextInputSuggestionSourceDialog::TextInputSuggestionSourceDialog(AsyncState<std::vector<Group>>& groups,
                                                                 std::optional<QString> currentType,
                                                                 std::optional<QString> currentGroupId,
                                                                 QWidget* parent)
    : QDialog(parent),
      groups_(groups),
      currentType_(std::move(currentType)),
      currentGroupId_(std::move(currentGroupId)),
      model_(new QStandardItemModel(this)) {
    setWindowTitle(tr("Choose Suggestion Source"));
    QVBoxLayout* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(tr("Choose Suggestion Source"), DialogTextStyle::title, this));

    AppTextField::Options searchOptions;
    searchOptions.decoration.outlined = true;
    searchOptions.decoration.labelText = tr("Search");
    searchOptions.decoration.hintText = tr("Search classes or groups");
    searchOptions.autofocus = true;
    search_ = new AppTextField(searchOptions, this);
    // The filter sees the keys before the line edit does, so the arrows and Enter can drive the
    // list while typing goes on.
    search_->input()->installEventFilter(this);
    createGroup_ = new QPushButton(tr("Create New Group"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    createGroup_->setAutoDefault(false);
    applyButtonRole(*createGroup_, ButtonRole::tonal);
    topRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    topRow_->setSpacing(12);
    topRow_->addWidget(search_, 1);
    topRow_->addWidget(createGroup_, 0, Qt::AlignVCenter | Qt::AlignRight);
    column->addLayout(topRow_);

    loading_ = new MediaProcessingLoadingIndicator(24, {}, {}, this);
    column->addWidget(loading_, 0, Qt::AlignHCenter);
    list_ = new QListView(this);
    list_->setModel(model_);
    // A view does not take ownership of its delegate; the list as parent deletes it.
    list_->setItemDelegate(new SuggestionSourceRowDelegate(list_));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a row must not take the focus from the search field, where the key handling
    // hangs.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(list_, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    applyButtonRole(*cancel, ButtonRole::text);
    foot->addWidget(cancel);
    column->addLayout(foot);

    setMinimumWidth(280);
    // Opens at 508 by 540 px, and may grow to 620 px in height.
    resize(contentWidth + 48, contentMaxHeight + 120);
    setMaximumHeight(contentMaxHeight + 200);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(createGroup_, &QPushButton::clicked, this, [this] {
        // Set before reject() so that the flag already stands when the dialog closes; selection_
        // stays empty on this path.
        createGroupChosen_ = true;
        reject();
    });
    connect(search_, &AppTextField::textChanged, this, &TextInputSuggestionSourceDialog::rebuildRows);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(&groups_, &ProviderState::changed, this, &TextInputSuggestionSourceDialog::rebuildRows);
    rebuildRows();
}

// Fills the model and rowSelections_ from nothing. Every appendRow must have its push_back in the
// same order, or a click would choose another source than the one shown.
void TextInputSuggestionSourceDialog::rebuildRows() {
    const AsyncValue<std::vector<Group>>& live = groups_.value();
    const std::vector<Group> groups = live.dataOr({});
    // Decided from the groups, not from what is shown: the dialog itself may not be shown yet.
    const bool firstLoad = live.isLoading() && groups.empty();
    loading_->setVisible(firstLoad);
    list_->setVisible(!firstLoad);

    const QString query = search_->text().trimmed().toLower();
    // Kept as text because clear() resets the model and with it the list's current index. If the
    // search drops that row, nothing is current afterwards and Enter chooses nothing until an
    // arrow key is used.
    const QString currentRow = list_->currentIndex().isValid() ? list_->currentIndex().data().toString() : QString();
    model_->clear();
    rowSelections_.clear();
    // No current type means that None is the marked row. None and Classes are added without asking
    // groupMatches, so no search hides them.
    QStandardItem* none = sourceRow(tr("None"), {}, !currentType_);
    none->setData(QStringLiteral("block"), Row::glyphRole);
    model_->appendRow(none);
    rowSelections_.push_back(TextInputSuggestionSourceSelection::none());
    const QString classesWord = tr("Classes");
    QStandardItem* classes = sourceRow(classesWord, {}, currentType_ == kClassesSuggestionSource);
    classes->setData(QStringLiteral("groups"), Row::glyphRole);
    model_->appendRow(classes);
    rowSelections_.push_back(TextInputSuggestionSourceSelection::classes(classesWord));
    for (const Group& group : sortGroups(groups)) {
        if (!groupMatches(group, query)) continue;
        // Type and id must both agree; an absent group id equals no group's id.
        const bool marked = currentType_ == kGroupSuggestionSource && currentGroupId_ == group.id;
        QStandardItem* row = sourceRow(group.name, group.archived ? tr("Archived") : QString(), marked);
        const QString code = group.code.value_or(QString()).trimmed();
        // A code of blanks only is trimmed to nothing, and the avatar then takes its text from the
        // name.
        row->setData(code.isEmpty() ? group.name : code, Row::avatarTextRole);
        // A group without a colour hands over an invalid QColor beside its id.
        row->setData(getConsistentColor(group.id, group.color ? QColor::fromRgba(static_cast<QRgb>(*group.color)) : QColor()),
                     Row::avatarColorRole);
        model_->appendRow(row);
        rowSelections_.push_back(TextInputSuggestionSourceSelection::group(group));
    }
    if (!currentRow.isEmpty()) {
        const QList<QStandardItem*> same = model_->findItems(currentRow);
        if (!same.isEmpty()) list_->setCurrentIndex(same.first()->index());
    }
}

QStringList TextInputSuggestionSourceDialog::rowTitles() const {
    QStringList titles;
    for (int row = 0; row < model_->rowCount(); ++row) titles.append(model_->item(row)->text());
    return titles;
}

void TextInputSuggestionSourceDialog::choose(int row) {
    // An invalid index reports row -1, which ends here without closing the dialog.
    if (row < 0 || row >= static_cast<int>(rowSelections_.size())) return;
    selection_ = rowSelections_[static_cast<std::size_t>(row)];
    accept();
}

bool TextInputSuggestionSourceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_->input() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int rows = model_->rowCount();
        const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows > 0) {
            // Stops at the ends instead of wrapping. With 5 rows, Down from no row (-1) gives 0
            // and from row 4 gives min(4, 5) = 4; Up from no row gives max(0, -2) = 0.
            const int next = key == Qt::Key_Down ? std::min(rows - 1, current + 1) : std::max(0, current - 1);
            list_->setCurrentIndex(model_->index(next, 0));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (current >= 0) choose(current);
            // Enter is used up even when no row is current, so it does not go on to the dialog's
            // own handling of that key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TextInputSuggestionSourceDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The same 48 px that the constructor adds to the content width. At 508 px, 460 remain and the
    // button stays beside the search; at 467 px, 419 remain and it moves below.
    const int available = width() - 48;
    topRow_->setDirection(available >= sideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

std::optional<TextInputSuggestionSourceSelection> showTextInputSuggestionSourceDialog(
    QWidget* parent, const FieldInputEnvironment& environment, const std::optional<QString>& currentGroupId,
    const std::optional<QString>& currentType) {
    TextInputSuggestionSourceDialog dialog(environment.groups, currentType, currentGroupId, parent);
    // The results are read right after this call, so it has to return only when the dialog is
    // closed.
    environment.desktop.runModal(dialog);
    if (dialog.createGroupChosen()) {
        // An environment may come without a navigate function; the request then ends with no
        // choice.
        if (environment.navigate) environment.navigate(QStringLiteral("/groups/new"));
        return std::nullopt;
    }
    return dialog.selection();
}

}  // namespace sk
