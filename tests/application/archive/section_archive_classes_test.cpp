/*
 * Carries classes, students and avatars between simulated devices as .kcls packages, then checks
 * the package and the receiving store. ClassesDevice bundles a real store, an attachment service
 * and the archive service, so one test can hold two devices. Round trips use packages the service
 * built; the import table encodes hand-made ones, which can also hold malformed entries. A table
 * row prepares a device, imports its package in one duplicate mode, then compares counts, messages
 * and stored data. Bundled packages go another way: they are validated first, and the resulting
 * preview is what gets imported.
 */
#include "application/archive/archive_class_json.h"
#include "application/archive/archive_package_reading.h"
#include "application/archive/section_archive_service.h"

#include "application/attachments/attachment_service.h"
#include "application/await_task.h"
#include "application/classes/class_sync_payloads.h"
#include "application/attachments/blob_reference_check.h"
#include "application/data_layer_fixture.h"
#include "application/export/scripted_export_platform.h"
#include "application/images/image_fixtures.h"
#include "domain/common/digest.h"
#include "domain/entities/student_default_color.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace section_archive_classes_test {
namespace {

const Timestamp kThen = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);  // 2023-11-14T22:13:20Z

// Fills the optional-looking fields with values that differ from one another, so that a field
// dropped or swapped on the way shows up when whole classes are compared.
ClassGroup classNamed(const QString& id, const QString& name) {
    ClassGroup group;
    group.id = id;
    group.name = name;
    group.code = "5B";
    group.notes = "Room 12";
    group.color = 0xFF3366CCLL;
    group.isPinned = true;
    group.createdAt = kThen;
    group.updatedAt = kThen;
    return group;
}

// The default colour is worked out from the class id, the name and the sort order given here.
// Changing one of those on the returned student afterwards leaves the colour as it was.
Student studentOf(const QString& classId, const QString& id, const QString& name, std::int64_t sortOrder) {
    Student student;
    student.id = id;
    student.classGroupId = classId;
    student.displayName = name;
    student.studentCode = id.toUpper();
    student.tags = {"choir"};
    student.defaultColorValue = generateStudentDefaultColorValue(classId, name, sortOrder);
    student.sortOrder = sortOrder;
    student.createdAt = kThen;
    student.updatedAt = kThen;
    return student;
}

// One device's classes, students and attachment store, over a real store in a folder of its own,
// and the package service over them.
class ClassesDevice : public test::DataLayerFixture {
public:
    // GoogleTest's Test class is abstract until TestBody is defined. The empty body lets a device
    // be created as a plain object, two to a test if needed. SetUp is not run for such objects, so
    // a device must be ready once its constructor ends.
    void TestBody() override {}
    using test::DataLayerFixture::clock;
    using test::DataLayerFixture::home;
    using test::DataLayerFixture::layer;

    ClassesDevice() {
        // A fixed time that differs from kThen. It makes the export's file name predictable and
        // lets a check tell a time taken at import from one carried in the package.
        clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.345Z").value());
    }

    // ASSERT_TRUE leaves this helper but not the calling test, which runs on with the failure
    // recorded.
    void storeClass(const ClassGroup& group) { ASSERT_TRUE(layer->classGroups().create(group).isSuccess()); }
    void storeStudent(const Student& student) {
        ASSERT_TRUE(layer->students().create(student).isSuccess()) << student.displayName.toStdString();
    }
    // Returns the hash under which the picture is stored, which is what a student's
    // avatarImageSha256 refers to. EXPECT is used because ASSERT needs a function that returns
    // void; a failed store gives an empty string.
    QString storeAvatar(const QByteArray& bytes) {
        const auto stored = attachments.storeBlob(bytes, "image/jpeg");
        EXPECT_TRUE(stored.isSuccess());
        return stored.isSuccess() ? stored.value().sha256 : QString();
    }
    std::vector<ClassGroup> classes() { return layer->classGroups().getAllIncludingDeleted().value(); }
    // Includes deleted students, while liveStudentsOf leaves them out. Comparing the two tells a
    // student that was marked deleted from one that was never written.
    std::vector<Student> studentsOf(const QString& classId) {
        return layer->students().getByClassGroupIncludingDeleted(classId).value();
    }
    std::vector<Student> liveStudentsOf(const QString& classId) { return layer->students().getByClassGroup(classId).value(); }

