#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

/// Where tests leave what a person may want to look at after the run (screenshots, mixed
/// sound): `TK_TEST_OUTPUT`, which the test main points at the build's test-output folder unless
/// the caller chose another. Made on first use; nothing in it is removed.
inline std::filesystem::path TestOutputDir() {
  const char* out = std::getenv("TK_TEST_OUTPUT");
  std::filesystem::path dir = out && *out
                                  ? std::filesystem::path(out)
                                  : std::filesystem::temp_directory_path() / "tk-test-output";
  std::filesystem::create_directories(dir);
  return dir;
}

/// The path of `name` in `TestOutputDir()`.
inline std::string TestOutputFile(const std::string& name) {
  return (TestOutputDir() / name).string();
}

}  // namespace TestSupport
