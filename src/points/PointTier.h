#pragma once

#include "points/PointProgress.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The rank of a point total, seven tiers from 青铜 to 王者.
class PointTier {
public:
    enum Case { Bronze, Silver, Gold, Platinum, Diamond, Star, King };

    constexpr PointTier(Case value = Bronze)
        : case_(value)
    {
    }

    // 0 … 6; nothing for any other number.
    static std::optional<PointTier> fromRawValue(int raw);
    static PointTier from(qint64 points);
    static QList<PointTier> allCases();

    Case value() const { return case_; }
    int rawValue() const { return static_cast<int>(case_); }
    QString title() const;
    qint64 minPoints() const;
    QColor color() const;
    // Remain and title of the next tier for `points`; none at 王者.
    std::optional<PointProgress> progress(qint64 toNext) const;

    bool operator==(const PointTier&) const = default;

private:
    Case case_;
};
