#pragma once

#include "application/export/export_service.h"

#include <QWidget>

class QLabel;

namespace sk {

// The success card of the export sheet: a check mark and "Export Successful", "Saved to: " and
// the file's path, and the number of the export's warnings when it has any.
class RecordExportSuccessCard final : public QWidget {
    Q_OBJECT
public:
    explicit RecordExportSuccessCard(QWidget* parent = nullptr);

    void setResult(const ExportResult& result);
    QLabel* pathLabel() const { return path_; }
    QLabel* warningsLabel() const { return warnings_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::optional<ExportResult> result_;
    QLabel* title_;
    QLabel* path_;
    QLabel* warnings_;
};

// The error card of the export sheet: the empty-state block in its card form, an error mark,
// "An unexpected error occurred" and the message.
class RecordExportErrorCard final : public QWidget {
    Q_OBJECT
public:
    explicit RecordExportErrorCard(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    const QString& message() const { return message_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    QString message_;
    QWidget* state_ = nullptr;
};

}  // namespace sk
