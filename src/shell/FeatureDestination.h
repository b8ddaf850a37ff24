#pragma once

#include <QHash>
#include <QString>
#include <functional>

// The identity of a feature: what the router makes, what the root layout caches
// and what the sidebar marks as selected. Equal by kind and, for modules and
// unknown titles, by title.
class FeatureDestination {
public:
    enum class Kind { Module, Unknown, Home, Todo, Students, Mine };

    static FeatureDestination module(const QString& title) { return {Kind::Module, title}; }
    static FeatureDestination unknown(const QString& title) { return {Kind::Unknown, title}; }
    static FeatureDestination home() { return {Kind::Home, {}}; }
    static FeatureDestination todo() { return {Kind::Todo, {}}; }
    static FeatureDestination students() { return {Kind::Students, {}}; }
    static FeatureDestination mine() { return {Kind::Mine, {}}; }

    // The destination a feature title names. Only exact titles match; "学生档案"
    // and "待办提醒" are the two aliases.
    static FeatureDestination forTitle(const QString& title);
    // True for the fourteen titles that name a feature module.
    static bool isModuleTitle(const QString& title);

    Kind kind() const { return kind_; }
    // The carried title of a module or unknown destination, empty otherwise.
    const QString& title() const { return title_; }

    bool operator==(const FeatureDestination& other) const
    {
        return kind_ == other.kind_ && title_ == other.title_;
    }

private:
    FeatureDestination(Kind kind, QString title)
        : kind_(kind)
        , title_(std::move(title))
    {
    }

    Kind kind_;
    QString title_;
};

inline size_t qHash(const FeatureDestination& destination, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(destination.kind()), destination.title());
}

template <>
struct std::hash<FeatureDestination> {
    size_t operator()(const FeatureDestination& destination) const { return qHash(destination); }
};
