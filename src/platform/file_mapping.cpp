/*
 * Maps the first bytes of an open file for reading; a heap-held view keeps their start and length,
 * which the deleter needs to unmap them.
 */
#include "platform/file_mapping.h"

#include <sys/mman.h>

namespace sw::platform {

FileMapping::FileMapping(const File& file, std::size_t size) {
  const void* start = mmap(nullptr, size, PROT_READ, MAP_SHARED, file.descriptor_, 0);
  if (start != MAP_FAILED) bytes_.reset(new std::string_view(static_cast<const char*>(start), size));
}

void FileMapping::Unmap::operator()(const std::string_view* bytes) const {
  munmap(const_cast<char*>(bytes->data()), bytes->size());
  delete bytes;
}

}  // namespace sw::platform
