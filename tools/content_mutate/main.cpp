// Copies a content folder and damages it the way a designer's slip or a hostile file would:
// numbers pushed to extremes, fields removed, values of the wrong kind, arrays emptied. Each
// seed gives the same damage, so a failure found by `scripts/fuzz content-mutate` can be made
// again. Prints one line per change ("file pointer: what").
// Usage: tk_content_mutate FROM TO SEED [CHANGES]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Spot {
  Json* value;
  Json* parent;  // object or array holding it; null for the root
  std::string pointer;
};

void Collect(Json& node, Json* parent, const std::string& pointer, std::vector<Spot>& out) {
  out.push_back({&node, parent, pointer});
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      Collect(it.value(), &node, pointer + "/" + it.key(), out);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      Collect(node[i], &node, pointer + "/" + std::to_string(i), out);
  }
}

/// Numbers a designer would not mean, and the ones at the edges of the types.
Json ExtremeNumber(const Json& was, std::mt19937_64& random) {
  double x = was.is_number() ? was.get<double>() : 1;
  const Json choices[] = {0,     -1,       -x,         x * 1000,      x * 1e-6,     1e30,
                          -1e30, 1e-30,    2147483647, -2147483648LL, 4294967296LL, 0.5,
                          x + 1, 99999999, 1e300};
  return choices[random() % std::size(choices)];
}

Json WrongKind(std::mt19937_64& random) {
  const Json choices[] = {nullptr,        "x",  Json::array(),
                          Json::object(), true, Json::array({1, 2, 3})};
  return choices[random() % std::size(choices)];
}

/// One change to the document; a line saying what, or empty when nothing fitted.
std::string Mutate(Json& doc, std::mt19937_64& random) {
  std::vector<Spot> spots;
  Collect(doc, nullptr, "", spots);
  std::vector<Spot> numbers;
  for (const Spot& s : spots)
    if (s.value->is_number()) numbers.push_back(s);
  int kind = static_cast<int>(random() % 20);
  // Most of the damage goes to numbers: they are what validates clean and then breaks.
  if (kind < 15 && !numbers.empty()) {
    Spot& s = numbers[random() % numbers.size()];
    Json was = *s.value;
    *s.value = ExtremeNumber(was, random);
    return s.pointer + ": " + was.dump() + " -> " + s.value->dump();
  }
  if (spots.size() < 2) return {};
  Spot& s = spots[1 + random() % (spots.size() - 1)];
  if (kind < 17 && s.parent && s.parent->is_object()) {
    std::string key = s.pointer.substr(s.pointer.rfind('/') + 1);
    s.parent->erase(key);
    return s.pointer + ": removed";
  }
  if (kind < 18 && s.value->is_array()) {
    s.value->clear();
    return s.pointer + ": emptied";
  }
  Json was = *s.value;
  *s.value = WrongKind(random);
  return s.pointer + ": " + (was.is_structured() ? std::string(was.type_name()) : was.dump()) +
         " -> " + s.value->dump();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tk_content_mutate FROM TO SEED [CHANGES]\n");
    return 2;
  }
  fs::path from = argv[1], to = argv[2];
  uint64_t seed = 0;
  int changes = 3;
  std::string_view seedText = argv[3];
  std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
  if (argc > 4) changes = std::max(1, std::atoi(argv[4]));
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "tk_content_mutate: cannot copy %s: %s\n", from.c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(to))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) return 1;
  std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull + 1);
  for (int n = 0; n < changes; ++n) {
    // Half the changes go to templates and scenes: clips and meshes are most of the files.
    std::vector<fs::path> pool;
    for (const fs::path& f : files) {
      std::string rel = fs::relative(f, to).generic_string();
      if (rel.rfind("templates/", 0) == 0 || rel.rfind("scenes/", 0) == 0) pool.push_back(f);
    }
    const std::vector<fs::path>& source = random() % 2 && !pool.empty() ? pool : files;
    const fs::path& file = source[random() % source.size()];
    std::ifstream in(file);
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    std::string what = Mutate(doc, random);
    if (what.empty()) continue;
    std::ofstream(file, std::ios::trunc) << doc.dump(2) << "\n";
    std::printf("%s: %s\n", fs::relative(file, to).c_str(), what.c_str());
  }
  return 0;
}
