/*
 * Imports packages that are damaged, oversized, locked or filled with unacceptable values, and
 * checks both the message and that the local data stays as it was. The fixture sets up one student
 * and one photo, and its helpers build packages from raw manifest and data bytes, so that a test
 * can spoil a single thing. Later tests turn to packages that do restore but leave entries out:
 * unusable names, files that are no pictures, and paths that lead through a link. The last test
 * covers the clearing of leftovers at start-up. Within a test, order matters: checks for unchanged
 * data come before the first import that succeeds.
 */
#include "BackupTestSupport.h"
#include "TestPictures.h"
#include "ZipTestArchives.h"
#include "backup/AppBackupService.h"
#include "backup/BackupRecovery.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Supplies the local state that a refused import must leave alone, and the helpers that build
// packages around one minimal set of tables.
class BackupRefusalTest : public BackupFixture {
protected:
    // The base fixture must run first, since the student and the photo are added to what it
    // prepares.
    void SetUp() override
    {
        BackupFixture::SetUp();
        addStudent("安安", "1");
        oldPhoto = addPhoto("m1_a.jpg", "old");
    }

    // Counts all rows, including those marked as deleted, so a row that landed in either state
    // shows.
    qint64 students() { return count("SELECT COUNT(*) FROM students"); }

    // Wraps the tables as data.json holds them, under the one key "tables".
    QJsonObject dataWith(const QJsonObject& tables) const { return {{"tables", tables}}; }

    // The class keeps the local class's id, so photo paths built from classId fit both the local
    // data and the package. The student's id, name and number differ from the local student's,
    // which lets a test tell whose row is in the database.
    QJsonObject newStudentTables() const
    {
        const QJsonObject schoolClass{
            {"local_id", classId}, {"name", "新班"}, {"created_at", 1}, {"updated_at", 1}};
        const QJsonObject student{{"local_id", "s9"},   {"owner_user_id", classId}, {"name", "新"},
                                  {"gender", "female"}, {"student_no", "9"},        {"created_at", 1},
                                  {"updated_at", 1},    {"sync_status", "synced"}};
        return {{"school_classes", QJsonArray{schoolClass}}, {"students", QJsonArray{student}}};
    }

    // A package of the given data file with photos in one of the photo
    // folders ("mistakes", "scenery", "worklog").
    QByteArray zipOf(const QByteArray& manifestBytes, const QByteArray& data,
                     const QList<QByteArray>& photos = {}, const QString& folder = "mistakes")
    {
        // Both files are taken as bytes and not checked, so callers can pass JSON that is cut
        // short or invalid. The manifest goes in first, then the data, then the photos as p0, p1
        // and so on.
        ZipWriter zip;
        zip.add("manifest.json", manifestBytes);
        zip.add("data.json", data);
        for (qsizetype i = 0; i < photos.size(); ++i) {
            zip.add(photoName(i, folder), photos[i]);
        }
        return zip.finalize();
    }

    QString photoName(qsizetype index, const QString& folder = "mistakes") const
    {
        // For index 1 and "worklog" this gives photos/worklog/<class id>/p1.jpg. The two-argument
        // call fills %1 and %2 together, leaving %3 for the index.
        return QStringLiteral("photos/%1/%2/p%3.jpg").arg(folder, classId).arg(index);
    }

    // Only the listed count is set here. Passing fewer photos to zipOf than are counted makes a
    // package that looks incomplete.
    QByteArray manifestCounting(int photos) const
    {
        QJsonObject object = manifest();
        object.insert("photoCount", photos);
        return json(object);
    }

    // Path of the local photo. Its bytes are "old", which no package here contains, so reading
    // them back shows that the file was not replaced.
    QString oldPhoto;
};

