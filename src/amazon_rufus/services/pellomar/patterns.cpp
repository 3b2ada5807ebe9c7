/*
 * Matches lines against small fixed expressions by walking their code points, at the start of the
 * line except for names_product, which searches all of it. The helpers in the unnamed namespace
 * return the position just after what they matched, or NONE, and the public matchers chain them
 * with skip_spaces and rest_of_line to cut a marker from its body. No state is kept between calls.
 * Results that are views point into the caller's line, while a Marker owns its texts.
 */
#include "patterns.h"

#include <array>

namespace kelvra::rufus {
namespace {

// The no-match result of the end finders. It lies beyond every valid position, so test for it
// before using an end as an index.
constexpr std::size_t NONE = TextView::npos;

// One final line feed still counts as the end: in "3.\n" position 2 passes, in "3.\n4" it does
// not.
bool at_line_end(TextView text, std::size_t at) {
  return at == text.size() || (at + 1 == text.size() && text[at] == U'\n');
}

// `(.*)$` from `at`: the rest of the line, unless a line feed stands inside it.
std::optional<TextView> rest_of_line(TextView text, std::size_t at) {
  // "a\n" gives "a", and "a\nb" gives nothing, which makes the whole match of the caller fail.
  const std::size_t feed = text.find(U'\n', at);
  if (feed == NONE) return text.substr(at);
  if (feed + 1 != text.size()) return std::nullopt;
  return text.substr(at, feed - at);
}

bool is_chinese_numeral(char32_t c) {
  return TextView(U"一二三四五六七八九十").find(c) != NONE || py::is_decimal(c);
}

// `第\s*[…]+\s*点`, with the Chinese numerals or with digits only; the end, or NONE.
std::size_t point_marker_end(TextView text, std::size_t at, bool chinese_numerals) {
  if (at >= text.size() || text[at] != U'第') return NONE;
  // "第 12 点" runs from 2 to 4, the spaces end at 5 where "点" stands, and the result is 6.
  const std::size_t from = skip_spaces(text, at + 1);
  std::size_t to = from;
  while (to < text.size() &&
         (chinese_numerals ? is_chinese_numeral(text[to]) : py::is_decimal(text[to]))) {
    ++to;
  }
  if (to == from) return NONE;
  to = skip_spaces(text, to);
  return to < text.size() && text[to] == U'点' ? to + 1 : NONE;
}

// `#?\d+`; the end, or NONE.
std::size_t number_end(TextView text, std::size_t at) {
  // A "#" without digits after it moves both ends alike and so still gives NONE.
  if (at < text.size() && text[at] == U'#') ++at;
  const std::size_t to = skip_decimals(text, at);
  return to == at ? NONE : to;
}

// `Bullet\s*#?\d+`, ignoring case; the end, or NONE.
std::size_t bullet_number_end(TextView text, std::size_t at) {
  if (!starts_with_word(text, at, "bullet")) return NONE;
  return number_end(text, skip_spaces(text, at + 6));
}

// `X\s*\d+` for the word X; the end, or NONE.
std::size_t numbered_word_end(TextView text, TextView word) {
  if (!text.starts_with(word)) return NONE;
  const std::size_t from = skip_spaces(text, word.size());
  const std::size_t to = skip_decimals(text, from);
  return to == from ? NONE : to;
}

// The marker ends at `marker_end`, before any separator, and the body starts at `body_at`, after
// it; the caller has already skipped what lies between, so the separator lands in neither text.
std::optional<Marker> marker_with_body(TextView line, std::size_t marker_end, std::size_t body_at) {
  const auto rest = rest_of_line(line, body_at);
  if (!rest) return std::nullopt;
  return Marker{Text(trim(line.substr(0, marker_end))), Text(trim(*rest))};
}

bool is_latin_letter(char32_t c, bool ignoring_case) {
  return py::is_ascii_letter(ignoring_case ? fold_latin(c) : c);
}

// The outside of the text counts as no word character, so a word at either end of the line has its
// boundary there.
bool is_word_boundary(TextView text, std::size_t at) {
  const bool before = at > 0 && py::is_word(text[at - 1]);
  const bool after = at < text.size() && py::is_word(text[at]);
  return before != after;
}

}  // namespace

// "12、尺寸" gives number 12 and text_at 3. In "2023、" the two digits read are followed by "2"
// instead of "、", so the line is refused.
std::optional<NumberedHeading> numbered_heading(TextView line) {
  if (line.empty() || line[0] < U'1' || line[0] > U'9') return std::nullopt;
  int number = static_cast<int>(line[0] - U'0');
  std::size_t at = 1;
  if (at < line.size() && py::is_decimal(line[at])) {
    number = number * 10 + py::decimal_value(line[at++]);
  }
  if (at >= line.size() || line[at] != U'、') return std::nullopt;
  return NumberedHeading{number, at + 1};
}

// "第 3 点：材质" gives the marker "第 3 点" and the body "材质". A marker with nothing after it still
// matches, with an empty body.
std::optional<Marker> bullet_marker(TextView line) {
  static constexpr std::array<TextView, 5> ORDINALS{U"第一点", U"第二点", U"第三点", U"第四点",
                                                    U"第五点"};
  std::size_t end = NONE;
  for (const TextView ordinal : ORDINALS) {
    if (line.starts_with(ordinal)) end = ordinal.size();
  }
  if (end == NONE) end = point_marker_end(line, 0, true);
  if (end == NONE) end = bullet_number_end(line, 0);
  if (end == NONE) return std::nullopt;
  // The colon must touch the marker; after a space it stays in the body.
  std::size_t body_at = end < line.size() && is_colon(line[end]) ? end + 1 : end;
  return marker_with_body(line, end, skip_spaces(line, body_at));
}

// At most one separator is dropped, and it must directly follow the number: "图 2｜场景" gives "图 2"
// and "场景".
std::optional<Marker> image_marker(TextView line) {
  const std::size_t end = numbered_word_end(line, U"图");
  if (end == NONE) return std::nullopt;
  std::size_t body_at = end;
  if (body_at < line.size() && TextView(U"｜|—-").find(line[body_at]) != NONE) ++body_at;
  return marker_with_body(line, end, skip_spaces(line, body_at));
}

// Unlike image_marker, this skips any mix of spaces and separators, so "模块 1 —— 品牌" gives "模块 1"
// and "品牌".
std::optional<Marker> aplus_marker(TextView line) {
  std::size_t end = numbered_word_end(line, U"图");
  if (end == NONE) end = numbered_word_end(line, U"模块");
  if (end == NONE) return std::nullopt;
  std::size_t body_at = end;
  while (body_at < line.size() &&
         (py::is_space(line[body_at]) || TextView(U"—｜|-").find(line[body_at]) != NONE)) {
    ++body_at;
  }
  return marker_with_body(line, end, body_at);
}

// The whole line is the marker here, without a final line feed. A circled number with nothing
// after it is refused.
std::optional<Marker> review_marker(TextView line) {
  if (line.empty() || line[0] < U'①' || line[0] > U'⑨') return std::nullopt;
  const auto rest = rest_of_line(line, 1);
  if (!rest || rest->empty()) return std::nullopt;
  return Marker{Text(trim(line.substr(0, 1 + rest->size()))), Text()};
}

// The mark must fill the line: "第3点" starts a row and "第3点 材质" does not. Chinese numerals are left
// out, so "第三点" does not start one either.
bool starts_bullet_row(TextView line) {
  for (const std::size_t end : {point_marker_end(line, 0, false), bullet_number_end(line, 0),
                                line.starts_with(U"缺失") ? std::size_t{2} : NONE}) {
    if (end != NONE && at_line_end(line, end)) return true;
  }
  return false;
}

// For "图片3" the word "图" fails, because "片" follows it and not a number, and "图片" then matches.
bool starts_image_row(TextView line) {
  const auto numbered_after = [&](std::size_t at) {
    return number_end(line, skip_spaces(line, at)) != NONE;
  };
  for (const TextView word : {U"图", U"图片", U"主图"}) {
    if (line.starts_with(word) && numbered_after(word.size())) return true;
  }
  return starts_with_word(line, 0, "image") && numbered_after(5);
}

// "A+模块" passes with the run ending at 2. The run cannot swallow "模块" itself, so no stepping back
// is needed.
bool starts_module_row(TextView line) {
  if (line.starts_with(U"模块") || starts_with_word(line, 0, "module")) return true;
  std::size_t at = 0;
  while (at < line.size() && (is_latin_letter(line[at], true) || py::is_ascii_digit(line[at]) ||
                              line[at] == U'+' || line[at] == U' ')) {
    ++at;
  }
  return at > 0 && line.substr(at).starts_with(U"模块");
}

// Looser than the starts_ tests above: text may follow the mark, and "图" needs no number, which
// also covers "图片".
bool opens_table_row(TextView line) {
  if (point_marker_end(line, 0, false) != NONE || bullet_number_end(line, 0) != NONE) return true;
  for (const TextView word : {U"图", U"主图", U"模块", U"缺失"}) {
    if (line.starts_with(word)) return true;
  }
  return line.size() >= 2 && fold_latin(line[0]) == U'p' && py::is_decimal(line[1]);
}

// "3." gives "3", while "3.5" gives nothing, since the line goes on after the one mark allowed.
// The view excludes that mark.
std::optional<TextView> number_alone(TextView line) {
  const std::size_t end = skip_decimals(line, 0);
  if (end == 0) return std::nullopt;
  std::size_t at = end;
  if (at < line.size() && TextView(U".)、").find(line[at]) != NONE) ++at;
  if (!at_line_end(line, at)) return std::nullopt;
  return line.substr(0, end);
}

// "Bullet #3 - Soft" gives the marker "3" and the body "Soft"; the marker is the bare number,
// without the word or "#".
std::optional<Marker> bullet_heading(TextView line) {
  if (!starts_with_word(line, 0, "bullet")) return std::nullopt;
  std::size_t from = skip_spaces(line, 6);
  if (from < line.size() && line[from] == U'#') ++from;
  const std::size_t to = skip_decimals(line, from);
  if (to == from) return std::nullopt;
  std::size_t at = skip_spaces(line, to);
  if (at < line.size() && TextView(U"-—:：").find(line[at]) != NONE) ++at;
  const auto rest = rest_of_line(line, skip_spaces(line, at));
  if (!rest) return std::nullopt;
  return Marker{Text(line.substr(from, to - from)), Text(trim(*rest))};
}

bool has_latin_lead_in(TextView line) {
  if (line.empty() || !py::is_ascii_upper(line[0])) return false;
  std::size_t at = 1;
  while (at < line.size() &&
         (py::is_ascii_alnum(line[at]) || TextView(U" +&'/-").find(line[at]) != NONE)) {
    ++at;
  }
  // The capital needs at least one more character before the colon, so "Easy Setup:" passes and
  // "A:" does not.
  return at > 1 && at < line.size() && is_colon(line[at]);
}

bool starts_step(TextView line) {
  if (!starts_with_word(line, 0, "step")) return false;
  const std::size_t from = skip_spaces(line, 4);
  // At least one space must follow the word: "Step 2" passes, "Step2" does not.
  return from > 4 && skip_decimals(line, from) > from;
}

bool names_product(TextView line) {
  static constexpr std::array<std::string_view, 5> WORDS{"with", "bed", "frame", "daybed",
                                                         "mirvan"};
  for (std::size_t at = 0; at < line.size(); ++at) {
    // Boundaries are required on both sides, so "with" is not found in "within".
    if (!is_word_boundary(line, at)) continue;
    for (const std::string_view word : WORDS) {
      if (starts_with_word(line, at, word) && is_word_boundary(line, at + word.size())) return true;
    }
  }
  return false;
}

// The end is tested first, so line[at] is never read past the end of the line.
bool starts_label(TextView line, TextView label) {
  if (!line.starts_with(label)) return false;
  const std::size_t at = label.size();
  return at_line_end(line, at) || is_colon(line[at]);
}

// "问题：尺寸" gives "尺寸" and "问题：" gives an empty view, whereas "问题" without a colon gives nothing.
// Callers can thus tell an empty value from a missing label.
std::optional<TextView> after_label(TextView line, TextView label) {
  if (!line.starts_with(label) || line.size() == label.size() || !is_colon(line[label.size()])) {
    return std::nullopt;
  }
  return line.substr(skip_spaces(line, label.size() + 1));
}

}  // namespace kelvra::rufus
