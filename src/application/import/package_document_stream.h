#pragma once

#include "application/archive/vasorec_package_codec.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sk {

// The member of a record package's ZIP that holds its document.
inline const QString kRecordPackageDocument = QStringLiteral("export.json");

// A package document (or a list, see `ofList`) read as it arrives, piece by piece: every top-level member is kept but the
// elements of "records", each of which goes to the sink as soon as its text is complete, so that
// no more than one record is held at a time however many the document carries.
struct StreamedPackageDocument {
    // The document's members in their order; "records", when it is an array, empty.
    Json head;
    std::size_t recordCount = 0;
};

// Takes the document's bytes through `feed` and answers through `finish`. It accepts exactly the
// documents that decoding the whole text accepts (a JSON object in UTF-8, one "records" at most)
// and gives the same texts where decoding names the fault ("Invalid UTF-8 in the package
// document", "Root must be a JSON object"); a syntax error is the JSON parser's text for the
// member or record it is in. Duplicate members keep the last value, as decoding does.
class PackageDocumentStream {
public:
    using RecordSink = std::function<void(Json record)>;

    explicit PackageDocumentStream(RecordSink sink);
    // The same for a JSON text that is a list (a package's section of forms or classes): each of
    // its elements goes to the sink, and the head is an empty array. A root of any other kind is
    // kept whole as the head.
    static PackageDocumentStream ofList(RecordSink sink);
    // The same as a document, with each element of "records" handed on as its text, unparsed, so
    // that the caller parses it where it likes; a text that is no JSON is then the caller's to
    // refuse, in the records' order.
    using RecordTextSink = std::function<void(std::string text)>;
    static PackageDocumentStream ofRecordTexts(RecordTextSink sink);

    // False once the document is known to be bad (`finish` says why); the rest need not be fed.
    bool feed(const char* data, std::int64_t size);
    // After the last piece.
    [[nodiscard]] Result<StreamedPackageDocument, VasoRecFormatError> finish();

private:
    enum class Step {
        beforeRoot,
        firstKeyOrEnd,
        key,
        inKey,
        colon,
        value,
        inValue,
        afterValue,
        firstRecordOrEnd,
        record,
        inRecord,
        afterRecord,
        done,
    };

    bool take(char c);
    bool startCapture(char c);
    // The captured text is complete: decoded into the current member or handed on as a record.
    bool completeCapture();
    bool fail(QString message);

    RecordSink sink_;
    RecordTextSink textSink_;
    bool listRoot_ = false;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    StreamedPackageDocument document_;
    Step step_ = Step::beforeRoot;
    std::string key_;
    bool recordsSeen_ = false;
    // The member value, record or key being read: its text so far and where the reader is in it.
    std::string captured_;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    bool scalar_ = false;
    std::optional<QString> error_;
};

}  // namespace sk
