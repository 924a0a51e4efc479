/*
 * Builds the activity log's sentences from two tables of text fragments, one for each language. A
 * call picks its table through textsOf and then either returns a whole sentence or puts the names
 * between an opening and a close. nameList does the joining for events that take a list of
 * students and supplies a general word when no name is left. An object holds just its language, so
 * calls do not depend on each other or on their order.
 */
#include "application/activity/activity_log_titles.h"

#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// A student sentence is its opening, the names, then its close.
struct Texts {
    const char* classCreated;
    const char* classUpdated;
    const char* classDeleted;
    const char* classPinned;
    const char* classUnpinned;
    const char* classActivated;
    const char* classDeactivated;
    // Openings end with a space and closes that continue the sentence begin with one, because
    // sentence() adds none of its own.
    const char* addedOpening;
    const char* addedClose;
    const char* removedOpening;
    const char* removedClose;
    const char* pinnedOpening;
    const char* unpinnedOpening;
    const char* activatedOpening;
    const char* deactivatedOpening;
    const char* updatedOpening;
    // Shared by the pinned, active and updated sentences, which end right after the names.
    const char* plainClose;
    const char* noNames;
    // Used for exactly two names. Longer lists put listSeparator between the earlier names and
    // lastSeparator before the final one.
    const char* pairSeparator;
    const char* listSeparator;
    const char* lastSeparator;
};

// Designated initialisers have to follow the order of the fields in Texts. A field left out still
// compiles but becomes a null pointer, which QString::fromUtf8 turns into empty text, so a new
// field needs a value in both tables.
const Texts kEnglish{
    .classCreated = "Created class.",
    .classUpdated = "Updated class details.",
    .classDeleted = "Deleted class.",
    .classPinned = "Class is pinned.",
    .classUnpinned = "Class is unpinned.",
    .classActivated = "Class is activated.",
    .classDeactivated = "Class is deactivated.",
    .addedOpening = "Added ",
    .addedClose = " to the class.",
    .removedOpening = "Removed ",
    .removedClose = " from the class.",
    .pinnedOpening = "Pinned ",
    .unpinnedOpening = "Unpinned ",
    .activatedOpening = "Activated ",
    .deactivatedOpening = "Deactivated ",
    .updatedOpening = "Updated ",
    .plainClose = ".",
    .noNames = "students",
    .pairSeparator = " and ",
    .listSeparator = ", ",
    .lastSeparator = ", and ",
};

// Here lastSeparator equals pairSeparator, as the Malay list takes no comma before its last name.
const Texts kMalay{
    .classCreated = "Kelas dicipta.",
    .classUpdated = "Butiran kelas dikemas kini.",
    .classDeleted = "Kelas dipadam.",
    .classPinned = "Kelas disemat.",
    .classUnpinned = "Kelas dinyahsemat.",
    .classActivated = "Kelas diaktifkan.",
    .classDeactivated = "Kelas dinyahaktifkan.",
    .addedOpening = "Menambah ",
    .addedClose = " ke dalam kelas.",
    .removedOpening = "Mengeluarkan ",
    .removedClose = " daripada kelas.",
    .pinnedOpening = "Menyemat ",
    .unpinnedOpening = "Menyahsemat ",
    .activatedOpening = "Mengaktifkan ",
    .deactivatedOpening = "Menyahaktifkan ",
    .updatedOpening = "Mengemas kini ",
    .plainClose = ".",
    .noNames = "pelajar",
    .pairSeparator = " dan ",
    .listSeparator = ", ",
    .lastSeparator = " dan ",
};

// Any language other than Malay gets the English table, so a further language needs its own branch
// here as well as its own table. The reference stays valid because both tables live as long as the
// program.
const Texts& textsOf(ActivityLogLanguage language) {
    return language == ActivityLogLanguage::malay ? kMalay : kEnglish;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Joins the parts as they are: "Added ", "Ali" and " to the class." give "Added Ali to the class."
QString sentence(const char* opening, const QString& middle, const char* close) {
    return text(opening) + middle + text(close);
}

}  // namespace

ActivityLogTitles::ActivityLogTitles(ActivityLogLanguage language) : language_(language) {}

QString ActivityLogTitles::classCreated() const { return text(textsOf(language_).classCreated); }
QString ActivityLogTitles::classUpdated() const { return text(textsOf(language_).classUpdated); }
QString ActivityLogTitles::classDeleted() const { return text(textsOf(language_).classDeleted); }

QString ActivityLogTitles::classPinned(bool pinned) const {
    const Texts& texts = textsOf(language_);
    return text(pinned ? texts.classPinned : texts.classUnpinned);
}

QString ActivityLogTitles::classActive(bool active) const {
    const Texts& texts = textsOf(language_);
    return text(active ? texts.classActivated : texts.classDeactivated);
}

// nameList does not return empty text, so the opening and the close never meet without something
// between them.
QString ActivityLogTitles::studentsAdded(const QStringList& names) const {
    const Texts& texts = textsOf(language_);
    return sentence(texts.addedOpening, nameList(names), texts.addedClose);
}

QString ActivityLogTitles::studentsRemoved(const QStringList& names) const {
    const Texts& texts = textsOf(language_);
    return sentence(texts.removedOpening, nameList(names), texts.removedClose);
}

QString ActivityLogTitles::studentsPinned(bool pinned, const QStringList& names) const {
    const Texts& texts = textsOf(language_);
    return sentence(pinned ? texts.pinnedOpening : texts.unpinnedOpening, nameList(names), texts.plainClose);
}

QString ActivityLogTitles::studentsActive(bool active, const QStringList& names) const {
    const Texts& texts = textsOf(language_);
    return sentence(active ? texts.activatedOpening : texts.deactivatedOpening, nameList(names), texts.plainClose);
}

QString ActivityLogTitles::studentUpdated(const QString& displayName) const {
    const Texts& texts = textsOf(language_);
    return sentence(texts.updatedOpening, displayName, texts.plainClose);
}

// Blank names are dropped before counting, so the number of names left decides the form: "Ali", "
// " and "Siti" are joined as a pair.
QString ActivityLogTitles::nameList(const QStringList& names) const {
    const Texts& texts = textsOf(language_);
    QStringList kept;
    for (const QString& name : names) {
        const QString trimmed = trimUnicode(name);
        if (!trimmed.isEmpty()) kept << trimmed;
    }
    if (kept.isEmpty()) return text(texts.noNames);
    if (kept.size() == 1) return kept.front();
    // Two names need their own case because the general path would give "Ali, and Siti" in
    // English.
    if (kept.size() == 2) return kept[0] + text(texts.pairSeparator) + kept[1];
    // Taking the last name out leaves the rest for join: from Ali, Mei and Siti, the join gives
    // "Ali, Mei", then ", and " and "Siti" follow.
    const QString last = kept.takeLast();
    return kept.join(text(texts.listSeparator)) + text(texts.lastSeparator) + last;
}

}  // namespace sk
