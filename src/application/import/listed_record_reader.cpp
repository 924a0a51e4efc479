/*
 * Parses and checks a package's records on worker threads while handing them on in their original
 * order. Texts gather into a batch, a full batch becomes one task, and a queue of futures, oldest
 * first, is emptied on the caller's thread, so delivery needs no lock. Reading a package whole
 * joins this to PackageDocumentStream, which supplies the texts, while a separate task reads the
 * members of a ZIP. A fault in the splitting, the JSON or the archive ends in nullopt rather than
 * a partial answer.
 */
#include "application/import/listed_record_reader.h"

#include "application/archive/vasorec_package_codec.h"
#include "application/archive/zip_archive.h"
#include "application/import/file_validator.h"
#include "application/import/package_document_stream.h"
#include "application/support/side_work_threads.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// Enough records to a task that starting it costs little beside reading them.
constexpr std::size_t kRecordsPerBatch = ListedRecordReader::kRecordsPerBatch;
// The batches being read or waiting to be handed on, besides the one being filled.
constexpr std::size_t kMostBatchesAhead = ListedRecordReader::kMostRecordsHeld / kRecordsPerBatch - 1;

// Runs on a worker, so it works from its arguments alone. The parser's exception becomes a
// `syntaxError` here, which leaves the receiver to decide what a broken text means for the
// package.
ListedRecordReading readListedRecord(const std::string& text, std::size_t index,
                                     const std::optional<QString>& sourceReferenceOverride) {
    ListedRecordReading reading;
    Json element;
    try {
        element = Json::parse(text);
    } catch (const Json::exception& error) {
        reading.syntaxError = QString::fromUtf8(error.what());
        return reading;
    }
    FileValidator::validateListedRecord(element, index, reading.checkErrors);
    if (reading.checkErrors.isEmpty())
        reading.parsed = RecordParser::parseListedRecord(element, sourceReferenceOverride);
    return reading;
}

}  // namespace

ListedRecordReader::ListedRecordReader(std::optional<QString> sourceReferenceOverride, Delivery deliver)
    : sourceReferenceOverride_(std::move(sourceReferenceOverride)),
      deliver_(std::move(deliver)) {
    texts_.reserve(kRecordsPerBatch);
}

ListedRecordReader::~ListedRecordReader() {
    // The tasks hold their own copies; they are waited for only so that none outlives the reading.
    for (Batch& batch : reading_) batch.readings.waitForFinished();
}

void ListedRecordReader::add(std::string text) {
    if (!delivering_) {
        ++nextIndex_;
        return;
    }
    texts_.push_back(std::move(text));
    if (texts_.size() < kRecordsPerBatch) return;
    startBatch();
    // With 64 to a batch and 192 records at most, two batches may stay ahead: starting a third
    // makes this wait for the oldest, which leaves 128 records queued and room for 64 more to
    // gather.
    deliverRead(reading_.size() > kMostBatchesAhead);
}

// The last batch may be short: 130 records make two of 64 and one of 2. After a refusal the queued
// batches are still waited for, but their readings are dropped.
void ListedRecordReader::finish() {
    if (!texts_.empty() && delivering_) startBatch();
    texts_.clear();
    while (!reading_.empty()) deliverRead(true);
}

void ListedRecordReader::startBatch() {
    // The index is fixed before the task starts, so readings carry their place in the whole list:
    // the third batch begins at 128 and its text at 5 is record 133.
    const std::size_t first = nextIndex_;
    nextIndex_ += texts_.size();
    std::vector<std::string> texts = std::exchange(texts_, {});
    texts_.reserve(kRecordsPerBatch);
    // The task takes the texts and a copy of the reference and captures no `this`, so the caller
    // can go on filling `texts_` meanwhile.
    reading_.push_back(
        Batch{QtConcurrent::run(&sideWorkThreads(), [texts = std::move(texts), first, reference = sourceReferenceOverride_] {
            std::vector<ListedRecordReading> readings;
            readings.reserve(texts.size());
            for (std::size_t at = 0; at < texts.size(); ++at)
                readings.push_back(readListedRecord(texts[at], first + at, reference));
            return readings;
        })});
}

