#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_kind.h"
#include "application/archive/archive_package_types.h"

#include <QWidget>

#include <map>
#include <set>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace sk {

// What a checked package holds, as its preview says: a check or an error icon with the kind's
// label, when it was exported (local time), one pill per count in the manifest's order, then the
// warnings and, in the error colour, the errors. Built for one preview in the installed language.
class ArchivePreviewCard final : public QWidget {
    Q_OBJECT
public:
    explicit ArchivePreviewCard(const ArchiveImportPreview& preview, QWidget* parent = nullptr);

    // "Exported Jan 5, 2026 3:04 PM"; empty without an export time.
    QString exportedLine() const;

private:
    QLabel* exported_ = nullptr;
};

// The time a package was exported, in local time and the installed language.
QString formatExportedTime(const Timestamp& exportedAt);

// "Existing Items": one radio row per duplicate mode.
class ArchiveExistingItemsCard final : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveExistingItemsCard(QWidget* parent = nullptr);

    void showMode(ArchiveDuplicateMode mode);
    QRadioButton* modeButton(ArchiveDuplicateMode mode) const { return buttons_.at(mode); }

signals:
    void modeChosen(ArchiveDuplicateMode mode);

private:
    QButtonGroup* group_;
    std::map<ArchiveDuplicateMode, QRadioButton*> buttons_;
};

// "Restore Sections": one check box per section a full backup offers.
class ArchiveSectionsCard final : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveSectionsCard(QWidget* parent = nullptr);

    // Rebuilds the rows when the offered sections change, else only ticks them.
    void showSections(const std::vector<ArchivePackageKind>& available,
                      const std::set<ArchivePackageKind>& selected);
    std::vector<QCheckBox*> rows() const;

signals:
    void sectionToggled(ArchivePackageKind kind, bool selected);

private:
    QVBoxLayout* rowsLayout_;
    std::vector<ArchivePackageKind> shown_;
    std::vector<std::pair<ArchivePackageKind, QCheckBox*>> rows_;
};

}  // namespace sk
