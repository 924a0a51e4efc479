/*
 * Splits a JSON package document that arrives in pieces into its members and the elements of
 * "records", so that the whole text is never held. Each character moves a state machine, `step_`,
 * whose place survives between pieces; a name, value or record gathers in `captured_` until it
 * closes, and is then parsed or handed on as raw text. Other members collect in the head. The
 * first error stops everything after it, and `finish` comes last, as it reports that error or
 * moves the document out.
 */
#include "application/import/package_document_stream.h"

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// JSON's own four blanks; `std::isspace` would also accept form feeds and vertical tabs.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const QString kRootNotObject = QStringLiteral("Root must be a JSON object");

}  // namespace

PackageDocumentStream::PackageDocumentStream(RecordSink sink) : sink_(std::move(sink)) {}

// The root is expected to be the list itself; a root of another kind is captured whole and becomes
// the head.
PackageDocumentStream PackageDocumentStream::ofList(RecordSink sink) {
    PackageDocumentStream list(std::move(sink));
    list.listRoot_ = true;
    return list;
}

// The record sink may be null because `completeCapture` hands each record to `textSink_` before it
// would reach `sink_`.
PackageDocumentStream PackageDocumentStream::ofRecordTexts(RecordTextSink sink) {
    PackageDocumentStream document(nullptr);
    document.textSink_ = std::move(sink);
    return document;
}

// Keeps the first message, since later ones could only follow from it, and answers false so that
// callers can return it directly.
bool PackageDocumentStream::fail(QString message) {
    if (!error_) error_ = std::move(message);
    return false;
}

bool PackageDocumentStream::feed(const char* data, std::int64_t size) {
    if (error_) return false;
    (void)QString(utf8_.decode(QByteArrayView(data, static_cast<qsizetype>(size))));
    // The decoder remembers an unfinished character between calls, so one cut by the end of a
    // piece is no error. Its text is dropped, but the conversion to QString is what makes the lazy
    // decoding run.
    if (utf8_.hasError()) return fail(QStringLiteral("Invalid UTF-8 in the package document"));
    const char* at = data;
    const char* const end = data + size;
    while (at != end) {
        // Inside a text or between the brackets of a member or record, the run up to the next
        // character that matters is taken whole.
        const bool capturing = step_ == Step::inKey || step_ == Step::inValue || step_ == Step::inRecord;
        // Scalars and the character after a backslash go through `take` one at a time, because
        // there any character may change the state.
        if (capturing && !scalar_ && !escaped_) {
            const char* stop = inString_ ? std::find_if(at, end, [](char c) { return c == '"' || c == '\\'; })
                                         : std::find_if(at, end, [](char c) {
                                               return c == '"' || c == '{' || c == '}' || c == '[' || c == ']';
                                           });
            captured_.append(at, stop);
            at = stop;
            if (at == end) break;
        }
        if (!take(*at++)) return false;
    }
    return true;
}

// The first character decides how the capture ends: '{' or '[' at depth 0 again, '"' at its
// closing quote, and anything else, such as 7 or a stray comma, as a scalar whose validity the
// JSON parser judges.
bool PackageDocumentStream::startCapture(char c) {
    captured_.assign(1, c);
    depth_ = (c == '{' || c == '[') ? 1 : 0;
    inString_ = c == '"';
    escaped_ = false;
    scalar_ = !inString_ && depth_ == 0;
    return true;
}

