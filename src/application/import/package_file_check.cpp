#include "application/import/package_file_check.h"

#include "core/logging/log.h"

#include <utility>

namespace sk {
namespace {

// How far reading a package file may grow the program before the heap's freed pages are handed
// back. The pages the passing records and photos went through are freed between the store's
// lasting entries, so the allocator cannot give them back by itself: whatever is allowed here
// stays on top of the import's own peak. A pass over the heap costs a few milliseconds (tens in a
// large heap). A restore of 10,000 records with 1,000 photos peaks about 1.5 MB lower at 1 MB than
// at 4 MB.
constexpr std::int64_t kPackageReadGrowth = 1 << 20;

}  // namespace

// Each record is checked and read as soon as its text is complete; the ones that read wait for
// the sink only in what it keeps. Parsing stops at the first record the checks refuse: the file
// is then refused whole. Records are read side by side on worker threads while the document
// inflates and the sink takes the ones before. A record that is no JSON ends the reading as the
// first fault in the text: what came after it is not taken.
PackageFileCheck::PackageFileCheck(const RecordPackageFile& file, std::optional<QString> fileName,
                                   const ExistingRecordIds& existing, ParsedRecordSink sink)
    : sink_(std::move(sink)),
      memory_(kPackageReadGrowth),
      records_(fileName, [this](ListedRecordReading reading) { return take(std::move(reading)); }),
      stream_(PackageDocumentStream::ofRecordTexts([this](std::string text) { records_.add(std::move(text)); })) {
    result_.fileName = std::move(fileName);
    result_.packageFile = file;
    auto opened = ZipFileReader::open(file.path, file.limits);
    if (opened.isFailure()) {
        failure_ = toText(opened.error());
        return;
    }
    package_.emplace(std::move(opened.value()));
    if (!package_->contains(kRecordPackageDocument)) {
        failure_ = QStringLiteral("Archive is missing export.json");
        return;
    }
    existing_ = existing();
    auto document = package_->openMember(kRecordPackageDocument);
    if (document.isFailure()) {
        readFailure_ = document.error();
        return;
    }
    document_.emplace(std::move(document.value()));
}

bool PackageFileCheck::readNext() {
    if (!document_ || refused_) return false;
    auto read = document_->next();
    if (read.isFailure()) {
        readFailure_ = read.error();
        document_.reset();
        return false;
    }
    if (read.value().isEmpty()) {
        document_.reset();
        return false;
    }
    refused_ = !stream_.feed(read.value().data(), read.value().size()) || !records_.delivering();
    return !refused_;
}

bool PackageFileCheck::take(ListedRecordReading reading) {
    memory_.step();
    if (reading.syntaxError) {
        recordSyntaxError_ = std::move(reading.syntaxError);
        return false;
    }
    checkErrors_.append(std::move(reading.checkErrors));
    if (!checkErrors_.isEmpty()) return true;
    if (reading.parsed->isFailure()) {
        readErrors_.append(reading.parsed->error());
        return true;
    }
    ParsedRecord& record = reading.parsed->value();
    if (existing_ && existing_->contains(record.recordId)) {
        record.existsLocally = true;
        warnings_.append("Record \"" + record.recordId + "\" already exists locally");
    }
    sink_(std::move(record));
    return true;
}

ImportResult PackageFileCheck::invalid(const QString& why) {
    result_.errors.append(InvalidFileError{QStringLiteral("Invalid VasoRec package: ") + why});
    return std::move(result_);
}

ImportResult PackageFileCheck::finish() {
    if (failure_) return invalid(*failure_);
    records_.finish();
    memory_.finish();
    if (recordSyntaxError_) return invalid(*recordSyntaxError_);
    // A document refused while it was read says why itself; a read that failed only then.
    if (readFailure_ && !refused_) return invalid(toText(*readFailure_));
    auto streamed = stream_.finish();
    if (streamed.isFailure()) return invalid(streamed.error().message);

    result_.packageAttachments = streamed.value().head.value("attachments", Json());
    FileValidation validation = FileValidator::validateStreamedDocument(
        std::move(streamed.value().head), streamed.value().recordCount, std::move(checkErrors_), false);
    if (!validation.errors.isEmpty()) {
        result_.errors = std::move(validation.errors);
        return std::move(result_);
    }
    result_.recordsRead = true;
    result_.errors = std::move(readErrors_);
    if (!existing_) {
        log(QStringLiteral("Could not load the existing record ids."), QStringLiteral("ImportService"), LogLevel::warning);
        result_.errors.append(ExistingRecordsUnknownError{});
        return std::move(result_);
    }
    result_.warnings = std::move(warnings_);
    return std::move(result_);
}

}  // namespace sk
