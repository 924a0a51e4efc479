#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// What the catalog reads from a form's free-text description. The conventions: a first line of
// bracketed tags ("[Assessment] [Primary]"), highlight lines that begin with "[/]", bullet lines
// ("- ", "* "), heading lines ("#"), hash tags ("#reading") and paragraphs apart by blank lines.
//
// Descriptions come from outside (packages, the catalog worker): the patterns are compiled once,
// the pattern-based readings look at no more than the first kMaxCatalogDescriptionMatchLength
// UTF-16 code units of a description, and a match that runs into the engine's limit counts as no
// match. White space in the patterns is ECMAScript's (\s). Pure and thread-safe.
inline constexpr qsizetype kMaxCatalogDescriptionMatchLength = 64 * 1024;

// The inner texts, trimmed, of the "[...]" tags on the first non-empty line, in order.
QStringList catalogBracketTags(const QString& description);

// The first bracket tag; otherwise the first of these whose word occurs in the lower-cased
// title, description and field labels joined by single blanks: "contact", "guardian", "meeting",
// "call": "Communication"; "exit", "confidence", "assessment", "learning": "Assessment";
// "reading", "conference", "progress": "Progress tracking"; "observation", "behaviour",
// "wellbeing", "note": "Classroom notes"; none: "Teacher workflow".
QString deriveCatalogCategory(const QString& title, const QString& description, const QStringList& fieldLabels);

// Every line that begins with "[/]" after trimming: the text after "[/] -" when the line has that
// dash, else the line without "[/]", trimmed; empty ones left out.
QStringList catalogHighlights(const QString& description);

// The paragraphs: blocks apart by blank lines, each without tag lines, highlight, bullet and
// heading lines, hash tags and bracketed tags, its lines joined and its white space folded to
// single blanks; empty ones left out.
QStringList catalogDescriptionParagraphs(const QString& description);

// A line made only of "[...]" tags and white space, with at least one tag.
bool isCatalogTagLine(const QString& line);

// The first paragraph; without one the description trimmed.
QString deriveCatalogSummary(const QString& description);

// The upper-cased first characters of the title's first three words; "FRM" without a word.
QString deriveCatalogInitials(const QString& title);

}  // namespace sk
