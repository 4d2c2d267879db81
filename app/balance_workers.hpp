#pragma once
#include <string>
#include <vector>

#include "app/balance.hpp"

namespace App {

/// The machine's cores, at least 1: `--jobs` when not given.
int DefaultWorkers();

/// Plays `jobs` of `plan` in `workers` processes (in this one for 1), each taking the next job
/// not yet taken; `results[i]` is the result of `jobs[i]`, whichever worker played it. Shows
/// progress on stdout: a line that updates on a terminal, a line per finished skill otherwise.
/// False with `error` on a content problem or a worker that died.
bool PlayJobs(const Options& options, const BalancePlan& plan, const std::vector<int>& jobs,
              int workers, std::vector<TryResult>& results, std::string& error);

}  // namespace App
