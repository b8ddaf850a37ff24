#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QImage;

// Photos of records kept as JPEG files in Documents/<folder>/<class id>/, named
// "<record id>_<uuid>.jpg", and listed in a record by their path relative to the
// folder. A path or id from a row never leads outside the folder: an empty
// one, an absolute one, one with "." or ".." or "\" or a link out of the
// folder counts as a missing file. The mistake notebook and class building
// each keep one, with their own folder, size, quality and error.
class PhotoFileStore {
public:
    struct Config {
        QString folderName;
        int maxSide = 1600;
        int jpegQuality = 72;
        // Thrown when an id is unusable or no JPEG can be made.
        std::function<void()> throwCannotSave;
    };

    explicit PhotoFileStore(Config config);

    // Writes the photo downscaled to maxSide and returns its stored path.
    QString save(const QImage& image, const QString& ownerId, const QString& recordId) const;
    // The file a stored path names, or none when the path breaks the rule.
    std::optional<QString> absolutePath(const QString& storedPath) const;
    // Removes each file; never fails.
    void deleteFiles(const QStringList& storedPaths) const;
    // Removes every "<record id>_*" file of the class folder; never fails.
    // `keptPaths` (stored paths) survive.
    void removeRecord(const QString& ownerId, const QString& recordId, const QStringList& keptPaths = {}) const;
    // After an editor closed without saving: removes the record's files that
    // its row does not list, or all of them when `storedPhotos` finds no row.
    // When `storedPhotos` throws, nothing is removed.
    void removeUnlisted(const QString& ownerId, const QString& recordId,
                        const std::function<std::optional<QStringList>()>& storedPhotos) const;
    void removeOwner(const QString& ownerId) const;

    // The photos a stored record lists, for removeUnlisted(); none without a record.
    template <typename Record>
    static std::optional<QStringList> photosOf(const std::optional<Record>& record)
    {
        return record ? std::optional(record->photos) : std::nullopt;
    }

    QString rootPath() const;

    // The stored list: a compact JSON array of strings with "/" escaped as "\/".
    static QString encode(const QStringList& paths);
    // Absent, damaged or non-array text gives no paths; empty strings are left out.
    static QStringList decode(const std::optional<QString>& text);

private:
    Config config_;
};
