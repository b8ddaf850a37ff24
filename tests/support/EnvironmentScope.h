#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <optional>
#include <time.h>
#include <utility>

// Sets environment variables for the life of the object and then puts back
// what stood there before. A change of TZ takes effect at once.
class EnvironmentScope {
public:
    EnvironmentScope(std::initializer_list<std::pair<const char*, QByteArray>> values)
    {
        for (const auto& [name, value] : values) {
            saved_.append(
                {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            qputenv(name, value);
        }
        tzset();
    }
    ~EnvironmentScope()
    {
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
        tzset();
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
