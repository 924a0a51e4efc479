#pragma once

#include "ui/records/saved_record_tile.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// What a row of the records browser is.
enum class RecordRowKind {
    folder,          // a folder: its icon, title, subtitle, count badge and a chevron
    sectionHeading,  // "Recent Saved Records" in bold between two rules
    dateHeading,     // the save day of the record files below it
    recordFile,      // a record as its package file: the file name over its size
    savedRecord,     // a record as its tile, in a card of its own
};

// The colour of a folder's icon, by the scheme's role.
enum class RecordFolderTone { primary, secondary, tertiary };

// One row, worked out once so that painting decides nothing.
struct RecordBrowserRow {
    RecordRowKind kind = RecordRowKind::folder;
    QString id;           // the folder key or record id a gesture names; empty for headings
    bool selectable = false;
    QString title;
    QString subtitle;     // a folder's second line; a record file's size text
    QString badge;        // a folder's count
    RecordFolderTone tone = RecordFolderTone::secondary;
    int card = -1;        // the rows of one card share its number; -1: outside any card
    bool spaced = false;  // a gap above: a day after the first
    bool awaitsSize = false;  // a record file whose size is looked up when it is first shown
    SavedRecordTile tile;     // a saved record's tile

    bool operator==(const RecordBrowserRow&) const = default;
};

// The rows of a records browser list with their selection marks. A record file whose size is not
// known asks `sizeLookup` when it is first shown, and shows the size once `sizeKnown` says so.
class RecordBrowserListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using SizeLookup = std::function<std::optional<std::int64_t>(const QString& recordId)>;

    using QAbstractListModel::QAbstractListModel;

    // New rows; rows of the same kinds and ids as before change in place, others reset the model.
    void setRows(std::vector<RecordBrowserRow> rows);
    const std::vector<RecordBrowserRow>& rows() const { return rows_; }
    const RecordBrowserRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    // Whether the list's scope is selecting, and what it selects.
    void setMarks(bool selecting, QSet<QString> selected);
    bool isSelecting() const { return selecting_; }
    bool isSelected(int index) const;

    void setSizeLookup(SizeLookup lookup) { sizeLookup_ = std::move(lookup); }
    void sizeKnown(const QString& recordId);
    // The row's second line: a record file's size as soon as it is known.
    QString subtitleAt(int index) const;

    // The first and last row of the card the row belongs to (the row itself when in none).
    std::pair<int, int> cardSpan(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void indexRows();

    std::vector<RecordBrowserRow> rows_;
    QHash<QString, int> rowOfId_;
    std::vector<std::pair<int, int>> cardSpans_;  // by card number
    bool selecting_ = false;
    QSet<QString> selected_;
    SizeLookup sizeLookup_;
};

}  // namespace sk
