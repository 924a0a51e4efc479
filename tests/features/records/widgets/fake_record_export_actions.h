/*
 * Stands in for the export service so that tests can choose how and when an export ends. An
 * export, share or print method first records its call, then takes the next queued answer, waits
 * if that answer is held, and finally throws, fails or succeeds. Tests queue answers with
 * answerNext() before the action that should meet them. Held calls wait on a shared signal and on
 * counters in this object, so it has to outlive them.
 */
#pragma once

#include "features/records/widgets/record_export_actions.h"

#include "state/providers/kit/provider_state.h"

#include <qcoro/qcorosignal.h>

#include <deque>
#include <exception>
#include <optional>
#include <vector>

namespace sk::test {

// The export service of a sheet's test: it keeps every call with what it was given and answers
// with the answers it was given ahead, in order. Without one, a save answers the file
// "/exports/<call>" and a share or print true. A held answer waits for release().
class FakeRecordExportActions final : public RecordExportActions {
public:
    struct Call {
        QString name;
        QList<SavedRecord> records;
        // The optionals are filled only by calls that take such options, so reading pdf from a CSV
        // call finds none.
        std::optional<SavedRecordPdfOptions> pdf;
        std::optional<XlsxExportOptions> xlsx;
        std::optional<bool> includeMetadata;
    };
    struct Answer {
        std::optional<ExportResult> result;  // a save's file; none: the default one
        std::optional<ExportError> error;
        std::exception_ptr thrown;
        bool held = false;
    };

    void answerNext(Answer answer) { answers_.push_back(std::move(answer)); }
    // Lets every call held so far go on to its answer.
    void release() {
        // Covers the tickets given out up to now and no later ones. With two calls held, released_
        // becomes 2, and a third call held afterwards takes ticket 3 and waits for another
        // release.
        released_ = holds_;
        Q_EMIT gate_.changed();
    }

    const std::vector<Call>& calls() const { return calls_; }
    // The calls that came to their answer.
    int finished() const { return finished_; }

    QCoro::Task<Result<ExportResult, ExportError>> exportToVasoRec(QList<SavedRecord> records) override {
        calls_.push_back({"exportToVasoRec", records, {}, {}, {}});
        return answerSave("exportToVasoRec");
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToCsv(QList<SavedRecord> records,
                                                               bool includeMetadata) override {
        calls_.push_back({"exportToCsv", records, {}, {}, includeMetadata});
        return answerSave("exportToCsv");
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToXlsx(QList<SavedRecord> records,
                                                                XlsxExportOptions options) override {
        calls_.push_back({"exportToXlsx", records, {}, options, {}});
        return answerSave("exportToXlsx");
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToPdf(QList<SavedRecord> records,
                                                               SavedRecordPdfOptions options) override {
        calls_.push_back({"exportToPdf", records, options, {}, {}});
        return answerSave("exportToPdf");
    }
    QCoro::Task<Result<bool, ExportError>> shareXlsx(QList<SavedRecord> records, XlsxExportOptions options) override {
        calls_.push_back({"shareXlsx", records, {}, options, {}});
        return answerHandOver();
    }
    QCoro::Task<Result<bool, ExportError>> sharePdf(QList<SavedRecord> records, SavedRecordPdfOptions options) override {
        calls_.push_back({"sharePdf", records, options, {}, {}});
        return answerHandOver();
    }
    QCoro::Task<Result<bool, ExportError>> printPdf(QList<SavedRecord> records, SavedRecordPdfOptions options) override {
        calls_.push_back({"printPdf", records, options, {}, {}});
        return answerHandOver();
    }

private:
    Answer next() {
        // An empty answer means not held, no error and no exception, which gives the default
        // success.
        if (answers_.empty()) return {};
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    QCoro::Task<> held(const Answer& answer) {
        if (!answer.held) co_return;
        // Tickets start at 1 while released_ starts at 0, so a held call waits even if release()
        // ran before it.
        const int ticket = ++holds_;
        while (released_ < ticket) co_await qCoro(&gate_, &ProviderState::changed);
    }
    // The call name is taken by value because the coroutine may still need it after a wait, when
    // the caller's string is gone.
    QCoro::Task<Result<ExportResult, ExportError>> answerSave(QString call) {
        const Answer answer = next();
        co_await held(answer);
        // Counted after the wait but before the outcome, so calls that throw or fail count as
        // finished too.
        ++finished_;
        // An exception wins over an error, and an error over a result, if an answer sets more than
        // one.
        if (answer.thrown) std::rethrow_exception(answer.thrown);
        if (answer.error) co_return Failure{*answer.error};
        co_return Success{answer.result.value_or(ExportResult{"/exports/" + call, {}})};
    }
    QCoro::Task<Result<bool, ExportError>> answerHandOver() {
        const Answer answer = next();
        co_await held(answer);
        ++finished_;
        if (answer.thrown) std::rethrow_exception(answer.thrown);
        if (answer.error) co_return Failure{*answer.error};
        co_return Success{true};
    }

    std::vector<Call> calls_;
    std::deque<Answer> answers_;
    ProviderState gate_;
    int holds_ = 0;
    int released_ = 0;
    int finished_ = 0;
};

}  // namespace sk::test
