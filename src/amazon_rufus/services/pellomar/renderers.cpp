/*
 * Turns the lines of one subsection into Markdown lines, with one renderer for each kind of
 * content. The renderers take their lines by value and move them out, passing ordinary text
 * through as_written with its source and flattening headings with one_line. The optimised title
 * hands its remaining lines to render_plain_lines, and the bullet and plain renderers end in
 * trim_blank, so they may add blank lines freely while they work.
 */
#include "renderers.h"

#include <algorithm>
#include <iterator>

#include "patterns.h"
#include "structure.h"

namespace kelvra::rufus {
namespace {

// The highest number given to a Latin lead-in; a ninth such line is written as ordinary text.
constexpr std::size_t NAMED_BULLETS = 8;
constexpr std::size_t SUMMARY_HEADING_LENGTH = 28;

// Brackets of either width go from both ends in any mix, so "（共约150字符）" gives "共约150字符". Brackets
// alone give an empty view.
TextView strip_brackets(TextView line) {
  constexpr TextView BRACKETS = U"（）()";
  const std::size_t from = line.find_first_not_of(BRACKETS);
  if (from == TextView::npos) return {};
  return line.substr(from, line.find_last_not_of(BRACKETS) - from + 1);
}

// A heading has at most 28 code points after trimming and does not end like a sentence or clause.
bool looks_like_summary_heading(TextView line) {
  const TextView text = trim(line);
  return !text.empty() && text.size() <= SUMMARY_HEADING_LENGTH &&
         TextView(U"。.；;，,").find(text.back()) == TextView::npos;
}

Text bullet_heading_line(TextView number, TextView rest) {
  Text heading = Text(U"#### Bullet ") + Text(number);
  if (!rest.empty()) (heading += U"：") += one_line(rest);
  return heading;
}

}  // namespace

Lines placeholder() { return {U"无"}; }

Lines render_title_content(Lines lines, Source source) {
  if (lines.empty()) return placeholder();
  std::optional<Text> title;
  Lines notes;
  for (Text& line : lines) {
    // Length remarks are notes wherever they stand, even first, so they are never taken for the
    // title.
    if (contains_any(line, {U"共约", U"字符"})) {
      notes.push_back(Text(U"**") + one_line(strip_brackets(line)) + U"**");
    } else if (!title) {
      title = as_written(Text(U"> ") + one_line(line), source);
    } else {
      notes.push_back(as_written(std::move(line), source));
    }
  }
  // Without notes there must be a title, because each line became one or the other and the list
  // was not empty.
  if (notes.empty()) return {*title};
  Lines rendered;
  if (title) rendered.push_back(*title);
  // Without this blank line Markdown would read the first note as a continuation of the quoted
  // title.
  rendered.emplace_back();
  std::ranges::move(notes, std::back_inserter(rendered));
  return rendered;
}

Lines render_optimized_title(Lines lines, Source source) {
  if (lines.empty()) return placeholder();
  Lines rendered{as_written(Text(U"> **") + one_line(lines.front()) + U"**", source)};
  if (lines.size() == 1) return rendered;
  rendered.emplace_back();
  rendered.emplace_back(U"#### 优化对比说明");
  lines.erase(lines.begin());
  std::ranges::move(render_plain_lines(std::move(lines), source), std::back_inserter(rendered));
  return rendered;
}

Lines render_bullet_content(Lines lines, Source source) {
  if (lines.empty()) return placeholder();
  Lines rendered;
  std::size_t named = 1;
  for (std::size_t position = 0; position < lines.size();) {
    Text& line = lines[position];
    // A number on its own line takes the next line as its text: "2", "Soft fabric" become "####
    // Bullet 2：Soft fabric". A number on the last line has no text to take and goes on to the
    // tests below.
    if (const auto number = number_alone(line); number && position + 1 < lines.size()) {
      rendered.push_back(bullet_heading_line(*number, lines[position + 1]));
      position += 2;
      continue;
    }
    if (const auto bullet = bullet_heading(line)) {
      rendered.push_back(bullet_heading_line(bullet->marker, bullet->body));
      position += 1;
      continue;
    }
    // `named` counts lead-ins alone and is not advanced by bullets that carry their own number.
    if (named <= NAMED_BULLETS && has_latin_lead_in(line)) {
      rendered.push_back(Text(U"#### Bullet ") + decimal(static_cast<long long>(named++)) + U"：" +
                         one_line(line));
    } else {
      rendered.push_back(as_written(std::move(line), source));
    }
    position += 1;
    if (position < lines.size() && !rendered.back().empty()) rendered.emplace_back();
  }
  return trim_blank(std::move(rendered));
}

Lines render_summary_bullets(Lines lines, Source source) {
  if (lines.empty()) return placeholder();
  Lines rendered;
  std::size_t counter = 1;
  for (Text& line : lines) {
    if (line.starts_with(U"- ")) {
      rendered.push_back(as_written(std::move(line), source));
    } else if (looks_like_summary_heading(line)) {
      // Long or punctuated lines that follow are joined to this bullet by the branch below, until
      // a line of another kind starts a new entry.
      rendered.push_back(Text(U"- **") + decimal(static_cast<long long>(counter++)) + U"** " +
                         line);
    } else if (!rendered.empty() && rendered.back().starts_with(U"- **")) {
      (rendered.back() += U' ') += line;
    } else {
      rendered.push_back(as_written(std::move(line), source));
    }
  }
  return rendered;
}

Lines render_plain_lines(Lines lines, Source source) {
  if (lines.empty()) return placeholder();
  Lines rendered;
  for (Text& line : lines) {
    if (!line.starts_with(U"- ") && starts_step(line)) {
      // The blank line sets the step heading apart; before a first step it is removed again by
      // trim_blank.
      rendered.emplace_back();
      rendered.push_back(Text(U"#### ") + one_line(line));
    } else {
      rendered.push_back(as_written(std::move(line), source));
    }
  }
  return trim_blank(std::move(rendered));
}

}  // namespace kelvra::rufus
