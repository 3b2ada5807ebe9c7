#include "follow_ups.h"

#include <algorithm>

#include "../text.h"
#include "code_labels.h"
#include "follow_up_clauses.h"

namespace kelvra::corvane {
namespace {

// What asks a member's share of the whole rather than its figure: 占比, 比例, 几成.
constexpr const char* SHARE_WORDS[] = {"占", "比例", "比重", "份额", "百分比", "几成"};

FollowUp follow_up_of(const py::Str& query, std::size_t lead, planner::Span member,
                      const Clause& clause) {
  const py::Str written = query.slice(lead + clause.whole.start, lead + clause.whole.end);
  FollowUp follow{{}, written.strip(py::Str(" \t\n，,。；;、")), clause.period, clause.rows};
  if (clause.whole.start < member.start)
    follow.words.push_back({lead + clause.whole.start, lead + member.start});
  if (member.end < clause.whole.end)
    follow.words.push_back({lead + member.end, lead + clause.whole.end});
  return follow;
}

// Where the question's normalised text starts in it: after its leading blanks. None where the
// offsets would not be the question's.
std::optional<std::size_t> lead_of(const py::Str& query, const planner::Text& text) {
  const py::Str nfkc = query.nfkc();
  const std::size_t lead = nfkc.size() - nfkc.lstrip().size();
  if (lead + text.size() > query.size()) return std::nullopt;
  return lead;
}

// 国家：加拿大 美国 本月销售额分别多少: a field's name and a colon before the clause lead the
// members it lists, and ask nothing of their own before them.
bool after_a_label(const planner::Text& text, std::size_t start) {
  std::size_t colon = std::min(start, text.size());
  while (colon > 0 && py::is_space(text[colon - 1])) --colon;
  if (colon == 0 || (text[colon - 1] != U':' && text[colon - 1] != U'\uFF1A')) return false;
  --colon;
  std::size_t end = colon;
  while (end > 0 && py::is_space(text[end - 1])) --end;
  constexpr std::size_t LONGEST_LABEL = 6;
  return end > 0 && end <= LONGEST_LABEL &&
         std::none_of(text.begin(), text.begin() + end,
                      [](char32_t point) { return !py::is_word(point); });
}

}  // namespace

std::vector<FollowUp> follow_ups(const py::Str& query, const std::vector<py::Str>& members) {
  const planner::Text text = normalize(query).code_points();
  const auto lead = lead_of(query, text);
  if (!lead) return {};
  std::vector<std::pair<planner::Span, std::size_t>> named;  // each member where it stands
  for (std::size_t at = 0; at < members.size(); ++at) {
    const planner::Text member = normalize(members[at]).code_points();
    if (member.empty()) continue;
    for (const planner::Span& span : planner::term_spans(member, text))
      named.emplace_back(span, at);
  }
  std::ranges::sort(named, {}, [](const auto& entry) { return entry.first.start; });
  std::vector<FollowUp> found;
  for (std::size_t at = 1; at < named.size();) {
    // Members listed in one clause ask together: 二部和一部呢.
    std::size_t last = at;
    while (last + 1 < named.size() &&
           is_joint(between(text, named[last].first.end, named[last + 1].first.start)))
      ++last;
    const planner::Span members_asked{named[at].first.start, named[last].first.end};
    const auto in_clause = [&](std::size_t which) {
      return std::any_of(named.begin() + at, named.begin() + last + 1,
                         [&](const auto& entry) { return entry.second == which; });
    };
    auto clause = clause_around(text, members_asked);
    if (clause && clause->rows) clause.reset();
    // Another member is named before the clause, apart from it.
    const bool after_another =
        clause && std::any_of(named.begin(), named.begin() + at, [&](const auto& entry) {
          return !in_clause(entry.second) && entry.first.end <= clause->whole.start &&
                 apart(text, entry.first.end, clause->whole.start,
                       clause->lead && clause->lead->alone);
        });
    if (after_another) found.push_back(follow_up_of(query, *lead, members_asked, *clause));
    at = last + 1;
  }
  return found;
}

std::optional<FollowUp> follow_up_after_none(const py::Str& query, const py::Str& member) {
  const planner::Text text = normalize(query).code_points();
  const auto lead = lead_of(query, text);
  const planner::Text written = normalize(member).code_points();
  if (!lead || written.empty()) return std::nullopt;
  const planner::Spans spans = planner::term_spans(written, text);
  if (spans.size() != 1) return std::nullopt;
  // 款号 QM10024 上月卖了多少: the label leads the code, and asks nothing before it.
  if (labelled_code_at(text, spans.front().start)) return std::nullopt;
  auto clause = clause_around(text, spans.front());
  if (!clause) clause = figure_first_clause(text, spans.front());
  if (!clause || after_a_label(text, clause->whole.start)) return std::nullopt;
  return follow_up_of(query, *lead, spans.front(), *clause);
}

namespace {

// The follow-up clause that lists every one of `members` together after a question that names
// none of them: 上周销量 九部和二部金额多少.
std::optional<FollowUp> listed_after_none(const py::Str& query,
                                          const std::vector<py::Str>& members) {
  const planner::Text text = normalize(query).code_points();
  const auto lead = lead_of(query, text);
  if (!lead || members.size() < 2) return std::nullopt;
  planner::Spans named;
  for (const py::Str& member : members) {
    const planner::Text written = normalize(member).code_points();
    const planner::Spans spans =
        written.empty() ? planner::Spans() : planner::term_spans(written, text);
    if (spans.size() != 1) return std::nullopt;
    named.push_back(spans.front());
  }
  std::ranges::sort(named, {}, &planner::Span::start);
  // 九部和二部, 美国、日本, or side by side with nothing between (美国加拿大呢).
  for (std::size_t at = 1; at < named.size(); ++at) {
    const planner::TextView rest = between(text, named[at - 1].end, named[at].start);
    if (!rest.empty() && !is_joint(rest)) return std::nullopt;
  }
  const planner::Span listed{named.front().start, named.back().end};
  auto clause = clause_around(text, listed);
  // 多少件是美国和日本的: the figure asked before the members.
  if (!clause) clause = figure_first_clause(text, listed);
  if (!clause || after_a_label(text, clause->whole.start)) return std::nullopt;
  FollowUp follow = follow_up_of(query, *lead, listed, *clause);
  // 美国和日本的占比呢, 九部和二部的比例呢 ask their shares of the whole, which the share reader
  // plans.
  if (follow.words.empty() || std::ranges::any_of(SHARE_WORDS, [&](const char* word) {
        return follow.written.contains(word);
      }))
    return std::nullopt;
  return follow;
}

}  // namespace

std::optional<FollowUp> follow_ups_after_none(const py::Str& query,
                                              const std::vector<py::Str>& members) {
  if (members.empty()) return std::nullopt;
  std::vector<FollowUp> found;
  for (const py::Str& member : members) {
    auto follow = follow_up_after_none(query, member);
    if (!follow || follow->words.empty()) return listed_after_none(query, members);
    found.push_back(std::move(*follow));
  }
  // The clauses as the question writes them, whatever order the filter keeps its members in.
  std::ranges::sort(found, {}, [](const FollowUp& follow) { return follow.words.front().start; });
  FollowUp all;
  py::List clauses;
  for (const FollowUp& follow : found) {
    extend(all.words, follow.words);
    clauses.append(follow.written);
    all.rows = all.rows || follow.rows;
  }
  all.written = py::Str("”“").join(clauses);
  return all;
}

}  // namespace kelvra::corvane
