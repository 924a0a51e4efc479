#include "application/export/pdf/pdf_text_runs.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace sk::pdf {
namespace {

// Where each object of the file starts, as its cross-reference table says.
struct FileLayout {
    qsizetype xrefOffset = 0;
    std::vector<QByteArray> entries;  // the table's lines, by object number ("0000000015 00000 n ")
    std::vector<qsizetype> offsets;   // by object number; -1 for a free entry
    QByteArray trailer;               // from "trailer" up to "startxref"
};

// The next line of `text` from `at` (without its line feed); `at` moves past it.
QByteArray nextLine(const QByteArray& text, qsizetype& at) {
    const qsizetype end = text.indexOf('\n', at);
    const qsizetype stop = end < 0 ? text.size() : end;
    QByteArray line = text.mid(at, stop - at);
    at = end < 0 ? text.size() : end + 1;
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

std::optional<FileLayout> readLayout(const QByteArray& pdf) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return std::nullopt;
    qsizetype at = startxref;
    nextLine(pdf, at);
    bool read = false;
    FileLayout layout;
    layout.xrefOffset = nextLine(pdf, at).trimmed().toLongLong(&read);
    if (!read || layout.xrefOffset <= 0 || layout.xrefOffset >= startxref) return std::nullopt;

    at = layout.xrefOffset;
    if (nextLine(pdf, at).trimmed() != "xref") return std::nullopt;
    const QList<QByteArray> section = nextLine(pdf, at).trimmed().split(' ');
    if (section.size() != 2 || section[0] != "0") return std::nullopt;
    const int count = section[1].toInt(&read);
    if (!read || count < 1) return std::nullopt;
    for (int object = 0; object < count; ++object) {
        const QByteArray entry = nextLine(pdf, at);
        const QList<QByteArray> parts = entry.trimmed().split(' ');
        if (parts.size() != 3) return std::nullopt;
        const qsizetype offset = parts[0].toLongLong(&read);
        if (!read || offset >= layout.xrefOffset) return std::nullopt;
        layout.entries.push_back(entry);
        layout.offsets.push_back(parts[2] == "n" && object > 0 ? offset : -1);
    }
    const qsizetype trailer = pdf.indexOf("trailer", at);
    if (trailer < 0 || trailer > startxref) return std::nullopt;
    layout.trailer = pdf.mid(trailer, startxref - trailer);
    return layout;
}

// The number written after `key` in `text` (a direct value, or the number of the object a
// reference "N 0 R" names, with `indirect` set).
std::optional<qsizetype> numberAfter(const QByteArray& text, const QByteArray& key, bool* indirect = nullptr) {
    const qsizetype found = text.indexOf(key);
    if (found < 0) return std::nullopt;
    qsizetype at = found + key.size();
    while (at < text.size() && text[at] == ' ') ++at;
    qsizetype end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at) return std::nullopt;
    if (indirect) *indirect = text.mid(end, 4) == " 0 R";
    return text.mid(at, end - at).toLongLong();
}

// A font's glyph widths in thousandths of its size, from a CID font's "/W" array.
using GlyphWidths = QHash<int, double>;

// What the runs of one font need: its widths, and its blank glyph when the document uses one.
struct RunFont {
    GlyphWidths widths;
    int blank = -1;  // the blank glyph; -1 when the document has none
};

