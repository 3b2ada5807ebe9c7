/*
 * Prepares an answer's lines and reads labelled values from them. normalize_content_lines makes
 * the trimmed lines, collect_marker_groups cuts them into one chunk per item, and chunk_value or
 * KeyValues looks up values within a chunk. Chunks are views, so the lines they came from must
 * stay alive and unchanged while groups are in use. The remaining functions turn lines into table
 * rows, titles, summaries and short cell texts.
 */
#include "lines.h"

#include <algorithm>

#include "renderers.h"

namespace kelvra::rufus {
namespace {

bool is_list_mark(TextView text) { return is_one_of(text, {U"•", U"-", U"*"}); }

// Each of these ends the value of the label before it; a label left out would be read as part of
// that value.
constexpr std::initializer_list<TextView> VALUE_LABELS = {U"现有表达", U"问题",     U"依据",
                                                          U"建议改为", U"改进建议", U"优化方案"};

}  // namespace

Lines normalize_content_lines(TextView text) {
  const LineViews raw = split_line_feeds(text);
  Lines lines;
  lines.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const TextView line = trim(raw[i]);
    // Blank lines are dropped, so the result holds no empty line.
    if (line.empty()) continue;
    if (!is_list_mark(line)) {
      lines.emplace_back(line);
      continue;
    }
    // Moves i to the next line with text, which the mark is joined to. A mark with nothing after
    // it is dropped here, whereas normalize_answer_markdown keeps it.
    do ++i;
    while (i < raw.size() && is_blank(raw[i]));
    if (i < raw.size()) lines.push_back(Text(U"- ") + Text(trim(raw[i])));
  }
  return lines;
}

std::vector<MarkerGroup> collect_marker_groups(LineSpan lines,
                                               std::optional<Marker> (*marker)(TextView)) {
  std::vector<MarkerGroup> groups;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto found = marker(lines[i]);
    if (!found) continue;
    if (!groups.empty()) {
      MarkerGroup& previous = groups.back();
      previous.chunk = lines.subspan(previous.start + 1, i - previous.start - 1);
    }
    groups.push_back({groups.size() + 1, std::move(found->marker), std::move(found->body),
                      lines.subspan(i + 1), i});
  }
  return groups;
}

Lines extract_after_marker(LineSpan lines, std::ptrdiff_t start, std::ptrdiff_t end,
                           TextView marker) {
  if (start < 0) return {};
  const std::size_t first = static_cast<std::size_t>(start);
  const std::size_t stop =
      std::min(end >= 0 ? static_cast<std::size_t>(end) : lines.size(), lines.size());
  const TextView line = lines[first];
  TextView rest = line;
  // The last occurrence counts, and one colon after it is skipped: "当前标题：Oak Desk" gives "Oak
  // Desk". If the marker is absent, rest stays equal to the line and is not collected.
  if (const std::size_t found = line.rfind(marker); found != TextView::npos) {
    std::size_t at = found + marker.size();
    if (at < line.size() && is_colon(line[at])) ++at;
    rest = line.substr(skip_spaces(line, at));
  }
  rest = trim(rest);
  Lines collected;
  if (!rest.empty() && rest != line) collected.emplace_back(rest);
  // An end at or before the next line would make the iterator range reversed.
  if (stop > first + 1)
    collected.insert(collected.end(), lines.begin() + start + 1,
                     lines.begin() + static_cast<std::ptrdiff_t>(stop));
  return trim_blank(std::move(collected));
}

Text chunk_value(LineSpan chunk, TextView label) {
  const std::ptrdiff_t at =
      find_line(chunk, [&](TextView line) { return starts_label(line, label); });
  if (at < 0) return {};
  const auto is_next_label = [](TextView line) {
    return std::ranges::any_of(VALUE_LABELS,
                               [&](TextView next) { return starts_label(line, next); });
  };
  // The search starts below the label's own line, which would otherwise end the value at once. A
  // second line with the same label does end it.
  const std::ptrdiff_t next = find_line(chunk, is_next_label, at + 1);
  const std::size_t end = next < 0 ? chunk.size() : static_cast<std::size_t>(next);
  const TextView line = chunk[at];
  const TextView rest = trim(after_label(line, label).value_or(line));
  LineViews collected;
  if (!rest.empty() && rest != line) collected.push_back(rest);
  collected.insert(collected.end(), chunk.begin() + at + 1,
                   chunk.begin() + static_cast<std::ptrdiff_t>(end));
  return Text(trim(join(trim_blank(std::move(collected)), U"\n")));
}

Text chunk_value(LineSpan chunk, std::initializer_list<TextView> labels) {
  for (const TextView label : labels) {
    if (Text value = chunk_value(chunk, label); !value.empty()) return value;
  }
  return {};
}