// Broken and hostile packages are refused before anything local changes,
// each with a text that says what is wrong with the file.
TEST_F(BackupRefusalTest, DamagedPackagesAreRefusedSayingWhatIsWrong)
{
    // The undamaged parts, from which the cases below are derived. `whole` is also imported at the
    // end, so it must be valid in every respect.
    const QByteArray data = json(dataWith(newStudentTables()));
    const QByteArray photo = jpeg(QByteArray(200000, 'p'));
    const QByteArray whole = zipOf(manifestCounting(4), data, {photo, photo, photo, photo});

    // Changing one letter keeps the photo's length and leaves the recorded checksum as it was, so
    // the two no longer agree. The search needs the text to stand readable in the archive.
    QByteArray badPhoto = zipOf(manifestCounting(1), data, {jpeg("photo-bytes")});
    badPhoto[badPhoto.indexOf("photo-bytes")] = 'P';

    // Media of the work log may be any file of any size; a package of them
    // still has a bound.
    QByteArray oversized = zipOf(manifestCounting(2), data, {"a", "b"}, "worklog");
    // Offset 24 of a central record is the unpacked size. 0xF0000000 is 4026531840 bytes, under 4
    // GB for one file, but two of them make 8053063680, so it is the sum that passes the limit.
    // The files themselves hold one byte each.
    for (int i = 0; i < 2; ++i) {
        patchCentralRecord(oversized, photoName(i, "worklog").toUtf8(),
                           [](char* record) { put32(record + 24, 0xF0000000u); });
    }
    // Rows padded out with what a pretty-printer never writes.
    const QByteArray padded = "{" + QByteArray(4 * 1024 * 1024, ' ') + data.mid(1);

    // One hundred arrays opened and closed properly: this is well-formed JSON, and only its depth
    // is at fault.
    QByteArray deep =
        "{\"tables\":{\"students\":[{\"name\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}]}}";
    // Both oversized objects are valid JSON. The manifest has one text of 70000 characters, and
    // the data file one row with a text of 5 MiB.
    QJsonObject largeManifest = manifest();
    largeManifest.insert("app", QString(70000, 'x'));
    QJsonObject largeRow = newStudentTables();
    largeRow.insert("work_logs", QJsonArray{QJsonObject{{"body", QString(5 * 1024 * 1024, 'x')}}});

    // Must match photoName(0), because the messages for the damaged and the re-packed photo quote
    // this path.
    const QString pid = QStringLiteral("photos/mistakes/%1/p0.jpg").arg(classId);
    // Re-packed by 7-Zip or zip -P: entries of another method, or locked.
    const auto repacked = [&](std::uint16_t method, std::uint16_t flags, bool photoOnly) {
        // The contents stay stored as they are, and only the method and flags in the headers
        // change. Starting at index 2 spares the manifest and the data file, so the photo is the
        // first entry that cannot be read and the one the message names.
        QList<CraftedEntry> entries{storedEntry("manifest.json", manifestCounting(1)),
                                    storedEntry("data.json", data),
                                    storedEntry(pid.toUtf8(), jpeg("photo-bytes"))};
        for (qsizetype i = photoOnly ? 2 : 0; i < entries.size(); ++i) {
            entries[i].method = method;
            entries[i].flags = flags;
        }
        return craftArchive(entries);
    };
    // A Mac's 压缩 of the exported file, its "._" note first.
    ZipWriter nested;
    // The note's name ends in .zip too, so the message has to pass over it and name the real
    // package beside it.
    nested.add("__MACOSX/._班主任备份_20240901_0830.zip", QByteArray::fromHex("0005160700020000"));
    nested.add("班主任备份_20240901_0830.zip", whole);
    const QString lockedText =
        "备份压缩包设了密码，无法读取。请改用导出的原始备份文件，或解压后不设密码重新压缩。";
    // Builds the expected text around the name of the entry that is refused.
    const auto methodText = [](const QString& entry) {
        return "备份里的「" + entry +
               "」用了 App 不支持的压缩方式（如 7-Zip 的 BZip2、LZMA），无法解压。请改用导出的原始备份文件，或重新压缩成普通 zip。";
    };
    // A manifest with one number written as it stands, past what 64 bits hold.
    const auto manifestWith = [](const QByteArray& key, const QByteArray& number) {
        // Joined as text because a QJsonValue could not carry such a number unchanged:
        // 99999999999999999999 would turn into a double and be written differently.
        return "{\"format\": \"kivora.ostrel.backup\", \"" + key + "\": " + number + "}";
    };
    // The data file with one value of the table's first row written so.
    const auto rowWith = [&](const QByteArray& table, const QByteArray& column, const QByteArray& number) {
        // Finds the table's name, then the first such column after it, and replaces what stands up
        // to the next comma or line end. For created_at, `"created_at": 1,` becomes `"created_at":
        // 99999999999999999999,`. This relies on json() putting a space after the colon, and on
        // the table's first row holding the column.
        const QByteArray bytes = json(dataWith(newStudentTables()));
        const QByteArray field = "\"" + column + "\": ";
        const qsizetype at = bytes.indexOf(field, bytes.indexOf("\"" + table + "\"")) + field.size();
        qsizetype end = at;
        while (bytes.at(end) != ',' && bytes.at(end) != '\n') {
            ++end;
        }
        return bytes.left(at) + number + bytes.mid(end);
    };
    // A second student whose number is past 64 bits.
    QJsonObject twoStudents = newStudentTables();
    // toArray returns a copy, so the extended array has to be put back into the object below.
    QJsonArray studentRows = twoStudents.value("students").toArray();
    QJsonObject second = studentRows.first().toObject();
    // The second row gets its own id and number, so that it is not refused as a repeat of the
    // first before its time is looked at.
    second.insert("local_id", "s10");
    second.insert("student_no", "10");
    // A marker for the replacement below. It must not occur anywhere else in the data, as replace
    // changes every occurrence.
    second.insert("updated_at", 4242);
    studentRows.append(second);
    twoStudents.insert("students", studentRows);
    const QByteArray secondRowTooLarge = json(dataWith(twoStudents)).replace("4242", "-99999999999999999999");
    const QString manifestDamaged = "备份里的「manifest.json」已损坏，无法读取。请重新获取备份文件。";
    const QString newer = "备份版本较新，请先把 App 升级到最新版再导入。";
    // `previewRefuses` tells when a fault shows. A preview already meets faults in the manifest,
    // the directory, the photo count or the packing method. Faults in the rows, in the bytes of a
    // photo or in the total size come up only in the import, and the preview of such a package
    // succeeds.
    struct Case {
        const char* what;
        QByteArray zip;
        QString message;
        bool previewRefuses;
    };
    // A version too large is called newer, while one far below zero is damage, as is any count
    // outside 64 bits. In a zip, method 8 is deflate, 12 BZip2, 14 LZMA and 99 marks AES, and flag
    // bit 1 marks a locked entry. The AES case expects the password text, so the lock is reported
    // ahead of the unsupported method.
    const Case cases[] = {
        {"a version past 64 bits", zipOf(manifestWith("formatVersion", "99999999999999999999"), data), newer,
         true},
        {"a version past 64 bits as text",
         zipOf(manifestWith("formatVersion", "\"99999999999999999999\""), data), newer, true},
        {"a version of 1e300", zipOf(manifestWith("formatVersion", "1e300"), data), newer, true},
        {"a version far below zero", zipOf(manifestWith("formatVersion", "-1e300"), data), manifestDamaged,
         true},
        {"a photo count past 64 bits", zipOf(manifestWith("photoCount", "99999999999999999999"), data),
         manifestDamaged, true},
        {"a class count of 1e300", zipOf(manifestWith("classCount", "1e300"), data), manifestDamaged, true},
        {"a student count past 64 bits as text",
         zipOf(manifestWith("studentCount", "\"-99999999999999999999\""), data), manifestDamaged, true},
        {"a time past 64 bits",
         zipOf(json(manifest()), rowWith("students", "created_at", "99999999999999999999")),
         "备份里「02-学生」表第 1 行的「created_at」数值超出范围，无法导入。", false},
        {"a time past 64 bits as text",
         zipOf(json(manifest()), rowWith("students", "updated_at", "\"-99999999999999999999\"")),
         "备份里「02-学生」表第 1 行的「updated_at」数值超出范围，无法导入。", false},
        {"the second row's time past 64 bits", zipOf(json(manifest()), secondRowTooLarge),
         "备份里「02-学生」表第 2 行的「updated_at」数值超出范围，无法导入。", false},
        {"a time of 1e300", zipOf(json(manifest()), rowWith("school_classes", "updated_at", "1e300")),
         "备份里「01-班级」表第 1 行的「updated_at」数值超出范围，无法导入。", false},
        {"cut short", whole.left(whole.size() / 2),
         "备份文件不完整（压缩包末尾的目录缺失或损坏），可能没有下载或传完。请重新获取备份文件。", true},
        {"fewer photos than listed", zipOf(manifestCounting(4), data, {photo, photo}),
         "备份里只有 2 个照片文件，备份清单上有 4 个，文件不完整。请重新获取备份文件。", true},
        {"an object for a table", zipOf(json(manifest()), json(dataWith({{"students", QJsonObject{}}}))),
         "备份里「02-学生」表的数据格式不对，无法导入。", false},
        {"a number for a row", zipOf(json(manifest()), json(dataWith({{"students", QJsonArray{1}}}))),
         "备份里「02-学生」表的数据格式不对，无法导入。", false},
        {"a text for a table", zipOf(json(manifest()), json(dataWith({{"school_classes", "x"}}))),
         "备份里「01-班级」表的数据格式不对，无法导入。", false},
        {"a text for a table without a sheet",
         zipOf(json(manifest()), json(dataWith({{"seating_charts", "x"}}))),
         "备份里「座位安排」表的数据格式不对，无法导入。", false},
        {"data cut short", zipOf(json(manifest()), "{\"tables\": {\"students\": ["),
         "备份里的「data.json」已损坏，无法读取。请重新获取备份文件。", false},
        {"invalid UTF-8", zipOf(json(manifest()), "{\"tables\":{\"students\":[{\"name\":\"\xff\xfe\"}]}}"),
         "备份里的「data.json」已损坏，无法读取。请重新获取备份文件。", false},
        {"nested too deeply", zipOf(json(manifest()), deep),
         "备份里的「data.json」已损坏，无法读取。请重新获取备份文件。", false},
        {"manifest not JSON", zipOf("{", data),
         "备份里的「manifest.json」已损坏，无法读取。请重新获取备份文件。", true},
        {"huge manifest", zipOf(json(largeManifest), data),
         "备份里的「manifest.json」大得不正常，文件可能已损坏，无法导入。", true},
        {"huge row", zipOf(json(manifest()), json(dataWith(largeRow))),
         "备份里的「data.json」大得不正常，文件可能已损坏，无法导入。", false},
        {"data far larger than its rows", zipOf(json(manifest()), padded),
         "备份里的「data.json」大得不正常，文件可能已损坏，无法导入。", false},
        {"damaged photo", badPhoto, "备份里的「" + pid + "」已损坏，无法读取。请重新获取备份文件。", false},
        {"declared beyond 4 GB", oversized, "备份解压后超过 4 GB，超出可导入的上限。", false},
        {"a password (ZipCrypto)", repacked(8, 1, false), lockedText, true},
        {"a password (AES)", repacked(99, 1, false), lockedText, true},
        {"LZMA", repacked(14, 0, false), methodText("manifest.json"), true},
        {"photos alone in BZip2", repacked(12, 0, true), methodText(pid), true},
        {"the package zipped again", nested.finalize(),
         "这个压缩包里装的是另一个压缩包「班主任备份_20240901_0830.zip」。请先解压，再导入里面的备份文件。",
         true},
    };
    // Each case overwrites the same file and is first imported as a replacement, then previewed.
    // An empty message from messageOf stands for a call that was not refused.
    for (const Case& c : cases) {
        const QString path = writeZip(homePath() + "/case.zip", c.zip);
        EXPECT_EQ(messageOf([&] { AppBackupService::importZip(path, true); }), c.message) << c.what;
        EXPECT_EQ(messageOf([&] { AppBackupService::preview(path); }),
                  c.previewRefuses ? c.message : QString())
            << c.what;
    }
    // One check after the loop covers all the cases: had any package landed, the local student
    // would have been replaced by the package's, and nothing in the loop would bring the old one
    // back.
    EXPECT_EQ(students(), 1);
    EXPECT_EQ(text("SELECT name FROM students"), "安安");
    EXPECT_EQ(readFile(oldPhoto), "old");
    // No staging or set-aside folder of a refused restore may stay behind either.
    EXPECT_EQ(restoreLeftovers(documentsPath()), QStringList());

    // The whole package restores.
    AppBackupService::importZip(writeZip(homePath() + "/whole.zip", whole), true);
    // Shows that the refusals above came from the damage and not from the shared parts. It has to
    // come last, because it replaces the local state the checks above read.
    EXPECT_EQ(text("SELECT name FROM students"), "新");
}

