#include "key_blocks.h"

namespace kelvra::secrets {
namespace {

constexpr Text DASHES = U"-----";
constexpr Text BEGIN = U"-----BEGIN";
constexpr Text END = U"-----END";
// Labels are a few words: PRIVATE KEY, OPENSSH PRIVATE KEY, PGP PRIVATE KEY BLOCK.
constexpr std::size_t LONGEST_LABEL = 64;

bool in_label(char32_t c) { return py::is_ascii_upper(c) || py::is_ascii_digit(c) || c == U' '; }

// The end of the label that starts at `at`, and of the dashes that close it; `at` itself when no
// label closed by dashes stands there.
std::size_t label_end(Text text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && i - at < LONGEST_LABEL && in_label(text[i])) ++i;
  return text.substr(i, DASHES.size()) == DASHES ? i + DASHES.size() : at;
}

}  // namespace

std::size_t KeyBlocks::end_line_from(std::size_t from) {
  if (!end_line_ || *end_line_ < from) end_line_ = text_.find(END, from);
  return *end_line_;
}

std::optional<KeyBlock> KeyBlocks::at(std::size_t at) {
  if (text_.substr(at, BEGIN.size()) != BEGIN) return std::nullopt;
  const std::size_t label = at + BEGIN.size();
  const std::size_t body = label_end(text_, label);  // a BEGIN line without a label starts one too
  const bool private_key = text_.substr(label, body - label).find(U"PRIVATE KEY") != Text::npos;
  const std::size_t end_line = end_line_from(body);
  if (end_line == Text::npos) return KeyBlock{at, body, text_.size(), text_.size(), private_key};
  const std::size_t end_label = end_line + END.size();
  const std::size_t end = label_end(text_, end_label);
  return KeyBlock{at, body, end_line, end == end_label ? end_label : end, private_key};
}

}  // namespace kelvra::secrets
