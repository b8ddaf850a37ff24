/*
 * Runs AppBackupService's export, import and preview against a test database and documents folder,
 * then checks the rows, photos and messages that result. Round-trip tests export, change the local
 * data, import and compare; the others craft a package from JSON or raw zip entries to reach cases
 * an export would not give. The second argument of importZip chooses the mode: true replaces the
 * local data, false merges into it. The clock and class name fixed in SetUp reappear in the
 * expected file names and summary sentences, so they must change together.
 */
#include "BackupTestSupport.h"
#include "ExternalTool.h"
#include "InvisibleCharacters.h"
#include "ZipTestArchives.h"
#include "backup/AppBackupError.h"
#include "backup/AppBackupService.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "spreadsheet/ZipReader.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentLinkColumns.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

class BackupRestoreTest : public BackupFixture {
protected:
    // The base set-up has to come first, because an UPDATE adds no row: the class must already
    // exist to be renamed.
    void SetUp() override
    {
        BackupFixture::SetUp();
        // Export names are built from this time: 1 September 2024, 08:30 gives the 20240901_0830
        // in 班主任备份_20240901_0830.zip.
        Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30)));
        // With no WHERE, this renames the classes present now; one added later through addClass
        // keeps the name it is given.
        db().execute("UPDATE school_classes SET name = '三年级二班'");
    }

    // There is no filter on deleted_at, so a student that is marked deleted but still stored
    // counts too.
    qint64 students() { return count("SELECT COUNT(*) FROM students"); }

    // Hands the import to messageOf as a callback and returns the resulting text, so a test can
    // compare the wording of a refusal. Replace is the default, the mode in which a refusal that
    // came too late would cost local data.
    QString importMessage(const QString& path, bool replace = true)
    {
        return messageOf([&] { AppBackupService::importZip(path, replace); });
    }
};

// The package is opened with unzip and Python's zipfile rather than the project's own ZipReader,
// so a mistake shared by the project's writer and reader would still show.
TEST_F(BackupRestoreTest, ExportWritesAReadablePackageOfEverything)
{
    addStudent("安安", "1");
    // Gives the export an SQL NULL to write as well as ordinary values.
    db().execute("UPDATE students SET family_note = NULL");
    // The due time is the largest signed 64-bit integer. Passed through a double it would round to
    // 9223372036854775808, so finding the exact digits in data.json shows that integers are
    // written whole.
    db().execute("INSERT INTO teacher_todos (local_id, owner_user_id, title, kind, due_at, created_at, updated_at,"
                 " sync_status, sync_version) VALUES ('t1', ?, '备课', 'other', 9223372036854775807, 1, 1, 'synced', 1)",
                 {SQLiteValue::text(classId)});
    addPhoto("m1_a.jpg", "photo-bytes");
    // Neither a dot file nor a symbolic link may count as a photo: the folder now holds three
    // entries, and the manifest must still say 1.
    addPhoto(".hidden", "x");
    QFile::link(homePath() + "/outside", photosFolder() + "/link.jpg");

    const QString path = AppBackupService::exportZip();
    EXPECT_EQ(QFileInfo(path).fileName(), "班主任备份_20240901_0830.zip");
    // Mode 0600 lets the owner alone read and write. The package holds student data, so the copy
    // in the documents folder must have the same mode.
    EXPECT_EQ(KivoraTest::fileMode(path), 0600);
    const QString copy = documentsPath() + "/班主任备份_20240901_0830.zip";
    EXPECT_EQ(readFile(copy), readFile(path));
    EXPECT_EQ(KivoraTest::fileMode(copy), 0600);
    EXPECT_EQ(runTool("unzip", {"-tq", path}).exitCode, 0);

    // The script prints exactly four lines, which the checks below take by index: the first three
    // entry names, the manifest's key count with its three totals, the table count with the
    // to-do's due time, and the remaining entry names. An extra print would shift them.
    const ToolResult listing = runTool(
        "python3", {"-c",
                    "import sys, zipfile, json\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "names = z.namelist()\n"
                    "print('|'.join(names[:3]))\n"
                    "m = json.loads(z.read('manifest.json'))\n"
                    "print(len(m), m['classCount'], m['studentCount'], m['photoCount'])\n"
                    "d = json.loads(z.read('data.json'))\n"
                    "print(len(d['tables']), d['tables']['teacher_todos'][0]['due_at'])\n"
                    "print('|'.join(n for n in names[3:]))\n",
                    path});
    const QStringList lines = QString::fromUtf8(listing.output).trimmed().split('\n');
    // A fatal check, since the lines are indexed next; if Python failed, its output is shown
    // instead.
    ASSERT_EQ(lines.size(), 4) << listing.output.toStdString();
    EXPECT_EQ(lines[0], "README.txt|manifest.json|data.json");
    // Ten keys in the manifest, then one class, one student and one photo.
    EXPECT_EQ(lines[1], "10 1 1 1");
    // The expected number of tables is read from the live schema, so a newly added table must be
    // exported too or this fails. SQLite's own tables and schema_meta are left out, and so is
    // point_totals, which is derived from the point ledger.
    const qint64 tables =
        count("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' AND name <> 'schema_meta'"
              " AND name <> 'point_totals'");
    EXPECT_EQ(lines[2], QStringLiteral("%1 9223372036854775807").arg(tables));
    EXPECT_TRUE(lines[3].startsWith("查看/01-班级.csv|查看/02-学生.csv|")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("|查看/11-待办.csv|"));
    EXPECT_TRUE(lines[3].endsWith("|photos/mistakes/" + classId + "/m1_a.jpg")) << lines[3].toStdString();
}