    QString dataFolder = QString::fromStdString((home.path() / "data").string());
    BlobReferenceCheck references{layer->attachmentLinks()};
    AttachmentService attachments{layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, references,
                                  dataFolder, outboxIds, clock};
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    // Declared last because it is given references and pointers to the members above and to the
    // base's store. Members are built in the order of declaration and destroyed in reverse, so
    // those objects exist for as long as the service does.
    SectionArchiveService service{SectionArchiveServiceParts{layer->groups(), clock, ids, saveDialog, shareSheet, nullptr,
                                                             nullptr, {}, &layer->classGroups(), &layer->students(),
                                                             &attachments}};
};

// Unwraps an import that should have worked. A failure is recorded with its message and gives
// empty stats, so the expectations after it can still run without taking value() from a failure.
ArchiveImportStats imported(Result<ArchiveImportStats, ArchiveFormatError> result) {
    EXPECT_TRUE(result.isSuccess()) << (result.isFailure() ? result.error().message.toStdString() : "");
    return result.isSuccess() ? result.value() : ArchiveImportStats{};
}

// A kind with no entry in the map counts as 0, so a test need not care whether an import that did
// nothing leaves the entry out.
std::int64_t classCount(const std::map<ArchivePackageKind, std::int64_t>& counts) {
    const auto found = counts.find(ArchivePackageKind::classes);
    return found == counts.end() ? 0 : found->second;
}

// A class of the source device: a pinned, an active, an inactive and a deleted student; two of
// them share one avatar, one has an avatar of its own.
class ClassesPackageRoundTrip : public ::testing::TestWithParam<bool> {
protected:
    // The sort orders 3, 1, 0, 2 disagree with the order of the ids, so a package that lost them
    // could not pass by luck.
    ClassesPackageRoundTrip() {
        source.storeClass(classNamed("c1", "5 Bestari"));
        sharedAvatar = source.storeAvatar(test::gradientPhotoJpeg(80, 60));
        ownAvatar = source.storeAvatar(test::noiseJpeg(40, 40));
        Student pinned = studentOf("c1", "s1", "Aisyah", 3);
        pinned.isPinned = true;
        pinned.avatarImageSha256 = sharedAvatar;
        pinned.color = 0xFF00AA00LL;
        pinned.notes = "Left-handed";
        Student active = studentOf("c1", "s2", "Bala", 1);
        active.avatarImageSha256 = sharedAvatar;
        Student inactive = studentOf("c1", "s3", "Chong", 0);
        inactive.isActive = false;
        inactive.avatarImageSha256 = ownAvatar;
        Student deleted = studentOf("c1", "s4", "Dewi", 2);
        for (const Student& student : {pinned, active, inactive, deleted}) source.storeStudent(student);
        // The student is created live and then deleted through the repository, so the deletion
        // mark is the one the store itself sets.
        EXPECT_TRUE(source.layer->students().deleteById("s4").isSuccess());
    }

    ClassesDevice source;
    ClassesDevice target;
    QString sharedAvatar;
    QString ownAvatar;
};

