#include "app/balance_scratch.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace App {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "tk-balance-";

/// The process id in a scratch folder's name; 0 when the name is not one of ours.
long OwnerOf(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return 0;
  name.remove_prefix(kPrefix.size());
  long pid = 0;
  auto [at, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (ec != std::errc() || at == name.data() + name.size() || *at != '-') return 0;
  uint64_t seed = 0;
  auto [end, ec2] = std::from_chars(at + 1, name.data() + name.size(), seed);
  bool whole = ec2 == std::errc() && end == name.data() + name.size();
  return whole && pid > 0 ? pid : 0;
}

bool Alive(long pid) {
  // EPERM: it runs, as another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path BalanceScratchFolder(uint64_t seed) {
  return fs::temp_directory_path() /
         (std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(seed));
}

int RemoveStaleBalanceFolders() {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  if (ec) return 0;
  int removed = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    long pid = OwnerOf(it->path().filename().string());
    std::error_code own;
    // Never through a link: only a real folder of that name is ours to remove.
    if (pid == 0 || pid == ::getpid() || Alive(pid) || !it->is_directory(own) ||
        it->is_symlink(own))
      continue;
    if (fs::remove_all(it->path(), own) > 0 && !own) ++removed;
  }
  return removed;
}

}  // namespace App
