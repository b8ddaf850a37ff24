#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The fixed parts of a backup package: names, texts and the small reading rules
// that the writer and the reader share.
namespace BackupFormat {

inline const QString formatTag = QStringLiteral("kivora.ostrel.backup");
inline const QString manifestName = QStringLiteral("manifest.json");
inline const QString dataName = QStringLiteral("data.json");
inline const QString readmeName = QStringLiteral("README.txt");
constexpr int formatVersion = 1;
constexpr int schemaVersion = 35;

// A Documents folder and the entry prefix its files travel under.
struct PhotoFolder {
    QString folder;
    QString prefix; // with the trailing "/"
    // The mistake notebook and class building keep pictures only; the work
    // log keeps any file (videos, voice memos, documents).
    bool picturesOnly = false;
};
const QList<PhotoFolder>& photoFolders();

// The largest picture a package restores into a photo folder: a phone's photo
// takes a few megabytes, the stored ones far less.
constexpr qint64 maxPhotoBytes = 50 * 1024 * 1024;
// What startsLikePicture() needs to see.
constexpr qsizetype pictureHeadBytes = 12;
// False for an entry of a pictures-only folder larger than maxPhotoBytes.
bool fitsPhotoFolder(const QString& entryName, qint64 size);
// Whether the entry's folder keeps pictures only.
bool wantsPicture(const QString& entryName);
// JPEG, PNG or HEIC by its first bytes.
bool startsLikePicture(const QByteArray& head);
// A photo this program can show: a picture its reader decodes. A HEIC photo
// stays as it is where no reader for it is installed, for the program to
// name it when it is opened.
bool isUsablePicture(const QByteArray& bytes);

QString readme();

// "\" as "/", directory entries (ending in "/") and empty names dropped,
// leading and trailing "/" trimmed.
std::optional<QString> normalizedEntryName(const QString& name);
// The folder and the path inside it a photo entry restores to, or none when
// the entry is no photo, its path could leave the folder ("..", ".", empty
// parts, a NUL) or a part of it is longer than a file name can be.
std::optional<std::pair<QString, QString>> photoTarget(const QString& entryName);

// A text of decimal digits with an optional sign.
bool isIntegerText(const QString& text);
// An integer, a number cut toward zero, or an integer text; anything else is
// 0. None for a number or text beyond 64 bits, which is never wrapped or
// clamped into them.
std::optional<qint64> intValue(const QJsonValue& value);
// The number a text spells out whole in the plain decimal form: an optional
// sign, digits with an optional fraction and exponent ("1e999" is infinite),
// or "inf" or "infinity" in any case. None for anything else: blanks around
// it, full-width digits, "0x2", "NaN", an empty text.
std::optional<double> numberText(const QString& text);

// How a manifest's formatVersion is taken. It is a whole number, a JSON
// number without a fraction (JSON does not tell 2.0 from 2) or a text of
// digits, up to this program's version; past 64 bits, however it is written
// ("1e300", "Infinity"), it is newer. A manifest without the key is version
// 0; any other value is damage.
enum class VersionVerdict { readable, newer, damaged };
VersionVerdict versionVerdict(const QJsonValue& value);

// What this program writes as the manifest's platform.
inline const QString platformName = QStringLiteral("linux");
// "苹果" for an iPhone's backup, "安卓" for an Android phone's, "电脑" for
// this program's; any other text as it is, "未知" for none.
QString platformTitle(const QJsonValue& value);

// Table names a package may carry: identifiers other than "schema_meta" and
// the tables that triggers keep.
bool isPackageTable(const QString& name);

// The insert order; read backwards, the delete order.
const QStringList& insertOrder();

} // namespace BackupFormat
