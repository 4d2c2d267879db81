#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_loader.hpp"
#include "engine/content/content_report.hpp"
#include "support/temp_dir.hpp"
#include "support/world_fixture.hpp"

namespace TestSupport {

/// A throw-away content folder named "content" (so errors read "content/templates/a.json"),
/// removed with the fixture.
class ContentFolder {
 public:
  ContentFolder() : root_(holder_.Path() / "content") {
    std::filesystem::create_directories(root_);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  /// Writes `text` to `path` (relative to the content folder), making folders as needed.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  TempDir holder_{"content"};
  std::filesystem::path root_;
};

/// A fresh world whose loader reads a throw-away content folder: write the files, then build
/// templates from them; problems gather in `report`.
class ContentFolderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    W().Get<Engine::ContentLoader>().SetRoot(folder.Root());
  }
  /// Loads and builds the template at `path`; null (the reason in `report`) when it fails.
  Engine::GameObject* Build(const std::string& path) {
    Engine::ContentLoader& loader = W().Get<Engine::ContentLoader>();
    const Engine::Template* t = loader.LoadTemplate(path, report);
    return t ? loader.BuildTemplate(*t, report) : nullptr;
  }

  ContentFolder folder;
  Engine::ContentReport report;
};

}  // namespace TestSupport
