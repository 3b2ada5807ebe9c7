#include "member_base.h"

#include "../text.h"

#include <algorithm>

namespace kelvra::corvane {
std::vector<py::Str> texts_of(const py::Object& members) {
  std::vector<py::Str> texts;
  if (!members.is<py::List>()) {
    texts.push_back(text_of(members));
    return texts;
  }
  for (const py::Object& member : members.as<py::List>()) texts.push_back(text_of(member));
  return texts;
}

namespace {

py::Str quoted(const std::vector<py::Str>& members) {
  std::vector<py::Str> shown;
  for (const py::Str& member : members) shown.push_back(py::Str("“") + member + "”");
  return py::Str("、").join(shown);
}

}  // namespace

py::Str members_text(const py::Object& members) { return quoted(texts_of(members)); }

namespace {

constexpr const char* SUM_WORDS[] = {
    "合计", "加起来", "加在一起", "加一起",   "合起来",   "合在一起", "相加",  "求和",
    "加总", "加一块", "合在一块", "合一块",   "求个和",   "加在一块", "一共",  "总共",
    "总计", "共计",   "总和",     "combined", "together", "added up", "summed"};

}  // namespace

std::vector<py::Str> figure_labels(const py::Dict& execution) {
  std::vector<py::Str> labels;
  for (const py::Object& metric : list_at(execution, "metrics")) {
    if (const py::Str label = normalize(metric.get("label_zh")); !label.empty())
      labels.push_back(label);
  }
  return labels;
}

planner::Spans plus_words(const py::Str& query, const py::Str& requested,
                          const std::vector<py::Str>& figures) {
  const planner::Text text = normalize(query).code_points();
  std::vector<planner::Text> named;  // the figures, which may follow the first member
  for (const py::Str& figure : figures) named.push_back(figure.code_points());
  std::vector<planner::Text> written;
  for (const py::Str& member : requested.split(py::Str("、"))) {
    if (planner::Text read = normalize(member).code_points(); !read.empty())
      written.push_back(std::move(read));
  }
  planner::Spans pluses;
  if (written.size() < 2) return pluses;
  const planner::TextView view(text);
  // The longest figure that `pick` finds, if any: 销售额 over 销售 where both are asked.
  const auto longest_figure = [&](const auto& pick) {
    const planner::Text* found = nullptr;
    for (const planner::Text& figure : named) {
      if (!figure.empty() && pick(figure) && (!found || figure.size() > found->size()))
        found = &figure;
    }
    return found;
  };
  // Each plus, and the blanks around it, is walked once. 加 is a plus only where a member stands
  // right after it, which 加拿大 of 美国加拿大 is not, unless the account names one 拿大.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != U'+' && text[at] != U'＋' && text[at] != U'加') continue;
    planner::TextView before = view.substr(0, planner::skip_blanks_back(view, at));
    planner::TextView after = view.substr(planner::skip_blanks(view, at + 1));
    // 美国加上日本: 上 goes with 加 where a member follows it, which 加上周 holds none of.
    std::size_t plus_end = at + 1;
    if (text[at] == U'加' && after.starts_with(U'上')) {
      const std::size_t past = text.size() - after.size() + 1;
      const planner::TextView rest = view.substr(planner::skip_blanks(view, past));
      if (std::ranges::any_of(
              written, [&](const planner::Text& member) { return rest.starts_with(member); })) {
        after = rest;
        plus_end = past;
      }
    }
    // 美国的销量加日本的销量: the figure of the first member stands before the plus.
    const planner::Text* figure_before =
        longest_figure([&](const planner::Text& figure) { return before.ends_with(figure); });
    if (figure_before) {
      before.remove_suffix(figure_before->size());
      if (before.ends_with(U'的')) before.remove_suffix(1);
    }
    // 美国站加日本站: a country's site is the country.
    for (const std::u32string_view site :
         {std::u32string_view(U"站点"), std::u32string_view(U"站")}) {
      if (!before.ends_with(site)) continue;
      const planner::TextView country = before.substr(0, before.size() - site.size());
      if (std::ranges::any_of(
              written, [&](const planner::Text& member) { return country.ends_with(member); }))
        before = country;
      break;
    }
    if (std::ranges::none_of(written,
                             [&](const planner::Text& member) { return before.ends_with(member); }))
      continue;
    std::size_t second = 0;  // the longest member right after the plus
    for (const planner::Text& member : written) {
      if (after.starts_with(member)) second = std::max(second, member.size());
    }
    if (second == 0) continue;
    // 美国的销量加日本的销售额 adds no one figure up: each member keeps its own.
    if (figure_before) {
      planner::TextView rest = after.substr(planner::skip_blanks(after, second));
      if (rest.starts_with(U'的')) rest = rest.substr(planner::skip_blanks(rest, 1));
      const planner::Text* figure_after =
          longest_figure([&](const planner::Text& figure) { return rest.starts_with(figure); });
      if (figure_after && *figure_after != *figure_before) continue;
    }
    pluses.push_back({at, plus_end});
  }
  return pluses;
}

bool joined_by_plus(const py::Str& query, const py::Str& requested,
                    const std::vector<py::Str>& figures) {
  return !plus_words(query, requested, figures).empty();
}

bool summed_by_plus(const py::Dict& execution, const py::Str& query) {
  const std::vector<py::Str> figures = figure_labels(execution);
  return std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& record) {
        return record.is<py::Dict>() &&
               joined_by_plus(query, text_of(record.get("requested_value")), figures);
      });
}

bool asks_their_sum(const py::Str& query) {
  const py::Str lower = query.lower();
  return std::ranges::any_of(SUM_WORDS,
                             [&](const char* word) { return lower.contains(py::Str(word)); });
}

