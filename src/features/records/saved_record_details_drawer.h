#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"

#include <QMap>
#include <QWidget>

#include <vector>

class QPushButton;

namespace sk {

class FormInfoDrawerShell;
class FormInfoSummaryCard;
class FormNoteAssetService;

// The code a record's form shows: its snapshot's code in upper case, else the one made from the
// snapshot's title ("SYF" for "Science Year Five", "FRM" for none).
QString displayTemplateSnapshotCode(const TemplateSnapshot& snapshot);

// "Record Details", the right-hand drawer of a saved record's page: "Basic Information" (the form,
// code, version, author, created, saved, where an edited copy came from, the number of fields),
// the actions (Edit Record, Reuse Data in Form, Create Form From This Record, Create Class From
// This Record when the record can give its class back, PDF Preview, Export, Archive or Restore,
// Delete), the description and the form note. It shows the record it is given; every button goes
// out as a signal. Escape asks to close it.
class SavedRecordDetailsDrawer final : public QWidget {
    Q_OBJECT
public:
    enum class Action { edit, reuse, createForm, createClass, pdfPreview, exportRecord, toggleArchived, remove };

    // `notes` outlives the drawer.
    explicit SavedRecordDetailsDrawer(const FormNoteAssetService& notes, QWidget* parent = nullptr);

    void showRecord(const SavedRecord& record, const std::vector<TransitTable>& tables);

    FormInfoDrawerShell* shell() const { return shell_; }
    FormInfoSummaryCard* summary() const { return summary_; }
    // Null for an action the record does not offer.
    QPushButton* button(Action action) const;
    QSize sizeHint() const override;

signals:
    void triggered(sk::SavedRecordDetailsDrawer::Action action);
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    const FormNoteAssetService& notes_;
    FormInfoDrawerShell* shell_;
    FormInfoSummaryCard* summary_ = nullptr;
    QWidget* content_ = nullptr;
    QMap<Action, QPushButton*> buttons_;
    SavedRecord record_;
    std::vector<TransitTable> tables_;
};

}  // namespace sk