// Runs once with deleted students and once without. The package is examined first, member by
// member, and then imported into an empty device whose classes and students must equal those of
// the source, times included.
TEST_P(ClassesPackageRoundTrip, AClassComesBackWithEveryFieldOfItsStudentsAndOneEntryPerAvatar) {
    const bool includeDeleted = GetParam();
    const auto built = source.service.buildClassesArchive(source.classes(), includeDeleted);
    ASSERT_TRUE(built.isSuccess());
    const ArchiveExportResult& package = built.value();
    EXPECT_EQ(package.kind, ArchivePackageKind::classes);
    EXPECT_EQ(package.fileName, "classes-export-2026-03-05T08-30-12.kcls");
    // Of the four students one is deleted, so leaving the deleted out gives 3.
    const std::int64_t students = includeDeleted ? 4 : 3;
    EXPECT_EQ(package.entityCounts, (ArchiveEntityCounts{{"classes", 1}, {"students", students}}));
    EXPECT_TRUE(package.warnings.isEmpty());

    const auto decoded = ArchivePackageCodec::decode(package.bytes);
    ASSERT_TRUE(decoded.isSuccess());
    QStringList members;
    for (const auto& [path, bytes] : decoded.value().files) members << path;
    ASSERT_FALSE(members.isEmpty());
    // Taking the manifest off the front leaves the members that are expected in sorted order.
    // takeFirst needs a list that is not empty, hence the assertion before it.
    EXPECT_EQ(members.takeFirst(), "manifest.json");
    // Three students have avatars but there are two blob members, because two of them share one
    // picture. The paths contain hashes, so the expected list is sorted at run time and not
    // written out in order.
    QStringList expectedMembers{"assets/blobs/" + sharedAvatar + ".bin", "assets/blobs/" + ownAvatar + ".bin",
                                "checksums.json", "sections/classes.json"};
    std::sort(expectedMembers.begin(), expectedMembers.end());
    EXPECT_EQ(members, expectedMembers);
    EXPECT_EQ(decoded.value().manifest["sections"], (Json{{"classes", "sections/classes.json"}}));
    EXPECT_EQ(decoded.value().manifest["entityCounts"], (Json{{"classes", 1}, {"students", students}}));

    const auto stats = imported(target.service.importClassesArchive(package.bytes, ArchiveDuplicateMode::skip));
    EXPECT_EQ(classCount(stats.imported), 1);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join('\n').toStdString();
    EXPECT_TRUE(stats.warnings.isEmpty()) << stats.warnings.join('\n').toStdString();
    EXPECT_EQ(target.classes(), source.classes());
    // The target is read with deleted students in both runs. When they were left out of the
    // package, the target must hold the live three and no trace of the fourth.
    std::vector<Student> expected = includeDeleted ? source.studentsOf("c1") : source.liveStudentsOf("c1");
    EXPECT_EQ(target.studentsOf("c1"), expected);
    EXPECT_EQ(target.attachments.readBlobBytes(sharedAvatar).value(), source.attachments.readBlobBytes(sharedAvatar).value());
    // The package member ends in .bin, so its name says nothing about the type; the target still
    // has to record the right one.
    EXPECT_EQ(target.layer->attachmentBlobs().getBySha256(sharedAvatar).value().mimeType, "image/jpeg");
}

// Gives each run a readable name in place of the index GoogleTest would use.
INSTANTIATE_TEST_SUITE_P(DeletedStudents, ClassesPackageRoundTrip, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "Included" : "LeftOut"; });

// TEST_F derives from this and supplies the real TestBody, which replaces the empty one of the
// device.
class ClassesPackageTest : public ClassesDevice {};

// Sets the student's optional members so that their keys are written too. The keys are compared as
// lists, so the order in which they are written is fixed as well.
TEST_F(ClassesPackageTest, TheStudentObjectIsTheStudentsSyncPayloadKeyByKey) {
    Student student = studentOf("c1", "s1", "Aisyah", 0);
    student.notes = "n";
    student.color = 0xFF010203LL;
    student.avatarImageSha256 = QString(64, 'a');
    student.deletedAt = kThen;
    const Json object = serializeArchivedClass(classNamed("c1", "5 Bestari"), {student});
    QStringList classKeys;
    for (const auto& [key, value] : object.items()) classKeys << QString::fromStdString(key);
    EXPECT_EQ(classKeys, (QStringList{"id", "name", "code", "notes", "colorValue", "archived", "isActive", "isPinned",
                                      "createdAt", "updatedAt", "students"}));
    QStringList studentKeys;
    for (const auto& [key, value] : object["students"][0].items()) studentKeys << QString::fromStdString(key);
    EXPECT_EQ(studentKeys, (QStringList{"id", "classGroupId", "displayName", "studentCode", "tags", "notes", "colorValue",
                                        "defaultColorValue", "avatarImageSha256", "isActive", "isPinned", "sortOrder",
                                        "createdAt", "updatedAt", "deletedAt"}));
    // The milliseconds are written even when they are zero.
    EXPECT_EQ(object["createdAt"], "2023-11-14T22:13:20.000Z");
    // The colour is written as the positive number 4281558732. That is above 2147483647, so code
    // that reads it into a signed 32-bit integer would not keep the value.
    EXPECT_EQ(object["colorValue"], 0xFF3366CC);
}