namespace {
// Words that keep each member's own figure, or ask which of them: 各自, 分别, 按国家, 每天, 哪个;
// and a sum set against another member (加起来比加拿大多多少), whose own note says what to add.
constexpr py::Regex EACH_RE{
    "各|分别|分开|按|每|谁|哪|比(?!例|重)|(?<![a-z])(?:each|which|who|by|vs|than)(?![a-z])",
    py::Regex::IGNORE_CASE};
}  // namespace

bool sums_listed_members(const py::Str& query) {
  return asks_their_sum(query) && !EACH_RE.search(query.lower());
}

std::size_t before_whole_word(const planner::Text& query, std::size_t at) {
  const std::size_t before = planner::skip_blanks_back(query, at);
  const planner::TextView text(query);
  for (const std::u32string_view whole :
       {std::u32string_view(U"整个"), std::u32string_view(U"全")}) {
    if (before >= whole.size() && text.substr(before - whole.size(), whole.size()) == whole)
      return planner::skip_blanks_back(query, before - whole.size());
  }
  return before;
}

bool after_share_verb(const planner::Text& query, const planner::Span& member) {
  const std::size_t before = before_whole_word(query, member.start);
  return before > 0 && query[before - 1] == U'占';
}

namespace {

// The members of `members` that `query` writes, as resolved or as asked, where `kept` holds.
template <typename Kept>
std::vector<py::Str> members_written(const py::Object& members, const py::Str& query,
                                     const py::Str& requested, const Kept& kept) {
  const planner::Text text = query.code_points();
  const std::vector<py::Str> values = texts_of(members);
  std::vector<py::Str> asked = requested.split(py::Str("、"));
  if (asked.size() != values.size()) asked.clear();
  const auto written = [&](const py::Str& form) {
    const planner::Text folded = form.code_points();
    return !folded.empty() && std::ranges::any_of(planner::literal_spans(folded, text), kept);
  };
  std::vector<py::Str> found;
  for (std::size_t at = 0; at < values.size(); ++at) {
    if (written(values[at]) || (!asked.empty() && written(asked[at]))) found.push_back(values[at]);
  }
  return found;
}

}  // namespace

std::vector<py::Str> members_within_share(const py::Object& members, const py::Str& query,
                                          const planner::Span& share, const py::Str& requested) {
  return members_written(members, query, requested, [&](const planner::Span& span) {
    return span.start > share.start && span.end <= share.end;
  });
}

std::vector<py::Str> members_before(const py::Object& members, const py::Str& query, std::size_t at,
                                    const py::Str& requested) {
  return members_written(members, query, requested,
                         [&](const planner::Span& span) { return span.end <= at; });
}

py::Str share_of_members_zh(const py::Object& members, const std::vector<py::Str>& bases,
                            const py::Str& rows, const py::Str& share, const py::Str& periods,
                            bool summed, bool each_as_well,
                            const std::vector<py::Str>& parts_in_whole) {
  std::vector<py::Str> parts = parts_in_whole;
  for (const py::Str& member : texts_of(members)) {
    if (parts_in_whole.empty() && std::ranges::find(bases, member) == bases.end())
      parts.push_back(member);
  }
  const py::Str base = quoted(bases);
  if (parts.empty()) {
    // 各渠道销售额占星禾-美国多少: each row against the member.
    return py::format(
        "用户要求的是各行占{}的比例（{}）：查询结果不含占比列，本次逐行返回{}的数值，须以每行的数值分别"
        "除以{}的数值（多个成员时为其合计）作答{}，不得以所有行的合计作分母，也不得把数值本身当作占比汇报。",
        base, share, rows, base, periods);
  }
  const py::Str part = quoted(parts);
  // 日本和加拿大占美国的比例: each part's own share of the whole, unless their sum is asked.
  if (parts.size() > 1 && !summed) {
    return py::format(
        "用户要求的是{}各自占{}的比例（{}）：查询结果不含占比列，本次不按这些成员筛选，逐行返回{}的数值，须以"
        "每个成员的数值分别除以{}的数值（多个成员时为其合计）作答{}，并写明作为整体的数值；原文没有要求"
        "这些成员合起来的占比，不得把它们相加后的占比当作各自的占比汇报，不得以所有行的合计作分母，也不得"
        "把数值本身当作占比汇报。",
        part, base, share, rows, base, periods);
  }
  // 日本和加拿大占美国的比例分别多少，加起来呢: each part's share and their sum's.
  if (parts.size() > 1 && each_as_well) {
    return py::format(
        "用户要求的是{}各自占{}的比例，以及它们合计占{}的比例（{}）：查询结果不含占比列，本次不按这些成员筛选，"
        "逐行返回{}的数值，须以每个成员的数值分别除以{}的数值（多个成员时为其合计）给出各自的占比，再以这些成员"
        "的数值之和除以同一数值给出合计的占比{}，并写明作为整体的数值；两种占比都须作答，不得以合计的占比代替"
        "各自的占比，不得以所有行的合计作分母，也不得把数值本身当作占比汇报。",
        part, base, base, share, rows, base, periods);
  }
  return py::format(
      "用户要求的是{}占{}的比例（{}）：查询结果不含占比列，本次不按这些成员筛选，逐行返回{}的数值，须以"
      "{}的数值（多个成员时为其合计）除以{}的数值（多个成员时为其合计）作答{}，不得以所有行的合计作分母，"
      "也不得把数值本身当作占比汇报。",
      part, base, share, rows, part, base, periods);
}

}  // namespace kelvra::corvane
