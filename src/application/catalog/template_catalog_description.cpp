/*
 * Turns a form's free text into what the catalog shows: tags, category, highlights, paragraphs,
 * summary and initials. The pattern-based readings of a description first cut it with
 * matchedPart(), then work line by line on trimmed text. The category builds on the bracket tags
 * and the summary on the paragraphs, so a change to either reading shows in both. No state is kept
 * between calls except the compiled patterns, each made on first use and only read afterwards.
 */
#include "application/catalog/template_catalog_description.h"

#include "domain/common/unicode_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace sk {
namespace {

// ECMAScript's \s, so that descriptions read the same on every platform that wrote them.
#define SK_CATALOG_SPACE "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"

// Optimising here puts the cost at the first use of a pattern, not in the middle of matching; the
// static in each function below makes that happen once, also when threads arrive together.
QRegularExpression compiledCatalogPattern(const char* pattern) {
    QRegularExpression expression(QString::fromUtf8(pattern));
    expression.optimize();
    return expression;
}

// Neither bracket may occur inside a tag, so "[a [b]]" yields only "b", and "[]" is no tag.
const QRegularExpression& bracketTagCapture() {
    static const QRegularExpression pattern = compiledCatalogPattern(R"(\[([^\[\]]+)\])");
    return pattern;
}
const QRegularExpression& bracketTag() {
    static const QRegularExpression pattern = compiledCatalogPattern(R"(\[[^\[\]]+\])");
    return pattern;
}
// The look-behind leaves "a#b" alone, and a letter or digit must follow the sign, so "# Title"
// holds no hash tag.
const QRegularExpression& hashTag() {
    static const QRegularExpression pattern = compiledCatalogPattern(R"((?<!\w)#[A-Za-z0-9][A-Za-z0-9_-]*)");
    return pattern;
}
const QRegularExpression& dashedHighlight() {
    static const QRegularExpression pattern =
        compiledCatalogPattern("^\\[/\\]" SK_CATALOG_SPACE "*-" SK_CATALOG_SPACE "*(.+)$");
    return pattern;
}
const QRegularExpression& lineBreak() {
    static const QRegularExpression pattern = compiledCatalogPattern("\\r?\\n");
    return pattern;
}
// The space class includes line breaks, so a run of several blank lines, or lines holding only
// spaces, is one separator and gives no empty parts between.
const QRegularExpression& blankLine() {
    static const QRegularExpression pattern = compiledCatalogPattern("\\n" SK_CATALOG_SPACE "*\\n");
    return pattern;
}
const QRegularExpression& spaceRun() {
    static const QRegularExpression pattern = compiledCatalogPattern(SK_CATALOG_SPACE "+");
    return pattern;
}

#undef SK_CATALOG_SPACE

// A character of SK_CATALOG_SPACE above: ECMAScript's \s is Unicode's white space and U+FEFF,
// without U+0085. Every one is a single UTF-16 unit.
bool isCatalogSpace(QChar unit) { return unit.unicode() != 0x85 && isUnicodeWhiteSpace(unit.unicode()); }

// Whether folding the runs of spaceRun() into single blanks would change the text: a space other
// than a blank, or one that another follows. Most lines have neither, and then need no pattern.
bool hasSpaceToFold(QStringView text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isCatalogSpace(text[at])) continue;
        // "a b" needs no folding; "a  b" does, at its first blank, and so does any tab. A single
        // blank at the end is not reported, as the caller trims afterwards.
        if (text[at] != QLatin1Char(' ') || (at + 1 < text.size() && isCatalogSpace(text[at + 1])))
            return true;
    }
    return false;
}

// The description as far as the patterns read it, never cut inside a surrogate pair.
QString matchedPart(const QString& description) {
    if (description.size() <= kMaxCatalogDescriptionMatchLength) return description;
    qsizetype length = kMaxCatalogDescriptionMatchLength;
    // If the last unit kept, at index 65535, is the first half of a pair, the cut moves back to
    // 65535 units and drops it.
    if (description.at(length - 1).isHighSurrogate()) --length;
    return description.left(length);
}

// Empty lines stay in the list; the callers skip them.
QStringList trimmedLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = trimUnicode(line);
    return lines;
}

QString withoutMatches(QString text, const QRegularExpression& pattern) {
    return text.remove(pattern);
}

// The same for bracketTag() and hashTag(), passing over a text without the character every match
// of theirs starts with.
QString withoutBracketTags(QString text) {
    return text.contains(QLatin1Char('[')) ? withoutMatches(std::move(text), bracketTag()) : text;
}
QString withoutHashTags(QString text) {
    return text.contains(QLatin1Char('#')) ? withoutMatches(std::move(text), hashTag()) : text;
}

// One row of the category table. A rule with fewer than four words is filled up with nullptr,
// which the search must skip.
struct CategoryRule {
    std::array<const char*, 4> words;
    const char* category;
};

}  // namespace

