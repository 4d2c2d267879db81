/*
 * Plays a list of jobs in forked processes and gathers the results through one block of shared
 * memory. PlayJobs maps the block before forking, so that parent and workers see the same pages;
 * Work takes the next index from a shared counter, plays that job and fills the slot of the same
 * index. Meanwhile the parent polls its children in Reap and counts filled slots for Progress.
 * Results are copied out only after the workers have ended. With one worker, the same loop and
 * block are used without a fork.
 */
#include "app/balance_workers.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <thread>

namespace App {

namespace {

/// What the workers and the parent share: results land straight in the slot of their job.
struct Slot {
  std::atomic<int32_t> filled;
  TryResult result;
};

// All bytes zero is the starting state: first job next, nothing failed, no slot filled. Slots run
// in the order of `jobs`, not by job number.
struct Board {
  std::atomic<int32_t> next;
  std::atomic<int32_t> failed;
  char error[4096];
  Slot slots[1];  // really jobs.size()
};

size_t BoardBytes(size_t jobs) {
  // One slot is already part of Board: 10 jobs need sizeof(Board) plus 9 slots. The test keeps 0
  // jobs from wrapping round below zero.
  return sizeof(Board) + sizeof(Slot) * (jobs > 0 ? jobs - 1 : 0);
}

/// Shared anonymous memory survives fork in every process; freed when the last one unmaps.
class SharedBoard {
 public:
  explicit SharedBoard(size_t jobs) : bytes_(BoardBytes(jobs)) {
    void* memory =
        ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;
    std::memset(memory, 0, bytes_);
    board_ = static_cast<Board*>(memory);
  }
  ~SharedBoard() {
    if (board_) ::munmap(board_, bytes_);
  }
  SharedBoard(const SharedBoard&) = delete;
  SharedBoard& operator=(const SharedBoard&) = delete;
  Board* operator->() const { return board_; }
  Board& operator*() const { return *board_; }
  explicit operator bool() const { return board_ != nullptr; }

