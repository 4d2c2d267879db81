// Content loading under arbitrary bytes: a scene, template or data asset (chosen by what the
// document looks like) beside the shipped content, loaded with every real type registered and
// built and validated without waking. Whatever the bytes, loading reports problems; it never
// crashes, hangs, leaks or lets an exception out.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_file.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/engine_types.hpp"
#include "framework/framework_types.hpp"
#include "game/game_types.hpp"

namespace {

namespace fs = std::filesystem;

/// A content folder whose assets, templates and sounds are the shipped ones, plus the input.
/// Never destroyed: the exit handler that removes it runs after static destructors.
const fs::path& Root() {
  static const fs::path* root = [] {
    fs::path dir = fs::temp_directory_path() / ("tk-fuzz-content-" + std::to_string(::getpid()));
    auto* content = new fs::path(dir / "content");
    fs::create_directories(*content / "fuzz");
    for (const char* sub : {"assets", "templates", "sounds", "scenes"})
      fs::create_directory_symlink(fs::path(TK_SOURCE_DIR) / "content" / sub, *content / sub);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Root().parent_path(), ec);
    });
    return content;
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
  Root();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(Root() / "fuzz/input.json", std::ios::binary | std::ios::trunc) << text;
  Engine::JsonFile parsed = Engine::ParseJsonText(text);
  Engine::World world;
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  loader.SetRoot(Root());
  Engine::ContentReport report;
  const nlohmann::json& doc = parsed.document;
  if (parsed.Ok() && doc.is_object() && doc.contains("type")) {
    loader.LoadAsset("fuzz/input.json", report);
  } else if (parsed.Ok() && doc.is_object() && doc.contains("objects")) {
    world.BeginBatch();  // looked at, never woken, as the validator does
    loader.LoadScene("fuzz/input.json", report);
  } else if (const Engine::Template* t = loader.LoadTemplate("fuzz/input.json", report)) {
    world.BeginBatch();
    loader.BuildTemplate(*t, report);
  }
  for (const Engine::ContentError& e : report.Errors())
    if (e.file.empty() || e.reason.empty()) __builtin_trap();
  return 0;
}