TEST_F(BackupRestoreTest, ReplaceBringsBackRowsAndPhotosAndSaysWhereTheTeacherIs)
{
    // Forty-five students go into the current class and none into the second one, so the summary
    // can be checked for counting classes overall but students in the current class alone.
    for (int i = 1; i <= 45; ++i) {
        addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
    }
    addClass("四年级一班");
    const QString photo = addPhoto("m1_a.jpg", jpeg("photo-bytes"));
    const QString path = AppBackupService::exportZip();

    // Four changes made after the export, each of which the import must undo: a student deleted, a
    // student added, a photo removed and a photo added.
    store().deleteStudent(text("SELECT local_id FROM students WHERE student_no = '7'"));
    addStudent("后来的", "99");
    QFile::remove(photo);
    addPhoto("later.jpg", "later");

    // Observers are attached just before the import, so the rows and photos prepared above leave
    // nothing in the list.
    QList<QString> posted;
    QObject observer;
    for (const QString& name : {StoreNotifications::classDidChange, StoreNotifications::todoKindsDidChange,
                                StoreNotifications::pointDidChange, StoreNotifications::todoVoiceFabModeDidChange}) {
        // The name is captured by value because the loop's reference is gone by the time the
        // import posts.
        NotificationCenter::shared().addObserver(name, &observer, [&posted, name](const QVariantMap&) { posted << name; });
    }
    const QString summary = AppBackupService::importZip(path, true);
    EXPECT_EQ(summary, "已用备份替换本机数据。现在在「三年级二班」，共 2 个班级、本班 45 名学生。请到学生管理或首页查看。");
    // A leftover row for number 99 would make this 46, since rows are counted whether or not they
    // are marked deleted.
    EXPECT_EQ(students(), 45);
    EXPECT_EQ(readFile(photo), jpeg("photo-bytes"));
    // Replacing covers photos as well: a local file that the package lacks is removed.
    EXPECT_FALSE(QFile::exists(photosFolder() + "/later.jpg"));
    // Comparing whole lists checks the order too, and that none of the four is posted twice.
    EXPECT_EQ(posted, QList<QString>({StoreNotifications::classDidChange, StoreNotifications::todoKindsDidChange,
                                      StoreNotifications::pointDidChange, StoreNotifications::todoVoiceFabModeDidChange}));
}

