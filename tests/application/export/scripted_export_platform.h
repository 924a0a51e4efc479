#pragma once

#include "application/export/document_printer.h"
#include "application/export/export_save_dialog.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace sk::test {

// The save dialog of a test: answers in the order given (none: closed), keeps what was asked.
class ScriptedSaveDialog final : public ExportSaveDialog {
public:
    std::deque<std::optional<QString>> answers;
    QStringList asked;  // "title|suggested name|extension"

    std::optional<QString> askSavePath(const QString& title, const QString& suggestedName,
                                       const QString& extension) override {
        asked << title + '|' + suggestedName + '|' + extension;
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The printer of a test: answers `printed` and keeps each document it was given.
class ScriptedPrinter final : public DocumentPrinter {
public:
    bool printed = true;
    QStringList names;
    QByteArray lastPdf;

    QCoro::Task<bool> printPdf(QString documentName, QByteArray pdf) override {
        names << documentName;
        lastPdf = pdf;
        co_return printed;
    }
};

}  // namespace sk::test
