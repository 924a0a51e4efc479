#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QToolButton;

namespace sk {

class AppNotificationService;
class AttachmentFieldController;
class AttachmentFieldDialogs;
class AttachmentTileArea;
class DesktopSeam;
class MediaProcessingLoadingIndicator;
struct AttachmentFieldNotice;
struct AttachmentInputEnvironment;

// The images of one student's note: the add control that goes beside the note's field and the
// images that go under it, as 117-wide cards in a wrap (the stored ones in their order with
// remove, size and grip, then the placeholders of those being prepared). The add control is an
// icon button, "Add Image" while there is room, else "Maximum of N images allowed"; it stays off
// until the stored images have loaded (so a quick press cannot pass the limit) and while an add
// runs, which shows the spinner in its place. Picked images are prepared and stored one after
// another under the tracker's label "note-image:" + record + ":" + field, so the fill waits for
// them before it saves or leaves. A read-only note shows the add control off and the images
// without actions; a tap views an image full size either way. All of it is decided by the
// attachment controller it holds; this only words its notices.
class ClassSelectorNoteImages final : public QObject {
    Q_OBJECT
public:
    struct Owner {
        QString recordEntryId;  // the record the images belong to
        QString fieldId;        // the note's image field id
        int maxCount = 1;
        bool editable = false;
    };

    // `attachments`, `desktop` and `notifications` must outlive it; the widgets it makes belong to
    // `host` until they are placed.
    ClassSelectorNoteImages(Owner owner, const AttachmentInputEnvironment& attachments, DesktopSeam& desktop,
                            AppNotificationService& notifications, QWidget& host);
    ~ClassSelectorNoteImages() override;

    QToolButton* addButton() const { return add_; }
    AttachmentTileArea* list() const { return list_; }
    AttachmentFieldController& controller() const { return *controller_; }
    // Stored images, or placeholders of images being prepared.
    bool hasImages() const;

signals:
    // The stored images changed (added, removed, moved).
    void changed();

private:
    void refresh();
    void showNotice(const AttachmentFieldNotice& notice);
    void add();

    AppNotificationService& notifications_;
    std::unique_ptr<AttachmentFieldDialogs> dialogs_;
    AttachmentFieldController* controller_;
    QToolButton* add_;
    MediaProcessingLoadingIndicator* spinner_ = nullptr;
    bool refocus_ = false;
    AttachmentTileArea* list_;
    const AttachmentInputEnvironment& attachments_;
};

}  // namespace sk
