// Writes the generated characters, clips, props and sections into the content folder, or
// checks that the folder holds exactly what this code makes:
//   tk_content_gen content           (then commit the files)
//   tk_content_gen --check content   (exit 1 when a file is missing or different)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/content_gen/rig.hpp"

int main(int argc, char** argv) {
  bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (!check && argc != 2) {
    std::fprintf(stderr, "usage: %s [--check] CONTENT_FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path root = argv[argc - 1];
  Gen::Output out;
  Gen::MakeCharacters(out);
  Gen::MakeProps(out);
  try {
    Gen::MakeSections(out, root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  int problems = 0;
  for (const Gen::File& file : out.Files()) {
    std::filesystem::path path = root / file.path;
    if (check) {
      std::ifstream in(path, std::ios::binary);
      std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!in.good() && onDisk.empty()) onDisk.clear();
      if (onDisk != file.text) {
        std::fprintf(stderr, "%s is missing or differs from what tk_content_gen makes\n",
                     path.string().c_str());
        ++problems;
      }
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o << file.text;
    if (!o) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  if (check)
    std::printf("%zu generated files, %d differ\n", out.Files().size(), problems);
  else
    std::printf("wrote %zu files under %s\n", out.Files().size(), root.string().c_str());
  return problems == 0 ? 0 : 1;
}
