#pragma once

#include <QSet>
#include <QString>

namespace sk {

// The longest sheet name a workbook takes, in characters.
inline constexpr int kMaxXlsxSheetNameLength = 31;

// A title made a valid sheet name: the characters \ / * ? : [ ] removed, each run of white
// space one space, trimmed, leading and trailing apostrophes removed (a spreadsheet refuses
// them), "Sheet" when nothing remains, and cut to kMaxXlsxSheetNameLength characters.
QString sanitizeXlsxSheetName(const QString& title);

// The names given to the sheets of one workbook. Spreadsheets tell sheet names apart ignoring
// case, in every script ("Math" and "MATH" clash, and so do "ΣΧΟΛΗ" and "σχολη"), so names are
// compared after full Unicode case folding.
class XlsxSheetNames {
public:
    // The sanitised title when no sheet has it yet; else the first of "<name> (2)" to
    // "<name> (999)" that is free, the name cut so that name and suffix stay within
    // kMaxXlsxSheetNameLength; else "Sheet <number of names given + 1>". The name is then taken.
    QString take(const QString& title);

    bool isTaken(const QString& name) const;

private:
    QSet<QString> folded_;
};

}  // namespace sk
