/*
 * Keeps one editor per block and reconciles them with each note passed to setNote: editors without
 * a block go, missing ones are made, and the rest are updated and laid out again. byKey_ finds an
 * editor by its block's key, while order_ holds the same editors by position. The list never
 * changes the note itself; the editors' requests are passed on as signals, and a finished drag
 * becomes a reorder request. The new state shows once setNote is called with the changed note.
 */
#include "ui/form_note/form_note_reorderable_list.h"

#include "ui/form_note/form_note_block_editor.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"
#include "ui/form_note/form_note_image_block_editor.h"

#include <QSet>
#include <QVBoxLayout>

namespace sk {
namespace {

// One key per block: its id, and for a repeat of an id already seen the id with its count.
std::vector<QString> blockKeys(const FormNote& note) {
    std::vector<QString> keys;
    QHash<QString, int> seen;
    for (const FormNoteBlock& block : note.blocks) {
        const QString id = formNoteBlockId(block);
        // The count is read before it is raised, so ids a, b, a give the keys "a", "b" and "a",
        // newline, "1". The first holder keeps the plain id, which editorOf relies on.
        const int repeat = seen[id]++;
        keys.push_back(repeat == 0 ? id : id + QChar(u'\n') + QString::number(repeat));
    }
    return keys;
}

}  // namespace

FormNoteReorderableList::FormNoteReorderableList(const FormNoteAssetService& assets, QWidget* parent)
    : QWidget(parent), assets_(assets), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kGap);
}

FormNoteBlockEditor* FormNoteReorderableList::editorOf(const QString& blockId) const {
    return byKey_.value(blockId, nullptr);
}

void FormNoteReorderableList::setNote(const FormNote& note, bool isSelectingImage) {
    const std::vector<QString> keys = blockKeys(note);
    const QSet<QString> present(keys.begin(), keys.end());
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        FormNoteBlockEditor* editor = it.value();
        const bool stays = present.contains(it.key());
        if (stays) {
            ++it;
            continue;
        }
        // Removed from the layout and hidden at once, because the widget itself lives on until the
        // event loop deletes it.
        column_->removeWidget(editor);
        editor->hide();
        // The editor may be the one whose action led here: it goes once that action returns.
        editor->deleteLater();
        // erase returns the next entry, so the iterator is advanced by hand only for editors that
        // stay.
        it = byKey_.erase(it);
    }
    order_.clear();
    const int count = static_cast<int>(note.blocks.size());
    for (int index = 0; index < count; ++index) {
        const FormNoteBlock& block = note.blocks[index];
        // A new key is inserted here with a null editor. The reference stays valid only while
        // nothing else is inserted into byKey_, so makeEditor must not touch the hash.
        FormNoteBlockEditor*& editor = byKey_[keys[index]];
        // An id that now names another kind of block cannot reuse its editor.
        if (editor && editor->kind() != formNoteBlockType(block)) {
            column_->removeWidget(editor);
            editor->hide();
            editor->deleteLater();
            editor = nullptr;
        }
        if (!editor) editor = makeEditor(block);
        // Kept editors need this too, as their neighbours may have changed. The flags tell whether
        // a block precedes and follows; a lone block gets false for both.
        editor->setBlock(block, {index, index > 0, index < count - 1}, isSelectingImage);
        order_.push_back(editor);
    }
    // Laying the kept editors out again in the new order moves them without rebuilding them.
    for (FormNoteBlockEditor* editor : order_) column_->removeWidget(editor);
    for (FormNoteBlockEditor* editor : order_) {
        column_->addWidget(editor);
        // A child added to a parent that is already visible stays hidden until shown.
        editor->show();
    }
}

FormNoteBlockEditor* FormNoteReorderableList::makeEditor(const FormNoteBlock& block) {
    FormNoteBlockEditor* editor = makeFormNoteBlockEditor(block, assets_, this);
    connect(editor, &FormNoteBlockEditor::replaceRequested, this, &FormNoteReorderableList::replaceRequested);
    connect(editor, &FormNoteBlockEditor::deleteRequested, this, &FormNoteReorderableList::deleteRequested);
    connect(editor, &FormNoteBlockEditor::duplicateRequested, this, &FormNoteReorderableList::duplicateRequested);
    connect(editor, &FormNoteBlockEditor::moveUpRequested, this, &FormNoteReorderableList::moveUpRequested);
    connect(editor, &FormNoteBlockEditor::moveDownRequested, this, &FormNoteReorderableList::moveDownRequested);
    connect(editor, &FormNoteBlockEditor::dragEnded, this, &FormNoteReorderableList::finishDrag);
    if (auto* image = qobject_cast<FormNoteImageBlockEditor*>(editor))
        connect(image, &FormNoteImageBlockEditor::selectImageRequested, this,
                &FormNoteReorderableList::selectImageRequested);
    return editor;
}

std::vector<std::optional<QRect>> FormNoteReorderableList::rowRects() const {
    std::vector<std::optional<QRect>> rows;
    const int count = static_cast<int>(order_.size());
    for (int index = 0; index < count; ++index) {
        const FormNoteBlockEditor* editor = order_[index];
        if (!editor->isVisible()) {
            // The empty entry keeps positions in rows equal to those in order_, which finishDrag
            // uses to index both.
            rows.push_back(std::nullopt);
            continue;
        }
        QRect row(editor->mapToGlobal(QPoint()), editor->size());
        // An editor 100 high gets a row of 112, so a drop in the gap counts for the block above;
        // the last has no gap.
        if (index < count - 1) row.setHeight(row.height() + kGap);
        rows.push_back(row);
    }
    return rows;
}

void FormNoteReorderableList::finishDrag(int index, QPoint drop) {
    if (index < 0 || index >= static_cast<int>(order_.size())) return;
    const std::vector<std::optional<QRect>> rows = rowRects();
    const std::optional<int> target = findClosestDropTarget(index, drop, rows);
    if (!target) return;
    Q_EMIT reorderRequested(index, resolveDropInsertionIndex(*target, drop, rows[*target]));
}

}  // namespace sk