// A version is a whole number, written as a JSON number or in digits; anything
// else is damage. Past this program's version, however large and however
// written, it is newer. JSON does not tell 2.0 from 2. A manifest without
// one is an older package's, version 0, and restores.
TEST_F(BackupRefusalTest, TheManifestVersionIsAWholeNumberUpToThisProgramsOwn)
{
    const QByteArray data = json(dataWith(newStudentTables()));
    const QString damaged = "备份里的「manifest.json」已损坏，无法读取。请重新获取备份文件。";
    const QString newer = "备份版本较新，请先把 App 升级到最新版再导入。";
    // Left empty, as messageOf returns an empty text when nothing is refused.
    const QString accepted;
    // Each version as written after "formatVersion": , none for an empty one.
    const std::pair<QList<QByteArray>, QString> cases[] = {
        {{"\"2.0\"", "\"1.5\"", "\" 2\"", "\"２\"", "\"0x2\"", "\"NaN\"", "\"\"", "true", "null", "[2]", "{}",
          "0.5", "1.5", "\"-Infinity\""},
         damaged},
        {{"2", "2.0", "\"2\"", "\"+2\"", "\"1e300\"", "\"Infinity\"", "9223372036854775808",
          "\"9223372036854775808\""},
         newer},
        {{"", "1", "\"1\"", "0", "-1"}, accepted},
    };
    // The lists put this program's own version at 1: 1 is accepted and 2 is newer. Text and number
    // are judged differently for fractions, so the number 2.0 counts as version 2 but the text
    // "2.0" is damage. A negative whole number such as -1 is accepted like 0.
    for (const auto& [versions, message] : cases) {
        for (const QByteArray& version : versions) {
            // The version is spliced in as raw bytes, since spellings such as 2.0 would be lost in
            // a QJsonValue. An empty one leaves the key out altogether, comma included.
            const QByteArray key = version.isEmpty() ? QByteArray() : ", \"formatVersion\": " + version;
            const QString path = writeZip(homePath() + "/version.zip",
                                          zipOf("{\"format\": \"kivora.ostrel.backup\"" + key + "}", data));
            EXPECT_EQ(messageOf([&] { AppBackupService::preview(path); }), message) << version.constData();
            // The same text is expected from preview and import, so a package that previews does
            // not fail on its version later. Accepted versions are merged, one over the other,
            // which changes nothing for the next round.
            EXPECT_EQ(messageOf([&] { AppBackupService::importZip(path, false); }), message)
                << version.constData();
        }
    }

    // With neither a version nor an app name in the manifest, the preview falls back to a default
    // name.
    const QString older =
        writeZip(homePath() + "/older.zip", zipOf("{\"format\": \"kivora.ostrel.backup\"}", data));
    EXPECT_EQ(AppBackupService::preview(older).appName, "Kivora");
    AppBackupService::importZip(older, true);
    // The single name shows that the replacement removed the local student as well as the rows
    // merged in the loop.
    EXPECT_EQ(text("SELECT group_concat(name) FROM students"), "新");
}

