#include "platform/text_file.h"

#include <tuple>

#include "platform/code_page.h"

namespace sw::platform {
namespace {

constexpr std::size_t block_size = 32768;

}  // namespace

std::optional<char> TextReader::peek() {
  if (next_ == buffer_.size()) {
    buffer_.resize(block_size);
    const auto count = file_.read(buffer_);
    failed_ = failed_ || !count;
    buffer_.resize(count.value_or(0));
    next_ = 0;
  }
  if (buffer_.empty() || buffer_[next_] == end_of_text) return std::nullopt;
  return buffer_[next_];
}

std::optional<char> TextReader::get() {
  const auto character = peek();
  if (!character) return std::nullopt;
  ++next_;
  return character == '\r' && peek() == '\n' ? buffer_[next_++] : *character;
}

std::optional<std::string> TextReader::read_line(std::size_t limit) {
  if (!peek()) return std::nullopt;
  std::string line;
  for (auto character = get(); character && character != '\n'; character = get()) {
    if (line.size() < limit) line += *character;
  }
  return line;
}

void TextReader::rewind() {
  file_.seek(0);
  buffer_.clear();
  next_ = 0;
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  std::ignore = close();
  file_ = std::move(other.file_);
  buffer_ = std::move(other.buffer_);
  failed_ = other.failed_;
  return *this;
}

TextWriter::~TextWriter() { std::ignore = close(); }

void TextWriter::write(std::string_view text) {
  for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    buffer_.append(text.substr(0, end)).append("\r\n");
    text.remove_prefix(end + 1);
  }
  write_binary(text);
}

void TextWriter::write_binary(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= block_size) std::ignore = flush();
}

bool TextWriter::flush() {
  failed_ = failed_ || !file_ || (!buffer_.empty() && !file_.write(buffer_));
  buffer_.clear();
  return !failed_;
}

bool TextWriter::sync() {
  failed_ = !flush() || !file_.sync();
  return !failed_;
}

bool TextWriter::close() {
  const bool flushed = flush();
  return file_.close() && flushed;
}

bool TextWriter::close_synced() {
  const bool flushed = flush();
  return file_.close_synced() && flushed;
}

}  // namespace sw::platform
