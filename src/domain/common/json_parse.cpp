#include "domain/common/json.h"
#include "domain/common/json_scanner.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sk {
namespace {

// Builds the value of a JSON text as the parser reads it, with the value Json::parse gives (a
// repeated key keeps its first place and its last value). A map's members wait in a list of
// their own until the map closes and then move into it at its full size: a map grown member by
// member copies every member it holds each time it grows, as its keys cannot move.
class JsonTreeBuilder {
public:
    using Text = std::string;

    explicit JsonTreeBuilder(bool throwOnError) : throwOnError_(throwOnError) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(Json(value)); }
    bool string(Json::string_t& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(true); }
    bool key(Json::string_t& key) {
        levels_[depth_ - 1].key = std::move(key);
        return true;
    }
    bool end_object() {
        Level& level = levels_[--depth_];
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(level.members.size());
        if (level.members.size() <= kLinearKeySearch) {
            for (auto& [key, value] : level.members) {
                const auto same = std::find_if(members.begin(), members.end(),
                                               [&key](const auto& member) { return member.first == key; });
                if (same != members.end())
                    same->second = std::move(value);
                else
                    members.emplace_back(std::move(key), std::move(value));
            }
        } else {
            // A map of many members finds a repeated key by its hash, not by comparing it with
            // every member before it.
            std::unordered_map<std::string, std::size_t> places;
            places.reserve(level.members.size());
            for (auto& [key, value] : level.members) {
                const auto [place, isNew] = places.try_emplace(key, members.size());
                if (isNew)
                    members.emplace_back(std::move(key), std::move(value));
                else
                    (members.begin() + std::ptrdiff_t(place->second))->second = std::move(value);
            }
        }
        level.members.clear();
        return add(std::move(object));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        Level& level = levels_[--depth_];
        Json array(Json::value_t::array);
        array.get_ref<Json::array_t&>().assign(std::make_move_iterator(level.items.begin()),
                                               std::make_move_iterator(level.items.end()));
        level.items.clear();
        return add(std::move(array));
    }
    template <class Error>
    bool parse_error(std::size_t, const std::string&, const Error& error) {
        if (throwOnError_) throw error;
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    Json take() { return std::move(root_); }
    // Empty again, as made, with the room its levels grew; what a failed reading left open goes.
    void restart() {
        for (std::size_t depth = 0; depth < depth_; ++depth) {
            levels_[depth].members.clear();
            levels_[depth].items.clear();
        }
        depth_ = 0;
        failed_ = false;
        root_ = Json();
    }

private:
    static constexpr std::size_t kLinearKeySearch = 24;

    // An open map or list; kept for the next one at its depth, with the room it grew.
    struct Level {
        bool object = false;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> items;
        std::string key;
    };

    bool open(bool object) {
        if (depth_ == levels_.size()) levels_.emplace_back();
        levels_[depth_++].object = object;
        return true;
    }
    bool add(Json value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Level& level = levels_[depth_ - 1];
        if (level.object)
            level.members.emplace_back(std::move(level.key), std::move(value));
        else
            level.items.push_back(std::move(value));
        return true;
    }

    bool throwOnError_;
    bool failed_ = false;
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    Json root_;
};

// Takes what a reading checks and keeps nothing of it, texts included: a value passed over.
struct JsonChecker {
    struct Text {
        void append(const char*, const char*) {}
        void push_back(char) {}
    };
    bool boolean(bool) { return true; }
    bool null() { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Text&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(Text&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
};

// Reads a JSON text into the builder a span at a time, where the library's lexer takes each
// character through several calls. It reads only what it is sure the library reads alike and
// gives up on anything else (a text that is no JSON, an integer too large for 64 bits, a number
// the library may read otherwise, a byte-order mark, nesting deeper than it recurses): the
// library's parser then reads the text from the start, with its own values and errors.
template <class Builder>
class QuickJsonReader {
public:
    QuickJsonReader(std::string_view text, Builder& builder)
        : at_(text.data()), end_(text.data() + text.size()), builder_(builder) {}

    bool readWhole() {
        skipBlanks();
        if (!readValue(0)) return false;
        skipBlanks();
        return at_ == end_;
    }

    static constexpr int kDeepest = 200;

    // The steps of a reading one member at a time (JsonScanner).
    bool atEnd() const { return at_ == end_; }
    char peek() const { return *at_; }
    void advance() { ++at_; }
    // What is left of the text, and a move to a place further in it.
    std::string_view rest() const { return {at_, std::size_t(end_ - at_)}; }
    void moveTo(const char* place) { at_ = place; }
    void moveTo(const char* start, const char* end) {
        at_ = start;
        end_ = end;
    }
    void skipBlanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool take(char expected) {
        skipBlanks();
        if (at_ == end_ || *at_ != expected) return false;
        ++at_;
        return true;
    }
    // The value from here, into the builder; `depth` is the number of maps and lists around it.
    bool readValue(int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return readContainer(true, depth + 1);
            case '[': return readContainer(false, depth + 1);
            case '"': {
                ++at_;
                typename Builder::Text text;
                return readString(text) && builder_.string(text);
            }
            case 't': return takeWord("true") && builder_.boolean(true);
            case 'f': return takeWord("false") && builder_.boolean(false);
            case 'n': return takeWord("null") && builder_.null();
            default: return readNumber();
        }
    }

    // From after the opening quote to after the closing one. Plain runs are copied whole; the
    // UTF-8 is checked as the library checks it (well-formed sequences only).
    template <class Text>
    bool readString(Text& text) {
        const char* run = at_;
        for (;;) {
            skipPlainWords();
            if (at_ == end_) return false;
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                text.append(run, at_);
                ++at_;
                return true;
            }
            if (byte == '\\') {
                text.append(run, at_);
                ++at_;
                if (!readEscape(text)) return false;
                run = at_;
            } else if (byte < 0x20) {
                return false;
            } else if (byte < 0x80) {
                ++at_;
            } else if (!skipUtf8Sequence()) {
                return false;
            }
        }
    }

private:
    bool takeWord(std::string_view word) {
        if (std::size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // A map or a list, from its opening bracket on.
    bool readContainer(bool object, int depth) {
        if (depth > kDeepest) return false;
        ++at_;
        const char closer = object ? '}' : ']';
        if (object)
            builder_.start_object(std::size_t(-1));
        else
            builder_.start_array(std::size_t(-1));
        const auto close = [this, object] { return object ? builder_.end_object() : builder_.end_array(); };
        skipBlanks();
        if (at_ != end_ && *at_ == closer) {
            ++at_;
            return close();
        }
        for (;;) {
            if (object && !readKey()) return false;
            skipBlanks();
            if (!readValue(depth)) return false;
            skipBlanks();
            if (at_ == end_) return false;
            const char next = *at_++;
            if (next == closer) return close();
            if (next != ',') return false;
        }
    }

    bool readKey() {
        if (!take('"')) return false;
        typename Builder::Text key;
        if (!readString(key) || !take(':')) return false;
        return builder_.key(key);
    }

    // Passes eight bytes at a time to the first that ends the plain run: a quote, a backslash, a
    // control character or a byte of a longer UTF-8 sequence. Each test flags the high bit of a
    // byte that matches; it may flag bytes after one that does, never before, so the lowest flag
    // is the first such byte. The last few bytes of the text are left to the caller.
    void skipPlainWords() {
        static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        while (end_ - at_ >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at_, 8);
            const std::uint64_t quote = word ^ (kOnes * '"');
            const std::uint64_t backslash = word ^ (kOnes * '\\');
            const std::uint64_t stops = ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                                        ((word - kOnes * 0x20) & ~word) | word;
            if (const std::uint64_t flags = stops & kHighs) {
                at_ += std::countr_zero(flags) / 8;
                return;
            }
            at_ += 8;
        }
    }

    bool skipUtf8Sequence() {
        const auto lead = static_cast<unsigned char>(*at_);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        int following = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end_ - at_ <= following) return false;
        for (int index = 1; index <= following; ++index) {
            const auto next = static_cast<unsigned char>(at_[index]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        at_ += following + 1;
        return true;
    }

    template <class Text>
    bool readEscape(Text& text) {
        if (at_ == end_) return false;
        const char kind = *at_++;
        switch (kind) {
            case '"': text.push_back('"'); return true;
            case '\\': text.push_back('\\'); return true;
            case '/': text.push_back('/'); return true;
            case 'b': text.push_back('\b'); return true;
            case 'f': text.push_back('\f'); return true;
            case 'n': text.push_back('\n'); return true;
            case 'r': text.push_back('\r'); return true;
            case 't': text.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t point = 0;
        if (!readHex4(point)) return false;
        if (point >= 0xDC00 && point <= 0xDFFF) return false;
        if (point >= 0xD800 && point <= 0xDBFF) {
            std::uint32_t second = 0;
            if (!takeWord("\\u") || !readHex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (second - 0xDC00);
        }
        appendUtf8(text, point);
        return true;
    }

    bool readHex4(std::uint32_t& point) {
        if (end_ - at_ < 4) return false;
        for (int index = 0; index < 4; ++index) {
            const char digit = *at_++;
            point <<= 4;
            if (digit >= '0' && digit <= '9')
                point |= std::uint32_t(digit - '0');
            else if (digit >= 'a' && digit <= 'f')
                point |= std::uint32_t(digit - 'a' + 10);
            else if (digit >= 'A' && digit <= 'F')
                point |= std::uint32_t(digit - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    template <class Text>
    static void appendUtf8(Text& text, std::uint32_t point) {
        if (point < 0x80) {
            text.push_back(char(point));
        } else if (point < 0x800) {
            text.push_back(char(0xC0 | (point >> 6)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            text.push_back(char(0xE0 | (point >> 12)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else {
            text.push_back(char(0xF0 | (point >> 18)));
            text.push_back(char(0x80 | ((point >> 12) & 0x3F)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        }
    }

    // The grammar's number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. An integer is signed
    // when it has a minus, unsigned otherwise, as the library keeps them.
    bool readNumber() {
        const char* start = at_;
        const auto digits = [this] {
            const char* first = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            return at_ != first;
        };
        const bool negative = at_ != end_ && *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        bool real = false;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) return false;
            real = true;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
            real = true;
        }
        if (real) {
            double value = 0;
            const auto [past, failure] = std::from_chars(start, at_, value);
            if (failure != std::errc() || past != at_) return false;
            return builder_.number_float(value, emptyToken_);
        }
        if (negative) {
            std::int64_t value = 0;
            const auto [past, failure] = std::from_chars(start, at_, value);
            return failure == std::errc() && past == at_ && builder_.number_integer(value);
        }
        std::uint64_t value = 0;
        const auto [past, failure] = std::from_chars(start, at_, value);
        return failure == std::errc() && past == at_ && builder_.number_unsigned(value);
    }

    const char* at_;
    const char* end_;
    Builder& builder_;
    const Json::string_t emptyToken_;
};

// The quick reader's value, or none where it gave up.
std::optional<Json> readQuickly(std::string_view utf8) {
    JsonTreeBuilder builder(false);
    QuickJsonReader<JsonTreeBuilder> reader(utf8, builder);
    if (!reader.readWhole()) return std::nullopt;
    return builder.take();
}

}  // namespace

Json parseJsonText(std::string_view utf8) {
    if (std::optional<Json> quick = readQuickly(utf8)) return std::move(*quick);
    JsonTreeBuilder builder(true);
    Json::sax_parse(utf8.begin(), utf8.end(), &builder);
    return builder.take();
}

std::optional<Json> parseJsonUtf8(std::string_view utf8) {
    if (std::optional<Json> quick = readQuickly(utf8)) return quick;
    JsonTreeBuilder builder(false);
    if (!Json::sax_parse(utf8.begin(), utf8.end(), &builder) || builder.failed()) return std::nullopt;
    return builder.take();
}

std::optional<Json> parseJson(const QString& text) { return parseJsonUtf8(text.toStdString()); }

}  // namespace sk

namespace sk {

struct JsonScanner::Reading {
    explicit Reading(std::string_view utf8) : reader(utf8, builder) {}

    bool fail() {
        failed = true;
        return false;
    }
    bool enter(char opener) {
        if (failed) return false;
        reader.skipBlanks();
        if (reader.atEnd() || reader.peek() != opener) return false;
        if (int(firsts.size()) >= QuickJsonReader<JsonTreeBuilder>::kDeepest) return fail();
        reader.advance();
        firsts.push_back(true);
        return true;
    }
    // Past what comes before the open map's or list's next member or item: false at its closing
    // bracket, which is passed, or on a failure.
    bool next(char closer) {
        if (failed || firsts.empty()) return fail();
        reader.skipBlanks();
        if (reader.atEnd()) return fail();
        const char byte = reader.peek();
        if (byte == closer) {
            reader.advance();
            firsts.pop_back();
            return false;
        }
        if (firsts.back()) {
            firsts.back() = false;
            return true;
        }
        if (byte != ',') return fail();
        reader.advance();
        return true;
    }

    JsonTreeBuilder builder{false};
    QuickJsonReader<JsonTreeBuilder> reader;
    // For each open map or list, whether its first member or item is still to come.
    std::vector<bool> firsts;
    bool failed = false;
};

JsonScanner::JsonScanner(std::string_view utf8) : reading_(std::make_unique<Reading>(utf8)) {}

JsonScanner::~JsonScanner() = default;
JsonScanner::JsonScanner(JsonScanner&&) noexcept = default;
JsonScanner& JsonScanner::operator=(JsonScanner&&) noexcept = default;

void JsonScanner::restart(std::string_view utf8) {
    if (!reading_) reading_ = std::make_unique<Reading>(utf8);
    Reading& reading = *reading_;
    reading.reader.moveTo(utf8.data(), utf8.data() + utf8.size());
    reading.builder.restart();
    reading.firsts.clear();
    reading.failed = false;
}

bool JsonScanner::enterObject() { return reading_->enter('{'); }

bool JsonScanner::enterArray() { return reading_->enter('['); }

bool JsonScanner::nextMember(std::string& key) {
    Reading& reading = *reading_;
    if (!reading.next('}')) return false;
    key.clear();
    if (!reading.reader.take('"') || !reading.reader.readString(key) || !reading.reader.take(':'))
        return reading.fail();
    return true;
}

bool JsonScanner::nextItem() { return reading_->next(']'); }

bool JsonScanner::nextMapItem() {
    while (nextItem()) {
        if (enterObject()) return true;
        if (!passOver()) return false;
    }
    return false;
}

bool JsonScanner::text(std::string& utf8) {
    Reading& reading = *reading_;
    if (reading.failed) return false;
    reading.reader.skipBlanks();
    if (reading.reader.atEnd() || reading.reader.peek() != '"') return false;
    reading.reader.advance();
    utf8.clear();
    return reading.reader.readString(utf8) || reading.fail();
}

std::optional<Json> JsonScanner::value() {
    Reading& reading = *reading_;
    if (reading.failed) return std::nullopt;
    reading.reader.skipBlanks();
    if (!reading.reader.readValue(int(reading.firsts.size()))) {
        reading.fail();
        return std::nullopt;
    }
    return reading.builder.take();
}

std::optional<std::string_view> JsonScanner::valueText() {
    Reading& reading = *reading_;
    if (reading.failed) return std::nullopt;
    reading.reader.skipBlanks();
    const std::string_view rest = reading.reader.rest();
    JsonChecker checker;
    QuickJsonReader<JsonChecker> passing(rest, checker);
    if (!passing.readValue(int(reading.firsts.size()))) {
        reading.fail();
        return std::nullopt;
    }
    const std::string_view text = rest.substr(0, rest.size() - passing.rest().size());
    reading.reader.moveTo(rest.data() + text.size());
    return text;
}

bool JsonScanner::passOver() { return valueText().has_value(); }

bool JsonScanner::failed() const { return reading_->failed; }

bool JsonScanner::finished() {
    Reading& reading = *reading_;
    if (reading.failed || !reading.firsts.empty()) return false;
    reading.reader.skipBlanks();
    return reading.reader.atEnd();
}

}  // namespace sk