// Windows re-zips an unpacked backup inside one folder, named in GB18030
// without the UTF-8 flag by Chinese editions; everything beside the manifest
// is the package, photos included, whatever count the manifest gives.
TEST_F(BackupRestoreTest, APackageRezippedOnWindowsRestoresWhole)
{
    // One file in each of three media folders, one of them audio, so that restoring the mistake
    // photos alone would not pass.
    addStudent("安安", "1");
    const QString photo = addPhoto("m1_a.jpg", jpeg("mistake"));
    writeFile(documentsPath() + "/scenery_photos/" + classId + "/s.jpg", jpeg("scenery"));
    writeFile(documentsPath() + "/worklog_media/" + classId + "/w.m4a", "memo");
    QFile exported(AppBackupService::exportZip());
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const ZipReader::Entries entries = ZipReader::extract(exported.readAll());
    // Taken before anything is changed, this tree is the expected result of both cases.
    const QStringList exportedPhotos = photoTree(documentsPath());

    const struct {
        const char* what;
        QString folder;
        bool chinese;         // names in GB18030, unflagged
        bool photosUncounted; // the manifest's photoCount is 0
    } cases[] = {
        {"Chinese Windows", "班主任备份_20240901_0830/", true, false},
        {"photoCount 0, backslashes", "backup\\", false, true},
    };
    for (const auto& c : cases) {
        // Each round spoils the local data again; otherwise the second case could pass on what the
        // first one restored.
        store().deleteStudent(text("SELECT local_id FROM students WHERE deleted_at IS NULL LIMIT 1"));
        QFile::remove(photo);
        addPhoto("later.jpg", jpeg("later"));

        QStringEncoder gb18030("GB18030");
        // Builds an entry name as the case's tool would write it. With the folder "backup\",
        // photos/mistakes/x.jpg becomes backup\photos\mistakes\x.jpg. The replacement follows the
        // prepend so that the whole path uses one separator, and encoding comes last.
        const auto name = [&](QString path) {
            path.prepend(c.folder);
            if (c.folder.endsWith('\\')) {
                path.replace('/', '\\');
            }
            return c.chinese ? QByteArray(gb18030.encode(path)) : path.toUtf8();
        };
        // Archivers may store folders as empty entries of their own. Both the wrapping folder and
        // photos/ get one here, and neither may be taken for a file to restore.
        QList<CraftedEntry> crafted{storedEntry(name(""), {}), storedEntry(name("photos/"), {})};
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            QByteArray bytes = it.value();
            // The package still carries its photos, so an import that trusted a count of 0 and
            // skipped them would fail the tree comparison below.
            if (it.key() == "manifest.json" && c.photosUncounted) {
                QJsonObject object = QJsonDocument::fromJson(bytes).object();
                object["photoCount"] = 0;
                bytes = json(object);
            }
            crafted.append(deflatedEntry(name(it.key()), bytes));
        }
        const QString path = writeZip(homePath() + "/rezipped.zip", craftArchive(crafted));

        EXPECT_EQ(AppBackupService::importZip(path, true), "已用备份替换本机数据。现在在「三年级二班」，共 1 "
                                                           "个班级、本班 1 名学生。请到学生管理或首页查看。")
            << c.what;
        EXPECT_EQ(text("SELECT name FROM students WHERE deleted_at IS NULL"), "安安") << c.what;
        // Equality works both ways: the removed photo must be back and later.jpg must be gone.
        EXPECT_EQ(photoTree(documentsPath()), exportedPhotos) << c.what;
    }
}

