#pragma once
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/robustness_support.hpp"

namespace RobustTest {

/// The game executable started as a player's shell would, output to files.
class GameProcess {
 public:
  /// Starts the binary with `args`; `inChild` runs in the child just before exec (limits).
  /// An empty `outFile` sends the output through a pipe instead (see `Output`): a process
  /// whose file writes are made to fail can still talk. `binary` replaces `GameBinary()`.
  GameProcess(const std::vector<std::string>& args, const std::string& outFile,
              const std::function<void()>& inChild = {}, const std::filesystem::path& binary = {}) {
    std::vector<std::string> all{(binary.empty() ? GameBinary() : binary).string()};
    all.insert(all.end(), args.begin(), args.end());
    int pipeFds[2] = {-1, -1};
    if (outFile.empty() && ::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ > 0 && pipeFds[0] >= 0) {
      ::close(pipeFds[1]);
      pipe_ = pipeFds[0];
    }
    if (pid_ == 0) {
      int out = outFile.empty() ? pipeFds[1]
                                : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (pipeFds[0] >= 0) ::close(pipeFds[0]);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      if (inChild) inChild();
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (pipe_ >= 0) ::close(pipe_);
  }
  /// Everything written to the pipe until the process ends.
  std::string Output() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; pipe_ >= 0 && (n = ::read(pipe_, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }
  bool Started() const { return pid_ > 0; }
  void Kill() { ::kill(pid_, SIGKILL); }
  /// The raw wait status.
  int Wait() {
    if (!waited_) {
      ::waitpid(pid_, &status_, 0);
      waited_ = true;
    }
    return status_;
  }
  /// The exit code, or -1 when a signal ended it.
  int ExitCode() {
    int s = Wait();
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  bool Running() {
    if (waited_) return false;
    int s = 0;
    pid_t r = ::waitpid(pid_, &s, WNOHANG);
    if (r == pid_) status_ = s, waited_ = true;
    return r == 0;
  }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
  int status_ = 0;
  bool waited_ = false;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The progression events of an analytics log, as (status, level) pairs.
inline std::vector<std::pair<std::string, std::string>> ProgressionEvents(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> events;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.contains("status") && e.contains("progression"))
      events.emplace_back(e["status"].get<std::string>(), e["progression"].get<std::string>());
  }
  return events;
}

}  // namespace RobustTest
