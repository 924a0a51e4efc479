/*
 * Extends the class page's fixture so that a test can open a student's page on real services and
 * fill it with records, notes and images. A test saves its data through the helpers, opens the
 * screen with makeStudentScreen, then drives it by its widgets or by the app bar actions it
 * registered. Screens get their seams from the fixture, so they must be destroyed before it.
 */
#pragma once

#include "application/attachments/attachment_service.h"
#include "application/records/saved_record_service.h"
#include "features/classes/class_detail_fixture.h"
#include "features/students/student_detail_screen.h"
#include "state/providers/record_service_providers.h"
#include "state/students/student_detail_sources.h"

namespace sk::test {

// A student's page over the real services of a fresh data layer, with what the class page's
// fixture keeps: the routes gone to, the answers given ahead and the notifications shown.
class StudentDetailFixture : public ClassDetailFixture {
protected:
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }

    // The lambda notes each route in place of navigating, which is how tests see where the page
    // wanted to go. It captures this and appends to the fixture's own list.
    StudentDetailScreenSeams screenSeams() {
        return {students(),
                desktop,
                appBarRegistry(),
                notificationHost(),
                container->read(attachmentProcessingTrackerProvider),
                photoSeams(),
                &photos,
                clock,
                [this](const QString& route) { routes << route; },
                animation.seams()};
    }
    std::unique_ptr<StudentDetailScreen> makeStudentScreen(const QString& classId, const QString& studentId,
                                                           QSize size = {720, 900}) {
        auto screen = std::make_unique<StudentDetailScreen>(std::make_unique<StudentDetailSources>(*container, studentId),
                                                            classId, screenSeams());
        screen->resize(size);
        screen->show();
        // Qt gives keyboard focus only inside the active window, so without this the focus and
        // shortcut checks would find no focused field.
        QApplication::setActiveWindow(screen.get());
        // Lets the loads started by the new screen finish, so a test begins with the page's
        // content and not its loading look.
        settle();
        return screen;
    }

    // A record of "Reading Check" for the student, saved `hoursAgo` before the clock's time: the
    // student read at level B, with the note given and with note images allowed.
    SavedRecord saveReadingRecord(const ClassGroup& group, const Student& student, double hoursAgo,
                                  const QString& note = {}, const QString& title = QStringLiteral("Reading Check"),
                                  const QString& templateId = QStringLiteral("t-reading")) {
        SavedRecord content;
        // The age is a double, so parts of an hour work: 0.5 becomes 1'800'000'000 microseconds
        // before the clock's time.
        content.savedAt = Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() -
                                                                 std::int64_t(hoursAgo * 3'600'000'000.0));
        content.templateRefId = templateId;
        content.classRefId = group.id;
        content.classSnapshot = ClassSnapshot{group.name};
        content.templateSnapshot.title = title;
        FieldSnapshot selector;
        // attachNoteImages writes this id into its field ids, so the two must change together or
        // the images no longer belong to the selector.
        selector.id = QStringLiteral("cs");
        selector.type = QStringLiteral("classSelector");
        selector.options = Json::parse(
            R"({"version":3,"fieldType":"text","label":"Reading","allowStudentNote":true,"allowNoteImageAttachments":true})");
        content.templateSnapshot.fields = {selector};
        content.students = {StudentSnapshot{student.id, student.displayName, student.studentCode, {}, {}}};
        content.valuesByStudentId[student.id.toStdString()] = Json{{"field", "B"}};
        // An empty note leaves the student without an entry in the map, which is not the same as
        // an entry with empty text.
        if (!note.isEmpty()) content.notesByStudentId.insert(student.id, note);
        // Returns the record as the service stored it, and its id is what routes and attachments
        // refer to.
        return records().createSavedRecordFromSnapshots(content).value();
    }
    void attachNoteImages(const SavedRecord& record, const Student& student, int count) {
        for (int image = 0; image < count; ++image) {
            NewAttachment attachment;
            attachment.recordEntryId = record.id;
            // The field id joins a fixed prefix, the selector's id and the student's id, so images
            // are counted for one student and one field of the record.
            attachment.fieldId = QStringLiteral("class-selector-note-image:cs:") + student.id;
            // The size grows by one with each image, as 40, 41 and so on, so no two attachments
            // hold the same bytes.
            attachment.bytes = sunsetPng(40 + image, 30);
            attachment.mimeType = QStringLiteral("image/png");
            attachments().addAttachment(attachment).value();
        }
    }
    // Settles first, because the screen's latest state may not have reached the registry yet. The
    // result is empty while nothing is registered for the screen's path.
    std::optional<ShellAppBarActions> studentAppBar(const StudentDetailScreen& screen) {
        settle();
        return appBarRegistry().actionsFor(screen.routePath());
    }
    // Presses the app bar button of the screen's path: the leading one, else the primary one.
    bool pressAppBar(const StudentDetailScreen& screen, bool leading = false) {
        // The actions are held here by value, so the callback outlives a press that makes the
        // screen register other actions.
        const auto bar = studentAppBar(screen);
        if (!bar) return false;
        const auto& button = leading ? bar->leading : bar->primary;
        // A button without onPressed is one that is shown but switched off, and pressing it
        // reports false. Tests can therefore assert on the result to show that the press took
        // place.
        if (!button || !button->onPressed) return false;
        (*button->onPressed)();
        settle();
        return true;
    }
    // Gives no label both when the path has no bar and when the bar has no primary button.
    std::optional<QString> appBarLabel(const StudentDetailScreen& screen) {
        const auto bar = studentAppBar(screen);
        if (!bar || !bar->primary) return std::nullopt;
        return bar->primary->label;
    }
};

}  // namespace sk::test
