#pragma once

#include "features/archive/archive_import_controller.h"

#include <QWidget>

#include <memory>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace sk {

class ArchiveExistingItemsCard;
class ArchiveInlineNotice;
class ArchivePreviewCard;
class ArchiveSectionsCard;
class DesktopSeam;
class EmptyState;
class FilePicker;

// "/forms/import", "/classes/import", "/groups/import", "/records/import",
// "/settings/data/restore" and "/settings/data/restore-profile": the action card (the chosen file,
// the last failure, Choose Archive and Import Archive), then the empty state until a file was
// checked, then its preview, how existing items are handled and, for a full backup, the sections
// to restore. The picker opens once after the first frame; a file of the kind may also be dropped
// on the page. The controller holds every decision; the picker and the desktop seam answer its
// questions (the safety backup and Link ID dialogs).
class ArchiveImportScreen final : public QWidget {
    Q_OBJECT
public:
    // `picker` and `desktop` must outlive the screen.
    ArchiveImportScreen(ArchivePackageKind kind, QString returnRoute,
                        ArchiveImportCollaborators collaborators, FilePicker& picker, DesktopSeam& desktop,
                        QWidget* parent = nullptr);
    ~ArchiveImportScreen() override;

    ArchiveImportController& controller() const { return *controller_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* importButton() const { return import_; }
    EmptyState* emptyState() const { return empty_; }
    ArchivePreviewCard* previewCard() const { return previewCard_; }
    ArchiveExistingItemsCard* existingItemsCard() const { return existing_; }
    ArchiveSectionsCard* sectionsCard() const { return sections_; }
    ArchiveInlineNotice* fileNotice() const { return fileNotice_; }
    ArchiveInlineNotice* errorNotice() const { return errorNotice_; }

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    QWidget* buildActionCard();
    void buildPreview();
    void render();
    std::optional<QString> droppedFile(const QMimeData* data) const;

    std::unique_ptr<ArchiveImportController> controller_;
    DesktopSeam& desktop_;
    QWidget* content_ = nullptr;
    QVBoxLayout* actionColumn_ = nullptr;
    ArchiveInlineNotice* fileNotice_ = nullptr;
    ArchiveInlineNotice* errorNotice_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* import_ = nullptr;
    QStackedWidget* body_ = nullptr;
    EmptyState* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* previewColumn_ = nullptr;
    ArchivePreviewCard* previewCard_ = nullptr;
    ArchiveExistingItemsCard* existing_ = nullptr;
    ArchiveSectionsCard* sections_ = nullptr;
    bool rebuildQueued_ = false;
};

}  // namespace sk
