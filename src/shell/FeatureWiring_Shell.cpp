/*
 * Registers the root screen for the Mine destination and fills the application hooks that attach
 * the floating ball, raise it, show the main window and tell whether a desktop ball is in use. The
 * controller is fetched when a hook runs, not during wiring.
 */
#include "shell/FeatureWiringParts.h"

#include "shell/AppDelegate.h"
#include "shell/FeatureRouter.h"
#include "shell/MacFloatingAvatar.h"
#include "shell/MacFloatingAvatarController.h"
#include "shell/MineViewController.h"

void FeatureWiring::wireShell()
{
    FeatureRouter::registerRoot(FeatureDestination::Kind::Mine, [] { return new MineViewController; });

    AppDelegate::Hooks& hooks = AppDelegate::hooks();
    hooks.attachFloatBall = [](QWidget* mainWindow) { MacFloatingAvatarController::shared().attach(mainWindow); };
    hooks.orderFloatBallFront = [] { MacFloatingAvatar::orderFront(); };
    hooks.revealMainWindow = [] { MacFloatingAvatarController::shared().showMain(); };
    // Only the desktop ball outlives a closed window; the in-window button goes with it.
    hooks.hasFloatBall = [] { return MacFloatingAvatarController::shared().usingDesktopPanel(); };
}
