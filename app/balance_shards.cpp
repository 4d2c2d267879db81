/*
 * Splits a balance run's jobs into slices, stores a slice's results as JSON, and joins slices back
 * into one report. A job number is the key throughout: ShardJobs hands the numbers out,
 * WriteBalanceShard stores them beside the results, and ReadShard uses them as indexes into one
 * result list for the whole plan. The first file read fixes the plan and sizes that list; later
 * files must carry an equal plan. MergeBalanceShards summarises only when no job is left unread.
 */
#include "app/balance_shards.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.hpp"

namespace App {

namespace {

constexpr const char* kFormat = "tumblekick balance shard";

std::string ShardName(int index, int count) {
  return "balance-shard-" + std::to_string(index) + "-of-" + std::to_string(count) + ".json";
}

nlohmann::json PlanJson(const BalancePlan& plan, const std::string& scene) {
  nlohmann::json skills = nlohmann::json::array();
  for (BotSkill s : plan.skills) skills.push_back(BotSkillName(s));
  // A braced list whose items are all pairs starting with a string becomes a JSON object; the two
  // levels start with a number, so they become an array, which PlanFromJson reads by position.
  return {{"scene", scene},
          {"triesPerLevel", plan.tries},
          {"levels", {plan.firstLevel, plan.lastLevel}},
          {"skills", skills}};
}

/// Every file to read: the files given, and the shards in the folders given, by name.
std::vector<std::filesystem::path> ShardFiles(const std::vector<std::string>& paths,
                                              std::string& error) {
  std::vector<std::filesystem::path> files;
  for (const std::string& p : paths) {
    std::error_code ec;
    // A path that does not exist is no folder either, so it goes on as a file and ReadShard
    // reports it.
    if (!std::filesystem::is_directory(p, ec)) {
      files.emplace_back(p);
      continue;
    }
    std::vector<std::filesystem::path> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(p, ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("balance-shard-", 0) == 0 && entry.path().extension() == ".json")
        inFolder.push_back(entry.path());
    }
    if (inFolder.empty()) error = p + ": no balance-shard-*.json in this folder";
    // Directory order is unspecified; sorting makes the file that sets the plan, and the one named
    // in an error, the same on repeated runs.
    std::sort(inFolder.begin(), inFolder.end());
    files.insert(files.end(), inFolder.begin(), inFolder.end());
  }
  return files;
}

// A missing key or a wrong type throws, which ReadShard catches; false is for an unknown skill, or
// for a plan without tries, levels or skills.
bool PlanFromJson(const nlohmann::json& j, BalancePlan& plan, std::string& scene) {
  plan = BalancePlan{};
  scene = j.at("scene").get<std::string>();
  plan.tries = j.at("triesPerLevel").get<int>();
  plan.firstLevel = j.at("levels").at(0).get<int>();
  plan.lastLevel = j.at("levels").at(1).get<int>();
  for (const auto& name : j.at("skills")) {
    std::optional<BotSkill> skill = ParseBotSkill(name.get<std::string>());
    if (!skill) return false;
    plan.skills.push_back(*skill);
  }
  return plan.tries > 0 && plan.lastLevel >= plan.firstLevel && !plan.skills.empty();
}

/// One file's results into `results`, checked against the plan of the first file read.
bool ReadShard(const std::filesystem::path& file, nlohmann::json& planOfFirst,
               std::vector<TryResult>& results, std::vector<int>& seenBy, int fileIndex,
               std::string& error) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  // The comma operator sets `error` first and then yields false as the returned value; the other
  // failures use the same form.
  if (!in) return error = name + ": cannot be read", false;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = name + ": not JSON", false;
  if (j.value("format", "") != kFormat)
    return error = name + ": format: is not \"" + std::string(kFormat) + "\"", false;
  // Missing keys, wrong types and short arrays throw in here, and the catch turns them into an
  // `error` that names the file.
  try {
    nlohmann::json plan = j.at("plan");
    if (planOfFirst.is_null()) {
      BalancePlan p;
      std::string scene;
      if (!PlanFromJson(plan, p, scene))
        return error = name + ": plan: is not a balance plan", false;
      planOfFirst = plan;
      // One slot for each job of the whole plan, not just of this shard; -1 in `seenBy` marks a
      // game not read yet.
      results.assign(static_cast<size_t>(p.JobCount()), TryResult{});
      seenBy.assign(results.size(), -1);
    } else if (plan != planOfFirst) {
      return error = name + ": plan: differs from the first shard's (" + planOfFirst.dump() + ")",
             false;
    }
    for (const auto& r : j.at("results")) {
      int job = r.at(0).get<int>();
      if (job < 0 || job >= static_cast<int>(results.size()))
        return error = name + ": results: game " + std::to_string(job) + " is not in the plan",
               false;
      if (seenBy[static_cast<size_t>(job)] >= 0)
        return error = name + ": results: game " + std::to_string(job) +
                       " was already read (the same shard given twice?)",
               false;
      int outcome = r.at(1).get<int>();
      if (outcome < TryResult::Win || outcome > TryResult::TimedOut)
        return error = name + ": results: game " + std::to_string(job) + " has no outcome " +
                       std::to_string(outcome),
               false;
      seenBy[static_cast<size_t>(job)] = fileIndex;
      results[static_cast<size_t>(job)] = {outcome, r.at(2).get<int32_t>(), r.at(3).get<double>()};
    }
  } catch (const nlohmann::json::exception& e) {
    return error = name + ": " + e.what(), false;
  }
  return true;
}

}  // namespace