GlyphWidths readWidths(const QByteArray& cidFont) {
    GlyphWidths widths;
    const qsizetype open = cidFont.indexOf("/W [");
    if (open < 0) return widths;
    std::vector<QByteArray> tokens;
    int depth = 0;
    QByteArray token;
    for (qsizetype i = open + 3; i < cidFont.size(); ++i) {
        const char c = cidFont[i];
        if (c == '[' || c == ']' || c == ' ' || c == '\n' || c == '\r') {
            if (!token.isEmpty()) tokens.push_back(std::exchange(token, {}));
            if (c == '[') {
                ++depth;
                if (depth > 1) tokens.push_back("[");
            } else if (c == ']') {
                if (--depth == 0) break;
                tokens.push_back("]");
            }
        } else {
            token += c;
        }
    }
    std::size_t i = 0;
    while (i + 1 < tokens.size()) {
        const int first = tokens[i].toInt();
        if (tokens[i + 1] == "[") {
            i += 2;
            for (int glyph = first; i < tokens.size() && tokens[i] != "]"; ++i, ++glyph) widths.insert(glyph, tokens[i].toDouble());
            ++i;
        } else if (i + 2 < tokens.size()) {
            const int last = tokens[i + 1].toInt();
            const double width = tokens[i + 2].toDouble();
            for (int glyph = first; glyph <= last && glyph - first < 65536; ++glyph) widths.insert(glyph, width);
            i += 3;
        } else {
            break;
        }
    }
    return widths;
}

// The glyph a font's map to text reads as a blank (Qt maps it to the tab, see spacedUnicodeMap),
// or -1.
int blankGlyph(const QByteArray& map) {
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    for (const QByteArray& line : map.split('\n')) {
        QList<int> codes;
        auto found = code.globalMatch(QString::fromLatin1(line));
        while (found.hasNext()) codes.append(found.next().captured(1).toInt(nullptr, 16));
        const bool list = line.contains('[');
        for (qsizetype i = list ? 2 : 1; i < codes.size() && codes.size() >= 2; ++i) {
            if (codes[i] != 0x09 && codes[i] != 0x20) continue;
            // A single mapping names the glyph first; a range's list counts on from its first glyph.
            const int glyph = list ? codes[0] + static_cast<int>(i - 2) : codes.size() == 2 ? codes[0] : -1;
            if (glyph > 0) return glyph;
        }
    }
    return -1;
}

// One glyph of a text object as QPdfWriter places it: "dx dy Td <glyph> Tj".
struct PlacedGlyph {
    double dx = 0;
    double dy = 0;
    int glyph = 0;
};

// The lines of a page's content, read without copying.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    std::size_t position() const { return at_; }
    // The next line, without its line feed.
    std::string_view next() {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool readNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::optional<PlacedGlyph> readPlacedGlyph(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(second + 1);  // "Td <XXXX> Tj"
    if (rest.size() != 12 || rest.substr(0, 4) != "Td <" || rest.substr(8) != "> Tj") return std::nullopt;
    PlacedGlyph placed;
    const std::string_view hex = rest.substr(4, 4);
    const auto [stop, error] = std::from_chars(hex.data(), hex.data() + 4, placed.glyph, 16);
    if (error != std::errc() || stop != hex.data() + 4) return std::nullopt;
    if (!readNumber(line.substr(0, first), placed.dx) || !readNumber(line.substr(first + 1, second - first - 1), placed.dy))
        return std::nullopt;
    return placed;
}

void appendNumber(QByteArray& out, double value, int decimals) {
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return;
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    while (text.find('.') != std::string_view::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.remove_suffix(1);
        if (point) break;
    }
    if (text == "-0") text = "0";
    out.append(text.data(), static_cast<qsizetype>(text.size()));
}

void appendGlyph(QByteArray& out, int glyph) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char code[] = {'<', kHex[(glyph >> 12) & 0xF], kHex[(glyph >> 8) & 0xF], kHex[(glyph >> 4) & 0xF],
                         kHex[glyph & 0xF], '>'};
    out.append(code, sizeof code);
}