// A package of more than 65,535 entries keeps its count in zip64 records; it
// is read whole, every photo restored.
TEST_F(BackupRestoreTest, APackageOfMoreThan65535PhotosRestoresWhole)
{
    addStudent("安安", "1");
    QFile exported(AppBackupService::exportZip());
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The manifest and data come from a real export, so what sets this package apart is its number
    // of photos.
    const ZipReader::Entries entries = ZipReader::extract(exported.readAll());
    const QString path = homePath() + "/many.zip";
    // Python's zipfile writes the zip64 records by itself once the entries pass 65,535; here there
    // are 70,002, the photos plus two JSON files. The picture travels as base64 because raw bytes
    // cannot go through a text argument. Adding the index to it gives each photo different
    // content.
    const ToolResult made =
        runTool("python3", {"-c",
                            "import sys, zipfile, json, base64\n"
                            "manifest = json.loads(sys.argv[2])\n"
                            "picture = base64.b64decode(sys.argv[5])\n"
                            "manifest['photoCount'] = 70000\n"
                            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                            "    z.writestr('manifest.json', json.dumps(manifest))\n"
                            "    z.writestr('data.json', sys.argv[3])\n"
                            "    for i in range(70000):\n"
                            "        z.writestr('photos/mistakes/%s/p%d.jpg' % (sys.argv[4], i),\n"
                            "                   picture + b'%d' % i)\n",
                            path, QString::fromUtf8(entries.value("manifest.json")),
                            QString::fromUtf8(entries.value("data.json")), classId,
                            QString::fromLatin1(jpeg("").toBase64())});
    // Stops here if the archive could not be made, as the checks below would then fail for an
    // unrelated reason.
    ASSERT_EQ(made.exitCode, 0) << made.output.constData();

    EXPECT_EQ(AppBackupService::preview(path).photoCount, 70000);
    EXPECT_EQ(
        AppBackupService::importZip(path, true),
        "已用备份替换本机数据。现在在「三年级二班」，共 1 个班级、本班 1 名学生。请到学生管理或首页查看。");
    // QDir's default listing includes "." and "..", hence the two extra entries.
    EXPECT_EQ(QDir(photosFolder()).count(), 70000u + 2u);
    // The last photo is the shared picture followed by its index, the same bytes that jpeg builds
    // from "69999". This shows that the end of the list was read, with the right content.
    EXPECT_EQ(readFile(photosFolder() + "/p69999.jpg"), jpeg("69999"));
}

TEST_F(BackupRestoreTest, MergeKeepsNewerRowsAndSkipsStudentsThatWouldTakeAnothersPlace)
{
    // The exported 安安 holds number 1. She is then deleted and a new student takes that number, so
    // merging her back would put two students on it.
    addStudent("安安", "1");
    const QString path = AppBackupService::exportZip();
    store().deleteStudent(text("SELECT local_id FROM students"));
    addStudent("后来的安安", "1");
    addStudent("波波", "2");

    const QString summary = AppBackupService::importZip(path, false);
    EXPECT_TRUE(summary.startsWith("已把备份合并进本机。")) << summary.toStdString();
    // The conflict exists only where the schema has a unique index on students, so the checks on
    // the skipped student depend on finding one. Indexes that SQLite makes for column constraints
    // have no SQL text and do not match.
    if (count("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql LIKE '%UNIQUE%' AND tbl_name='students'")
        > 0) {
        // The student, and its health and residence rows with it.
        EXPECT_TRUE(summary.endsWith("另有 3 条记录与本机已有记录冲突，未合并。")) << summary.toStdString();
        EXPECT_EQ(text("SELECT name FROM students WHERE student_no = '1' AND deleted_at IS NULL"), "后来的安安");
    }
    // Holds with or without that index: a health or residence row must not arrive without its
    // student.
    for (const char* satellite : {"student_health", "student_residence"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE student_local_id NOT IN "
                                       "(SELECT local_id FROM students)")
                            .arg(satellite)),
                  0)
            << satellite;
    }
    // Students added locally after the export are missing from the package, and a merge must leave
    // them alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE name = '波波'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE name = '后来的安安'"), 1);
}

