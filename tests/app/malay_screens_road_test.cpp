/*
 * Looks for English left on the screens when the program speaks Malay. englishOnlyTexts() builds
 * the set of texts that would give it away, shownTexts() gathers what a window shows, and
 * englishOn() opens an address and returns what the two have in common. The test switches the
 * language first and only then stores its class, form and record, because the class's history is
 * checked as well. Whatever is found is collected with its address and reported at the end, so one
 * run names every screen at fault.
 */
#include "app/started_program_fixture.h"
#include "features/classes/class_detail_screen.h"
#include "state/providers/settings_providers.h"
#include "support/form_field_fixture.h"
#include "support/manual_timer_source.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace sk {
namespace malay_screens_road_test {
namespace {

// The English texts that have a Malay wording of their own, read from the Malay file: a screen in
// Malay that shows one of them shows English. A text that is also the Malay wording of another
// text is left out ("Status" reads the same).
QSet<QString> englishOnlyTexts() {
    // The path comes from the build as a macro.
    QFile file(QStringLiteral(SK_MALAY_TEXTS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SK_MALAY_TEXTS;
    QXmlStreamReader xml(&file);
    QSet<QString> english;
    QSet<QString> malay;
    // Holds the last source text read, to be paired with the translation that follows it in the
    // same message.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // readElementText() leaves the reader on the closing tag of the same name, so after a
        // source the next line still sees "source" and goes on to the next token.
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() != QLatin1String("translation")) continue;
        const QString translation = xml.readElementText();
        malay << translation.trimmed();
        // A message without a translation, or with one equal to its source, cannot tell English
        // from Malay and is left out. Both sides are trimmed, as the texts from the screen are.
        if (!translation.isEmpty() && translation != source) english << source.trimmed();
    }
    // A broken file also ends the loop. Without this check the set would be cut short and the
    // screens would pass too easily.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Taken away only after the whole file is read, since a text's Malay twin may come later in
    // the file than the text itself.
    return english - malay;
}

// Labels and tool tips may hold markup, and a text wrapped in tags would not equal any entry of
// the set.
QString plainText(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text the window shows a teacher or a screen reader: labels, buttons, tabs, placeholders,
// tool tips, accessible names and the rows of its lists.
QStringList shownTexts(QWidget& window) {
    QStringList texts;
    // Everything goes through here, so empty texts never reach the list and the rest are trimmed
    // like the set they are compared with.
    const auto add = [&texts](const QString& text) {
        const QString trimmed = plainText(text).trimmed();
        if (!trimmed.isEmpty()) texts << trimmed;
    };
    // findChildren() goes through all levels below the window. The window itself is not among
    // them.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        add(widget->toolTip());
        add(widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget)) add(label->text());
        // The & that marks a shortcut letter is taken out, so "&Save" is compared as "Save".
        // remove() changes the string it is called on, hence the copy.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(QString(button->text()).remove(QLatin1Char('&')));
        if (auto* line = qobject_cast<QLineEdit*>(widget)) add(line->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab) add(QString(tabs->tabText(tab)).remove(QLatin1Char('&')));
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (!view || !view->model()) continue;
        const QAbstractItemModel& model = *view->model();
        // Reads the first column of at most 200 rows directly under the view's root. Rows nested
        // deeper are not visited.
        for (int row = 0; row < std::min(model.rowCount(view->rootIndex()), 200); ++row) {
            const QModelIndex index = model.index(row, 0, view->rootIndex());
            // A role the model does not fill gives an empty string, which add() drops.
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
                add(index.data(role).toString());
        }
    }
    return texts;
}

// The program in Malay, walked across its screens over a class, a form and a record made while
// it speaks Malay.
class MalayScreensRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    MalayScreensRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // A class of two, pinned.
    ClassGroup storeClass() {
        ClassGroupService& classes = container().read(classGroupServiceProvider);
        const auto created = classes.createClassGroup({.name = "5 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        for (const char* name : {"Aina", "Badrul"}) {
            const auto student = container().read(studentServiceProvider).createStudent(
                {.classGroupId = created.value().id, .displayName = name});
            EXPECT_TRUE(student.isSuccess());
            // Kept in the fixture for storeRecord(), so the class has to be stored before the
            // record.
            students << student.value();
        }
        EXPECT_TRUE(classes.updateClassGroup({.classId = created.value().id, .name = "5 Bestari", .isPinned = true})
                        .isSuccess());
        // This is the group as it was created, before the update that pinned it. The id is the
        // same.
        return created.value();
    }
    // A form of a class selector with its statistics, a section header, a picture field and a
    // text field.
    FormTemplate storeForm() {
        const FormField attendance =
            field("cs", FormFieldType::classSelector, "Attendance", 0, R"({"version":3,"fieldType":"attendance"})");
        // sourceFieldId has to be the id of the attendance field, "cs", for the statistics to have
        // a source.
        const FormField statistics = field("stats", FormFieldType::statistics, "Rumusan", 1, R"({"sourceFieldId":"cs"})");
        const auto stored = container().read(formTemplateServiceProvider).createFormTemplate(
            {.title = "Reading Log",
             .fields = {attendance, statistics, field("part", FormFieldType::sectionHeader, "Part A", 2),
                        field("photo", FormFieldType::image, "Photo", 3), field("book", FormFieldType::textInput, "Book", 4)}});
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
    // Sets the order by hand. storeForm() numbers its fields from 0 to 4 in the order they are
    // listed.
    static FormField field(const char* id, FormFieldType type, const char* label, int order,
                           const char* options = "{}") {
        FormField made = test::fieldWithOptions(type, options);
        made.id = id;
        made.label = label;
        made.order = order;
        return made;
    }
    SavedRecord storeRecord(const FormTemplate& form, const ClassGroup& group) {
        SavedRecordFill fill;
        fill.classGroup = group;
        fill.students = students;
        fill.formTemplate = form;
        // The key is the id of the form's text field, "book", and not its label.
        fill.values.commonValues = Json{{"book", "Sang Kancil"}};
        const auto saved = container().read(savedRecordServiceProvider).createSavedRecord(fill);
        EXPECT_TRUE(saved.isSuccess());
        return saved.value();
    }

    // The page at `path`, settled, and what it shows in English.
    QStringList englishOn(ProgramWindow& program, const QString& path) {
        program.router.go(path);
        spinUntil([&] { return program.router.state().location.path == path; });
        // Moves the timers on by 30 x 100 = 3000 ms in small steps, with events handled between
        // them, so that what a page loads late is there before its texts are read.
        for (int turn = 0; turn < 30; ++turn) {
            timers.advanceMilliseconds(100);
            QCoreApplication::processEvents();
        }
        // The address becomes the picture's name: "/classes/new" gives "malay_classes_new".
        QString step = QStringLiteral("malay") + path;
        step.replace(QLatin1Char('/'), QLatin1Char('_'));
        shoot(program.window, step.toUtf8().constData());
        QStringList english;
        // Only whole texts are matched, and each is listed once for a page however often it is
        // shown there.
        for (const QString& text : shownTexts(program.window))
            if (englishOnly.contains(text) && !english.contains(text)) english << text;
        return english;
    }

    // Read while the fixture is being built, so the set is ready before any page opens.
    const QSet<QString> englishOnly = englishOnlyTexts();
    QList<Student> students;
};

TEST_F(MalayScreensRoadTest, NoScreenShowsAnEnglishTextInMalay) {
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        ASSERT_TRUE(container().read(localeProvider).setLocale(AppLocale::bahasaMelayu).isSuccess());
        // Qt's default locale is the sign that the change has gone through. Data stored before
        // that could still be written in English.
        ASSERT_TRUE(spinUntil([] { return QLocale().language() == QLocale::Malay; }));
        const ClassGroup group = storeClass();
        const FormTemplate form = storeForm();
        const SavedRecord record = storeRecord(form, group);

        QStringList found;
        // Adds to found without failing, so the walk goes on to the remaining pages after a find.
        const auto visit = [&](const QString& path) {
            for (const QString& text : englishOn(program, path)) found << path + QStringLiteral(": \"") + text + u'"';
        };
        for (const QString& path : {QStringLiteral("/home"), QStringLiteral("/classes"), "/classes/" + group.id,
                                    QStringLiteral("/forms"), "/forms/templates/" + form.id,
                                    "/forms/templates/" + form.id + "/edit", QStringLiteral("/records"),
                                    "/records/" + record.id, QStringLiteral("/groups"), QStringLiteral("/groups/new"),
                                    QStringLiteral("/classes/new")})
            visit(path);
        // The class's history lists what happened to it, written in Malay.
        program.router.go("/classes/" + group.id);
        ASSERT_TRUE(spinUntil([&] { return shown<ClassDetailScreen>(program) != nullptr; }));
        auto* tabs = shown<ClassDetailScreen>(program)->findChild<QTabBar*>(QStringLiteral("pageTabs"));
        ASSERT_NE(tabs, nullptr);
        // The history is the second tab, index 1. Moving it breaks this step.
        tabs->setCurrentIndex(1);
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        // The set matches whole texts only, so a history line with a name filled in could slip
        // past it. The three English beginnings catch such lines.
        for (const QString& text : shownTexts(program.window))
            if (englishOnly.contains(text) || text.startsWith(QLatin1String("Class is")) ||
                text.startsWith(QLatin1String("Created class")) || text.startsWith(QLatin1String("Added ")))
                found << QStringLiteral("history: \"") + text + u'"';
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        // The default locale belongs to the whole process, so it is put back for whatever runs
        // after this test.
        ASSERT_TRUE(container().read(localeProvider).setLocale(AppLocale::english).isSuccess());
        closeWindow(program);
    });
}

}  // namespace
}  // namespace malay_screens_road_test
}  // namespace sk