// The glyphs of one text object shown as runs: one "Td" and one "TJ" per baseline, each glyph's
// advance corrected to where QPdfWriter put the next one. A run of one glyph ends with a blank:
// readers take the direction of a one-glyph run from the page's other text, and on a page of
// narrow table columns they guess columns and read each such cell as a line of its own. False
// when a glyph's width is unknown.
bool appendTextRuns(QByteArray& out, const std::vector<PlacedGlyph>& glyphs, const RunFont& font, double size) {
    int runGlyphs = 0;
    const auto closeRun = [&] {
        if (runGlyphs == 1 && font.blank >= 0) appendGlyph(out, font.blank);
        out.append("] TJ\n");
        runGlyphs = 0;
    };
    double x = 0;  // where the glyph stands, from the text object's origin
    double y = 0;
    double lineX = 0;  // where the current run starts
    double lineY = 0;
    double previousWidth = 0;
    double previousX = 0;
    bool inRun = false;
    for (const PlacedGlyph& placed : glyphs) {
        x += placed.dx;
        y += placed.dy;
        const auto width = font.widths.constFind(placed.glyph);
        if (width == font.widths.constEnd()) return false;
        if (inRun && std::abs(placed.dy) > 1e-6) {
            closeRun();
            inRun = false;
        }
        if (!inRun) {
            appendNumber(out, x - lineX, 4);
            out.append(' ');
            appendNumber(out, y - lineY, 4);
            out.append(" Td [");
            lineX = x;
            lineY = y;
            inRun = true;
        } else {
            const double adjustment = previousWidth - (x - previousX) * 1000 / size;
            if (std::abs(adjustment) >= 0.001) {
                out.append(' ');
                appendNumber(out, adjustment, 3);
                out.append(' ');
            }
        }
        appendGlyph(out, placed.glyph);
        runGlyphs = placed.glyph == font.blank ? 2 : runGlyphs + 1;  // a blank alone needs none
        previousWidth = *width;
        previousX = x;
    }
    if (inRun) closeRun();
    return true;
}

// "/F7 8 Tf 1 0 0 -1 0 0 Tm": the font's resource name and its size.
std::optional<std::pair<QByteArray, double>> readFontLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (line.empty() || line.front() != '/' || second == std::string_view::npos) return std::nullopt;
    if (line.substr(second + 1, 3) != "Tf " || line.size() < 3 || line.substr(line.size() - 3) != " Tm") return std::nullopt;
    double size = 0;
    if (!readNumber(line.substr(first + 1, second - first - 1), size) || size <= 0) return std::nullopt;
    return std::pair{QByteArray(line.data() + 1, static_cast<qsizetype>(first - 1)), size};
}

// The number of text objects of a page's content.
std::size_t textObjectCount(const QByteArray& content) {
    const std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
    Lines lines(text);
    std::size_t count = 0;
    while (!lines.atEnd()) count += lines.next() == "BT" ? 1 : 0;
    return count;
}

// "/Span <</ActualText <FEFF...>>> BDC": the marked content that reads as `text`.
QByteArray actualTextStart(const QString& text) {
    QByteArray hex = "FEFF";
    for (const QChar unit : text) hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return "/Span <</ActualText <" + hex + ">>> BDC\n";
}

// The page content with each text object of placed glyphs shown as runs, and marked with the
// next of `actualTexts` (from `next` on) that is not empty; every other line as it was.
QByteArray joinedContent(const QByteArray& content, const QHash<QByteArray, RunFont>& fontsByName,
                         const ActualTexts& actualTexts, std::size_t& next) {
    const std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
    QByteArray out;
    out.reserve(content.size());
    Lines lines(text);
    std::vector<PlacedGlyph> glyphs;
    while (!lines.atEnd()) {
        const std::size_t lineStart = lines.position();
        if (lines.next() != "BT") {
            out.append(text.data() + lineStart, static_cast<qsizetype>(std::min(lines.position(), text.size()) - lineStart));
            continue;
        }
        const QString* actual = next < actualTexts.size() && !actualTexts[next].isEmpty() ? &actualTexts[next] : nullptr;
        ++next;
        if (actual) out.append(actualTextStart(*actual));
        // A text object: its font line, its glyphs, "ET". Anything else keeps it as written.
        const std::string_view fontLine = lines.next();
        const auto font = readFontLine(fontLine);
        const auto runFont = font ? fontsByName.constFind(font->first) : fontsByName.constEnd();
        bool plain = runFont != fontsByName.constEnd();
        glyphs.clear();
        while (!lines.atEnd()) {
            const std::string_view inner = lines.next();
            if (inner == "ET") break;
            const std::optional<PlacedGlyph> placed = plain ? readPlacedGlyph(inner) : std::nullopt;
            if (placed) glyphs.push_back(*placed);
            else plain = false;
        }
        if (plain) {
            const qsizetype objectOut = out.size();
            out.append("BT\n");
            out.append(fontLine.data(), static_cast<qsizetype>(fontLine.size()));
            out.append('\n');
            if (appendTextRuns(out, glyphs, *runFont, font->second)) {
                out.append("ET\n");
                if (actual) out.append("EMC\n");
                continue;
            }
            out.truncate(objectOut);
        }
        out.append(text.data() + lineStart, static_cast<qsizetype>(std::min(lines.position(), text.size()) - lineStart));
        if (actual) out.append("EMC\n");
    }
    return out;
}