// A package student whose 学号 a local student has stays out of a merge
// with every row that names it: none is left naming a student who is not
// there. A row that names other students as well keeps them and loses only
// that one; a row that named it alone goes, and the summary counts it.
TEST_F(BackupRestoreTest, AMergeLeavesOutEveryRowOfAStudentItLeftOut)
{
    // This local student holds number 1, so the package's s9 is refused, while s8 with number 2
    // finds its place free.
    addStudent("后来的安安", "1");
    // Adds the columns that most of these tables share and wraps the row in an array, ready to be
    // a table's value. Callers that need the bare row unwrap it with first().
    const auto record = [&](const QString& id, QJsonObject fields) {
        fields.insert("local_id", id);
        fields.insert("owner_user_id", classId);
        for (const char* column : {"created_at", "updated_at"}) {
            fields.insert(column, 1);
        }
        fields.insert("sync_status", "synced");
        return QJsonArray{fields};
    };
    const auto student = [&](const QString& id, const QString& name, const QString& number) {
        return record(id, {{"name", name}, {"gender", "female"}, {"student_no", number}}).first();
    };
    // Ten tables besides classes and students each hold one row that must go with s9. The
    // seating_avoid_pairs row also names s8, but a pair cannot stand with one side, so it is
    // dropped and counted like the others.
    QJsonObject tables{
        {"school_classes",
         QJsonArray{QJsonObject{
             {"local_id", classId}, {"name", "三年级二班"}, {"created_at", 1}, {"updated_at", 1}}}},
        {"students", QJsonArray{student("s9", "安安", "1"), student("s8", "波波", "2")}},
        {"student_comments", record("cm", {{"student_local_id", "s9"},
                                           {"kind", "term"},
                                           {"title", "评语"},
                                           {"body", "好"},
                                           {"source", "manual"}})},
        {"mistake_records", record("mr", {{"student_local_id", "s9"},
                                          {"subject", "math"},
                                          {"title", "题"},
                                          {"source", "homework"},
                                          {"wrong_type", "careless"},
                                          {"occur_date", "2024-09-01"}})},
        {"countdown_records", record("cd", {{"student_local_id", "s9"},
                                            {"title", "生日"},
                                            {"kind", "birthday"},
                                            {"target_date", "2024-10-01"}})},
        {"class_committee",
         record("cc", {{"student_local_id", "s9"}, {"role", "monitor"}, {"name", "安安"}})},
        {"homework_checks",
         record("hc", {{"student_local_id", "s9"}, {"assignment_local_id", "hw"}, {"status", "done"}})},
        {"duty_members", record("dm", {{"student_local_id", "s9"}, {"group_local_id", "dg"}})},
        {"point_entries",
         record("pe",
                {{"student_local_id", "s9"}, {"title", "发言"}, {"delta", 2}, {"occur_date", "2024-09-01"}})},
        {"seating_seats", QJsonArray{QJsonObject{{"local_id", "se"},
                                                 {"chart_local_id", "ch"},
                                                 {"row_index", 0},
                                                 {"col_index", 0},
                                                 {"student_local_id", "s9"}}}},
        {"seating_avoid_pairs", QJsonArray{QJsonObject{{"local_id", "ap"},
                                                       {"owner_user_id", classId},
                                                       {"student_a", "s8"},
                                                       {"student_b", "s9"},
                                                       {"created_at", 1}}}},
        {"point_student_pets", QJsonArray{QJsonObject{{"owner_user_id", classId},
                                                      {"student_local_id", "s9"},
                                                      {"pet_species", "cat"},
                                                      {"updated_at", 1}}}},
    };
    // To-dos and work logs name one student or several.
    QJsonArray todos;
    QJsonArray logs;
    // The first to-do and work log name s9 alone and must go. The second pair lists s9 ahead of
    // s8, so taking it out must also take the comma after it: "s9,s8" becomes "s8", and the
    // signatures lose just the s9 key.
    for (const auto& [id, students, signatures] :
         {std::tuple{"1", "s9", "{\"s9\":\"a.png\"}"},
          std::tuple{"2", "s9,s8", "{\"s8\":\"b.png\",\"s9\":\"a.png\"}"}}) {
        todos.append(record(QStringLiteral("td%1").arg(id),
                            {{"student_local_id", students}, {"title", "谈话"}, {"kind", "talk"}})
                         .first());
        logs.append(record(QStringLiteral("wl%1").arg(id), {{"student_local_id", students},
                                                            {"student_signatures", signatures},
                                                            {"kind", "talk"},
                                                            {"title", "谈话"},
                                                            {"body", "内容"},
                                                            {"occur_date", "2024-09-01"}})
                        .first());
    }
    tables.insert("teacher_todos", todos);
    tables.insert("work_logs", logs);
    const QString path =
        package({{"manifest.json", json(manifest())}, {"data.json", json(QJsonObject{{"tables", tables}})}});

    const QString summary = AppBackupService::importZip(path, false);

    // The student and the twelve rows that named it alone; its point totals
    // follow the ledger.
    EXPECT_TRUE(summary.endsWith("另有 13 条记录与本机已有记录冲突，未合并。")) << summary.toStdString();
    // The summary's 13 is made up of this student, the ten single-table rows, and to-do and work
    // log number 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE local_id = 's9'"), 0);
    // Walks the project's own list of columns that refer to students, so a column added there is
    // checked here as well. The substring search also finds s9 inside a comma-separated list or a
    // JSON object, where an equality test would miss it.
    for (const StudentLinkColumns::Column& link : StudentLinkColumns::all()) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE instr(%2, 's9') > 0")
                            .arg(link.table, link.column)),
                  0)
            << link.table.toStdString() << "." << link.column.toStdString();
    }
    // There is no WHERE because one row should remain in each of these two tables, the one that
    // also named s8.
    EXPECT_EQ(text("SELECT student_local_id FROM teacher_todos"), "s8");
    EXPECT_EQ(text("SELECT student_local_id || ' ' || student_signatures FROM work_logs"),
              "s8 {\"s8\":\"b.png\"}");
    EXPECT_EQ(text("SELECT name FROM students WHERE student_no = '2'"), "波波");
}

