#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/data_node.h"

namespace Engine {

/// Parses YAML text into a document kept in memory. `file` is the name errors give; a syntax error is
/// reported with its line and gives nullptr.
std::shared_ptr<const DataDocument> ParseYaml(std::string_view text, std::string file, ContentErrors& errors);
/// Reads and parses a file; a file that cannot be read is reported and gives nullptr.
std::shared_ptr<const DataDocument> ReadYamlFile(const std::filesystem::path& path, std::string file,
                                                 ContentErrors& errors);
/// Writes a value as block-style YAML text that parses back to the same data.
std::string EmitYaml(const DataNode& node);

}  // namespace Engine