QByteArray inflate(const QByteArray& deflated) {
    // qUncompress wants the size up front; it is only a first guess of the buffer's size.
    QByteArray sized(4, '\0');
    const quint32 guess = static_cast<quint32>(std::min<qsizetype>(deflated.size() * 8, 1 << 30));
    for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xFF);
    return qUncompress(sized + deflated);
}

QByteArray deflate(const QByteArray& plain) { return qCompress(plain).mid(4); }

// A font's map from glyphs to text, with the blank glyph read as a space. Qt takes the first
// character a font maps to each glyph, and fonts map the tab to the blank glyph too, so every
// space between two words would be copied as a tab. The map is plain text; the change keeps its
// length.
QByteArray spacedUnicodeMap(QByteArray map) {
    qsizetype at = 0;
    while ((at = map.indexOf("<0009>", at)) >= 0) {
        // A glyph's text: inside a range's list ("[<004E> <0009> ...]"), or second on a line of
        // single mappings ("<0008> <0009>").
        const qsizetype lineStart = map.lastIndexOf('\n', at) + 1;
        const QByteArray before = map.mid(lineStart, at - lineStart);
        if (before.contains('[') || before.count('<') == 1) map.replace(at, 6, "<0020>");
        at += 6;
    }
    return map;
}

struct Segment {
    int object = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

}  // namespace

