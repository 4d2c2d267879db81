#pragma once
#include <cstdint>
#include <filesystem>

namespace App {

/// The throw-away data folder of one balance run of this process:
/// "$TMPDIR/tk-balance-<pid>-<seed>".
std::filesystem::path BalanceScratchFolder(uint64_t seed);
/// Removes the scratch folders of balance runs whose process is gone (a killed run leaves
/// them); those of running processes stay. Returns how many went.
int RemoveStaleBalanceFolders();

}  // namespace App
