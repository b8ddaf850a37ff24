#pragma once

#include "shell/FeatureDestination.h"

#include <QString>
#include <functional>

class ViewController;

// Turns a feature title into a destination and a destination into a new root
// screen. Keeps no screens: caching them is the root layout's business.
namespace FeatureRouter {

using ScreenFactory = std::function<ViewController*()>;

FeatureDestination destination(const QString& title);
// A new root screen of one of the fourteen feature modules; nullptr for any
// other title and for a module whose screen is not registered.
ViewController* makeModule(const QString& title);
// Always a new screen: a module without a registered screen, or an unknown
// title, gets an empty screen titled with exactly that title.
ViewController* makeRoot(const FeatureDestination& destination);

// Feature screens are registered in FeatureWiring::install(). A title that is
// not a module title is ignored.
void registerModule(const QString& title, ScreenFactory factory);
// The roots of the to-do list, the roster and the settings hub.
void registerRoot(FeatureDestination::Kind kind, ScreenFactory factory);

} // namespace FeatureRouter
