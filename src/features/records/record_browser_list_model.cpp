/*
 * Holds the rows of the list and answers the view and the delegate about them. New rows either
 * reset the model or, when kinds and ids are unchanged, go in as a data change; both ways rebuild
 * the id and card lookups before announcing the rows, since listeners may query them at once.
 * Selection marks and late sizes arrive separately and are announced as data changes too.
 */
#include "features/records/record_browser_list_model.h"

#include "domain/text/record_package_text.h"
#include "ui/records/saved_record_tile_delegate.h"

namespace sk {
namespace {

// Compares kind and id position by position, leaving titles, badges and sizes out, so a change in
// those alone does not force a reset.
bool sameShape(const std::vector<RecordBrowserRow>& a, const std::vector<RecordBrowserRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].id != b[i].id) return false;
    }
    return true;
}

}  // namespace

void RecordBrowserListModel::setRows(std::vector<RecordBrowserRow> rows) {
    if (rows == rows_) return;
    // A data change lets the view keep its current index, which a reset would clear.
    if (sameShape(rows, rows_) && !rows.empty()) {
        rows_ = std::move(rows);
        indexRows();
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    indexRows();
    endResetModel();
}

void RecordBrowserListModel::indexRows() {
    rowOfId_.clear();
    cardSpans_.clear();
    for (int i = 0; i < rowCount(); ++i) {
        const RecordBrowserRow& row = rows_[static_cast<std::size_t>(i)];
        if (!row.id.isEmpty()) rowOfId_.insert(row.id, i);
        if (row.card < 0) continue;
        const auto card = static_cast<std::size_t>(row.card);
        // Card numbers index this table. If rows 0 and 1 have card 0, row 2 is a heading and row 3
        // has card 1, the spans become {0, 1} and {3, 3}. This relies on the rows of a card being
        // adjacent; a skipped number keeps {-1, -1}.
        if (card >= cardSpans_.size()) cardSpans_.resize(card + 1, {-1, -1});
        if (cardSpans_[card].first < 0) cardSpans_[card].first = i;
        cardSpans_[card].second = i;
    }
}

void RecordBrowserListModel::setMarks(bool selecting, QSet<QString> selected) {
    if (selecting == selecting_ && selected == selected_) return;
    selecting_ = selecting;
    selected_ = std::move(selected);
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

bool RecordBrowserListModel::isSelected(int index) const {
    return selecting_ && selected_.contains(row(index).id) && row(index).selectable;
}

void RecordBrowserListModel::sizeKnown(const QString& recordId) {
    const auto found = rowOfId_.constFind(recordId);
    // The id may have left the list by now, and then nothing is announced. Otherwise the redrawn
    // row asks subtitleAt again, which repeats the lookup.
    if (found != rowOfId_.constEnd()) Q_EMIT dataChanged(index(*found), index(*found));
}

// The lookup runs on every call for a row that awaits its size, so painting the row can be what
// first asks for it. Until a size is there the line is empty.
QString RecordBrowserListModel::subtitleAt(int index) const {
    const RecordBrowserRow& shown = row(index);
    if (!shown.awaitsSize || !sizeLookup_) return shown.subtitle;
    const std::optional<std::int64_t> size = sizeLookup_(shown.id);
    return size ? recordPackageSizeText(*size) : QString();
}

std::pair<int, int> RecordBrowserListModel::cardSpan(int index) const {
    const int card = row(index).card;
    // A row outside any card counts as both first and last, so the delegate draws no divider under
    // it.
    if (card < 0) return {index, index};
    return cardSpans_[static_cast<std::size_t>(card)];
}

int RecordBrowserListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RecordBrowserListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RecordBrowserRow& shown = row(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return shown.title;
        case Qt::AccessibleTextRole: {
            QStringList parts = shown.kind == RecordRowKind::savedRecord ? QStringList{shown.tile.title, shown.tile.subtitle}
                                                                          : QStringList{shown.title};
            parts << subtitleAt(index.row()) << shown.badge;
            // Null and empty strings compare equal in Qt, so both are dropped: "A", "", "B" is
            // read as "A, B".
            parts.removeAll(QString());
            return parts.join(QStringLiteral(", "));
        }
        case SavedRecordTileDelegate::kTileRole:
            if (shown.kind == RecordRowKind::savedRecord) return QVariant::fromValue(shown.tile);
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags RecordBrowserListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const RecordRowKind kind = row(index.row()).kind;
    // The list relies on headings having no flags: presses, focus and the restored current row all
    // skip rows that are not enabled.
    if (kind == RecordRowKind::sectionHeading || kind == RecordRowKind::dateHeading) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace sk
