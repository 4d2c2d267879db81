#pragma once
#include <filesystem>

#include "engine/content/content_report.hpp"

namespace Engine {

/// Loads every JSON file under `folder`'s scenes/, templates/ and assets/ into a scratch world
/// and builds each template (also those that live elsewhere and are referred to) once, adding
/// every problem, validators' findings included, to `report`. Nothing wakes, so no component
/// code runs against content that is still being checked. Returns the number of files found.
int ValidateContentFolder(const std::filesystem::path& folder, ContentReport& report);

}  // namespace Engine
