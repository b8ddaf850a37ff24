#pragma once

#include <QString>
#include <functional>

// One button of a navigation bar: a text or a symbol, with the objectName that
// tests and the root layout find it by.
struct BarButtonItem {
    enum class Style { Plain, Done };

    QString text;
    QString symbol;
    QString objectName;
    std::function<void()> action;
    Style style = Style::Plain;
    bool enabled = true;

    static BarButtonItem withText(const QString& text, const QString& objectName,
                                  std::function<void()> action, Style style = Style::Plain)
    {
        return BarButtonItem{text, QString(), objectName, std::move(action), style, true};
    }
    // An editor's "保存", drawn as its done button.
    static BarButtonItem save(const QString& objectName, std::function<void()> action)
    {
        return withText(QStringLiteral("保存"), objectName, std::move(action), Style::Done);
    }
    static BarButtonItem withSymbol(const QString& symbol, const QString& objectName,
                                    std::function<void()> action)
    {
        return BarButtonItem{QString(), symbol, objectName, std::move(action), Style::Plain, true};
    }
};
