#include "yaml.h"

namespace kelvra::secrets {
namespace {

// The indentation of the line that holds a key at `key_start`: the blanks before it, past list
// marks and an opening quote. A key that other text precedes counts as unindented.
std::size_t key_indentation(Text text, std::size_t key_start) {
  std::size_t i = key_start;
  while (i > 0 && (is_blank(text[i - 1]) || text[i - 1] == U'-' || text[i - 1] == U'"' ||
                   text[i - 1] == U'\'')) {
    --i;
  }
  if (i > 0 && !py::is_line_break(text[i - 1])) return 0;
  std::size_t indent = 0;
  while (i + indent < key_start && is_blank(text[i + indent])) ++indent;
  return indent;
}

// The end of a block mark, "|" or ">" with its chomping and indentation marks; `at` when none.
std::size_t block_mark_end(Text text, std::size_t at) {
  if (text[at] != U'|' && text[at] != U'>') return at;
  std::size_t i = at + 1;
  for (int marks = 0; marks < 2 && i < text.size(); ++marks, ++i) {
    const char32_t c = text[i];
    if (c != U'+' && c != U'-' && !(c >= U'1' && c <= U'9')) break;
  }
  return i == text.size() || py::is_space(text[i]) ? i : at;
}

// Whether the mark's line holds nothing after it but a comment.
bool ends_its_line(Text text, std::size_t mark_end) {
  const std::size_t next = after_blanks(text, mark_end);
  return next == text.size() || py::is_line_break(text[next]) ||
         (text[next] == U'#' && next > mark_end);
}

// The end of the last line from the one after `from` that `continues(indent, line)` keeps,
// blank lines in between included and blank lines after it not.
template <class Continues>
std::size_t lines_end(Text text, std::size_t from, Continues continues) {
  std::size_t end = line_end(text, from);
  for (std::size_t at = end; at < text.size();) {
    const std::size_t start = at + (text.substr(at, 2) == U"\r\n" ? 2 : 1);
    const std::size_t content = after_blanks(text, start);
    const std::size_t next = line_end(text, content);
    if (content < next && !continues(content - start, text.substr(content, next - content))) break;
    if (content < next) end = next;
    at = next;
  }
  return end;
}

bool starts_an_item(Text line) {
  return !line.empty() && line[0] == U'-' && (line.size() == 1 || is_blank(line[1]));
}

}  // namespace

std::optional<std::size_t> collection_end(Text text, std::size_t at, std::size_t key_start,
                                          std::optional<std::size_t> line_start) {
  if (const std::size_t mark = block_mark_end(text, at); mark != at) {
    if (!ends_its_line(text, mark)) return line_end(text, at);
    const std::size_t indent = key_indentation(text, key_start);
    const std::size_t end =
        lines_end(text, at, [&](std::size_t deeper, Text) { return deeper > indent; });
    if (end > line_end(text, at)) return end;
    // What looks like a comment may hold the block itself, when its lines were folded onto this
    // one: the rest of the line goes with the mark.
    const std::size_t next = after_blanks(text, mark);
    if (next < text.size() && text[next] == U'#') return line_end(text, at);
    return std::nullopt;
  }
  if (!starts_an_item(text.substr(at, 2))) return std::nullopt;
  if (!line_start) return line_end(text, at);
  const std::size_t column = at - *line_start;
  return lines_end(text, at, [&](std::size_t indent, Text line) {
    return indent > column || (indent == column && starts_an_item(line.substr(0, 2)));
  });
}

std::size_t properties_end(Text text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && (text[i] == U'!' || text[i] == U'&')) {
    std::size_t end = i + 1;
    while (end < text.size() && !py::is_space(text[end])) ++end;
    if (end == text.size() || (text[i] == U'&' && end == i + 1)) break;
    i = after_blanks(text, end);
  }
  return i;
}

}  // namespace kelvra::secrets
