#pragma once

#include "application/export/document_printer.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/export/statistics_chart_capture.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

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

// The share sheet of a test: answers `outcome` (shared, dismissed or a failure) and keeps each
// file it was given.
class ScriptedShareSheet final : public ExportShareSheet {
public:
    Result<bool, QString> outcome = Success(true);
    QStringList names;
    QByteArray lastBytes;

    QCoro::Task<Result<bool, QString>> shareFile(QString fileName, QByteArray bytes) override {
        names << fileName;
        lastBytes = bytes;
        Result<bool, QString> answer = outcome;  // a copy: the outcome stays for the next share
        co_return answer;
    }
};

// The chart capture of a test: answers every chart with `png` (none: nothing drawn), or throws
// `failure` when one is set; keeps the charts it was asked to draw.
class ScriptedChartCapture final : public StatisticsChartCapture {
public:
    std::optional<QByteArray> png;
    std::optional<std::string> failure;
    QList<StatisticsVisualDisplay> asked;

    QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay visual) override {
        asked.append(visual);
        if (failure) throw std::runtime_error(*failure);
        std::optional<QByteArray> answer = png;
        co_return answer;
    }
};

}  // namespace sk::test
