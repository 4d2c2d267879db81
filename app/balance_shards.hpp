#pragma once
#include <string>
#include <vector>

#include "app/balance.hpp"

namespace App {

/// The jobs of slice `index` (1 to `count`) of `plan`: every count-th job, so that each slice
/// gets its share of every skill and level; every job when `count` is 0.
std::vector<int> ShardJobs(const BalancePlan& plan, int index, int count);
/// Writes the results of a slice as balance-shard-I-of-N.json into `--balance-out` (the
/// current folder when not given).
bool WriteBalanceShard(const Options& options, const BalancePlan& plan, const std::string& scene,
                       const std::vector<int>& jobs, const std::vector<TryResult>& results,
                       std::string& error);
/// Reads the slices in `paths` (files, or folders of balance-shard-*.json) into one report,
/// the same as playing every job in one go. False with `error` naming the file and what is
/// wrong: unreadable, of another balance, a slice missing or given twice.
bool MergeBalanceShards(const std::vector<std::string>& paths, BalanceReport& report,
                        std::string& error);

}  // namespace App
