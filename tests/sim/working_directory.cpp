/*
 * Makes a uniquely named directory under the system temporary folder, enters it for the object's
 * lifetime, and on destruction returns to the saved directory and deletes the tree. The free
 * functions are thin wrappers over Win32 and standard file streams for writing, reading, deleting
 * and listing files.
 */
#include "tests/sim/working_directory.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "temporary working directory: %s (error %lu)\n", what.c_str(), GetLastError());
  std::abort();
}

// Depth first: each subdirectory is emptied and removed before its parent, and skipping . and ..
// keeps the recursion from climbing back up.
void Remove_Tree(const std::string& directory) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = directory + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        Remove_Tree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(directory.c_str());
}

}  // namespace

TemporaryWorkingDirectory::TemporaryWorkingDirectory() {
  char temp[MAX_PATH], current[MAX_PATH];
  if (!GetTempPathA(sizeof temp, temp)) Fail("no temporary folder");
  if (!GetCurrentDirectoryA(sizeof current, current)) Fail("no current directory");
  previous_ = current;
  for (unsigned attempt = 0;; ++attempt) {
    char name[MAX_PATH];
    // A name joins the temporary path, the process id, the tick count and the attempt, such as
    // bw_1234_56789_0.
    std::snprintf(name, sizeof name, "%sbw_%lu_%lu_%u", temp, GetCurrentProcessId(), GetTickCount(), attempt);
    if (CreateDirectoryA(name, nullptr)) {
      path_ = name;
      break;
    }
    // Only a name clash retries, up to attempts 0 to 1001; any other error stops the process at
    // once.
    if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 1000) Fail(std::string("cannot create ") + name);
  }
  if (!CreateDirectoryA((path_ + "\\data").c_str(), nullptr)) Fail("cannot create the data folder");
  if (!SetCurrentDirectoryA(path_.c_str())) Fail("cannot enter " + path_);
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
  // The process leaves the directory first, since Windows does not remove a directory that is a
  // process's current one.
  SetCurrentDirectoryA(previous_.c_str());
  Remove_Tree(path_);
}

void Write_File(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // The stream state is checked after writing, so a file that could not be opened also fails here.
  if (!file) Fail("cannot write " + path);
}

// True for directories as well as files.
bool File_Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Read_File(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void Delete_File(const std::string& path) { DeleteFileA(path.c_str()); }

std::vector<std::string> Files_In(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
  // A missing directory answers an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sim