// A value the student, class, exam or period form, the seating layout, a
// catalogue or its column's type would refuse is refused, as is a row that
// repeats an earlier row's key or 学号 or links to a row that is nowhere,
// naming the table and the field as the package's readable sheets name them,
// and the row; nothing of the package lands.
TEST_F(BackupRefusalTest, ValuesTheFormsWouldRefuseAreRefusedNamingWhereTheyStand)
{
    // Three students with a mark each in an exam of 120 points, and a seating plan.
    const auto tablesWith = [&](const QString& table, qsizetype row, const QString& column,
                                const QJsonValue& value) {
        // Starts from the minimal tables for the class row and for the student that serves as a
        // pattern.
        QJsonObject tables = newStudentTables();
        QJsonArray students;
        QJsonArray scores;
        // The marks touch the limits of an exam of 120 points: 0 is the lowest, 120.05 the highest
        // still accepted. The third, 90, is an ordinary one for the cases to change.
        const double marks[] = {0, 120.05, 90};
        // Students s0 to s2 have the numbers 0 to 2, and marks sc0 to sc2 belong to them in that
        // order. Ids and numbers must differ, or the unchanged tables would already be refused as
        // repeats.
        for (int i = 0; i < 3; ++i) {
            QJsonObject student = tables.value("students").toArray().first().toObject();
            student.insert("local_id", QStringLiteral("s%1").arg(i));
            student.insert("student_no", QString::number(i));
            students.append(student);
            scores.append(QJsonObject{{"local_id", QStringLiteral("sc%1").arg(i)},
                                      {"exam_local_id", "e1"},
                                      {"student_local_id", QStringLiteral("s%1").arg(i)},
                                      {"owner_user_id", classId},
                                      {"score", marks[i]},
                                      {"created_at", 1},
                                      {"updated_at", 1},
                                      {"sync_status", "synced"}});
        }
        tables.insert("students", students);
        tables.insert("student_scores", scores);
        // The two guardians share name, phone and relation on purpose. Only their ids and students
        // differ, so the case that repeats "gd0" is refused for the id alone.
        QJsonArray guardians;
        for (int i = 0; i < 2; ++i) {
            guardians.append(QJsonObject{{"local_id", QStringLiteral("gd%1").arg(i)},
                                         {"student_local_id", QStringLiteral("s%1").arg(i)},
                                         {"name", "王军"},
                                         {"phone", "13800000000"},
                                         {"relation", "父亲"},
                                         {"created_at", 1},
                                         {"updated_at", 1},
                                         {"sync_status", "synced"}});
        }
        tables.insert("student_guardians", guardians);
        // The full score of 120 sets the limit for the marks above. A case that changes it must be
        // refused for the exam itself.
        tables.insert("score_exams", QJsonArray{QJsonObject{{"local_id", "e1"},
                                                            {"owner_user_id", classId},
                                                            {"title", "期中"},
                                                            {"subject", "math"},
                                                            {"exam_kind", "midterm"},
                                                            {"exam_date", "2024-11-01"},
                                                            {"full_score", 120},
                                                            {"created_at", 1},
                                                            {"updated_at", 1},
                                                            {"sync_status", "synced"}}});
        // This table and the three after it have one row each, filled with values that are
        // accepted, so a case can spoil one field and be certain which one is reported.
        tables.insert("seating_charts", QJsonArray{QJsonObject{{"local_id", "c1"},
                                                               {"owner_user_id", classId},
                                                               {"title", "开学"},
                                                               {"row_count", 8},
                                                               {"col_count", 6},
                                                               {"is_current", 1},
                                                               {"created_at", 1},
                                                               {"updated_at", 1},
                                                               {"sync_status", "synced"}}});
        tables.insert(
            "grade_custom_subjects",
            QJsonArray{QJsonObject{
                {"local_id", "g1"}, {"owner_user_id", classId}, {"name", "书法"}, {"created_at", 1}}});
        tables.insert("attendance_kinds", QJsonArray{QJsonObject{{"local_id", "k1"},
                                                                 {"owner_user_id", classId},
                                                                 {"code", "custom_k1"},
                                                                 {"title", "公假"},
                                                                 {"color_hex", 0},
                                                                 {"created_at", 1},
                                                                 {"updated_at", 1},
                                                                 {"sync_status", "synced"}}});
        tables.insert("timetable_periods", QJsonArray{QJsonObject{{"local_id", "p1"},
                                                                  {"owner_user_id", classId},
                                                                  {"sort_order", 0},
                                                                  {"title", "第1节"},
                                                                  {"start_time", "08:00"},
                                                                  {"end_time", "08:45"},
                                                                  {"created_at", 1},
                                                                  {"updated_at", 1}}});
        // An empty table name would return the tables unchanged.
        if (!table.isEmpty()) {
            // `row` counts from 1, as the messages do, so row 3 is index 2.
            QJsonArray rows = tables.value(table).toArray();
            QJsonObject changed = rows.at(row - 1).toObject();
            // Inserting an undefined value removes the key from a QJsonObject. That is how a case
            // leaves a column out instead of setting it to null.
            changed.insert(column, value);
            // Rows and tables were read out as copies, so the changed row goes back into its array
            // and the array back into the tables.
            rows.replace(row - 1, changed);
            tables.insert(table, rows);
        }
        // Every call writes the same file. The returned path is good only until the next call, so
        // a package must be imported before another one is built.
        return writeZip(homePath() + "/values.zip", zipOf(json(manifest()), json(dataWith(tables))));
    };
    // One changed value and the fault it must cause. `table` and `column` also form the key under
    // which the names shown to the teacher are looked up.
    struct Case {
        const char* table;
        qsizetype row;
        const char* column;
        QJsonValue value;
        const char* fault;
    };
    // These are fragments of a message, put between the field's name and the closing words.
    const char* outOfRange = "数值超出范围";
    const char* notANumber = "不是有效的数字";
    const char* notADate = "不是有效的日期";
    const char* tooLong = "太长";
    const char* missing = "为空";
    const char* notText = "不是文字";
    const char* notATime = "不是有效的时间";
    const char* repeated = "与前面的行重复";
    // Stands for a column the row does not have, in contrast to one that holds null. Both are
    // expected to be reported as empty.
    const QJsonValue absent(QJsonValue::Undefined);
    // Several cases sit just past a limit: a mark of 120.06 against 120.05, 21 columns, a subject
    // of 21 characters, the time 24:00. Characters that show nothing, such as U+200B and U+3164,
    // count as blank, so a name made of them is empty. They do not make a 学号 different either:
    // U+180B followed by 0 repeats the number of the first student.
    const Case cases[] = {
        {"student_scores", 3, "score", "1e999", outOfRange},
        {"student_scores", 3, "score", "inf", outOfRange},
        {"student_scores", 3, "score", -5, outOfRange},
        {"student_scores", 3, "score", 120.06, outOfRange},
        {"student_scores", 3, "score", 100000, outOfRange},
        {"student_scores", 3, "score", "abc", notANumber},
        {"student_scores", 3, "score", "９０", notANumber},
        {"student_scores", 3, "score", "NaN", notANumber},
        {"student_scores", 3, "score", "", notANumber},
        {"student_scores", 3, "score", QJsonArray{90}, notANumber},
        {"student_scores", 3, "score", QJsonValue::Null, missing},
        {"student_scores", 3, "score", absent, missing},
        {"score_exams", 1, "full_score", -100, outOfRange},
        {"score_exams", 1, "full_score", 0, outOfRange},
        {"score_exams", 1, "full_score", 1e9, outOfRange},
        {"score_exams", 1, "full_score", 1e300, outOfRange},
        {"score_exams", 1, "full_score", "一百", notANumber},
        {"score_exams", 1, "full_score", QJsonValue::Null, missing},
        {"score_exams", 1, "exam_date", "x", notADate},
        {"score_exams", 1, "exam_date", "2026-13-45", notADate},
        {"score_exams", 1, "exam_date", 20261201, notADate},
        {"score_exams", 1, "exam_date", "", notADate},
        {"score_exams", 1, "exam_date", "99999-01-01", notADate},
        {"score_exams", 1, "title", QString(1024 * 1024, 'x'), tooLong},
        {"score_exams", 1, "title", QString::fromUtf16(u" \u200B "), missing},
        {"seating_charts", 1, "row_count", 100000, outOfRange},
        {"seating_charts", 1, "row_count", 1, outOfRange},
        {"seating_charts", 1, "col_count", 21, outOfRange},
        {"seating_charts", 1, "col_count", -6, outOfRange},
        {"seating_charts", 1, "row_count", QJsonValue::Null, missing},
        {"students", 2, "created_at", "abc", notANumber},
        {"students", 2, "created_at", "42.0", notANumber},
        {"students", 2, "created_at", 9223372036854775808.0, outOfRange},
        {"students", 2, "student_no", QString(1000000, '7'), tooLong},
        {"students", 2, "student_no", "", missing},
        {"students", 2, "student_no", QString::fromUtf16(u"\u200B\u2060"), missing},
        {"students", 2, "name", "", missing},
        {"students", 2, "name", QString::fromUtf16(u"\u3164\u200E"), missing},
        {"grade_custom_subjects", 1, "name", QString(21, u'书'), tooLong},
        {"students", 2, "birthday", "2012-02-30", notADate},
        {"students", 2, "birthday", "x", notADate},
        {"students", 2, "name", QJsonArray{"王芳"}, notText},
        {"students", 2, "name", QJsonObject{{"name", "王芳"}}, notText},
        {"students", 2, "student_no", true, notText},
        {"students", 2, "local_id", QJsonValue::Null, missing},
        {"students", 2, "local_id", "", missing},
        {"students", 2, "local_id", absent, missing},
        {"students", 2, "local_id", "s0", repeated},
        {"students", 2, "student_no", "0", repeated},
        {"students", 2, "student_no", QString::fromUtf16(u"\u180B0"), repeated},
        {"students", 2, "owner_user_id", "", missing},
        {"school_classes", 1, "name", "", missing},
        {"school_classes", 1, "name", QString::fromUtf16(u"\u200B\u3164"), missing},
        {"school_classes", 1, "note", QString(40000, 'x'), tooLong},
        {"student_scores", 3, "local_id", "sc0", repeated},
        {"student_guardians", 2, "local_id", "gd0", repeated},
        // A value of another type than its column keeps, in a column with or
        // without a form's rule.
        {"students", 2, "family_note", QJsonArray{"x"}, notText},
        {"students", 2, "family_note", QJsonObject{{"a", 1}}, notText},
        {"students", 2, "family_note", true, notText},
        {"score_exams", 1, "exam_kind", QJsonArray{"midterm"}, notText},
        {"score_exams", 1, "exam_kind", QJsonObject{{"a", 1}}, notText},
        {"score_exams", 1, "exam_kind", false, notText},
        {"score_exams", 1, "full_score", true, notANumber},
        {"score_exams", 1, "full_score", QJsonArray{100}, notANumber},
        {"seating_charts", 1, "is_current", true, notANumber},
        {"seating_charts", 1, "is_current", "yes", notANumber},
        {"seating_charts", 1, "is_current", QJsonArray{1}, notANumber},
        {"seating_charts", 1, "title", " ", missing},
        {"timetable_periods", 1, "start_time", "8:00", notATime},
        {"timetable_periods", 1, "end_time", "24:00", notATime},
        {"timetable_periods", 1, "title", QString::fromUtf16(u"\u2065"), missing},
        {"attendance_kinds", 1, "title", QString::fromUtf16(u"\u200B"), missing},
    };
    // The tables and fields as the teacher sees them named.
    const QHash<QString, std::pair<const char*, const char*>> places{
        {"student_scores.score", {"06-成绩", "分数"}},
        {"score_exams.full_score", {"05-考试", "满分"}},
        {"score_exams.exam_date", {"05-考试", "日期"}},
        {"score_exams.title", {"05-考试", "考试名称"}},
        {"seating_charts.row_count", {"座位安排", "排数"}},
        {"seating_charts.col_count", {"座位安排", "列数"}},
        {"students.created_at", {"02-学生", "created_at"}},
        {"students.student_no", {"02-学生", "学号"}},
        {"students.name", {"02-学生", "姓名"}},
        {"grade_custom_subjects.name", {"自定义科目", "科目名称"}},
        {"students.birthday", {"02-学生", "生日"}},
        {"students.local_id", {"02-学生", "学生编号"}},
        {"students.owner_user_id", {"02-学生", "owner_user_id"}},
        {"students.family_note", {"02-学生", "家庭情况"}},
        {"score_exams.exam_kind", {"05-考试", "类型"}},
        {"seating_charts.is_current", {"座位安排", "is_current"}},
        {"school_classes.name", {"01-班级", "班级名称"}},
        {"school_classes.note", {"01-班级", "备注"}},
        {"student_scores.local_id", {"06-成绩", "成绩编号"}},
        {"student_guardians.local_id", {"03-家长", "家长编号"}},
        {"seating_charts.title", {"座位安排", "名称"}},
        {"timetable_periods.start_time", {"09-课节", "开始"}},
        {"timetable_periods.end_time", {"09-课节", "结束"}},
        {"timetable_periods.title", {"09-课节", "节次"}},
        {"attendance_kinds.title", {"考勤类型", "名称"}},
    };
    // Each value is tried in its own package, with the other rows valid, so the message must point
    // to exactly this place.
    for (const Case& c : cases) {
        const QString path = tablesWith(c.table, c.row, c.column, c.value);
        // A column used in the cases needs an entry in `places`. Without one the lookup gives null
        // names, which read as empty texts, and the expected message would name no table or field.
        const auto [sheet, field] = places.value(QStringLiteral("%1.%2").arg(c.table, c.column));
        // For a third mark of -5 this gives 备份里「06-成绩」表第 3 行的「分数」数值超出范围，无法导入。 Each arg call fills
        // the lowest markers left, so the order of the calls must follow the numbering.
        const QString message = QStringLiteral("备份里「%1」表第 %2 行的「%3」%4，无法导入。")
                                    .arg(QString::fromUtf8(sheet))
                                    .arg(c.row)
                                    .arg(QString::fromUtf8(field), QString::fromUtf8(c.fault));
        // Merging must be as strict as replacing, with the same words.
        for (const bool replace : {true, false}) {
            EXPECT_EQ(messageOf([&] { AppBackupService::importZip(path, replace); }), message)
                << c.table << " " << c.column << " "
                << QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).left(80).constData();
        }
    }
    // The local data had one student and no exams, marks or seating plans, so these counts would
    // show a row left by any of the imports, merged ones included.
    EXPECT_EQ(students(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seating_charts"), 0);
    EXPECT_EQ(readFile(oldPhoto), "old");

    // A mark up to 0.05 past the full score, and one written as text, land as numbers.
    AppBackupService::importZip(tablesWith("student_scores", 3, "score", "90.5"), true);
    // typeof shows how SQLite stored the value, so a mark kept as text would be seen. The inner
    // query sorts by id, so that the marks are joined in the order sc0, sc1, sc2.
    EXPECT_EQ(text("SELECT group_concat(typeof(score) || ':' || score, ' ') FROM "
                   "(SELECT score FROM student_scores ORDER BY local_id)"),
              "real:0.0 real:120.05 real:90.5");

    // A birthday left blank lands, a 学号 written as a number lands as its
    // text, and a name is measured in the characters the teacher sees, one of
    // two UTF-16 units counting once.
    AppBackupService::importZip(tablesWith("students", 2, "birthday", ""), true);
    // Row 2 is the student s1, since the ids count from 0.
    EXPECT_EQ(text("SELECT birthday FROM students WHERE local_id = 's1'"), "");
    AppBackupService::importZip(tablesWith("students", 2, "student_no", 2024005), true);
    EXPECT_EQ(text("SELECT student_no FROM students WHERE local_id = 's1'"), "2024005");
    // Nineteen characters and one beyond U+FFFF make 20 characters but 21 UTF-16 units. Measured
    // in units it would be as long as the 21-character name refused above.
    const QString longestSubject = QString(19, u'书') + QString::fromUtf16(u"\U00020BB7");
    // Restoring the same text shows that it was neither refused nor shortened.
    AppBackupService::importZip(tablesWith("grade_custom_subjects", 1, "name", longestSubject), true);
    EXPECT_EQ(text("SELECT name FROM grade_custom_subjects"), longestSubject);

    // A mark whose exam or student the package lacks is restored as it is:
    // older packages hold such rows, and the foreign keys are off as a
    // restore writes.
    for (const char* column : {"exam_local_id", "student_local_id"}) {
        // Each restore replaces the one before, so the one row found comes from this round.
        AppBackupService::importZip(tablesWith("student_scores", 3, column, "gone"), true);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM student_scores WHERE %1 = 'gone'").arg(column)), 1)
            << column;
    }
}

// Entries whose names cannot be files here are left out and counted; what is
// restored is the teacher's alone to read.
TEST_F(BackupRefusalTest, UnusablePhotoNamesAreLeftOutAndRestoredPhotosAreOwnerOnly)
{
    // Nine entries: the two data files and seven photos, of which two land and five are counted as
    // left out. These are the long name, the link, the file beneath a file, the repeated name and
    // the name that is not UTF-8.
    const QString folder = "photos/mistakes/" + classId + "/";
    ZipWriter zip;
    zip.add("manifest.json", json(manifest()));
    zip.add("data.json", json(dataWith(newStudentTables())));
    zip.add(folder + "good.jpg", jpeg("good"));
    // With its extension the name has 304 characters, past the 255 bytes that common file systems
    // allow for one name.
    zip.add(folder + QString(300, 'n') + ".jpg", jpeg("long name"));
    // An entry that is a symbolic link has the link's target as its content. The patch below turns
    // this one into such a link.
    zip.add(folder + "link.jpg", "/etc/passwd");
    // As a.jpg becomes a file, the next entry cannot have a folder of that name to lie in.
    zip.add(folder + "a.jpg", jpeg("file"));
    zip.add(folder + "a.jpg/b.jpg", jpeg("under a file"));
    // The first entry of a name wins, as the check of good.jpg below shows.
    zip.add(folder + "good.jpg", jpeg("the same name again"));
    zip.add(folder + "bad.jpg", jpeg("a name that is no UTF-8"));
    QByteArray bytes = zip.finalize();
    // The records are changed after finalize, in the finished directory of the archive.
    patchCentralRecord(bytes, (folder + "link.jpg").toUtf8(), [](char* record) {
        // The upper byte, 3, names Unix as the system, and this gives the Unix mode in the
        // attributes below its meaning.
        put16(record + 4, 0x0314);          // made on Unix
        // Offset 38 holds the external attributes, with the Unix mode in the upper 16 bits.
        // 0120000 is the type of a symbolic link, and 0777 its permissions.
        put32(record + 38, 0120777u << 16); // a symbolic link
    });
    // Flagged as UTF-8, but not.
    patchCentralRecord(bytes, (folder + "bad.jpg").toUtf8(), [&](char* record) {
        // The name follows the 46 fixed bytes of a central record. Seven bytes before its end is
        // the "b" of "bad.jpg", and 0xFF occurs nowhere in valid UTF-8.
        const qsizetype nameEnd = 46 + (folder + "bad.jpg").toUtf8().size();
        record[nameEnd - 7] = '\xFF';
    });

    const QString summary = AppBackupService::importZip(writeZip(homePath() + "/names.zip", bytes), true);
    EXPECT_TRUE(summary.endsWith("另有 5 个照片或附件的文件名无法在本机使用，未恢复。"))
        << summary.toStdString();
    EXPECT_EQ(readFile(photosFolder() + "/good.jpg"), jpeg("good"));
    EXPECT_EQ(readFile(photosFolder() + "/a.jpg"), jpeg("file"));
    // The whole folder is listed, so a left-out photo stored under some altered name would show as
    // well.
    EXPECT_EQ(QDir(photosFolder()).entryList(QDir::Files), QStringList({"a.jpg", "good.jpg"}));
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // asked about separately.
    EXPECT_FALSE(QFileInfo(photosFolder() + "/link.jpg").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(photosFolder() + "/link.jpg"));
    // The folders need the execute bit to be entered, hence 0700 for them and 0600 for the file.
    for (const QString& path : {documentsPath() + "/mistake_photos", photosFolder()}) {
        EXPECT_EQ(fileMode(path), 0700) << path.toStdString();
    }
    EXPECT_EQ(fileMode(photosFolder() + "/good.jpg"), 0600);
}

// A photo is a whole readable picture of a sound size: a small package cannot
// fill the photo folders with zeros, a photo cut short that would show grey,
// or a picture larger than any camera or screen makes. Work-log media may be
// any file.
TEST_F(BackupRefusalTest, OnlyPicturesOfASoundSizeAreRestoredAsPhotos)
{
    const TestPictures::WithoutQtAllocationLimit anySize;
    const QByteArray photo = TestPictures::encoded(TestPictures::detailedPhoto(), "jpeg");
    // At one bit for a pixel, 16384 by 16384 is 268435456 pixels in 32 MiB. It is a complete and
    // valid PNG, refused for its dimensions alone.
    QImage screenless(16384, 16384, QImage::Format_Mono);
    screenless.fill(0);
    const QByteArray mistakes = ("photos/mistakes/" + classId + "/").toUtf8();
    const QByteArray scenery = ("photos/scenery/" + classId + "/").toUtf8();
    const QByteArray worklog = ("photos/worklog/" + classId + "/").toUtf8();
    const QByteArray png = picture("PNG");
    // Sixteen bytes: a box length of 0x18, the type "ftyp" and the brand "heic". There is no
    // picture data behind them, and the entry is still expected among the restored ones, so this
    // format is recognized by how the file begins.
    const QByteArray heic = QByteArray::fromHex("00000018") + "ftypheic" + "heic";
    // Seven entries are counted as unusable pictures: zeros.jpg, huge.jpg, cut.jpg, zeros.png,
    // half.jpg, short.jpg and screenless.png. short.jpg lacks just its last two bytes, the marker
    // that ends a JPEG. The manifest and the data file must stay first, because a second package
    // below takes them by index.
    const QList<CraftedEntry> entries{
        deflatedEntry("manifest.json", json(manifest())),
        deflatedEntry("data.json", json(dataWith(newStudentTables()))),
        deflatedEntry(mistakes + "a.jpg", jpeg("jpeg")),
        deflatedEntry(mistakes + "b.png", png),
        deflatedEntry(scenery + "c.heic", heic),
        deflatedEntry(mistakes + "zeros.jpg", QByteArray(3 * 1024 * 1024, '\0')),
        deflatedEntry(scenery + "huge.jpg", jpeg(QByteArray(50 * 1024 * 1024, '\0'))),
        // They begin as pictures do, yet no picture can be read from them.
        deflatedEntry(scenery + "cut.jpg", jpeg("").left(20)),
        deflatedEntry(scenery + "zeros.png", png.left(8) + QByteArray(4096, '\0')),
        deflatedEntry(mistakes + "half.jpg", photo.left(photo.size() / 2)),
        deflatedEntry(mistakes + "short.jpg", photo.chopped(2)),
        deflatedEntry(scenery + "screenless.png", TestPictures::encoded(screenless, "png")),
        deflatedEntry(worklog + "memo.m4a", "any media"),
        // A picture whose name no file here may have is counted by its name.
        deflatedEntry(mistakes + QByteArray(300, 'n') + ".jpg", jpeg("long name")),
    };
    const QString path = writeZip(homePath() + "/pictures.zip", craftArchive(entries));
    // Two of the entries alone unpack to more than 53 MiB of zeros, yet the package is under 1
    // MiB. The size of the zip file therefore says little about what it would write.
    ASSERT_LT(QFileInfo(path).size(), 1024 * 1024);

    // A merge leaves the local photo of the same name as one that shows nothing.
    const QString cut = writeZip(
        homePath() + "/cut.zip",
        craftArchive({entries[0], entries[1], deflatedEntry(mistakes + "m1_a.jpg", jpeg("").left(20))}));
    // This merge has to run before the replacement below, which removes the local photo.
    EXPECT_TRUE(AppBackupService::importZip(cut, false).endsWith("另有 1 张照片不是可用的图片，未恢复。"));
    EXPECT_EQ(readFile(oldPhoto), "old");

    // Photos left out for what they hold say so, apart from unusable names.
    const QString summary = AppBackupService::importZip(path, true);
    // The entry with the 300-letter name holds a proper picture and is counted once, under names.
    // The two notices come in this order.
    EXPECT_TRUE(summary.endsWith("另有 1 个照片或附件的文件名无法在本机使用，未恢复。"
                                 "另有 7 张照片不是可用的图片，未恢复。"))
        << summary.toStdString();
    // Lists a folder for this class in full, so that an unexpected file fails the comparison just
    // as a missing one does.
    const auto restored = [&](const QString& folder) {
        return QDir(documentsPath() + "/" + folder + "/" + classId).entryList(QDir::Files);
    };
    EXPECT_EQ(restored("mistake_photos"), QStringList({"a.jpg", "b.png"}));
    EXPECT_EQ(restored("scenery_photos"), QStringList({"c.heic"}));
    // The same plain bytes would be refused in the photo folders; under the work log they are
    // restored.
    EXPECT_EQ(restored("worklog_media"), QStringList({"memo.m4a"}));
    EXPECT_EQ(readFile(documentsPath() + "/scenery_photos/" + classId + "/c.heic"), heic);
}

// A merge lays the package's files over the local ones but never writes
// through a link the local folders hold, wherever the link stands.
TEST_F(BackupRefusalTest, AMergeNeverWritesThroughALink)
{
    // Stands for a place beyond the data folder that the restore has no business changing.
    const QString outside = homePath() + "/outside";
    // One photo lies behind the link and the other does not, so each case shows both that the
    // first is skipped and that the rest still arrives.
    const QString path = package({{"manifest.json", json(manifest())},
                                  {"data.json", json(dataWith(newStudentTables()))},
                                  {"photos/mistakes/" + classId + "/m1_a.jpg", jpeg("from the package")},
                                  {"photos/scenery/" + classId + "/s.jpg", jpeg("scenery")}});
    struct Case {
        const char* what;
        QString link;   // made a link to `target`
        QString target; // outside the data folder
    };
    // The link stands at a different depth each time, but in all three cases the photo's path
    // leads to the same file, <class id>/m1_a.jpg under `outside`.
    const Case cases[] = {
        {"the class folder", photosFolder(), outside + "/" + classId},
        {"the photo folder", documentsPath() + "/mistake_photos", outside},
        {"the photo", photosFolder() + "/m1_a.jpg", outside + "/" + classId + "/m1_a.jpg"},
    };
    for (const Case& c : cases) {
        // In the round after the second case this path is itself a link. Removing it as a file
        // deletes the link and not what it points to; a real folder is left to the next line.
        QFile::remove(documentsPath() + "/mistake_photos");
        QDir(documentsPath() + "/mistake_photos").removeRecursively();
        QDir(outside).removeRecursively();
        // The file is already there with other bytes, so writing through the link would be seen as
        // a change and not only as a new file.
        writeFile(outside + "/" + classId + "/m1_a.jpg", "outside");
        // The folder that is to hold the link must exist, as creating a link does not create its
        // parents.
        QDir().mkpath(QFileInfo(c.link).absolutePath());
        ASSERT_TRUE(QFile::link(c.target, c.link)) << c.what;
        // Taken after the outside file and the link are made and before the import, so any
        // difference comes from the import.
        const QStringList outsideBefore = filesUnder(outside);

        const QString summary = AppBackupService::importZip(path, false);
        // Only the photo behind the link is counted, and the import as a whole succeeds.
        EXPECT_TRUE(summary.endsWith("另有 1 个照片或附件的文件名无法在本机使用，未恢复。"))
            << c.what << ": " << summary.toStdString();
        EXPECT_EQ(filesUnder(outside), outsideBefore) << c.what;
        // The link must survive too: replacing it with a real file or folder would also avoid
        // writing outside, but would alter the teacher's own layout.
        EXPECT_TRUE(QFileInfo(c.link).isSymLink()) << c.what;
        EXPECT_EQ(readFile(documentsPath() + "/scenery_photos/" + classId + "/s.jpg"), jpeg("scenery"))
            << c.what;
        EXPECT_EQ(restoreLeftovers(documentsPath()), QStringList()) << c.what;
    }
}

// Plants what an ended run can leave in both places, the data folder and the temporary folder, and
// expects one call at start-up to remove it by name.
TEST_F(BackupRefusalTest, StartUpClearsWhatEndedRestoresExportsAndHandedOverFilesLeft)
{
    // The staged and the set-aside files of one restore share the ending "k1". Both folders lie
    // inside the data folder and must go.
    writeFile(documentsPath() + "/.backup-staging-k1/mistake_photos/c/x.jpg", "staged");
    writeFile(documentsPath() + "/.backup-aside-k1/mistake_photos/c/x.jpg", "aside");
    // A package copied into the temporary folder when it was opened. The export written next to it
    // has a name that matches none of the patterns and must stay.
    writeFile(AppPaths::temporaryDirectory() + "/backup_open_1700000000_班主任备份.zip", "copy");
    writeFile(AppPaths::temporaryDirectory() + "/export.xlsx", "kept");
    // The work folder of an export killed before it ended.
    writeFile(AppPaths::temporaryDirectory() + "/backup-Ab12Cd/data.json", "{\"tables\": {}}");
    writeFile(AppPaths::temporaryDirectory() + "/backup-Ab12Cd/02-学生.csv", "姓名\n安安\n");

    // Clearing these leftovers gives the caller nothing to report.
    EXPECT_EQ(BackupRecovery::finishInterrupted(), std::nullopt);
    EXPECT_EQ(restoreLeftovers(documentsPath()), QStringList());
    // AllEntries would also list "." and "..", so they are filtered out to leave the one file that
    // is kept.
    EXPECT_EQ(QDir(AppPaths::temporaryDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"export.xlsx"});
    // The clearing runs in the folder that also holds the teacher's photos, so the one stored
    // there is checked as well.
    EXPECT_EQ(readFile(oldPhoto), "old");
}

} // namespace