TEST_F(BackupRestoreTest, PointTotalsFollowTheRestoredLedgerAndNotAPackagesOwnTotals)
{
    const QString student = addStudent("安安", "1");
    // Writes straight to the ledger table, so point_totals has to follow without help from the
    // test.
    const auto addEntry = [&](const QString& id, qint64 delta) {
        db().execute("INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, delta, occur_date, "
                     "created_at, updated_at, sync_status) VALUES(?, ?, ?, '发言', ?, '2024-09-01', 1, 1, 'synced')",
                     {SQLiteValue::text(id), SQLiteValue::text(classId), SQLiteValue::text(student),
                      SQLiteValue::integer(delta)});
    };
    // Shows each totals row as sum/outsized/count. A second row would appear after a comma and
    // fail the comparison.
    const auto totals = [&] {
        return text("SELECT group_concat(total || '/' || outsized || '/' || entry_count) FROM point_totals");
    };
    addEntry("e1", 3);
    addEntry("e2", 4);
    const QString path = AppBackupService::exportZip();
    // After the export the ledger gains 100 points and loses e1. Replacing must undo both, giving
    // 3 + 4 = 7 over two entries.
    addEntry("e3", 100);
    db().execute("UPDATE point_entries SET deleted_at = 5 WHERE local_id = 'e1'");

    AppBackupService::importZip(path, true);
    EXPECT_EQ(totals(), "7/0/2");

    // The same package with one more entry and a stray table of totals, as a
    // foreign program might write it: the stray table must not land.
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    ZipReader::Entries entries = ZipReader::extract(exported.readAll());
    QJsonObject data = QJsonDocument::fromJson(entries.value("data.json")).object();
    QJsonObject tables = data.value("tables").toObject();
    QJsonArray ledger = tables.value("point_entries").toArray();
    // Copying an exported entry keeps its other columns valid; the new id makes the merge see it
    // as one more entry.
    QJsonObject entry = ledger.first().toObject();
    entry["local_id"] = "e9";
    entry["delta"] = 5;
    ledger.append(entry);
    // Qt's JSON containers are values, so each edited copy has to be stored back into its parent,
    // from the ledger up to data.json, or the change would be lost.
    tables["point_entries"] = ledger;
    tables["point_totals"] = QJsonArray{QJsonObject{{"owner_user_id", classId}, {"student_local_id", student},
                                                    {"total", 999}, {"outsized", 0}, {"entry_count", 1}}};
    data["tables"] = tables;
    entries["data.json"] = json(data);
    const QString edited = package(QList<std::pair<QString, QByteArray>>(entries.keyValueBegin(), entries.keyValueEnd()),
                                   "edited.zip");
    EXPECT_TRUE(AppBackupService::importZip(edited, false).startsWith("已把备份合并进本机。"));
    // The merge finds e1 and e2 already present and adds e9: 7 + 5 = 12 over three entries. The
    // 999 from the stray table must leave no trace.
    EXPECT_EQ(totals(), "12/0/3");
}

TEST_F(BackupRestoreTest, UnknownCurrentClassMakesTheFirstClassCurrent)
{
    const QString other = addClass("二班");
    // The settings name a class id that no class has, so the import cannot keep it as the current
    // one.
    const QJsonObject data{{"tables", QJsonObject{{"school_classes", QJsonArray{QJsonObject{
                                                                        {"local_id", other},
                                                                        {"name", "二班"},
                                                                        {"created_at", 0},
                                                                        {"updated_at", 0},
                                                                    }}}}},
                           {"settings", QJsonObject{{"currentClassId", "gone"}}}};
    AppBackupService::importZip(package({{"manifest.json", json(manifest())}, {"data.json", json(data)}}), false);
    // The expected id is read from the store's own list, which leaves the order of classes to the
    // store.
    EXPECT_EQ(ClassStore::shared().currentClassId(), ClassStore::shared().list().first().localId);
}

