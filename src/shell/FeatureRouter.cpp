/*
 * Keeps two tables of screen factories, one by module title and one by root kind, and makes
 * screens from them on request. Each access goes through registry(), which has the features
 * installed first, so a lookup does not depend on an earlier set-up call. Where no factory is
 * found, makeRoot() falls back to an empty titled screen, while makeModule() returns nullptr and
 * leaves the fallback to its caller.
 */
#include "shell/FeatureRouter.h"

#include "shell/FeatureWiring.h"
#include "shell/MacHomeViewController.h"
#include "platform/NotificationCenter.h"
#include "storage/CaseTable.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/ViewController.h"

#include <QHash>

namespace {

struct Registry {
    QHash<QString, FeatureRouter::ScreenFactory> modules;
    QHash<int, FeatureRouter::ScreenFactory> roots;
};

// Installing calls back into here: the first lookup starts install(), whose registerModule() calls
// enter registry() again. This works because instance is already constructed by then and
// ensureInstalled() returns at once on the inner calls.
Registry& registry()
{
    static Registry instance;
    FeatureWiring::ensureInstalled();
    return instance;
}

// Keeps the title it is given, so an unknown title still shows on its screen.
ViewController* makePlaceholder(const QString& title)
{
    auto* screen = new ViewController;
    screen->setObjectName(QStringLiteral("featurePlaceholder"));
    screen->setTitle(title);
    return screen;
}

// What a root screen no feature registered shows in its place.
constexpr std::pair<FeatureDestination::Kind, const char*> placeholderTitles[] = {
    {FeatureDestination::Kind::Todo, "待办"},
    {FeatureDestination::Kind::Students, "学生管理"},
    {FeatureDestination::Kind::Mine, "我的"},
};

} // namespace

namespace FeatureRouter {

FeatureDestination destination(const QString& title)
{
    return FeatureDestination::forTitle(title);
}

ViewController* makeModule(const QString& title)
{
    if (!FeatureDestination::isModuleTitle(title)) {
        return nullptr;
    }
    // A title without an entry yields an empty function, which the next line tests.
    const ScreenFactory factory = registry().modules.value(title);
    return factory ? factory() : nullptr;
}

ViewController* makeRoot(const FeatureDestination& destination)
{
    using Kind = FeatureDestination::Kind;
    switch (destination.kind()) {
    case Kind::Module:
        // A null result covers both a module with no factory and a factory that made nothing;
        // either way the placeholder follows.
        if (ViewController* screen = makeModule(destination.title())) {
            return screen;
        }
        return makePlaceholder(destination.title());
    case Kind::Unknown:
        return makePlaceholder(destination.title());
    case Kind::Home:
        // Home is built directly and does not consult the registry.
        return new MacHomeViewController;
    case Kind::Todo:
    case Kind::Students:
    case Kind::Mine:
        break;
    }
    const ScreenFactory factory = registry().roots.value(static_cast<int>(destination.kind()));
    return factory ? factory() : makePlaceholder(caseText(placeholderTitles, destination.kind()));
}

void registerModule(const QString& title, ScreenFactory factory)
{
    if (FeatureDestination::isModuleTitle(title)) {
        // Registering a title again replaces its earlier factory.
        registry().modules.insert(title, std::move(factory));
    }
}

void registerRoot(FeatureDestination::Kind kind, ScreenFactory factory)
{
    using Kind = FeatureDestination::Kind;
    // Module and unknown destinations carry a title that the kind alone would lose, and home has
    // its own screen, so a factory for any of them is dropped.
    if (kind == Kind::Todo || kind == Kind::Students || kind == Kind::Mine) {
        registry().roots.insert(static_cast<int>(kind), std::move(factory));
    }
}

} // namespace FeatureRouter
