#include "engine/content/content_validation.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_loader.hpp"
#include "engine/content/json_template.hpp"

namespace Engine {

namespace {

/// Content paths of the JSON files under `folder/sub`, sorted so reports read the same each run.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& folder, const char* sub) {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = folder / sub;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      out.push_back(it->path().lexically_relative(folder).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int ValidateContentFolder(const std::filesystem::path& folder, ContentReport& report) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    report.Add(folder.string(), "", "no such content folder");
    return 0;
  }
  World scratch;
  // Never closed: what is loaded here is only looked at, never woken.
  scratch.BeginBatch();
  ContentLoader& loader = scratch.Get<ContentLoader>();
  loader.SetRoot(folder);
  int files = 0;
  for (const std::string& path : JsonFilesUnder(folder, "assets")) {
    ++files;
    loader.LoadAsset(path, report);
  }
  for (const std::string& path : JsonFilesUnder(folder, "templates")) {
    ++files;
    loader.LoadTemplate(path, report);
  }
  for (const std::string& path : JsonFilesUnder(folder, "scenes")) {
    ++files;
    loader.LoadScene(path, report);
  }
  // Building may load more templates (fields that refer to them): build until none is new.
  std::set<const JsonTemplate*> built;
  for (bool more = true; more;) {
    more = false;
    for (const JsonTemplate* t : loader.Templates()) {
      if (!built.insert(t).second) continue;
      loader.BuildTemplate(*t, report);
      more = true;
    }
  }
  return files;
}

}  // namespace Engine
