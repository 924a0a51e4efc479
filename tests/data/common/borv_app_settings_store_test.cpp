/*
 * Exercises the settings store over a real box: typed values, batches, watches, and texts prepared
 * or read on another thread. What must last is checked after a restart, for which the tests drop
 * the store and the box before calling reopen(). Watchers hear nothing until deliverChanges()
 * runs, so the tests call it at the points where deliveries should be seen apart. A failed write
 * must answer storageError and leave the stored value as it was.
 */
#include "data/common/borv_app_settings_store.h"

#include "data/settings_store_fixture.h"
#include "support/log_capture.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <thread>

#include <gtest/gtest.h>

namespace sk {
namespace borv_app_settings_store_test {
namespace {

using BorvAppSettingsStoreTest = test::SettingsStoreFixture;

TEST_F(BorvAppSettingsStoreTest, WhatIsWrittenReadsBackAsItWasAfterARestart) {
    // Covers text, flag and integer, with a negative number and a blank text as edge cases.
    const std::vector<std::pair<QString, SettingValue>> written = {
        {"app_locale", SettingValue::ofText("bahasaMelayu")},
        {"online_sync.auto.dirty", SettingValue::ofFlag(true)},
        {"online_sync.auto.failures", SettingValue::ofInteger(-3)},
        {"blank", SettingValue::ofText("")},
    };
    for (const auto& [key, value] : written) ASSERT_TRUE(settings->write(key, value).isSuccess()) << key.toStdString();

    // Both pointers are released first, so that the values read below come from the reopened box
    // and not from one still held in memory.
    settings.reset();
    settingsBox.reset();
    reopen();
    const BorvAppSettingsStore reopened(open<borv::Value>("app_settings"));
    for (const auto& [key, value] : written) EXPECT_EQ(reopened.read(key).value(), value) << key.toStdString();
    // A key that was never written is a successful read of an empty value, not an error.
    EXPECT_TRUE(reopened.read("never.written").value().isEmpty());
}

TEST_F(BorvAppSettingsStoreTest, ValuesWrittenTogetherReadBackAndAreWatchedAsWrittenOneByOne) {
    // Gives the batch below a key that already exists, so it must overwrite 1 with 2 as well as
    // add new keys.
    ASSERT_TRUE(settings->write("queue#count", SettingValue::ofInteger(1)).isSuccess());
    std::vector<SettingValue> seen;
    const auto subscription =
        settings->watch("online_sync.auto.dirty").listen([&](const SettingValue& value) { seen.push_back(value); });
    test::deliverChanges();
    const std::vector<std::pair<QString, SettingValue>> written = {
        {"queue#position", SettingValue::ofInteger(7)},
        {"queue#count", SettingValue::ofInteger(2)},
        {"queue/upsert", SettingValue::ofText(R"({"position":7})")},
        {"online_sync.auto.dirty", SettingValue::ofFlag(true)},
    };
    ASSERT_TRUE(settings->writeAll(written).isSuccess());
    test::deliverChanges();
    // The first entry is the empty value sent on listening. The batch of four adds just one more,
    // since only one of its entries is for the watched key.
    EXPECT_EQ(seen, (std::vector<SettingValue>{SettingValue(), SettingValue::ofFlag(true)}));

    settings.reset();
    settingsBox.reset();
    reopen();
    const BorvAppSettingsStore reopened(open<borv::Value>("app_settings"));
    for (const auto& [key, value] : written) EXPECT_EQ(reopened.read(key).value(), value) << key.toStdString();
}

TEST_F(BorvAppSettingsStoreTest, AValueOfAnotherKindReadsAsEmptyAndEachAccessorAnswersOnlyItsKind) {
    // Written straight to the box, because a real number and a map are kinds that a SettingValue
    // does not hold.
    ASSERT_TRUE(settingsBox->put(boxKey("real"), borv::Value(5.0)).isOk());
    ASSERT_TRUE(settingsBox->put(boxKey("map"), borv::Value(borv::Map{{"a", 1}})).isOk());
    EXPECT_TRUE(settings->read("real").value().isEmpty());
    EXPECT_TRUE(settings->read("map").value().isEmpty());

    const SettingValue flag = SettingValue::ofFlag(false);
    // A false flag is a value in its own right, distinct from the nullopt of the other accessors.
    // Nothing is converted either: the text 5 does not answer as an integer.
    EXPECT_EQ(flag.flag(), false);
    EXPECT_EQ(flag.text(), std::nullopt);
    EXPECT_EQ(flag.integer(), std::nullopt);
    EXPECT_EQ(SettingValue::ofText("5").integer(), std::nullopt);
}

TEST_F(BorvAppSettingsStoreTest, RemovingAndWritingNothingDeleteTheKeyAndAMissingKeyIsNoError) {
    ASSERT_TRUE(settings->write("a", SettingValue::ofText("x")).isSuccess());
    ASSERT_TRUE(settings->write("b", SettingValue::ofText("y")).isSuccess());
    EXPECT_TRUE(settings->remove("a").isSuccess());
    EXPECT_TRUE(settings->write("b", SettingValue()).isSuccess());
    EXPECT_TRUE(settings->remove("never.written").isSuccess());
    // The length shows that writing an empty value deletes the entry instead of storing an empty
    // one under the key.
    EXPECT_EQ(settingsBox->length(), 0u);
}

TEST_F(BorvAppSettingsStoreTest, KeysRemovedTogetherAreGoneAfterARestartAndAreWatchedAsRemovedOneByOne) {
    for (const char* key : {"delta_sync.queue.u1/1", "delta_sync.queue.u1/2", "app_locale", "online_sync.auto.dirty"})
        ASSERT_TRUE(settings->write(key, SettingValue::ofText("x")).isSuccess());
    std::vector<SettingValue> seen;
    const auto subscription =
        settings->watch("online_sync.auto.dirty").listen([&](const SettingValue& value) { seen.push_back(value); });
    test::deliverChanges();

    // The missing key stands in the middle on purpose: it must neither fail the batch nor stop the
    // keys after it from being removed.
    ASSERT_TRUE(settings->removeAll({"delta_sync.queue.u1/1", "never.written", "online_sync.auto.dirty",
                                     "delta_sync.queue.u1/2"})
                    .isSuccess());
    test::deliverChanges();
    EXPECT_EQ(seen, (std::vector<SettingValue>{SettingValue::ofText("x"), SettingValue()}));
    EXPECT_TRUE(settings->removeAll({}).isSuccess());

    settings.reset();
    settingsBox.reset();
    reopen();
    const BorvAppSettingsStore reopened(open<borv::Value>("app_settings"));
    // Four keys were written and three of them removed, so only this one may come back from the
    // box.
    EXPECT_EQ(reopened.keys().value(), QStringList{"app_locale"});
}

TEST_F(BorvAppSettingsStoreTest, KeysAreListedByPrefixInKeyOrderLeavingOutNumberKeys) {
    for (const char* key : {"delta_sync.queue.u2", "app_locale", "delta_sync.queue.anonymous", "delta_sync.queued"})
        ASSERT_TRUE(settings->write(key, SettingValue::ofText("[]")).isSuccess());
    ASSERT_TRUE(settingsBox->put(borv::Key(7u), borv::Value("numbered")).isOk());

    // The final dot of the prefix matters: it leaves out delta_sync.queued. The anonymous key
    // comes first although it was written after u2.
    EXPECT_EQ(settings->keys("delta_sync.queue.").value(),
              (QStringList{"delta_sync.queue.anonymous", "delta_sync.queue.u2"}));
    // The box has five entries; the one with the number key is not counted.
    EXPECT_EQ(settings->keys().value().size(), 4);
}

TEST_F(BorvAppSettingsStoreTest, AWatchDeliversTheValueNowAndAfterEachChangeOfItsKeyOnly) {
    std::vector<SettingValue> seen;
    const auto subscription =
        settings->watch("online_sync.auto.dirty").listen([&](const SettingValue& value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty()) << "nothing is delivered inside the call that listened";
    test::deliverChanges();
    ASSERT_TRUE(settings->write("online_sync.auto.dirty", SettingValue::ofFlag(true)).isSuccess());
    ASSERT_TRUE(settings->write("app_locale", SettingValue::ofText("english")).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(settings->remove("online_sync.auto.dirty").isSuccess());
    test::deliverChanges();

    // The write to app_locale adds nothing here, and the removal arrives as an empty value.
    EXPECT_EQ(seen, (std::vector<SettingValue>{SettingValue(), SettingValue::ofFlag(true), SettingValue()}));
}

TEST_F(BorvAppSettingsStoreTest, AStoreOverAPreferenceBoxOpensItByName) {
    auto lists = BorvAppSettingsStore::open(*store, "list_orders");
    ASSERT_TRUE(lists.isSuccess());
    ASSERT_TRUE(lists.value()->write("forms", SettingValue::ofText(R"(["b","a"])")).isSuccess());
    // The entry is in the named box and the fixture's own settings stay empty, so two stores over
    // different boxes do not mix their keys.
    EXPECT_EQ(open<borv::Value>("list_orders")->length(), 1u);
    EXPECT_TRUE(settings->keys().value().isEmpty());
}

// A text handed over in UTF-8 is stored as write() stores the same text; bytes that are not
// UTF-8 are refused and leave the stored value alone.
TEST_F(BorvAppSettingsStoreTest, AUtf8TextIsStoredAsTheSameTextWrittenAndOtherBytesAreRefused) {
    // Takes in multi-byte characters, a null string and a text of 200,000 characters.
    const QString texts[] = {QStringLiteral("Kehadiran ✓ 出席"), QString(), QString(200'000, u'x')};
    for (const QString& text : texts) {
        ASSERT_TRUE(settings->writeUtf8Text("kept", text.toStdString()).isSuccess());
        EXPECT_EQ(settings->read("kept").value(), SettingValue::ofText(text));
    }
    ASSERT_TRUE(settings->write("kept", SettingValue::ofText("before")).isSuccess());
    test::LogCapture logs;
    // The byte E9 opens a three-byte sequence in UTF-8, but nothing follows it, so the text is not
    // well-formed.
    EXPECT_EQ(settings->writeUtf8Text("kept", "caf\xe9").error(), RepositoryError::storageError);
    EXPECT_EQ(settings->read("kept").value(), SettingValue::ofText("before"));
}

// A text prepared on another thread is stored by the main thread's write as writeUtf8Text
// stores it, its watchers told, and kept after a restart; one that is not UTF-8 fails that write,
// logged, and leaves the stored value alone.
TEST_F(BorvAppSettingsStoreTest, ATextPreparedOnAnotherThreadIsStoredByItsWriteAndOtherBytesAreRefusedThere) {
    std::vector<SettingValue> seen;
    const auto subscription = settings->watch("kept").listen([&](const SettingValue& value) { seen.push_back(value); });
    test::deliverChanges();
    const QString text = QStringLiteral("Kehadiran ✓ 出席 ") + QString(200'000, u'x');
    std::unique_ptr<PreparedSettingText> prepared;
    std::unique_ptr<PreparedSettingText> refused;
    // The join comes before either pointer is used, so the main thread sees both results complete.
    // Preparing bad bytes still returns an object; the failure comes out when that object is
    // written.
    std::thread([&] {
        prepared = settings->prepareUtf8Text("kept", text.toStdString());
        refused = settings->prepareUtf8Text("kept", "caf\xe9");
    }).join();
    ASSERT_TRUE(settings->writePreparedText(*prepared).isSuccess());
    EXPECT_EQ(settings->read("kept").value(), SettingValue::ofText(text));
    test::deliverChanges();
    EXPECT_EQ(seen, (std::vector<SettingValue>{SettingValue(), SettingValue::ofText(text)}));

    // The capture starts after both texts were prepared, so the single record it holds must come
    // from the write.
    test::LogCapture logs;
    EXPECT_EQ(settings->writePreparedText(*refused).error(), RepositoryError::storageError);
    ASSERT_EQ(logs.records().size(), 1);
    EXPECT_TRUE(logs.records()[0].message.startsWith("BorvAppSettingsStore.write(app_settings, kept) error: "));
    EXPECT_EQ(settings->read("kept").value(), SettingValue::ofText(text));
    settings.reset();
    settingsBox.reset();
    reopen();
    EXPECT_EQ(BorvAppSettingsStore(open<borv::Value>("app_settings")).read("kept").value(), SettingValue::ofText(text));
}

// What a key held, taken on the main thread, reads on another thread from the box file, whether
// the box holds the value in memory or not and after the file is rewritten; the key counts as
// held until it is written or removed, whatever else the box is given meanwhile.
TEST_F(BorvAppSettingsStoreTest, ATakenTextReadsOnAnotherThreadAndIsHeldUntilItsKeyChanges) {
    const QString text = QStringLiteral("Kehadiran \u2713 ") + QString(50'000, u'x');
    ASSERT_TRUE(settings->write("kept", SettingValue::ofText(text)).isSuccess());
    ASSERT_TRUE(settings->write("flag", SettingValue::ofFlag(true)).isSuccess());
    // Joins before returning, so the references captured by the thread stay valid while it runs.
    const auto readOnAnotherThread = [](StoredSettingText& taken) {
        std::optional<std::string> read;
        std::thread([&] { read = taken.text(); }).join();
        return read;
    };

    const auto kept = settings->takeStoredText("kept");
    // A write to another key changes the box but must not end the hold on this one.
    ASSERT_TRUE(settings->write("other", SettingValue::ofText("meanwhile")).isSuccess());
    EXPECT_EQ(readOnAnotherThread(*kept), text.toStdString());
    EXPECT_TRUE(kept->stillHeld());
    // The same text is written again on purpose: the hold ends because the key was written,
    // without regard to whether its value differs.
    ASSERT_TRUE(settings->write("kept", SettingValue::ofText(text)).isSuccess());
    EXPECT_FALSE(kept->stillHeld());

    // Reading first puts the value in memory, and compacting then rewrites the file, so the text
    // is taken under both conditions at once.
    ASSERT_EQ(settings->read("kept").value(), SettingValue::ofText(text));  // now in memory
    ASSERT_TRUE(settingsBox->compact());
    const auto afterRewrite = settings->takeStoredText("kept");
    EXPECT_EQ(readOnAnotherThread(*afterRewrite), text.toStdString());
    ASSERT_TRUE(settings->remove("kept").isSuccess());
    EXPECT_FALSE(afterRewrite->stillHeld());

    // A flag, a key never written and a removed key have no text to give, yet each counts as held
    // because its key has not changed since it was taken.
    for (const QString key : {"flag", "missing", "kept"}) {
        const auto taken = settings->takeStoredText(key);
        EXPECT_EQ(readOnAnotherThread(*taken), std::nullopt) << key.toStdString();
        EXPECT_TRUE(taken->stillHeld()) << key.toStdString();
    }
    // Closing the box ends the hold even though the key itself was not touched. Taking from a
    // closed box still returns an object, one that has no text and is not held.
    const auto beforeClose = settings->takeStoredText("flag");
    settingsBox->close();
    EXPECT_FALSE(beforeClose->stillHeld());
    const auto closed = settings->takeStoredText("flag");
    EXPECT_EQ(closed->text(), std::nullopt);
    EXPECT_FALSE(closed->stillHeld());
}

// Room made on another thread for the successor of what a key held leaves the box as it was:
// the taken text still reads, and the new text written next is stored and kept after a restart;
// for a key that holds nothing there is no room to make.
TEST_F(BorvAppSettingsStoreTest, RoomMadeForATakenTextsSuccessorLeavesWhatTheBoxHolds) {
    const QString text = QString(60'000, u'x');
    const QString next = QString(60'000, u'y');
    ASSERT_TRUE(settings->write("kept", SettingValue::ofText(text)).isSuccess());
    // The missing key goes through the same calls to show that making room for nothing neither
    // fails nor creates an entry.
    for (const QString key : {"kept", "missing"}) {
        const auto taken = settings->takeStoredText(key);
        std::optional<std::string> read;
        std::thread([&] {
            // Room is made before the read, so the read shows that the old text survived it.
            taken->makeRoomForItsSuccessor();
            read = taken->text();
        }).join();
        EXPECT_EQ(read, key == "kept" ? std::optional(text.toStdString()) : std::nullopt) << key.toStdString();
        EXPECT_TRUE(taken->stillHeld()) << key.toStdString();
    }
    std::unique_ptr<PreparedSettingText> prepared;
    std::thread([&] { prepared = settings->prepareUtf8Text("kept", next.toStdString()); }).join();
    // The new text is as long as the old but of other characters, so leftovers of the old one
    // would show in the comparisons below.
    ASSERT_TRUE(settings->writePreparedText(*prepared).isSuccess());
    EXPECT_EQ(settings->read("kept").value(), SettingValue::ofText(next));
    settings.reset();
    settingsBox.reset();
    reopen();
    EXPECT_EQ(BorvAppSettingsStore(open<borv::Value>("app_settings")).read("kept").value(), SettingValue::ofText(next));
}

TEST_F(BorvAppSettingsStoreTest, ARefusedWriteOrAClosedBoxAnswersStorageErrorNamingTheKey) {
    // Restarts before the capture begins, so that the one record counted below belongs to the
    // refused write.
    restartWithAFailingSettingsWrite();
    test::LogCapture logs;
    EXPECT_EQ(settings->write("app_locale", SettingValue::ofText("english")).error(), RepositoryError::storageError);
    // The refused value must not be readable from memory either: the key reads as never written.
    EXPECT_TRUE(settings->read("app_locale").value().isEmpty());
    ASSERT_EQ(logs.records().size(), 1);
    EXPECT_EQ(logs.records()[0].component, "BorvAppSettingsStore");
    EXPECT_TRUE(logs.records()[0].message.startsWith("BorvAppSettingsStore.write(app_settings, app_locale) error: "))
        << logs.records()[0].message.toStdString();

    // On a closed box even a read is an error, unlike a missing key in an open box, which reads as
    // empty.
    settingsBox->close();
    EXPECT_EQ(settings->read("app_locale").error(), RepositoryError::storageError);
    EXPECT_EQ(settings->keys().error(), RepositoryError::storageError);
}

}  // namespace
}  // namespace borv_app_settings_store_test
}  // namespace sk
