/*
 * Rebuilds the subsections of an answer from the fixed labels it contains, with one function per
 * question number. Title, competitor and overall answers are cut at label lines, whose indexes are
 * negative when a label is absent. Bullet, image, A+ and review answers are first cut into one
 * group per item marker, and each group then adds rows or lines to several subsections at once.
 * The keys of the resulting map are subsection numbers, and each entry holds either lines or table
 * rows.
 */
#include "inference.h"

#include <algorithm>
#include <array>

namespace kelvra::rufus {
namespace {

constexpr std::array<TextView, 5> TITLE_ISSUE_HEADERS{U"分析结果", U"维度", U"问题", U"依据",
                                                      U"建议改为"};

// lines[from, to), empty when the range is.
Lines slice(LineSpan lines, std::ptrdiff_t from, std::ptrdiff_t to) {
  // The second clamp uses the first result as its lower bound, so a reversed range becomes empty:
  // with five lines, from 4 and to 2 give 4 and 4.
  from = std::clamp<std::ptrdiff_t>(from, 0, std::ssize(lines));
  to = std::clamp<std::ptrdiff_t>(to, from, std::ssize(lines));
  return Lines(lines.begin() + from, lines.begin() + to);
}

Lines after(LineSpan lines, std::ptrdiff_t index, std::ptrdiff_t end) {
  // A label that was not found yields nothing; without this test, -1 would select the lines from
  // the very first.
  if (index < 0) return {};
  return slice(lines, index + 1, end);
}

// A missing end label lets the part run to the last line.
std::ptrdiff_t end_or_count(LineSpan lines, std::ptrdiff_t index) {
  return index >= 0 ? index : std::ssize(lines);
}

Text priority_label(std::size_t rank) { return Text(U"P") + decimal(static_cast<long long>(rank)); }

Text first_of(std::initializer_list<TextView> values) {
  for (const TextView value : values) {
    if (!value.empty()) return Text(value);
  }
  return {};
}

Subsection lines_of(Lines lines) { return {std::move(lines), std::nullopt}; }
Subsection rows_of(Rows rows) { return {{}, std::move(rows)}; }

// What the image and the A+ answers share: the lines before the first item, the issue and
// priority rows of every item and one fixed summary.
struct ItemRows {
  Rows issues;
  Rows priorities;
};

SectionMap item_sections(LineSpan lines, std::size_t first_start, ItemRows rows, TextView summary) {
  SectionMap sections;
  sections[1] = lines_of(slice(lines, 0, static_cast<std::ptrdiff_t>(first_start)));
  sections[2] = rows_of(std::move(rows.issues));
  sections[3] = rows_of(std::move(rows.priorities));
  sections[4] = lines_of({Text(summary)});
  return sections;
}

// Positions count from 1, so items one to three get P0 to P2, and the fourth and later ones share
// P3.
std::size_t priority_rank(std::size_t pos) { return std::min<std::size_t>(pos - 1, 3); }

}  // namespace

SectionMap infer_sections(int section, const Lines& lines) {
  if (lines.empty()) return {};
  switch (section) {
    case 1: return infer_title_sections(lines);
    case 2: return infer_bullet_sections(lines);
    case 3: return infer_image_sections(lines);
    case 4: return infer_aplus_sections(lines);
    case 5: return infer_review_sections(lines);
    case 6: return infer_competitor_sections(lines);
    case 7: return infer_overall_sections(lines);
    // With an empty map, write_section_body prints the answer as plain lines.
    default: return {};
  }
}

SectionMap infer_title_sections(const Lines& lines) {
  const auto current_idx = find_line(lines, Containing(U"当前标题"));
  // Each search starts at the line of the label before it, so the labels are expected in this
  // order, though two may share a line. The max turns the -1 of a missing label into a search from
  // the top.
  const auto analysis_idx = find_line(lines, Containing(U"分析结果", U"问题逐项分析", U"维度"),
                                      std::max<std::ptrdiff_t>(current_idx, 0));
  const auto suggest_idx = find_line(lines, Containing(U"综合建议标题", U"建议优化标题"),
                                     std::max<std::ptrdiff_t>(analysis_idx, 0));
  const auto logic_idx = find_line(lines, Containing(U"优化点说明", U"优化核心逻辑", U"优化说明"),
                                   std::max<std::ptrdiff_t>(suggest_idx, 0));

  Lines title = extract_after_marker(lines, current_idx, analysis_idx, U"当前标题");
  if (title.empty()) title = guess_title_lines(lines);
  // Without an analysis label the issues start at the first line. If the suggestion label is
  // missing too, the whole answer, less the known headers, goes to subsection 2.
  const std::ptrdiff_t issue_start = analysis_idx >= 0 ? analysis_idx + 1 : 0;
  Lines issues = drop_known_headers(slice(lines, issue_start, end_or_count(lines, suggest_idx)),
                                    TITLE_ISSUE_HEADERS);
  Lines suggestion = strip_marker_lines(after(lines, suggest_idx, end_or_count(lines, logic_idx)),
                                        Containing(U"综合建议标题", U"建议优化标题"));
  // Bullets must go first, or they would become part of the key: "- 材质：橡木" gives the row 材质, 橡木. A
  // line without a separator gets the default key.
  Rows logic = to_pair_rows(strip_bullets(after(lines, logic_idx, std::ssize(lines))), U"优化点");

  SectionMap sections;
  if (!title.empty()) sections[1] = lines_of(std::move(title));
  if (!issues.empty()) sections[2] = lines_of(std::move(issues));
  if (!suggestion.empty()) sections[3] = lines_of(std::move(suggestion));
  if (!logic.empty()) sections[4] = rows_of(std::move(logic));
  return sections;
}

SectionMap infer_bullet_sections(const Lines& lines) {
  const auto groups = collect_marker_groups(lines, bullet_marker);
  if (groups.empty()) return {};
  Lines current;
  Rows issues;
  Lines suggestions;
  for (const MarkerGroup& group : groups) {
    const Text index = decimal(static_cast<long long>(group.pos));
    // The number is the group's position in the answer, not one read from its marker.
    const Text heading = Text(U"Bullet ") + index + U"：" + first_of({group.body, group.marker});
    Text problem = chunk_value(group.chunk, U"问题");
    // Without a labelled problem, up to two lines of the chunk serve as the problem; the min keeps
    // the range inside a shorter chunk.
    if (problem.empty())
      problem = trim(
          join(Lines(group.chunk.begin(),
                     group.chunk.begin() + std::min<std::ptrdiff_t>(2, std::ssize(group.chunk))),
               U"\n"));
    Text suggestion = chunk_value(group.chunk, U"建议改为");
    current.push_back(heading);
    current.push_back(chunk_value(group.chunk, U"现有表达"));
    // The suggestion is copied into the row here, because it is moved into the suggestions list
    // below.
    issues.push_back({Text(U"Bullet ") + index, U"表达与决策路径不匹配", std::move(problem),
                      chunk_value(group.chunk, U"依据"), suggestion});
    suggestions.push_back(heading);
    suggestions.push_back(std::move(suggestion));
  }
  const auto summary_start = find_line(lines, Containing(U"综合优化", U"优化优先级", U"核心逻辑"));
  Lines summary = after(lines, summary_start, std::ssize(lines));
  // The fallback reads the headings in suggestions, so it must run before that list is moved into
  // the map.
  if (summary.empty()) summary = summary_from_suggestions(suggestions);

  SectionMap sections;
  sections[1] = lines_of(std::move(current));
  sections[2] = rows_of(std::move(issues));
  sections[3] = lines_of(std::move(suggestions));
  sections[4] = lines_of(std::move(summary));
  return sections;
}

SectionMap infer_image_sections(const Lines& lines) {
  const auto groups = collect_marker_groups(lines, image_marker);
  if (groups.empty()) return {};
  ItemRows rows;
  for (const MarkerGroup& group : groups) {
    Text image_no;
    // White space is dropped from the marker, so "图 2" and "图2" give the same name in both tables.
    std::ranges::copy_if(group.marker, std::back_inserter(image_no),
                         [](char32_t c) { return !py::is_space(c); });
    const Text problem = chunk_value(group.chunk, U"问题");
    const Text suggestion = chunk_value(group.chunk, {U"建议改为", U"优化方案"});
    rows.issues.push_back({image_no, first_of({group.body, U"图片信息表达"}), problem,
                           chunk_value(group.chunk, U"依据"), suggestion});
    // The suggestion is preferred as the action; the problem stands in when there is none.
    rows.priorities.push_back({priority_label(priority_rank(group.pos)), image_no,
                               short_value(first_of({suggestion, problem}))});
  }
  return item_sections(
      lines, groups.front().start, std::move(rows),
      U"围绕买家决策疑问重建图片顺序：先讲清产品结构，再解释功能细节，最后用尺寸、安装和变体信息降低购买不确定性。");
}

SectionMap infer_aplus_sections(const Lines& lines) {
  const auto groups = collect_marker_groups(lines, aplus_marker);
  if (groups.empty()) return {};
  ItemRows rows;
  for (const MarkerGroup& group : groups) {
    // The trim removes the joining space when the marker has no body.
    const Text module(trim(group.marker + U" " + group.body));
    const Text problem = chunk_value(group.chunk, U"问题");
    const Text suggestion = chunk_value(group.chunk, {U"建议改为", U"改进建议", U"优化方案"});
    rows.issues.push_back({module, U"补充关键信息并增强购买信任", problem,
                           chunk_value(group.chunk, U"依据"), suggestion});
    rows.priorities.push_back({priority_label(priority_rank(group.pos)), module,
                               short_value(first_of({suggestion, problem}))});
  }
  return item_sections(
      lines, groups.front().start, std::move(rows),
      U"A+ 不应只复述参数，应承担场景代入、细节证明和风险消除的作用，让买家在下单前确认尺寸、功能、安装与耐用性。");
}

SectionMap infer_review_sections(const Lines& lines) {
  const auto groups = collect_marker_groups(lines, review_marker);
  if (groups.empty()) return {};
  Rows pairs;
  Rows issues;
  Rows priorities;
  for (const MarkerGroup& group : groups) {
    const Text title(trim(group.marker));
    // Reviews are read from table rows, not from label lines. The views taken below point into
    // this object, so it must live as long as they are used.
    const KeyValues values(group.chunk);
    const TextView review = values[U"评论"];
    const TextView problem = values[U"问题"];
    const TextView basis = values[U"依据"];
    const Text suggestion = first_of({values[U"建议改为"], values[U"建议"]});
    // One sign is enough: a warning sign in the marker, a negative review value, or a complaint
    // anywhere in the chunk.
    const bool high_risk =
        contains(title, U"⚠") || contains(review, U"负向") ||
        std::ranges::any_of(group.chunk, [](const Text& line) { return contains(line, U"抱怨"); });
    pairs.push_back({title, first_of({review, problem, basis})});
    issues.push_back({title, high_risk ? U"高" : U"中",
                      high_risk ? U"差评与退货风险" : U"转化信任与卖点强化",
                      first_of({review, basis}), Text(problem), suggestion});
    if (high_risk) {
      // The rank counts only the high-risk reviews so far and has no cap, unlike priority_rank: a
      // fifth one gets P4.
      priorities.push_back(
          {priority_label(priorities.size()), title, short_value(first_of({suggestion, problem}))});
    }
  }
  // Without high-risk reviews, the first three at most fill the table. Columns 0 and 5 of an issue
  // row are its title and suggestion, so a change to the row's layout must be carried over here.
  // This also has to precede the move of issues.
  if (priorities.empty()) {
    constexpr std::size_t FALLBACK_REVIEWS = 3;
    for (std::size_t i = 0; i < std::min(issues.size(), FALLBACK_REVIEWS); ++i) {
      priorities.push_back({priority_label(i), issues[i][0], short_value(issues[i][5])});
    }
  }
  SectionMap sections;
  sections[1] = rows_of(std::move(pairs));
  sections[2] = rows_of(std::move(issues));
  sections[3] = rows_of(std::move(priorities));
  sections[4] = lines_of(
      {U"评论优化的核心是放大真实优势，同时把已暴露的安装、五金、耐用性和抽屉体验风险提前解释清楚，降低期望落差。"});
  return sections;
}

SectionMap infer_competitor_sections(const Lines& lines) {
  using Test = bool (*)(TextView);
  // The position of a test, plus one, is the number of its subsection, so the order here is fixed.
  static constexpr std::array<Test, 6> markers{
      [](TextView line) { return contains(line, U"产品定位"); },
      [](TextView line) { return contains_any(line, {U"核心参数", U"参数全面对比"}); },
      [](TextView line) {
        const std::size_t selling = line.find(U"卖点");
        // 卖点 is two characters long, so 对比 has to come after it; a line with 对比 only in front does
        // not match.
        return contains(line, U"卖点优劣势") ||
               (selling != TextView::npos && contains(line.substr(selling + 2), U"对比"));
      },
      [](TextView line) { return contains_any(line, {U"评论口碑", U"口碑关键对比"}); },
      [](TextView line) { return contains_any(line, {U"竞品差距", U"机会点"}); },
      [](TextView line) { return contains(line, U"综合结论"); },
  };
  const auto any_marker = [](TextView line) {
    return std::ranges::any_of(markers, [&](Test marker) { return marker(line); });
  };
  std::vector<std::pair<int, std::ptrdiff_t>> starts;  // subsection, heading line
  for (std::size_t k = 0; k < markers.size(); ++k) {
    if (const auto idx = find_line(lines, markers[k]); idx >= 0) {
      starts.emplace_back(static_cast<int>(k + 1), idx);
    }
  }
  // The headings may come in any order in the answer; sorted by line, each part ends where the
  // next begins. If one line matches two tests, the stable sort keeps the lower number first, and
  // that part is empty, so the content goes to the higher number.
  std::ranges::stable_sort(starts, {}, &std::pair<int, std::ptrdiff_t>::second);
  SectionMap sections;
  for (std::size_t pos = 0; pos < starts.size(); ++pos) {
    const auto end = pos + 1 < starts.size() ? starts[pos + 1].second : std::ssize(lines);
    // starts holds only the first match of each test, so a repeated heading can still lie inside a
    // part; the test passed here therefore covers all six.
    Lines content = strip_marker_lines(after(lines, starts[pos].second, end), any_marker);
    if (!content.empty()) sections[starts[pos].first] = lines_of(std::move(content));
  }
  return sections;
}

SectionMap infer_overall_sections(const Lines& lines) {
  // A whole-line match is needed because words such as 问题 are common inside ordinary sentences.
  const auto is_line = [](TextView label) {  // content lines hold no line feed
    return [label](TextView line) { return line == label; };
  };
  const auto overall_idx = find_line(lines, is_line(U"整体"));
  const auto problem_idx = find_line(lines, is_line(U"问题"));
  const auto basis_idx = find_line(lines, is_line(U"依据"));
  const auto suggestion_idx =
      find_line(lines, [](TextView line) { return line.starts_with(U"建议改为"); });
  const auto detail_idx = find_line(lines, Containing(U"改动要点", U"优化核心逻辑"));

  const Lines core = overall_idx >= 0 && problem_idx > overall_idx
                         ? after(lines, overall_idx, problem_idx)
                         : slice(lines, 0, std::max<std::ptrdiff_t>(problem_idx, 1));
  const Lines problem =
      problem_idx >= 0 && basis_idx > problem_idx ? after(lines, problem_idx, basis_idx) : Lines();
  const Lines basis = basis_idx >= 0 && suggestion_idx > basis_idx
                          ? after(lines, basis_idx, suggestion_idx)
                          : Lines();
  // A detail label that is missing or stands earlier does not end the suggestion, which then runs
  // to the last line.
  const Lines suggestion =
      after(lines, suggestion_idx, detail_idx > suggestion_idx ? detail_idx : std::ssize(lines));
  const Lines detail = after(lines, detail_idx, std::ssize(lines));

  const Text problem_text(trim(join(problem, U"\n")));
  const Text basis_text(trim(join(basis, U"\n")));
  SectionMap sections;
  sections[1] = lines_of(core.empty() ? problem : core);
  // This row is written even if its texts are empty, so a non-empty overall answer always counts
  // as recognised.
  sections[2] = rows_of(
      {{U"最优先修改项", U"首屏转化与信息准确性", join_non_empty({problem_text, basis_text}, U"\n"),
        Text(trim(join(suggestion, U"\n")))}});
  sections[3] = lines_of(suggestion);
  sections[4] = lines_of(
      detail.empty()
          ? Lines{U"优先处理最影响买家快速判断和下单信心的页面信息，先解决描述准确性，再补充场景化与证据型表达。"}
          : detail);
  return sections;
}

}  // namespace kelvra::rufus
