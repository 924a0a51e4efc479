#pragma once

#include "application/import/import_error.h"
#include "application/import/record_parser.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// What reading the text of one element of a package's "records" found: the JSON parser's words
// when the text is no JSON; otherwise the file checks' problems with the element and, when it
// passed them, the record read from it.
struct ListedRecordReading {
    std::optional<QString> syntaxError;
    ImportErrors checkErrors;
    std::optional<Result<ParsedRecord, RecordValidationError>> parsed;
};

// Reads the texts of a package's records (from PackageDocumentStream::ofRecordTexts) side by side
// on the few side work threads (sideWorkThreads), a batch at a time, and hands each reading to `deliver` on the caller's thread
// in the records' order, as soon as it and those before it are read. At most `kMostRecordsHeld`
// records (texts waiting or being read, readings not yet handed on) are held at once, however
// many workers there are, so that what is held does not grow with the package or the machine;
// meanwhile the caller goes on with the readings it got (storing the records before, say). Not
// thread-safe itself.
class ListedRecordReader {
public:
    static constexpr std::size_t kRecordsPerBatch = 64;
    // A batch for each of the reading threads (sideWorkThreads) and the one being filled: more
    // ahead only held more records without storing them sooner.
    static constexpr std::size_t kMostRecordsHeld = 3 * kRecordsPerBatch;

    // Answers false to be handed nothing more: the rest is read no further.
    using Delivery = std::function<bool(ListedRecordReading reading)>;

    ListedRecordReader(std::optional<QString> sourceReferenceOverride, Delivery deliver);
    ~ListedRecordReader();
    ListedRecordReader(const ListedRecordReader&) = delete;
    ListedRecordReader& operator=(const ListedRecordReader&) = delete;

    // The next element's text.
    void add(std::string text);
    // Waits for what is being read and hands it on.
    void finish();
    // False once `deliver` answered false.
    bool delivering() const { return delivering_; }

private:
    struct Batch {
        QFuture<std::vector<ListedRecordReading>> readings;
    };

    void startBatch();
    // Hands on the batches read so far, in order; with `waitForOne`, waits for the first if needed.
    void deliverRead(bool waitForOne);
    void deliverFront();

    std::optional<QString> sourceReferenceOverride_;
    Delivery deliver_;
    std::vector<std::string> texts_;
    std::size_t nextIndex_ = 0;  // the index in "records" of the first text in `texts_`
    std::deque<Batch> reading_;
    bool delivering_ = true;
};

// A record package's document read with its records read side by side: the document with
// "records" empty when it was an array, how many it listed, the file checks' problems with them
// and the records read (read only when every record passed the checks), in order.
struct SideBySidePackage {
    Json head;
    std::size_t recordCount = 0;
    ImportErrors checkErrors;
    ParsedRecords records;
};

// `bytes` read as decoding a whole record package reads them, its document split into its records'
// texts and these read on worker threads while every member of a ZIP is checked on another. Nullopt
// whenever the file is refused or not read alike (a file over the size cap, a ZIP that fails, a
// document that is not JSON or is written in a way the splitting does not follow): decoding the
// package whole then gives the words of its fault.
std::optional<SideBySidePackage> readRecordPackageSideBySide(
    const QByteArray& bytes, const std::optional<QString>& sourceReferenceOverride);

}  // namespace sk
