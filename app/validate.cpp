/*
 * Checks a content folder, prints the report and a count of files and problems, and returns the
 * exit code: 0 without errors, 1 with any.
 */
#include <cstdio>

#include "app/app.hpp"
#include "app/play_session.hpp"
#include "engine/content/content_validation.hpp"

namespace App {

int RunValidate(const Options& options) {
  RegisterContentTypes();
  // With no folder named, this checks the one ConfigureServices takes the sounds from.
  std::string folder =
      options.validateDir.empty() ? ResolveContentDir(options) : options.validateDir;
  Engine::ContentReport report;
  int files = Engine::ValidateContentFolder(folder, report);
  std::fputs(report.Text().c_str(), stdout);
  size_t problems = report.Errors().size();
  const char* fileWord = files == 1 ? "file" : "files";
  if (problems == 0) {
    std::printf("%d %s, no problems\n", files, fileWord);
    return 0;
  }
  std::printf("%d %s, %zu problem%s\n", files, fileWord, problems, problems == 1 ? "" : "s");
  return 1;
}

}  // namespace App
