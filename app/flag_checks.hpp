#pragma once
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <string>

namespace App {

/// This process may write `path` (a file, or a folder to create files in).
bool Writable(const std::filesystem::path& path);

/// A whole number in [lo, hi], its problem said in words ("must be 1 or more (not 0)"); a
/// `hi` of INT64_MAX or of the int's maximum reads as no upper bound.
CLI::Validator WholeNumber(int64_t lo, int64_t hi);
/// A finite number of seconds above 0 ("must be a number of seconds above 0 (not 'nan')").
CLI::Validator PositiveSeconds();

/// Why `path` cannot take an output file of flag `flag` (no folder to hold it, a folder in
/// its place, no permission), as "--flag: ..."; empty when it can. Nothing is created.
std::string OutputFileProblem(const std::string& flag, const std::string& path);
/// The same for an output folder, which may not exist yet (the nearest folder that does
/// decides).
std::string OutputFolderProblem(const std::string& flag, const std::string& path);

}  // namespace App
