#pragma once
#include <string>
#include <vector>

// A fresh, empty working directory for one test, with the server's data folder ./data in
// it. The process works in it until the scope ends; then the previous working directory
// comes back and the directory goes, with everything in it.
namespace sim {

class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory();
  ~TemporaryWorkingDirectory();
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Files relative to the working directory.
void Write_File(const std::string& path, const std::string& text);
bool File_Exists(const std::string& path);
// The file's bytes as they are on disk (text-mode line ends stay CR LF); "" when missing.
std::string Read_File(const std::string& path);
void Delete_File(const std::string& path);
// Names of the files (not directories) in a directory, sorted.
std::vector<std::string> Files_In(const std::string& directory);

}  // namespace sim