 private:
  size_t bytes_;
  Board* board_ = nullptr;
};

/// Takes jobs until none is left or one fails; `afterEach` runs after every job played.
void Work(const Options& options, const BalancePlan& plan, const std::vector<int>& jobs,
          Board& board, const std::function<void()>& afterEach = {}) {
  while (board.failed.load() == 0) {
    // Reading and adding in one atomic step gives no two workers the same index. The counter may
    // run past the end, by one for each worker that finds nothing left.
    int i = board.next.fetch_add(1);
    if (i >= static_cast<int>(jobs.size())) return;
    std::string error;
    TryResult result;
    if (!PlayTry(options, plan, jobs[static_cast<size_t>(i)], result, error)) {
      if (board.failed.exchange(1) == 0)
        std::snprintf(board.error, sizeof board.error, "%s", error.c_str());
      return;
    }
    board.slots[i].result = result;
    // Stored after the result, with release order: a reader that sees 1 through an acquiring load
    // also sees the whole result.
    board.slots[i].filled.store(1, std::memory_order_release);
    if (afterEach) afterEach();
  }
}

std::string Clock(double seconds) {
  int s = static_cast<int>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

/// Runs done, time spent and an estimate of the time left; on a pipe or a file only the
/// skills that finished, one line each.
class Progress {
 public:
  Progress(const BalancePlan& plan, const std::vector<int>& jobs)
      : plan_(plan),
        jobs_(jobs),
        terminal_(::isatty(STDOUT_FILENO) == 1),
        start_(std::chrono::steady_clock::now()),
        reported_(plan.skills.size(), false),
        perSkill_(plan.skills.size(), 0) {
    for (int job : jobs) ++perSkill_[SkillIndex(job)];
  }
  void Show(const Board& board, bool last) {
    size_t done = 0;
    std::vector<size_t> doneBySkill(plan_.skills.size(), 0);
    for (size_t i = 0; i < jobs_.size(); ++i)
      if (board.slots[i].filled.load(std::memory_order_acquire))
        ++done, ++doneBySkill[SkillIndex(jobs_[i])];
    double elapsed = Seconds();
    for (size_t s = 0; s < plan_.skills.size(); ++s)
      if (!reported_[s] && perSkill_[s] > 0 && doneBySkill[s] == perSkill_[s]) {
        reported_[s] = true;
        std::printf("%sbalance: %s done, %zu games, %s elapsed\n", terminal_ ? "\r\033[K" : "",
                    BotSkillName(plan_.skills[s]), perSkill_[s], Clock(elapsed).c_str());
      }
    if (terminal_ && last) std::printf("\r\033[K");
    if (terminal_ && !last) {
      // Assumes the rest goes at the average pace so far: 30 of 120 games in 60 seconds leaves 60
      // * 90 / 30 = 180 seconds, shown as 3:00.
      std::string left = done ? Clock(elapsed * (jobs_.size() - done) / done) : "?";
      std::printf("\r\033[Kbalance: %zu/%zu games, %s elapsed, about %s left", done, jobs_.size(),
                  Clock(elapsed).c_str(), left.c_str());
    }
    std::fflush(stdout);
  }

 private:
  size_t SkillIndex(int job) const {
    // Relies on jobs being numbered skill by skill: with 10 levels and 5 tries, a skill has 50
    // jobs, so job 120 belongs to skill index 2.
    return static_cast<size_t>(job / (plan_.LevelCount() * plan_.tries));
  }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  const BalancePlan& plan_;
  const std::vector<int>& jobs_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
  std::vector<bool> reported_;
  std::vector<size_t> perSkill_;
};

/// Waits for every worker, showing progress; false when one died.
bool Reap(std::vector<pid_t>& pids, const Board& board, Progress& progress, std::string& error) {
  bool ok = true;
  while (!pids.empty()) {
    for (auto it = pids.begin(); it != pids.end();) {
      int status = 0;
      pid_t got = ::waitpid(*it, &status, WNOHANG);
      if (got == 0) {
        ++it;
        continue;
      }
      // A worker that stopped on a content problem exits with 0 and is not caught here; PlayJobs
      // learns of it from `failed`.
      if (got < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ok = false;
        error = "a balance worker (process " + std::to_string(*it) + ") died" +
                (got > 0 && WIFSIGNALED(status) ? " of signal " + std::to_string(WTERMSIG(status))
                                                : std::string());
      }
      it = pids.erase(it);
    }
    progress.Show(board, false);
    if (!pids.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return ok;
}

}  // namespace

int DefaultWorkers() {
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<int>(cores) : 1;
}

bool PlayJobs(const Options& options, const BalancePlan& plan, const std::vector<int>& jobs,
              int workers, std::vector<TryResult>& results, std::string& error) {
  results.assign(jobs.size(), TryResult{});
  if (jobs.empty()) return true;
  SharedBoard board(jobs.size());
  if (!board) {
    error = "cannot share memory with the balance workers: " + std::string(std::strerror(errno));
    return false;
  }
  Progress progress(plan, jobs);
  workers = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
  bool ok = true;
  if (workers == 1) {
    Work(options, plan, jobs, *board, [&] { progress.Show(*board, false); });
  } else {
    // A fork copies unwritten output buffers, and a child that flushed its copy would print the
    // text again.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
      pid_t pid = ::fork();
      if (pid == 0) {
        Work(options, plan, jobs, *board);
        ::_exit(0);  // no exit handlers or destructors of the parent's objects
      }
      if (pid < 0) {
        error = "cannot start a balance worker: " + std::string(std::strerror(errno));
        // Makes the workers already started stop after their current job, so that Reap does not
        // wait for the whole run.
        board->failed.store(1);
        ok = false;
        break;
      }
      pids.push_back(pid);
    }
    // Reap stands first so that it runs even when `ok` is already false; otherwise the started
    // children would be left unwaited.
    ok = Reap(pids, *board, progress, error) && ok;
  }
  progress.Show(*board, true);
  if (board->failed.load()) {
    if (board->error[0]) error = board->error;
    return false;
  }
  for (size_t i = 0; i < jobs.size(); ++i) {
    // A worker that died in the middle of a job leaves it taken but unfilled; the text from Reap
    // is then kept.
    if (!board->slots[i].filled.load()) {
      if (error.empty())
        error = "game " + std::to_string(jobs[i]) + " of the balance was not played";
      return false;
    }
    results[i] = board->slots[i].result;
  }
  return ok;
}

}  // namespace App
