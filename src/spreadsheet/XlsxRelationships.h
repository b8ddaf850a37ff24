#pragma once

#include <QList>
#include <QString>

class XmlInput;

// The relationships of one part ("xl/_rels/workbook.xml.rels"): which part
// each relationship id and type points at.
class XlsxRelationships {
public:
    void parse(XmlInput& input);

    // The entry name of the part a relationship points at, resolved against
    // the workbook's folder; empty when there is none.
    QString partForId(const QString& id) const;
    // The first relationship whose type ends in "/" + the given name, in
    // either the transitional or the strict form of the type.
    QString partForType(QStringView typeName) const;

    // Resolves a target against the "xl/" folder into an entry name. Only "."
    // and ".." segments are folded; the result is a map key, never a file path.
    static QString entryNameForTarget(const QString& target);

private:
    struct Relationship {
        QString id;
        QString type;
        QString target;
    };
    QList<Relationship> relationships_;
};