TEST_F(ClassesPackageTest, BuildingRefusesAnEmptySelectionAndWarnsOfAMissingAvatar) {
    const auto none = service.buildClassesArchive({});
    ASSERT_TRUE(none.isFailure());
    // The expected text is made with the same ExportError function, so the test fixes the reason
    // without repeating the wording put in front of it.
    EXPECT_EQ(none.error().message(), ExportError::fileCreation("No classes were selected for export.").message());

    storeClass(classNamed("c1", "5 Bestari"));
    Student lost = studentOf("c1", "s1", "Aisyah", 0);
    // Has the length of a SHA-256 in hex but belongs to no stored picture.
    lost.avatarImageSha256 = QString(64, 'b');
    storeStudent(lost);
    const auto built = service.buildClassesArchive(classes());
    ASSERT_TRUE(built.isSuccess());
    EXPECT_EQ(built.value().warnings,
              QStringList{"Class \"5 Bestari\" was exported without the avatar for \"Aisyah\" because the stored image is "
                          "missing."});
    const auto decoded = ArchivePackageCodec::decode(built.value().bytes);
    const auto section = readJsonList(decoded.value(), "sections/classes.json");
    // The hash stays in the student's record although the picture is not in the package. An import
    // of such a package reports the avatar as missing, as one row of the table below shows.
    EXPECT_EQ((*section)[0]["students"][0]["avatarImageSha256"], std::string(64, 'b'));
}

// One picture means one hash and so one member path. The sharing here is across classes, whereas
// the round trip above covers it within a class.
TEST_F(ClassesPackageTest, ClassesSharingAnAvatarCarryOneEntryForIt) {
    const QString avatar = storeAvatar(test::gradientPhotoJpeg(50, 50));
    for (const QString& id : {QString("c1"), QString("c2")}) {
        storeClass(classNamed(id, "Class " + id));
        Student student = studentOf(id, "s-" + id, "Student " + id, 0);
        student.avatarImageSha256 = avatar;
        storeStudent(student);
    }
    const auto built = service.buildClassesArchive(classes());
    ASSERT_TRUE(built.isSuccess());
    const auto decoded = ArchivePackageCodec::decode(built.value().bytes);
    ASSERT_TRUE(decoded.isSuccess());
    int blobs = 0;
    for (const auto& [path, bytes] : decoded.value().files)
        blobs += path.startsWith("assets/blobs/") ? 1 : 0;
    EXPECT_EQ(blobs, 1);
}

// A package made by hand: the classes section as given and the avatar members.
struct HandMadePackage {
    // Starts as an empty list, so a package made with no arguments still has a section of the
    // right shape.
    Json classes = Json::array();
    std::vector<std::pair<QString, QByteArray>> blobs;
};

// Puts the avatars and the section together with a manifest from the service. The manifest states
// one class whatever the section holds; the rows with no entry and with three are imported all the
// same, so their results come from the section.
QByteArray encodePackage(const SectionArchiveService& service, const HandMadePackage& made) {
    ArchivePackageEntries entries = made.blobs;
    entries.emplace_back("sections/classes.json", SectionArchiveService::encodeJsonBytes(made.classes));
    const Json manifest = service.buildManifest({{"classes", 1}}, ArchivePackageKind::classes,
                                                Json{{"classes", "sections/classes.json"}});
    return ArchivePackageCodec::encode(entries, manifest).value();
}

// The students are appended as raw JSON after the class is serialized without them, so a row can
// pass one that lacks members or names another class.
Json classObject(const QString& id, const QString& name, std::vector<Json> students) {
    Json object = serializeArchivedClass(classNamed(id, name), {});
    for (Json& student : students) object["students"].push_back(std::move(student));
    return object;
}

// Uses the sync payload because that is the form in which a package holds a student.
Json studentObject(const QString& classId, const QString& id, const QString& name, std::int64_t sortOrder = 0) {
    return studentSyncPayload(studentOf(classId, id, name, sortOrder));
}

// One row of the import table: what the device holds first, the package, the mode, and what
// must hold afterwards.
struct ImportCase {
    // Also becomes part of the test's name, so it may hold letters and digits but no spaces, and
    // no two rows may share one.
    const char* name;
    std::function<void(ClassesDevice&)> before;
    std::function<HandMadePackage(ClassesDevice&)> package;
    ArchiveDuplicateMode mode;
    // These count classes, not students. A class whose import failed is in none of the three and
    // shows up in errors instead.
    std::int64_t imported, skipped, replaced;
    // Errors and warnings are compared as whole lists, so their order and number have to match
    // too.
    QStringList errors;
    QStringList warnings;
    std::function<void(ClassesDevice&)> check;
};

// For rows that start from an empty device.
void noSetUp(ClassesDevice&) {}

// Made once and kept, so the package and the later check use the same bytes and therefore the same
// hash.
const QByteArray& avatarBytes() {
    static const QByteArray bytes = test::gradientPhotoJpeg(64, 48);
    return bytes;
}

