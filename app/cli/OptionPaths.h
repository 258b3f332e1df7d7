#pragma once
// Paths given on the command line, checked when the command starts. An error names the option and what
// is wrong, never the path unless it leads to something that exists: a path that leads nowhere may be a
// key pasted in the wrong place.
#include <filesystem>
#include <string>

namespace app {

// Throws a UsageError when nothing is at `file`.
void RequireFile(const std::string& flag, const std::filesystem::path& file);
// Throws a UsageError when `folder` is not a folder.
void RequireFolder(const std::string& flag, const std::filesystem::path& folder);
// Makes `folder` (and its parents) if needed; throws a UsageError when it cannot.
void MakeFolder(const std::string& flag, const std::filesystem::path& folder);

} // namespace app
