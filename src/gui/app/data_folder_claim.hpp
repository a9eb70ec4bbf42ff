#pragma once
// The start-up steps that come before the main window: one window per data
// folder, and no temporaries left behind by a run that was killed mid-write.
#include <optional>

#include "core/io/instance_lock.hpp"
#include "core/settings/data_locations.hpp"

namespace tavrin::gui {

class Desktop;

// Takes the data folder for this process: locks its lock file, then removes
// the stale temporary files of the pages and the settings. When another
// instance holds the lock, says so through `desktop` and gives nothing: the
// caller ends without writing anything. A lock file that cannot be created
// (a folder that cannot be written) does not stop the start; the lock given
// back is then not held.
std::optional<InstanceLock> ClaimDataFolder(const DataLocations& locations, Desktop& desktop);

}  // namespace tavrin::gui