void joinGlyphsIntoTextRuns(QByteArray& pdf, const ActualTexts& actualTexts) {
    const std::optional<FileLayout> layout = readLayout(pdf);
    if (!layout) return;
    std::vector<Segment> segments;
    for (std::size_t object = 0; object < layout->offsets.size(); ++object) {
        if (layout->offsets[object] >= 0) segments.push_back({static_cast<int>(object), layout->offsets[object], 0});
    }
    if (segments.empty()) return;
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.begin < b.begin; });
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i].end = i + 1 < segments.size() ? segments[i + 1].begin : layout->xrefOffset;
    QHash<int, QByteArray> objects;
    for (const Segment& segment : segments) objects.insert(segment.object, pdf.mid(segment.begin, segment.end - segment.begin));

    // The fonts by their resource names, and the page contents (in the order of the pages, which
    // QPdfWriter numbers as it writes them).
    QHash<QByteArray, RunFont> fontsByName;
    QList<int> contents;
    QSet<int> unicodeMaps;
    static const QRegularExpression fontEntry(QStringLiteral("/(\\S+) (\\d+) 0 R"));
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        const QByteArray& text = object.value();
        if (text.contains("/Type /Page\n")) {
            if (const auto content = numberAfter(text, "/Contents")) contents.append(static_cast<int>(*content));
        }
        const qsizetype fonts = text.indexOf("/Font <<");
        if (fonts < 0) continue;
        const qsizetype close = text.indexOf(">>", fonts);
        auto entries = fontEntry.globalMatch(QString::fromLatin1(text.mid(fonts + 8, close - fonts - 8)));
        while (entries.hasNext()) {
            const QRegularExpressionMatch entry = entries.next();
            const QByteArray& font = objects.value(entry.captured(2).toInt());
            const auto descendant = numberAfter(font, "/DescendantFonts [");
            if (!font.contains("/Subtype /Type0") || !descendant) continue;
            RunFont runFont{readWidths(objects.value(static_cast<int>(*descendant))), -1};
            if (const auto toUnicode = numberAfter(font, "/ToUnicode")) {
                unicodeMaps.insert(static_cast<int>(*toUnicode));
                runFont.blank = blankGlyph(objects.value(static_cast<int>(*toUnicode)));
            }
            fontsByName.insert(entry.captured(1).toLatin1(), std::move(runFont));
        }
    }

    std::sort(contents.begin(), contents.end());

    // Each content stream inflated, joined and deflated again, with its new length.
    struct PlainContent {
        int object;
        qsizetype dataStart;
        qsizetype length;
        bool indirect;
        int lengthObject;
        QByteArray plain;
    };
    std::vector<PlainContent> plains;
    std::size_t textObjects = 0;
    for (const int content : contents) {
        const QByteArray& object = objects.value(content);
        const qsizetype stream = object.indexOf("stream\n");
        bool indirect = false;
        const auto lengthValue = numberAfter(object.left(stream), "/Length", &indirect);
        if (stream < 0 || !lengthValue || !object.left(stream).contains("/Filter /FlateDecode")) continue;
        qsizetype length = *lengthValue;
        const int lengthObject = static_cast<int>(*lengthValue);
        if (indirect) {
            const QByteArray& holder = objects.value(lengthObject);
            const auto written = numberAfter(holder, "obj\n");
            if (!written) continue;
            length = *written;
        }
        const qsizetype dataStart = stream + 7;
        if (dataStart + length > object.size()) continue;
        QByteArray plain = inflate(object.mid(dataStart, length));
        if (plain.isEmpty()) continue;
        textObjects += textObjectCount(plain);
        plains.push_back({content, dataStart, length, indirect, lengthObject, std::move(plain)});
    }
    static const ActualTexts kNone;
    const ActualTexts& marks = textObjects == actualTexts.size() ? actualTexts : kNone;
    std::size_t next = 0;
    QHash<int, QByteArray> replaced;
    for (const PlainContent& read : plains) {
        const int content = read.object;
        const QByteArray& object = objects.value(content);
        const qsizetype dataStart = read.dataStart;
        const qsizetype length = read.length;
        const bool indirect = read.indirect;
        const int lengthObject = read.lengthObject;
        const QByteArray& plain = read.plain;
        const QByteArray joined = joinedContent(plain, fontsByName, marks, next);
        if (joined == plain) continue;
        const QByteArray data = deflate(joined);
        QByteArray rewritten = object.left(dataStart) + data + object.mid(dataStart + length);
        if (indirect) {
            replaced.insert(lengthObject, QByteArray::number(lengthObject) + " 0 obj\n" + QByteArray::number(data.size()) +
                                              "\nendobj\n");
        } else {
            const qsizetype key = rewritten.indexOf("/Length");
            const qsizetype digits = key + 8;
            rewritten.replace(digits, QByteArray::number(length).size(), QByteArray::number(data.size()));
        }
        replaced.insert(content, rewritten);
    }
    if (replaced.isEmpty()) return;
    for (const int map : unicodeMaps) {
        QByteArray spaced = spacedUnicodeMap(objects.value(map));
        if (spaced != objects.value(map)) replaced.insert(map, std::move(spaced));
    }

    // The file again, every object at its new offset, with a cross-reference table to match.
    QByteArray out = pdf.left(segments.front().begin);
    std::vector<qsizetype> offsets(layout->offsets.size(), -1);
    for (const Segment& segment : segments) {
        offsets[static_cast<std::size_t>(segment.object)] = out.size();
        out += replaced.value(segment.object, objects.value(segment.object));
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(offsets.size())) + '\n';
    for (std::size_t object = 0; object < offsets.size(); ++object) {
        if (offsets[object] < 0) {
            out += layout->entries[object].leftJustified(19, ' ') + '\n';
        } else {
            out += QByteArray::number(offsets[object]).rightJustified(10, '0') + " 00000 n \n";
        }
    }
    out += layout->trailer + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf = std::move(out);
}

}  // namespace sk::pdf
