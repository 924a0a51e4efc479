#pragma once

#include "application/import/import_service.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

class AppNotificationHostController;

// The decisions of the "Import Records" sheet: which package file is chosen, what its validation
// found, how existing records are treated, and the import itself, through the import service.
//
// A chosen file's size is checked before a byte of it is read: over the package limit it is
// refused with the validator's own message. An import whose statistics hold errors keeps the
// sheet open with the first of them (and lists them beside the validation's); the counts are
// notified only when something was stored or skipped, and only an import without errors ends
// the sheet. Main thread only; the service and notifications must outlive the controller.
class RecordImportController final : public QObject {
    Q_OBJECT
public:
    struct State {
        // Shared, so that a state compares by which validation it shows, not by its records.
        std::shared_ptr<const ImportResult> validationResult;
        DuplicateMode duplicateMode = DuplicateMode::skip;
        bool isValidating = false;
        bool isImporting = false;
        std::optional<QString> fileName;
        std::optional<std::int64_t> fileSize;
        std::optional<QString> errorMessage;  // the error card
        QStringList importErrors;             // the messages of the last import's failed records

        bool operator==(const State&) const = default;
    };

    RecordImportController(ImportService& imports, AppNotificationHostController& notifications,
                           QObject* parent = nullptr);

    const State& state() const { return state_; }

    // The picker is open (or was closed without a file: pickCancelled).
    void pickStarted();
    void pickCancelled();
    // Takes the file at the path and validates it: "Error reading file" when it cannot be read or
    // is empty.
    void chooseFile(const QString& path);
    void clearFile();
    // Kept when another file is chosen.
    void setDuplicateMode(DuplicateMode mode);
    // True when the sheet is done: stored without errors.
    bool importRecords();

    // The number the import button names: in mode skip the records that are not here yet,
    // otherwise every record read.
    int importCount() const;
    // Every error the results card lists: the validation's, then the last import's.
    QStringList errorMessages() const;

signals:
    void changed();

private:
    void setState(State next);

    ImportService& imports_;
    AppNotificationHostController& notifications_;
    State state_;
};

}  // namespace sk
