#pragma once

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "state/providers/kit/value_notifier.h"

#include <QCoreApplication>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace sk::test {

using Rendered = Result<SavedRecordPdf, SavedRecordPdfExportError>;

// An exporter whose renders end when the test says so, with the answer the test gives; a render
// whose caller has moved on ends cancelled, as the real one does at its next check.
class FakeExporter {
public:
    struct Render {
        SavedRecord record;
        SavedRecordPdfOptions options;
        PdfExportCancelCheck isCancelled;
        ValueNotifier<int> gate;
        std::optional<Rendered> answer;
        bool throws = false;
        bool endedCancelled = false;
    };

    SavedRecordPdfRender render() {
        return [this](SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) {
            auto& pending = *renders.emplace_back(std::make_unique<Render>());
            pending.record = std::move(record);
            pending.options = std::move(options);
            pending.isCancelled = std::move(isCancelled);
            return run(pending);
        };
    }

    // The render ends with `answer` (the awaiting steps resume through the event loop).
    void finish(std::size_t index, Rendered answer) {
        renders.at(index)->answer = std::move(answer);
        release(index);
    }
    void fail(std::size_t index) {
        renders.at(index)->throws = true;
        release(index);
    }

    std::vector<std::unique_ptr<Render>> renders;

private:
    void release(std::size_t index) {
        renders.at(index)->gate.set(1);
        QCoreApplication::processEvents();
    }
    static QCoro::Task<Rendered> run(Render& pending) {
        co_await qCoro(&pending.gate, &ProviderState::changed);
        if (pending.isCancelled()) {
            pending.endedCancelled = true;
            co_return Failure(SavedRecordPdfExportError{});
        }
        if (pending.throws) throw std::runtime_error("renderer broke");
        co_return *pending.answer;
    }
};

}  // namespace sk::test