// A row reads in this order: name, what is stored first, the package, the mode, the counts
// imported, skipped and replaced, the errors, the warnings and the final check.
std::vector<ImportCase> importCases() {
    return {
        {"AnEmptySectionImportsNothingAndSaysNothing", noSetUp, [](ClassesDevice&) { return HandMadePackage{}; },
         ArchiveDuplicateMode::skip, 0, 0, 0, {}, {},
         [](ClassesDevice& device) { EXPECT_TRUE(device.classes().empty()); }},
        {"SkipLeavesALiveClassAlone",
         [](ClassesDevice& device) {
             device.storeClass(classNamed("c1", "Kept"));
             device.storeStudent(studentOf("c1", "s-old", "Old", 0));
         },
         [](ClassesDevice&) { return HandMadePackage{Json::array({classObject("c1", "Package", {studentObject("c1", "s1", "New")})})}; },
         ArchiveDuplicateMode::skip, 0, 1, 0, {}, {},
         [](ClassesDevice& device) {
             // Skipping covers the whole class: the name stays and the package's student is not
             // added beside the old one.
             EXPECT_EQ(device.classes()[0].name, "Kept");
             ASSERT_EQ(device.liveStudentsOf("c1").size(), 1u);
             EXPECT_EQ(device.liveStudentsOf("c1")[0].id, "s-old");
         }},
        {"SkipBringsBackAClassThatWasDeletedWithItsStudents",
         [](ClassesDevice& device) {
             device.storeClass(classNamed("c1", "Example"));
             device.storeStudent(studentOf("c1", "s1", "Aisyah", 0));
             // A deleted class does not count as present. Even in skip mode it is brought back,
             // and it is counted as imported, not as replaced.
             EXPECT_TRUE(device.layer->classGroups().deleteById("c1").isSuccess());
         },
         [](ClassesDevice&) {
             return HandMadePackage{Json::array({classObject("c1", "Example", {studentObject("c1", "s1", "Aisyah"),
                                                                               studentObject("c1", "s2", "Bala", 1)})})};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {}, {},
         [](ClassesDevice& device) {
             EXPECT_FALSE(device.layer->classGroups().getById("c1").value().deletedAt);
             EXPECT_EQ(device.liveStudentsOf("c1").size(), 2u);
         }},
        {"AReplaceWhoseStudentIsLiveInAnotherClassRestoresThePreviousStudents",
         [](ClassesDevice& device) {
             device.storeClass(classNamed("c1", "5 Bestari"));
             device.storeStudent(studentOf("c1", "s-old", "Old", 0));
             device.storeClass(classNamed("c2", "Other"));
             // Student ids are unique across classes, so the package's s-taken cannot be written
             // into c1 while it is live in c2.
             device.storeStudent(studentOf("c2", "s-taken", "Taken", 0));
         },
         [](ClassesDevice&) {
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentObject("c1", "s-taken", "Taken")})})};
         },
         ArchiveDuplicateMode::replace, 0, 0, 0,
         {"Failed to restore imported students for class \"5 Bestari\". The previous student list was restored."}, {},
         [](ClassesDevice& device) {
             // The old student is back and live, and the class counts as neither imported nor
             // replaced. The check after this one shows that c2 has not lost its student to the
             // attempt.
             ASSERT_EQ(device.liveStudentsOf("c1").size(), 1u);
             EXPECT_EQ(device.liveStudentsOf("c1")[0].id, "s-old");
             EXPECT_EQ(device.liveStudentsOf("c2")[0].classGroupId, "c2");
         }},
        {"ReplaceSwapsTheStudentsOfALiveClass",
         [](ClassesDevice& device) {
             device.storeClass(classNamed("c1", "Old name"));
             device.storeStudent(studentOf("c1", "s-old", "Old", 0));
         },
         [](ClassesDevice&) { return HandMadePackage{Json::array({classObject("c1", "New name", {studentObject("c1", "s1", "New")})})}; },
         ArchiveDuplicateMode::replace, 0, 0, 1, {}, {},
         [](ClassesDevice& device) {
             EXPECT_EQ(device.classes()[0].name, "New name");
             ASSERT_EQ(device.liveStudentsOf("c1").size(), 1u);
             EXPECT_EQ(device.liveStudentsOf("c1")[0].id, "s1");
             // The replaced student is marked deleted, not erased, so the class holds 2 students
             // with deleted ones included and 1 without.
             EXPECT_TRUE(device.studentsOf("c1").size() == 2 && device.layer->students().getByIdIncludingDeleted("s-old").value().deletedAt);
         }},
        {"DuplicateKeepsTheNameAndBringsDeletedStudentsBackLive",
         [](ClassesDevice& device) { device.storeClass(classNamed("c1", "5 Bestari")); },
         [](ClassesDevice&) {
             Student gone = studentOf("c1", "s1", "Gone", 0);
             // The student is deleted in the package, but a copy in duplicate mode starts out
             // live.
             gone.deletedAt = kThen;
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentSyncPayload(gone)})})};
         },
         ArchiveDuplicateMode::duplicate, 1, 0, 0, {}, {},
         [](ClassesDevice& device) {
             const auto all = device.classes();
             ASSERT_EQ(all.size(), 2u);
             // The order of the two classes is not relied on; the copy is the one whose id is not
             // c1.
             const ClassGroup& copy = all[0].id == "c1" ? all[1] : all[0];
             EXPECT_EQ(copy.name, "5 Bestari");
             EXPECT_EQ(copy.createdAt, device.clock.now());
             const auto students = device.liveStudentsOf(copy.id);
             ASSERT_EQ(students.size(), 1u);
             // The copied student needs a new id, as the copied class does, so that a copy cannot
             // clash with a record that has the package's id.
             EXPECT_NE(students[0].id, "s1");
             EXPECT_EQ(students[0].displayName, "Gone");
             EXPECT_FALSE(students[0].deletedAt);
         }},
        {"AStudentWithoutSortOrderOrDefaultColourTakesItsPosition",
         noSetUp,
         [](ClassesDevice&) {
             // Has just the three members shown, the name with spaces round it. What the check
             // finds beyond them are the values the import fills in.
             Json bare = Json{{"id", "s2"}, {"classGroupId", "c1"}, {"displayName", "  Bala "}};
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentObject("c1", "s1", "Aisyah", 7), bare})})};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {}, {},
         [](ClassesDevice& device) {
             const Student bala = device.layer->students().getById("s2").value();
             // The position is the index in the list, counted from 0. The student before it has
             // sort order 7, so 1 rather than 8 shows that the number is not continued from the
             // neighbour.
             EXPECT_EQ(bala.sortOrder, 1);
             // The name goes into the colour with its spaces, exactly as it stands in the package.
             EXPECT_EQ(bala.defaultColorValue, generateStudentDefaultColorValue("c1", "  Bala ", 1));
             EXPECT_TRUE(bala.tags.isEmpty());
             EXPECT_TRUE(bala.isActive);
             EXPECT_EQ(bala.createdAt, device.clock.now());
         }},
        {"AMissingAvatarEntryGivesOneWarningAndNoAvatar",
         noSetUp,
         [](ClassesDevice&) {
             Student student = studentOf("c1", "s1", "Aisyah", 0);
             // No blob in this package has that hash. The student is imported all the same, and
             // the reference is dropped so that it does not point at a picture the device lacks.
             student.avatarImageSha256 = QString(64, 'c');
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentSyncPayload(student)})})};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {},
         {"Imported student \"Aisyah\" without the archived avatar because the image file is missing."},
         [](ClassesDevice& device) { EXPECT_FALSE(device.layer->students().getById("s1").value().avatarImageSha256); }},
        {"AvatarsOfASkippedClassAreStillStored",
         [](ClassesDevice& device) { device.storeClass(classNamed("c1", "5 Bestari")); },
         [](ClassesDevice&) {
             Student student = studentOf("c1", "s1", "Aisyah", 0);
             student.avatarImageSha256 = sha256Hex(avatarBytes());
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentSyncPayload(student)})}),
                                    {{blobAssetPath(sha256Hex(avatarBytes())), avatarBytes()}}};
         },
         ArchiveDuplicateMode::skip, 0, 1, 0, {}, {},
         [](ClassesDevice& device) {
             // The class itself was skipped, yet its avatar is in the store. Storing the pictures
             // does not depend on what happens to the class they belong to.
             EXPECT_EQ(device.attachments.readBlobBytes(sha256Hex(avatarBytes())).value(), avatarBytes());
         }},
        {"AStudentOfAnotherClassIdIsMovedIntoTheClassThatHoldsIt",
         [](ClassesDevice& device) { device.storeClass(classNamed("c9", "Someone else's")); },
         [](ClassesDevice&) {
             // The class c9 exists on this device, so following the student's own classGroupId
             // would have been possible. The class that contains the student in the package wins,
             // and a warning says so.
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentObject("c9", "s1", "Aisyah")})})};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {},
         {"Imported student \"Aisyah\" belonged to another class and was moved into \"5 Bestari\"."},
         [](ClassesDevice& device) {
             EXPECT_EQ(device.liveStudentsOf("c1").size(), 1u);
             EXPECT_TRUE(device.liveStudentsOf("c9").empty());
         }},
        {"AReplaceWithAForeignStudentDoesNotEmptyTheClass",
         [](ClassesDevice& device) {
             device.storeClass(classNamed("c1", "5 Bestari"));
             device.storeStudent(studentOf("c1", "s-old", "Old", 0));
         },
         [](ClassesDevice&) {
             // c9 does not exist here. The student still has to reach c1, since a replace that
             // dropped it would leave the class with no live students.
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentObject("c9", "s1", "Aisyah")})})};
         },
         ArchiveDuplicateMode::replace, 0, 0, 1, {},
         {"Imported student \"Aisyah\" belonged to another class and was moved into \"5 Bestari\"."},
         [](ClassesDevice& device) {
             ASSERT_EQ(device.liveStudentsOf("c1").size(), 1u);
             EXPECT_EQ(device.liveStudentsOf("c1")[0].id, "s1");
         }},
        {"ATextFileAsAvatarIsNotStored",
         noSetUp,
         [](ClassesDevice&) {
             const QByteArray text = "not a picture at all\n";
             Student student = studentOf("c1", "s1", "Aisyah", 0);
             // The hash is the true one for these bytes, so the refusal must come from the content
             // not being a picture. The warning differs from the one for a missing file.
             student.avatarImageSha256 = sha256Hex(text);
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentSyncPayload(student)})}),
                                    {{blobAssetPath(sha256Hex(text)), text}}};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {},
         {"Imported student \"Aisyah\" without the archived avatar because the image could not be stored locally."},
         [](ClassesDevice& device) {
             EXPECT_FALSE(device.layer->students().getById("s1").value().avatarImageSha256);
             EXPECT_TRUE(device.attachments.readBlobBytes(sha256Hex(QByteArray("not a picture at all\n"))).isFailure());
         }},
        {"APngAvatarIsStoredAsAPng",
         noSetUp,
         [](ClassesDevice&) {
             const QByteArray png = test::halfTransparentPng(20, 20);
             Student student = studentOf("c1", "s1", "Aisyah", 0);
             student.avatarImageSha256 = sha256Hex(png);
             return HandMadePackage{Json::array({classObject("c1", "5 Bestari", {studentSyncPayload(student)})}),
                                    {{blobAssetPath(sha256Hex(png)), png}}};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0, {}, {},
         [](ClassesDevice& device) {
             // Follows the hash recorded on the student, which also shows that the student and the
             // stored picture agree. The type is found as PNG although the member's name ends in
             // .bin.
             const QString sha = *device.layer->students().getById("s1").value().avatarImageSha256;
             EXPECT_EQ(device.layer->attachmentBlobs().getBySha256(sha).value().mimeType, "image/png");
         }},
        {"AnEntryThatIsNoClassIsReportedAndTheNextIsRead",
         noSetUp,
         [](ClassesDevice&) {
             // Two bad entries stand before a good one. Each gives an error of its own, in the
             // order of the list, and the class after them is still imported.
             return HandMadePackage{Json::array({Json(5), Json{{"name", "No id"}}, classObject("c1", "5 Bestari", {})})};
         },
         ArchiveDuplicateMode::skip, 1, 0, 0,
         {"Failed to import a class package entry: a class must be a JSON object",
          "Failed to import a class package entry: a class needs \"id\""},
         {}, [](ClassesDevice& device) { EXPECT_EQ(device.classes().size(), 1u); }},
    };
}

