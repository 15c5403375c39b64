/*
 * Makes a host directory with a unique name, reads and writes files beneath it, and deletes the
 * tree when the object goes.
 */
#include "support/temporary_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sw::test {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory()
    : path_(fs::canonical(fs::temp_directory_path()) / "skeinwright-XXXXXX") {
  // mkdtemp replaces the X's in path_ itself.
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("can't make " + path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, error);
}

void TemporaryDirectory::write(std::string_view name, std::string_view bytes) const {
  const fs::path file = *this / name;
  fs::create_directories(file.parent_path());
  // Without the flush, a failed write could surface only when the stream closes, after this check.
  if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush)) {
    throw std::runtime_error("can't write " + file.string());
  }
}

std::string TemporaryDirectory::read(std::string_view name) const {
  std::ostringstream bytes;
  bytes << std::ifstream(*this / name, std::ios::binary).rdbuf();
  return bytes.str();
}

bool TemporaryDirectory::has(std::string_view name) const { return fs::exists(*this / name); }

}  // namespace sw::test