// Only the front is ever looked at: a later batch that finishes first waits behind it, which is
// what keeps the records in order.
void ListedRecordReader::deliverRead(bool waitForOne) {
    if (waitForOne && !reading_.empty()) deliverFront();
    while (!reading_.empty() && reading_.front().readings.isFinished()) deliverFront();
}

void ListedRecordReader::deliverFront() {
    Batch batch = std::move(reading_.front());
    reading_.pop_front();
    std::vector<ListedRecordReading> readings = batch.readings.takeResult();
    for (ListedRecordReading& reading : readings) {
        // A refusal drops the rest of this batch, and later batches pass through here without a
        // delivery.
        if (!delivering_) break;
        delivering_ = deliver_(std::move(reading));
    }
}

std::optional<SideBySidePackage> readRecordPackageSideBySide(
    const QByteArray& bytes, const std::optional<QString>& sourceReferenceOverride) {
    if (FileValidator::checkFileSize(bytes.size())) return std::nullopt;
    // Decoding reads every member of a ZIP, so each must read here too; this goes on meanwhile.
    std::optional<QFuture<bool>> membersRead;
    QByteArray document = bytes;
    if (VasoRecPackageCodec::isZip(bytes)) {
        // The task opens an archive of its own, so the two threads share no reader, and its copy
        // of `bytes` keeps the data alive.
        membersRead = QtConcurrent::run([bytes] {
            auto archive = ZipArchive::open(bytes, kVasoRecZipLimits);
            return archive.isSuccess() && archive.value().readAll().isSuccess();
        });
        auto archive = ZipArchive::open(bytes, kVasoRecZipLimits);
        auto read =
            archive.isSuccess() ? std::optional(archive.value().read(kRecordPackageDocument)) : std::nullopt;
        if (!read || read->isFailure()) {
            // Waited for even though the answer is known, so that the task does not outlive the
            // call.
            membersRead->waitForFinished();
            return std::nullopt;
        }
        document = std::move(read->value());
    }

    SideBySidePackage package;
    bool readAlike = true;
    // Called on this thread from within `add` and `finish`, so the locals it captures by reference
    // need no guarding.
    ListedRecordReader records(sourceReferenceOverride, [&](ListedRecordReading reading) {
        if (reading.syntaxError) return readAlike = false;
        package.checkErrors.append(std::move(reading.checkErrors));
        // After the first check error no more records are kept, yet reading goes on so that the
        // problems of later records are gathered too.
        if (reading.parsed && package.checkErrors.isEmpty()) {
            if (reading.parsed->isSuccess())
                package.records.records.append(std::move(reading.parsed->value()));
            else
                package.records.errors.append(reading.parsed->error());
        }
        return true;
    });
    PackageDocumentStream stream =
        PackageDocumentStream::ofRecordTexts([&records](std::string text) { records.add(std::move(text)); });
    // In pieces, so that the records of the first are being read while the next is split.
    constexpr qsizetype kPiece = 1 << 20;
    for (qsizetype at = 0; at < document.size() && readAlike; at += kPiece) {
        if (!stream.feed(document.constData() + at, std::min(kPiece, document.size() - at))) break;
        // Picks up a refusal that came while this piece was fed, so the loop stops before
        // splitting the next.
        readAlike = records.delivering();
    }
    // Must come before `readAlike` is judged: the last batches are handed on here and may still
    // hold a syntax error.
    records.finish();
    auto streamed = stream.finish();
    const bool membersReadAlike = !membersRead || membersRead->result();
    if (!readAlike || streamed.isFailure() || !membersReadAlike) return std::nullopt;
    // Records kept before the first check error are dropped here: if only record 3 fails, records
    // 0 to 2 go as well.
    if (!package.checkErrors.isEmpty()) package.records = {};
    package.head = std::move(streamed.value().head);
    package.recordCount = streamed.value().recordCount;
    return package;
}

}  // namespace sk