class ClassesImportTable : public ::testing::TestWithParam<ImportCase> {};

// A new device for each row keeps the rows independent. The device is prepared before the package
// is made, and the row's own check runs last, after the counts and messages have been compared.
TEST_P(ClassesImportTable, ImportsAsTheCaseSays) {
    const ImportCase& row = GetParam();
    ClassesDevice device;
    row.before(device);
    const auto stats = imported(device.service.importClassesArchive(encodePackage(device.service, row.package(device)), row.mode));
    EXPECT_EQ(classCount(stats.imported), row.imported);
    EXPECT_EQ(classCount(stats.skipped), row.skipped);
    EXPECT_EQ(classCount(stats.replaced), row.replaced);
    EXPECT_EQ(stats.errors, row.errors);
    EXPECT_EQ(stats.warnings, row.warnings);
    row.check(device);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassesImportTable, ::testing::ValuesIn(importCases()),
                         [](const ::testing::TestParamInfo<ImportCase>& row) { return std::string(row.param.name); });

TEST_F(ClassesPackageTest, KeptLocalClassesAreSkippedInEveryMode) {
    storeClass(classNamed("c1", "Mine"));
    ArchiveImportConflictOverrides keep;
    keep.keepLocalClassIds = {"c1"};
    const HandMadePackage made{Json::array({classObject("c1", "Theirs", {})})};
    // Uses replace, the mode that would change the name to "Theirs" if the override were ignored.
    // A kept class is counted as skipped.
    const auto stats = imported(service.importClassesArchive(encodePackage(service, made), ArchiveDuplicateMode::replace, keep));
    EXPECT_EQ(classCount(stats.skipped), 1);
    EXPECT_EQ(classes()[0].name, "Mine");
}

