#pragma once

#include "core/time/timestamp.h"
#include "features/fill/class_selector/compiler/compiler_record_preview.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace sk {

class ReorderableCompactWrap;

// What one numbered record chip shows: the compiled record's chip in the panel (with its type
// label) or the selected record's chip in the picker (with its filter text as a third badge).
struct RecordChipContent {
    Timestamp savedAt;
    CompilerRecordPreview preview;
    bool showTypeLabel = true;
    std::optional<QString> filterText;
    bool operator==(const RecordChipContent&) const = default;
};

// The numbered chips of compiled or selected records, flowing in rows. Each chip has a close
// icon and a drag handle; while `removable`, the icon removes it and its handle takes the focus,
// where Delete does the same (a lone chip's too); while `reorderable` (and with two chips or
// more) the handle drags it, Alt+Left and Alt+Right move it one place, and the focus stays on the
// moved chip's handle. The wrap changes nothing itself: it asks through its signals and its owner
// gives it the new chips.
class RecordChipWrap final : public QWidget {
    Q_OBJECT
public:
    explicit RecordChipWrap(QWidget* parent = nullptr);

    // Makes the chips again only when something they show changed.
    void setChips(QList<RecordChipContent> chips, bool removable, bool reorderable);
    int count() const { return static_cast<int>(chips_.size()); }
    ReorderableCompactWrap& wrap() const { return *wrap_; }
    QWidget* handleAt(int index) const;
    QWidget* removeButtonAt(int index) const;

signals:
    void removeRequested(int index);
    void moveRequested(int from, int to);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The wrap's height at the width it has, fixed, so that the layouts around need not ask
    // the height for a width.
    void fitHeight();
    QWidget* makeHandle(int index, bool active);
    QWidget* makeChip(int index, QWidget* handle);

    QList<RecordChipContent> chips_;
    bool removable_ = false;
    bool reorderable_ = false;
    bool built_ = false;
    std::optional<int> focusAfterRebuild_;
    ReorderableCompactWrap* wrap_;
};

}  // namespace sk
