#pragma once

#include "state/fields/attachment_field_controller.h"
#include "ui/fields/attachments/attachment_field_dialogs.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"

class QLabel;

namespace sk {

class AttachmentAddButton;

// The value of an attachment field as a list of SHA-256s; empty when it holds none. A hash may
// stand twice: the same bytes attached twice.
QStringList attachmentValueHashes(const std::optional<Json>& value);

// What the three attachment inputs share: the tiles of the stored attachments and placeholders,
// the add button while the field is filled and has room, the used/maximum counter and the text
// of an empty read-only field, all shown from an AttachmentFieldController, which decides every
// step; its notices become warning notifications. The value it reports goes to the host as a list
// of the attachments' SHA-256s. A tap on a tile opens it in every mode; adding, removing and
// reordering happen only while the form is filled.
class AttachmentFieldInput : public FieldInput {
    Q_OBJECT
public:
    ~AttachmentFieldInput() override;

    AttachmentFieldController& controller() const { return *controller_; }
    AttachmentTileArea* tileArea() const { return tiles_; }
    AttachmentAddButton* addButton() const { return add_; }
    QLabel* countLabel() const { return count_; }
    QLabel* emptyLabel() const { return empty_; }

protected:
    // How one kind of input lays its tiles out.
    struct Look {
        QLayout* layout;  // taken by the tile area
        AttachmentTileArea::StoredMaker makeStored;
        AttachmentTileArea::PendingMaker makePending;
        int gapBelowTiles;
        QString addIcon;
    };

    // `recordEntryId` owns the attachments; both environments must outlive the input.
    AttachmentFieldInput(FieldInputArgs args, const QString& key, AttachmentFieldKind kind,
                         const QString& recordEntryId, const FieldInputEnvironment& fields,
                         const AttachmentInputEnvironment& attachments, Look look, QWidget* parent);

    void argsUpdated(const FieldInputArgs& previous) override;
    void changeEvent(QEvent* event) override;

private:
    AttachmentFieldConfig configOf(const FieldInputArgs& args) const;
    void refresh();
    void showNotice(const AttachmentFieldNotice& notice);

    const FieldInputEnvironment& fields_;
    AttachmentFieldKind kind_;
    QString recordEntryId_;
    AttachmentFieldDialogs dialogs_;
    AttachmentFieldController* controller_;
    AttachmentTileArea* tiles_;
    AttachmentAddButton* add_;
    QLabel* count_;
    QLabel* empty_;
};

}  // namespace sk