bool PackageDocumentStream::take(char c) {
    switch (step_) {
    case Step::beforeRoot:
        if (isSpace(c)) return true;
        if (listRoot_) {
            if (c == '[') {
                document_.head = Json::array();
                step_ = Step::firstRecordOrEnd;
                return true;
            }
            startCapture(c);
            step_ = Step::inValue;
            return true;
        }
        // Judged by this one character: "[1]" is reported as a wrong root, while "x" is a syntax
        // error.
        if (c != '{') return fail(c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n'
                                      ? kRootNotObject
                                      : QStringLiteral("syntax error: the package document is not JSON"));
        step_ = Step::firstKeyOrEnd;
        return true;
    case Step::firstKeyOrEnd:
    case Step::key:
        if (isSpace(c)) return true;
        // Only an empty object may close here. After a comma the step is `key`, so {"a":1,} fails
        // at the quote check below.
        if (c == '}' && step_ == Step::firstKeyOrEnd) {
            step_ = Step::done;
            return true;
        }
        if (c != '"') return fail(QStringLiteral("syntax error: a member's name was expected"));
        startCapture(c);
        step_ = Step::inKey;
        return true;
    case Step::colon:
        if (isSpace(c)) return true;
        if (c != ':') return fail(QStringLiteral("syntax error: ':' was expected after a member's name"));
        step_ = Step::value;
        return true;
    case Step::value:
        if (isSpace(c)) return true;
        // Only an array is streamed; "records" with another value, such as null, is captured and
        // lands in the head like other members.
        if (key_ == "records" && c == '[') {
            // The elements of the first list have already been handed on and cannot be taken back,
            // so a second one is refused.
            if (recordsSeen_) return fail(QStringLiteral("syntax error: \"records\" is given twice"));
            recordsSeen_ = true;
            document_.head[key_] = Json::array();
            step_ = Step::firstRecordOrEnd;
            return true;
        }
        startCapture(c);
        step_ = Step::inValue;
        return true;
    case Step::firstRecordOrEnd:
    case Step::record:
        if (isSpace(c)) return true;
        // A ']' after a comma does not end the list: it is captured as a scalar, which is no JSON.
        if (c == ']' && step_ == Step::firstRecordOrEnd) {
            step_ = listRoot_ ? Step::done : Step::afterValue;
            return true;
        }
        startCapture(c);
        step_ = Step::inRecord;
        return true;
    case Step::afterValue:
        if (isSpace(c)) return true;
        if (c == ',') step_ = Step::key;
        else if (c == '}') step_ = Step::done;
        else return fail(QStringLiteral("syntax error: ',' or '}' was expected after a member"));
        return true;
    case Step::afterRecord:
        if (isSpace(c)) return true;
        if (c == ',') step_ = Step::record;
        else if (c == ']') step_ = listRoot_ ? Step::done : Step::afterValue;
        else return fail(QStringLiteral("syntax error: ',' or ']' was expected after a record"));
        return true;
    case Step::done:
        if (isSpace(c)) return true;
        return fail(QStringLiteral("syntax error: text after the end of the package document"));
    case Step::inKey:
    case Step::inValue:
    case Step::inRecord: break;
    }

    // Inside a captured text: a scalar ends at the first character that cannot belong to it,
    // which is then read again in the step after it.
    if (scalar_) {
        // In [12, 3] the comma completes "12" and is then taken again as the separator. Completing
        // changes the step first, so this calls itself only once.
        if (isSpace(c) || c == ',' || c == '}' || c == ']') return completeCapture() && take(c);
        captured_.push_back(c);
        return true;
    }
    captured_.push_back(c);
    if (inString_) {
        // Only the one character after a backslash is passed over, so in "a\"b" the middle quote
        // does not end the string.
        if (escaped_) escaped_ = false;
        else if (c == '\\') escaped_ = true;
        else if (c == '"') {
            inString_ = false;
            // At depth 0 the string is the whole capture; deeper, it is only a part of an object
            // or array.
            if (depth_ == 0) return completeCapture();
        }
        return true;
    }
    // Both kinds of bracket share one count, so [} also closes here and is left for the JSON
    // parser to refuse. Brackets within strings never reach this point: {"a":"}"} closes at its
    // last character.
    if (c == '"') inString_ = true;
    else if (c == '{' || c == '[') ++depth_;
    else if ((c == '}' || c == ']') && --depth_ == 0) return completeCapture();
    return true;
}

bool PackageDocumentStream::completeCapture() {
    // The text goes out unparsed, so a record that is no JSON is found by the receiver and not by
    // this stream.
    if (step_ == Step::inRecord && textSink_) {
        ++document_.recordCount;
        textSink_(std::exchange(captured_, std::string()));
        step_ = Step::afterRecord;
        return true;
    }
    Json value;
    try {
        value = Json::parse(captured_);
    } catch (const Json::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    captured_.clear();
    switch (step_) {
    case Step::inKey:
        key_ = value.get<std::string>();
        step_ = Step::colon;
        return true;
    case Step::inValue:
        if (listRoot_) {
            document_.head = std::move(value);
            step_ = Step::done;
            return true;
        }
        if (key_ == "records") {
            // Catches a repeat in which the later value is no array; `take` catches the one in
            // which it is.
            if (recordsSeen_) return fail(QStringLiteral("syntax error: \"records\" is given twice"));
            recordsSeen_ = true;
        }
        // For names other than "records", a repeat replaces the earlier value.
        document_.head[key_] = std::move(value);
        step_ = Step::afterValue;
        return true;
    case Step::inRecord:
        ++document_.recordCount;
        sink_(std::move(value));
        step_ = Step::afterRecord;
        return true;
    default: return true;
    }
}

Result<StreamedPackageDocument, VasoRecFormatError> PackageDocumentStream::finish() {
    // A list's root that is a number or a word ends with the text.
    if (!error_ && listRoot_ && step_ == Step::inValue && scalar_) completeCapture();
    // Covers a document cut off anywhere, such as {"a":1 without its brace, and an empty one.
    if (!error_ && step_ != Step::done) fail(QStringLiteral("syntax error: the package document ends too soon"));
    if (error_) return Failure(VasoRecFormatError{*error_});
    // A root of {} sets no member, which leaves the head null, so it is made an empty object here.
    if (document_.head.is_null()) document_.head = Json::object();
    return Success(std::move(document_));
}

}  // namespace sk
