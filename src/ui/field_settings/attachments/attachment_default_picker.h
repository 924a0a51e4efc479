#pragma once

#include "domain/schema/default_attachments.h"
#include "ui/field_settings/field_settings_section.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class DefaultAttachmentTile;

// The default attachments of an image, file or file-and-images field: the files every new fill
// of the form starts with, kept whole inside the field's options under the type's key
// ("defaultImages", "defaultFiles", "defaultAttachments"). It shows a hint, the defaults as tiles
// (each removed with its button and reordered by its handle) or a line saying there are none,
// and a button that picks more files and prepares them as fill attachments are prepared
// (prepareDefaultAttachments), at most up to the field's maximum count.
//
// It holds no copy of the defaults beyond what it shows: its owner hands it the parsed list and
// the count after every change. Every write goes through the card's option update, asking for a
// rebuild. The pick needs the environment's attachment work (its file picker and processing);
// without it the button stays disabled.
class AttachmentDefaultPicker final : public QWidget {
    Q_OBJECT
public:
    AttachmentDefaultPicker(FormFieldType type, int previewSize, FieldOptionsUpdate onOptionsChanged,
                            const FieldInputEnvironment* environment, QWidget* parent = nullptr);

    // Shows these defaults and this maximum count (1..9).
    void setAttachments(QList<FormFieldDefaultAttachment> attachments, int maxCount);
    // Takes a new maximum count, the defaults staying as shown.
    void setMaxCount(int maxCount);

    // Picks files and adds what could be prepared (see the class). While it runs the button shows
    // a spinner and a second pick does nothing. The new defaults are added to those the options
    // hold when the pick ends, so a removal or a move made meanwhile stays; when the picker is
    // gone by then nothing is written.
    QCoro::Task<> pickAttachments();
    // Removes the default at `index` at once.
    void removeAttachment(int index);
    // Moves the default at `from` to `to`, counted before it is taken out (the drop index of a
    // drag): dropping it just behind itself moves nothing.
    void reorderAttachments(int from, int to);

    bool isPicking() const { return picking_; }
    QLabel* hint() const { return hint_; }
    QLabel* emptyText() const { return empty_; }
    QPushButton* pickButton() const { return pick_; }
    const std::vector<DefaultAttachmentTile*>& tiles() const { return tiles_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildTiles();
    void showButton();
    void retranslate();
    bool canPick() const;
    void write(QList<FormFieldDefaultAttachment> attachments);
    void dropTile(int index, QPoint feedbackTopLeft);

    FormFieldType type_;
    int previewSize_;
    FieldOptionsUpdate onOptionsChanged_;
    const FieldInputEnvironment* environment_;
    QList<FormFieldDefaultAttachment> attachments_;
    int maxCount_ = 1;
    bool picking_ = false;
    int focusHandleAfterRebuild_ = -1;
    QLabel* hint_;
    QWidget* list_;
    QVBoxLayout* listColumn_;
    QLabel* empty_;
    QPushButton* pick_;
    std::vector<DefaultAttachmentTile*> tiles_;
};

}  // namespace sk