std::vector<int> ShardJobs(const BalancePlan& plan, int index, int count) {
  std::vector<int> jobs;
  // Jobs count from 0 and slices from 1: with a count of 3, slice 2 takes the jobs with remainder
  // 1, so 1, 4, 7 and so on.
  for (int job = 0; job < plan.JobCount(); ++job)
    if (count <= 0 || job % count == index - 1) jobs.push_back(job);
  return jobs;
}

bool WriteBalanceShard(const Options& options, const BalancePlan& plan, const std::string& scene,
                       const std::vector<int>& jobs, const std::vector<TryResult>& results,
                       std::string& error) {
  nlohmann::json j;
  j["format"] = kFormat;
  // ReadShard does not look at this pair; it relies on the job numbers in the results.
  j["shard"] = {options.balanceShard, options.balanceShards};
  j["plan"] = PlanJson(plan, scene);
  j["results"] = nlohmann::json::array();
  // `results[i]` must belong to `jobs[i]`, so `results` needs at least as many entries as `jobs`.
  for (size_t i = 0; i < jobs.size(); ++i)
    j["results"].push_back({jobs[i], results[i].outcome, results[i].stars, results[i].gameSeconds});
  std::filesystem::path dir(options.balanceOut.empty() ? "." : options.balanceOut);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path path = dir / ShardName(options.balanceShard, options.balanceShards);
  // Atomic: a batch system that kills the job leaves no half shard behind.
  std::string why;
  if (!Engine::WriteFileAtomically(path, j.dump() + "\n", why))
    return error = path.string() + ": cannot be written: " + why, false;
  std::printf("wrote %s (%zu games)\n", path.string().c_str(), jobs.size());
  return true;
}

bool MergeBalanceShards(const std::vector<std::string>& paths, BalanceReport& report,
                        std::string& error) {
  std::vector<std::filesystem::path> files = ShardFiles(paths, error);
  if (!error.empty()) return false;
  nlohmann::json plan;
  std::vector<TryResult> results;
  std::vector<int> seenBy;
  for (size_t f = 0; f < files.size(); ++f)
    if (!ReadShard(files[f], plan, results, seenBy, static_cast<int>(f), error)) return false;
  if (plan.is_null()) return error = "no shard given", false;
  size_t missing = static_cast<size_t>(std::count(seenBy.begin(), seenBy.end(), -1));
  if (missing > 0) {
    size_t first =
        static_cast<size_t>(std::find(seenBy.begin(), seenBy.end(), -1) - seenBy.begin());
    return error = std::to_string(missing) + " of " + std::to_string(results.size()) +
                   " games are in no shard given (the first is game " + std::to_string(first) +
                   "): a shard is missing",
           false;
  }
  BalancePlan p;
  std::string scene;
  // The returned value can be ignored: ReadShard accepted this same JSON before storing it in
  // `plan`.
  PlanFromJson(plan, p, scene);
  report = Summarise(p, scene, results);
  return true;
}

}  // namespace App