TEST_F(BackupRestoreTest, RefusedPackagesChangeNothing)
{
    addStudent("安安", "1");
    const QString notZip = homePath() + "/not.zip";
    QFile file(notZip);
    file.open(QIODevice::WriteOnly);
    file.write("hello");
    file.close();
    // A well-formed data.json with no classes and an empty student table, for the refusal of a
    // package that has nothing to restore.
    const QJsonObject emptyStudents{{"tables", QJsonObject{{"students", QJsonArray{}}}}};
    struct Case {
        QString path;
        QString message;
    };
    // The cases go from the container inwards: not a zip, no manifest, a manifest that is an array
    // instead of an object, a newer format version, and no usable data. The packages are all
    // written before the loop starts, so each needs its own file name.
    const Case cases[] = {
        {notZip, "这个文件不是 zip 压缩包，或已损坏无法解压。请选择导出的备份文件。"},
        {package({{"a.txt", "x"}}, "a.zip"), "这不是「Kivora」的备份文件。请选择导出的 zip 压缩包。"},
        {package({{"manifest.json", "[1]"}}, "b.zip"), "这不是「Kivora」的备份文件。请选择导出的 zip 压缩包。"},
        {package({{"manifest.json", json(manifest("2"))}}, "c.zip"), "备份版本较新，请先把 App 升级到最新版再导入。"},
        {package({{"manifest.json", json(manifest())}, {"data.json", json(emptyStudents)}}, "d.zip"),
         "备份里没有读到班级或学生数据。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importMessage(c.path), c.message);
    }
    // The imports above ran in replace mode, so this student would be gone if one of them had
    // cleared the tables before refusing.
    EXPECT_EQ(students(), 1);

    // A preview needs no data.json, and an export time or platform it cannot tell is shown as
    // placeholder text rather than refused.
    const AppBackupPreview bare = AppBackupService::preview(package({{"manifest.json", json(manifest())}}, "e.zip"));
    EXPECT_EQ(bare.appName, "Kivora");
    EXPECT_EQ(bare.exportedAt, "未知时间");
    EXPECT_EQ(bare.platform, "未知");
}

// A name restored with characters that show nothing is the name written
// plainly, as the student form and the imports store it.
TEST_F(BackupRestoreTest, RestoredNamesLoseTheCharactersThatDoNotShow)
{
    const QList<char32_t> characters = InvisibleCharacters::all();
    QJsonArray students;
    // One student for each character, numbered from 1. The numbers differ so that the rows do not
    // collide once their names have become the same, and so that a failure can be traced to its
    // character.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        students.append(QJsonObject{{"local_id", QStringLiteral("s%1").arg(i)},
                                    {"owner_user_id", classId},
                                    {"name", InvisibleCharacters::inName(characters[i])},
                                    {"gender", "female"},
                                    {"student_no", QString::number(i + 1)},
                                    {"created_at", 1},
                                    {"updated_at", 1},
                                    {"sync_status", "synced"}});
    }
    const QJsonObject schoolClass{
        {"local_id", classId}, {"name", "三年级二班"}, {"created_at", 1}, {"updated_at", 1}};
    const QJsonObject data{
        {"tables", QJsonObject{{"school_classes", QJsonArray{schoolClass}}, {"students", students}}}};
    AppBackupService::importZip(package({{"manifest.json", json(manifest())}, {"data.json", json(data)}}),
                                true);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(text("SELECT name FROM students WHERE student_no = ?",
                       {SQLiteValue::text(QString::number(i + 1))}),
                  "王芳")
            << InvisibleCharacters::label(characters[i]);
    }
    // Searching by the plain name must find them all, which it would not if a hidden character
    // were still stored.
    EXPECT_EQ(store().list("王芳").size(), characters.size());
}

