#pragma once

// The one place where features that landed plug into the shell: their root
// screens into FeatureRouter, their status lines into WorkbenchStatusSources
// and their start-up and lifecycle work into AppDelegate::hooks().
namespace FeatureWiring {

// Runs install() once; every registry calls it before its first use.
void ensureInstalled();
void install();

} // namespace FeatureWiring