QStringList catalogBracketTags(const QString& description) {
    QString normalized = matchedPart(description);
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList tags;
    for (const QString& line : trimmedLines(normalized)) {
        if (line.isEmpty()) continue;
        QRegularExpressionMatchIterator matches = bracketTagCapture().globalMatch(line);
        while (matches.hasNext()) {
            QString tag = trimUnicode(matches.next().captured(1));
            if (!tag.isEmpty()) tags << std::move(tag);
        }
        // Only the first non-empty line counts, with or without tags: "Intro" followed by
        // "[Primary]" gives none.
        break;
    }
    return tags;
}

QString deriveCatalogCategory(const QString& title, const QString& description, const QStringList& fieldLabels) {
    const QStringList tags = catalogBracketTags(description);
    if (!tags.isEmpty()) return tags.first();
    static const std::array<CategoryRule, 4> rules{{
        {{"contact", "guardian", "meeting", "call"}, "Communication"},
        {{"exit", "confidence", "assessment", "learning"}, "Assessment"},
        {{"reading", "conference", "progress", nullptr}, "Progress tracking"},
        {{"observation", "behaviour", "wellbeing", "note"}, "Classroom notes"},
    }};
    // The description goes in whole here, not cut to the match length, since plain searches are
    // used instead of patterns. Words are found inside longer ones too, and the order of the rules
    // decides: "Reading note" fits the third and fourth, and becomes "Progress tracking".
    const QString text = (QStringList{title, description} + fieldLabels).join(QLatin1Char(' ')).toLower();
    for (const CategoryRule& rule : rules) {
        for (const char* word : rule.words)
            if (word && text.contains(QLatin1String(word))) return QString::fromLatin1(rule.category);
    }
    return QStringLiteral("Teacher workflow");
}

QStringList catalogHighlights(const QString& description) {
    QStringList highlights;
    for (const QString& rawLine : matchedPart(description).split(lineBreak())) {
        const QString line = trimUnicode(rawLine);
        if (!line.startsWith(QLatin1String("[/]"))) continue;
        const QRegularExpressionMatch dashed = dashedHighlight().match(line);
        // "[/] - Quick" gives "Quick" through the capture; "[/] Quick" has no dash and gives the
        // same by dropping the three characters of the marker.
        QString highlight = trimUnicode(dashed.hasMatch() ? dashed.captured(1) : line.mid(3));
        if (!highlight.isEmpty()) highlights << std::move(highlight);
    }
    return highlights;
}

bool isCatalogTagLine(const QString& line) {
    const QString matched = matchedPart(line);
    // A tag must be found first, since a blank line would otherwise pass the test below.
    // "[Primary] [Year 4]" leaves one blank and is a tag line; "[Primary] notes" leaves text and
    // is not.
    if (!matched.contains(QLatin1Char('[')) || !matched.contains(bracketTag())) return false;
    return isBlank(withoutMatches(matched, bracketTag()));
}

QStringList catalogDescriptionParagraphs(const QString& description) {
    QString normalized = matchedPart(description);
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized = trimUnicode(normalized);
    QStringList paragraphs;
    if (normalized.isEmpty()) return paragraphs;
    static const std::array<QLatin1String, 4> skippedStarts{QLatin1String("[/]"), QLatin1String("- "),
                                                            QLatin1String("* "), QLatin1String("#")};
    for (const QString& part : normalized.split(blankLine())) {
        QStringList kept;
        for (const QString& line : trimmedLines(part)) {
            if (line.isEmpty() || isCatalogTagLine(line)) continue;
            // Tested before any tag is removed: "#reading today" is dropped as a heading, while
            // "Today #reading" keeps "Today".
            if (std::any_of(skippedStarts.begin(), skippedStarts.end(),
                            [&line](QLatin1String start) { return line.startsWith(start); }))
                continue;
            kept << withoutBracketTags(withoutHashTags(line));
        }
        QString joined = kept.join(QLatin1Char(' '));
        // Removing tags leaves gaps: "See [Primary] list #maths" becomes "See  list ", folds to
        // "See list " and is trimmed to "See list".
        if (hasSpaceToFold(joined)) joined.replace(spaceRun(), QStringLiteral(" "));
        QString paragraph = trimUnicode(joined);
        // A block made only of skipped lines ends up empty here and gives no paragraph.
        if (!paragraph.isEmpty()) paragraphs << std::move(paragraph);
    }
    return paragraphs;
}

QString deriveCatalogSummary(const QString& description) {
    const QStringList paragraphs = catalogDescriptionParagraphs(description);
    // The fallback is the raw text, tags included and uncut: a description of just "[Primary]" has
    // no paragraph, so its summary is "[Primary]".
    return paragraphs.isEmpty() ? trimUnicode(description) : paragraphs.first();
}

QString deriveCatalogInitials(const QString& title) {
    QString initials;
    for (const QString& word : trimUnicode(title).split(spaceRun(), Qt::SkipEmptyParts).mid(0, 3)) {
        // A character outside the basic plane takes two UTF-16 units, and both are kept. "exit
        // ticket for maths" gives "ETF". Reading at(0) is sound because empty parts were skipped.
        const qsizetype length = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
        initials += word.left(length).toUpper();
    }
    return initials.isEmpty() ? QStringLiteral("FRM") : initials;
}

}  // namespace sk