// Numbers, class names and 评语库 categories land as their stores keep them:
// a merged student whose number differs from a local one only by a character
// that shows nothing meets that student's number and is skipped, not kept as
// a look-alike beside it.
TEST_F(BackupRestoreTest, RestoredNumbersAndTitlesLoseTheCharactersThatDoNotShow)
{
    addStudent("安安", "old000005");
    const auto student = [&](const QString& id, const QString& name, const QString& number) {
        return QJsonObject{{"local_id", id},     {"owner_user_id", classId}, {"name", name},
                           {"gender", "female"}, {"student_no", number},     {"created_at", 1},
                           {"updated_at", 1},    {"sync_status", "synced"}};
    };
    // Once cleaned, s9 and s11 both carry old000005, which 安安 already has, so both are skipped.
    // The number of s10 becomes old000006, which is free, so that student is added.
    const QJsonObject data{
        {"tables",
         QJsonObject{
             {"school_classes", QJsonArray{QJsonObject{{"local_id", "c2"},
                                                       {"name", InvisibleCharacters::scattered("默认班级")},
                                                       {"created_at", 2},
                                                       {"updated_at", 2}}}},
             {"students", QJsonArray{student("s9", "李雷", QString::fromUtf16(u"old\u200B000005")),
                                     student("s10", "韩梅梅", InvisibleCharacters::scattered("old000006")),
                                     // A variation selector after a letter varies nothing.
                                     student("s11", "王芳", QString::fromUtf16(u"old\uFE0F000005"))}},
             {"comment_bank_categories",
              QJsonArray{QJsonObject{{"local_id", "g1"},
                                     {"owner_user_id", classId},
                                     {"title", QString::fromUtf16(u"\u54C1\u200B\u5FB7")},
                                     {"sort_order", 1},
                                     {"created_at", 1}}}}}}};
    AppBackupService::importZip(package({{"manifest.json", json(manifest())}, {"data.json", json(data)}}),
                                false);
    EXPECT_EQ(text("SELECT name FROM school_classes WHERE local_id = 'c2'"), "默认班级");
    EXPECT_EQ(text("SELECT title FROM comment_bank_categories WHERE local_id = 'g1'"), "品德");
    // The whole table is read, so a look-alike row could not go unnoticed. The inner query sorts
    // the rows before they are joined into one string.
    EXPECT_EQ(text("SELECT group_concat(name || ':' || student_no, ' ') FROM (SELECT * FROM students "
                   "ORDER BY student_no)"),
              "安安:old000005 韩梅梅:old000006");
}

TEST_F(BackupRestoreTest, AnErrorInTheLastTableLeavesTablesAndPhotosAsTheyWere)
{
    addStudent("安安", "1");
    const QString photo = addPhoto("m1_a.jpg", "old");
    // The pet row gives a student id and nothing else, so the import is expected to fail on it.
    // Whatever was written before that point must be undone.
    const QJsonObject data{
        {"tables", QJsonObject{{"students", QJsonArray{QJsonObject{{"local_id", "s9"}, {"name", "新"}}}},
                               {"point_student_pets", QJsonArray{QJsonObject{{"student_local_id", "s9"}}}}}}};
    // The first photo shares its path with a local file but has other bytes, so reading "old"
    // afterwards shows that the local one survived. The last entry's name climbs out of its folder
    // with "..", and no file may appear beside the documents folder.
    const QString path = package({{"manifest.json", json(manifest())},
                                  {"data.json", json(data)},
                                  {"photos/mistakes/" + classId + "/m1_a.jpg", "new"},
                                  {"photos/mistakes/../../evil.jpg", "evil"}});
    // The error's wording is left open here; what matters is that the import reports one.
    EXPECT_FALSE(importMessage(path).isEmpty());
    EXPECT_EQ(students(), 1);
    EXPECT_EQ(text("SELECT name FROM students"), "安安");
    EXPECT_EQ(readFile(photo), "old");
    EXPECT_FALSE(QFile::exists(documentsPath() + "/../evil.jpg"));
    // Working folders named .backup-* must be cleared away after a failure too. QDir::Hidden is
    // needed because names that begin with a dot are otherwise not listed.
    EXPECT_EQ(QDir(documentsPath()).entryList({".backup-*"}, QDir::Dirs | QDir::Hidden).size(), 0);
}

} // namespace