Lines guess_title_lines(LineSpan lines) {
  constexpr std::size_t TITLE_LENGTH = 60;
  for (const Text& line : lines) {
    // The length is counted in characters, and only the first line that passes both tests is
    // taken.
    if (line.size() >= TITLE_LENGTH && names_product(line)) return {line};
  }
  return {};
}

Lines strip_bullets(LineSpan lines) {
  Lines kept;
  for (const Text& line : lines) {
    TextView text = line;
    // Removes any mix of leading white space and marks, then the check marks behind them: "- ✅ 材质"
    // becomes "材质".
    while (!text.empty() &&
           (py::is_space(text.front()) || TextView(U"-*•").find(text.front()) != TextView::npos)) {
      text.remove_prefix(1);
    }
    text = trim(text);
    while (!text.empty() && (text.front() == U'✅' || text.front() == U'✔')) text.remove_prefix(1);
    text = trim(text);
    if (!text.empty()) kept.emplace_back(text);
  }
  return kept;
}

Rows to_pair_rows(const Lines& lines, TextView default_key) {
  Rows rows;
  for (const Text& line : lines) {
    if (line.empty()) continue;
    std::size_t at = TextView::npos;
    TextView separator;
    // The candidates are tried by rank, not by position: "A：B→C" splits at the arrow into "A：B"
    // and "C", although the colon comes first.
    for (const TextView candidate : {U"→", U"：", U":"}) {
      at = line.find(candidate);
      separator = candidate;
      if (at != TextView::npos) break;
    }
    if (at == TextView::npos) {
      rows.push_back({Text(default_key), line});
      continue;
    }
    const TextView key = trim(TextView(line).substr(0, at));
    rows.push_back({Text(key.empty() ? default_key : key),
                    Text(trim(TextView(line).substr(at + separator.size())))});
  }
  return rows;
}

std::optional<LineViews> parse_pipe_row(TextView line) {
  if (line.find(U'|') == TextView::npos) return std::nullopt;
  LineViews cells;
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = line.find(U'|', from);
    // At the last cell bar is npos, and substr cuts the oversized count to what is left of the
    // line.
    cells.emplace_back(trim(line.substr(from, bar - from)));
    if (bar == TextView::npos) break;
    from = bar + 1;
  }
  // Outer bars leave an empty cell at each end: "| 问题 | 松动 |" is split into four cells and keeps
  // two. Only one is removed per side, so empty cells further inside keep their columns.
  if (cells.front().empty()) cells.erase(cells.begin());
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  if (cells.size() < 2) return std::nullopt;
  if (std::ranges::all_of(cells, [](TextView cell) { return cell.empty() || cell == U"-"; })) {
    return std::nullopt;
  }
  return cells;
}

KeyValues::KeyValues(LineSpan lines) {
  for (const Text& line : lines) {
    const auto cells = parse_pipe_row(line);
    if (!cells) continue;
    const Text key(trim(cells->front()));
    // Further cells stay in the value: "| 依据 | A | B |" gives "A | B".
    const Text value(trim(join(std::span(*cells).subspan(1), U" | ")));
    const bool hyphens_only = !value.empty() && value.find_first_not_of(U'-') == Text::npos;
    // Skips separator rows, the header row and rows without a value, so they cannot replace a real
    // entry. Among real rows with the same key the last wins.
    if (key.empty() || key == U"---" || key == U"项目" || value.empty() || hyphens_only) continue;
    values_.insert_or_assign(key, value);
  }
}

TextView KeyValues::operator[](TextView key) const {
  const auto found = values_.find(Text(key));
  // The view points into the map and is valid only while this object lives; an unknown key gives
  // an empty view.
  return found == values_.end() ? TextView() : TextView(found->second);
}

Lines summary_from_suggestions(const Lines& lines) {
  Lines picked;
  std::ranges::copy_if(lines, std::back_inserter(picked),
                       [](const Text& line) { return line.starts_with(U"Bullet"); });
  // The headings that infer_bullet_sections writes start with "Bullet"; the fixed sentence is used
  // when no line does.
  if (picked.empty()) {
    picked.emplace_back(
        U"按买家决策路径重排五点：先讲空间与安全，再讲差异化功能，最后用结构、灯光、收纳和安装预期支撑转化。");
  }
  return picked;
}

Text short_value(TextView value, std::size_t limit) {
  Text text;
  bool in_space = false;
  for (const char32_t c : trim(value)) {
    if (py::is_space(c)) {
      in_space = true;
      continue;
    }
    // A run of white space becomes one space, written only once another character follows.
    if (in_space) text += U' ';
    in_space = false;
    text += c;
  }
  if (text.size() <= limit) return text;
  // The ellipsis counts towards the limit: with a limit of 10, nine characters are kept. The limit
  // must be at least 1, or the subtraction wraps around.
  text.resize(limit - 1);
  return text + U"…";
}

}  // namespace kelvra::rufus