TEST_F(ClassesPackageTest, APackageFileIsImportedMemberByMember) {
    const HandMadePackage made{Json::array({classObject("c1", "5 Bestari", {studentObject("c1", "s1", "Aisyah")})})};
    const QString path = QString::fromStdString((home.path() / "class.kcls").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodePackage(service, made));
    // Closing writes out what is still buffered; the import opens the path itself and has to find
    // the whole package there.
    file.close();
    const auto stats = imported(service.importClassesArchiveFile(path, ArchiveDuplicateMode::skip));
    EXPECT_EQ(classCount(stats.imported), 1);
    EXPECT_EQ(liveStudentsOf("c1").size(), 1u);
}

// Bytes that cannot be decoded make the whole call fail. This differs from a bad entry inside a
// readable package, which is reported in the stats while the rest goes on.
TEST_F(ClassesPackageTest, APackageThatDoesNotDecodeWritesNothing) {
    const auto result = service.importClassesArchive("not a zip", ArchiveDuplicateMode::skip);
    EXPECT_TRUE(result.isFailure());
    EXPECT_TRUE(classes().empty());
}

TEST_F(ClassesPackageTest, ABundledPackageMustBeAClassesPackageThatDecodes) {
    // Validates with classes as the expected kind and waits for the result. Damaged bytes also
    // give a preview, and the problem comes out as an error in the stats once that preview is
    // imported.
    const auto validated = [this](const QByteArray& bytes) {
        return test::awaitTask(service.validateArchive(bytes, QStringLiteral("Example Class.kcls"), {},
                                                       ArchivePackageKind::classes));
    };
    const auto damaged = service.importBundledClassesArchive(validated("damaged"));
    ASSERT_EQ(damaged.errors.size(), 1);
    EXPECT_TRUE(damaged.imported.empty());

    storeClass(classNamed("g-class", "Not a group"));
    const auto groups = service.buildGroupsArchive({Group{}});
    ASSERT_TRUE(groups.isSuccess());
    // A preview that passed as another kind is still refused.
    ArchiveImportPreview groupsPreview = test::awaitTask(service.validateArchive(groups.value().bytes, QStringLiteral("x.kgrp")));
    ASSERT_TRUE(groupsPreview.isValid());
    EXPECT_EQ(service.importBundledClassesArchive(groupsPreview).errors,
              QStringList{"Bundled class assets must use the .kcls archive format."});
    EXPECT_EQ(service.importBundledClassesArchive(validated(groups.value().bytes)).errors,
              QStringList{"Expected Classes Archive, but the selected file is Groups Archive."});

    const HandMadePackage made{Json::array({classObject("c1", "Example", {})})};
    const ArchiveImportPreview checked = validated(encodePackage(service, made));
    EXPECT_EQ(classCount(service.importBundledClassesArchive(checked).imported), 1);
    // The same preview can be imported again. The class is live by then and gets skipped, so a
    // repeated bundled import does not add a second copy.
    EXPECT_EQ(classCount(service.importBundledClassesArchive(checked).skipped), 1);
}

}  // namespace
}  // namespace section_archive_classes_test
}  // namespace sk
