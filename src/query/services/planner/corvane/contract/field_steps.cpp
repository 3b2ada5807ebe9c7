#include "field_steps.h"

#include "../text.h"
#include "english_where.h"
#include "field_words.h"
#include "joined_ranks.h"
#include "rank_figure.h"
#include "rank_groups.h"
#include "step_parts.h"

namespace kelvra::corvane {
namespace {

using planner::CLAUSE_ENDS;
// A clause ending so picks among the rows named in it: 前三的国家里, 前三的国家当中.
constexpr std::u32string_view AMONG_ENDS[] = {U"里面", U"当中", U"之中", U"里头",
                                              U"里",   U"中",   U"内"};
// A clause opening so carries on the one before it, whose rows it ranks again or asks about:
// 它在哪个国家卖得最好, 分别在哪个国家, 其中哪个ASIN最高.
constexpr std::u32string_view CARRIED_ON[] = {U"它", U"其", U"那",   U"这",   U"在", U"分别",
                                              U"各", U"都", U"主要", U"是在", U"再", U"然后"};
// Words that point back at a row named before: 它, 其, 该.
constexpr std::u32string_view POINTING = U"它其该";
// Where something sells mostly: 主要在哪个国家, 大多在哪个渠道.
constexpr std::u32string_view MOSTLY[] = {U"主要", U"大多", U"大部分", U"基本上", U"基本", U"多半"};
// After the verb, a clause may close with a particle: 在哪个国家卖的呢.
constexpr std::u32string_view CLOSING = U"的呢啊呀吧么嘛";
constexpr std::size_t WHERE_REACH = 16;

bool is_clause_end(char32_t c) {
  return CLAUSE_ENDS.find(c) != std::u32string_view::npos || py::is_space(c);
}

struct Clause {
  planner::Span span;
  std::optional<std::size_t> field;  // the one dimension it names
  std::optional<planner::Span> rank;
  bool which = false;  // 哪 or 谁 asks of it
};

// The dimensions whose labels a clause names.
std::vector<std::size_t> fields_named(planner::TextView clause,
                                      const std::vector<py::Dict>& dimensions) {
  std::vector<std::size_t> named;
  for (std::size_t at = 0; at < dimensions.size(); ++at) {
    for (const py::Str& label : labels_written(dimensions[at])) {
      if (!planner::literal_spans(label.code_points(), clause).empty()) {
        named.push_back(at);
        break;
      }
    }
  }
  return named;
}

// The clauses that name one field each; a question of many clauses keeps only those, so that each
// rank is then placed once.
std::vector<Clause> clauses_of(const planner::Text& points,
                               const std::vector<py::Dict>& dimensions) {
  std::vector<Clause> clauses;
  for (std::size_t at = 0; at < points.size();) {
    if (is_clause_end(points[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < points.size() && !is_clause_end(points[end])) ++end;
    const planner::TextView words = planner::TextView(points).substr(at, end - at);
    const auto named = fields_named(words, dimensions);
    if (named.size() > 1) return {};
    if (named.size() == 1) {
      clauses.push_back({{at, end}, named.front()});
      clauses.back().which = words.find(U'哪') != words.npos || words.find(U'谁') != words.npos;
    }
    at = end;
  }
  return clauses;
}

bool picks_among(planner::TextView clause) {
  return std::ranges::any_of(AMONG_ENDS,
                             [&](std::u32string_view word) { return clause.ends_with(word); });
}

bool carries_on(planner::TextView clause) {
  return std::ranges::any_of(CARRIED_ON,
                             [&](std::u32string_view word) { return clause.starts_with(word); });
}

}  // namespace

py::Str step_figure(const py::Str& text, std::size_t from, std::size_t to,
                    const std::vector<py::Dict>& metrics) {
  if (metrics.size() == 1) return text_of(metrics.front().get("label_zh"));
  if (metrics.empty() || from >= to) return {};
  const auto ranked = ranked_figure(text.slice(from, to), metrics);
  return ranked ? text_of(ranked->metric.get("label_zh")) : py::Str();
}

py::Str summed(const py::Str& figure) {
  return figure.empty() ? py::Str("数值") : py::format("“{}”", figure);
}

namespace {

// One of two ranks asked together: its field's label, its rank's words and the figure it ranks by.
struct Step {
  py::Str field;
  py::Str rank;
  py::Str figure;
};

// `rows` are the fields of each row as the answer names them: 国家与ASIN.
FieldSteps ranks_apart_note(const Step& first, const Step& second, const py::Str& rows,
                            const py::Str& sorted) {
  const bool named = !first.figure.empty() && !second.figure.empty();
  const bool apart = named && first.figure != second.figure;
  const py::Str basis =
      named ? apart ? py::Str("（两个名次所用的指标不同，各按各的取）") : py::Str()
            : py::Str("（每个名次用原文为它写明的指标，没有写明时用排序所用的指标）");
  return {
      py::format(
          "用户在一句中问了两个名次：「{0}」的{2}，以及「{1}」的{3}，各问各的，不是问{8}的哪一个组合："
          "查询模板只能按一种方式排序和截断，本次{4}，每行是一个{8}的组合；回答须分别作答：把每个{2}各行的"
          "{5}相加，按合计取「{0}」的{2}；再把每个{3}各行的{6}相加，按合计取「{1}」的{3}{7}；两个答案各自写出，"
          "不得把第一行的组合当作答案，也不得当作 Top N 汇报。",
          first.rank, second.rank, first.field, second.field, rows_sorted(sorted, named),
          summed(first.figure), summed(second.figure), basis, rows),
      apart};
}

// Where the label after the 哪 at `at` starts: past 个, 一个 or 家 (哪个国家, 哪家渠道), and past
// 些 where `many` (哪些国家).
std::size_t after_which(const planner::Text& points, std::size_t at, bool many) {
  const std::size_t next = planner::skip_blanks(points, at + 1);
  for (const std::u32string_view count : {U"一个", U"个", U"家", U"些"}) {
    if ((many || count != U"些") && planner::starts_at(points, next, count))
      return planner::skip_blanks(points, next + count.size());
  }
  return next;
}

struct Which {
  std::size_t at;
  std::size_t field;
  std::size_t end;  // where the field's label ends
};

// Each 哪 (哪个, 哪一个) right before a field's label, and each English which before a field word:
// 哪个国家, 哪一个ASIN, which country; none past the third.
std::vector<Which> whiches(const py::Str& text, const std::vector<py::Dict>& dimensions) {
  const planner::Text points = text.code_points();
  std::vector<Which> found;
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : dimensions)
    labels.push_back(planner::normalized(dimension.get("label_zh")));
  for (const planner::Span& which : planner::term_spans(U"which", points)) {
    if (found.size() == 3) break;
    const std::size_t next = planner::skip_blanks(points, which.end);
    if (const auto field = english_field_at(points, next, labels))
      found.push_back({which.start, field->first, field->second});
  }
  if (!found.empty()) return found;
  for (std::size_t at = points.find(U'哪'); at != planner::Text::npos && found.size() < 3;
       at = points.find(U'哪', at + 1)) {
    const std::size_t next = after_which(points, at, false);
    for (std::size_t field = 0; field < dimensions.size(); ++field) {
      for (const py::Str& label : labels_written(dimensions[field])) {
        if (!label.empty() && text.starts_with(label, next)) {
          found.push_back({at, field, next + label.size()});
          break;
        }
      }
      if (!found.empty() && found.back().at == at) break;
    }
  }
  return found;
}

// 哪个国家销量最高、哪个ASIN卖得最好 and 哪个国家销量最高以及哪个ASIN卖得最好: two 哪 of two
// fields, each with a rank after it before the next, and none before the first. 哪个国家哪个ASIN
// 销量最高 has no rank between them: it asks for the pair, which may be one of the two steps
// (哪个国家销量最高，哪个渠道哪个ASIN最好).
std::optional<FieldSteps> whiches_apart_zh(const py::Str& text, const AskedRanks& ranks,
                                           const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics,
                                           const py::Str& sorted) {
  std::vector<Which> found = whiches(text, dimensions);
  const auto ranked_between = [&](std::size_t from, std::size_t to) {
    return std::ranges::any_of(ranks.spans, [&](const planner::Span& span) {
      return span.start >= from && span.start < to;
    });
  };
  // The pair, as the step names it (渠道与ASIN的组合), and where it stands among the steps.
  py::Str pair;
  std::size_t paired = 0;
  if (found.size() == 3 && dimensions.size() == 3 && found[0].field != found[1].field &&
      found[1].field != found[2].field && found[0].field != found[2].field) {
    paired = ranked_between(found[0].end, found[1].at) ? 1 : 0;
    if (ranked_between(found[paired].end, found[paired + 1].at)) return std::nullopt;
    pair = py::format("{}与{}的组合", label_of(dimensions[found[paired].field]),
                      label_of(dimensions[found[paired + 1].field]));
    found[paired].end = found[paired + 1].end;
    found.erase(found.begin() + static_cast<std::ptrdiff_t>(paired) + 1);
  } else if (dimensions.size() != 2) {
    return std::nullopt;
  }
  if (found.size() != 2 || found[0].field == found[1].field) return std::nullopt;
  if (ranked_between(0, found[0].at)) return std::nullopt;
  // 哪个ASIN销量最高，它在哪个国家卖得最好 asks of the first one's rows: a step, not two questions.
  const planner::Text points = text.code_points();
  const planner::TextView between =
      planner::TextView(points).substr(found[0].end, found[1].at - found[0].end);
  if (asks_where(text, found[1].at) || between.find_first_of(POINTING) != planner::TextView::npos)
    return std::nullopt;
  const auto first = last_rank(ranks, found[0].end, found[1].at);
  const auto second = last_rank(ranks, found[1].end, text.size());
  if (!first || !second) return std::nullopt;
  const auto field = [&](std::size_t step) {
    return !pair.empty() && step == paired ? pair : label_of(dimensions[found[step].field]);
  };
  py::List labels;
  for (const py::Dict& dimension : dimensions) labels.append(label_of(dimension));
  const py::Str rows = pair.empty() ? py::format("{}与{}", field(0), field(1))
                                    : py::format("{}、{}与{}", labels[0], labels[1], labels[2]);
  return ranks_apart_note(
      {field(0), rank_words(text, *first), step_figure(text, found[0].at, found[1].at, metrics)},
      {field(1), rank_words(text, *second), step_figure(text, found[1].at, text.size(), metrics)},
      rows, sorted);
}

}  // namespace

std::optional<FieldSteps> ranks_apart_zh(const py::Str& text, const AskedRanks& ranks,
                                         const std::vector<py::Dict>& dimensions,
                                         const std::vector<py::Dict>& metrics,
                                         const py::Str& sorted) {
  if (ranks.spans.size() < 2) return std::nullopt;
  if (auto apart = whiches_apart_zh(text, ranks, dimensions, metrics, sorted)) return apart;
  if (dimensions.size() != 2) return std::nullopt;
  const planner::Text points = text.code_points();
  // Each of two clauses names a field of its own and ranks it, and asks which: 销量最高的国家是
  // 哪个，销量最高的ASIN是哪个. A clause of the time alone (上个月) names neither; a rank outside
  // both (最差的呢) asks something else.
  // 销量前三的国家和销量最高的ASIN: two ranks joined, each of its own field.
  if (const auto joined = joined_ranks(text, ranks, dimensions, metrics)) {
    const auto step = [&](const JoinedRank& rank) {
      return Step{label_of(dimensions[rank.field]), rank_words(text, rank.rank),
                  step_figure(text, rank.words.start, rank.words.end, metrics)};
    };
    const Step first = step((*joined)[0]), second = step((*joined)[1]);
    return ranks_apart_note(first, second, py::format("{}与{}", first.field, second.field), sorted);
  }
  std::vector<Clause> asked = clauses_of(points, dimensions);
  if (asked.size() != 2 || *asked[0].field == *asked[1].field) return std::nullopt;
  for (const planner::Span& span : ranks.spans) {
    const auto inside = [&](const Clause& clause) {
      return span.start >= clause.span.start && span.end <= clause.span.end;
    };
    if (!inside(asked[0]) && !inside(asked[1])) return std::nullopt;
  }
  for (Clause& clause : asked) {
    clause.rank = last_rank(ranks, clause.span.start, clause.span.end);
    if (!clause.rank || !clause.which) return std::nullopt;
  }
  const planner::TextView view(points);
  const auto words = [&](planner::Span span) {
    return view.substr(span.start, span.end - span.start);
  };
  if (picks_among(words(asked[0].span)) || carries_on(words(asked[1].span))) return std::nullopt;
  const auto step = [&](const Clause& clause) {
    return Step{label_of(dimensions[*clause.field]), rank_words(text, *clause.rank),
                step_figure(text, clause.span.start, clause.span.end, metrics)};
  };
  const Step first = step(asked[0]), second = step(asked[1]);
  return ranks_apart_note(first, second, py::format("{}与{}", first.field, second.field), sorted);
}

std::optional<std::size_t> asked_of(const py::Str& text, const py::Dict& field, std::size_t from) {
  const planner::Text points = text.code_points();
  const std::vector<py::Str> labels = labels_written(field);
  for (std::size_t at = points.find(U'哪', from); at != planner::Text::npos;
       at = points.find(U'哪', at + 1)) {
    const std::size_t next = after_which(points, at, true);
    if (std::ranges::any_of(labels, [&](const py::Str& label) {
          return !label.empty() && text.starts_with(label, next);
        }))
      return at;
  }
  return std::nullopt;
}

std::optional<planner::Span> among_word_before(planner::TextView text, std::size_t at) {
  std::size_t back = planner::skip_blanks_back(text, at);
  while (back > 0 && (text[back - 1] == U'，' || text[back - 1] == U',')) --back;
  back = planner::skip_blanks_back(text, back);
  for (const std::u32string_view word : AMONG_ENDS) {
    if (text.substr(0, back).ends_with(word)) return planner::Span{back - word.size(), back};
  }
  return std::nullopt;
}

std::optional<std::size_t> pick_among_opens(planner::TextView text, std::size_t at) {
  if (const auto word = among_word_before(text, at)) return word->start;
  // 前三的国家，哪个ASIN卖得最好: a comma alone picks among the rows named before it too.
  const std::size_t back = planner::skip_blanks_back(text, at);
  if (back > 0 && (text[back - 1] == U'，' || text[back - 1] == U',')) return back - 1;
  return std::nullopt;
}

bool asks_members(const py::Str& text, std::size_t at) {
  const planner::Text points = text.code_points();
  const std::size_t back = planner::skip_blanks_back(points, at);
  return back > 0 && points[back - 1] == U'有';
}

bool where_follows(const py::Str& text, std::size_t from) {
  const planner::Text points = text.code_points();
  const planner::TextView view(points);
  std::size_t at = planner::skip_blanks(points, from);
  for (const std::u32string_view word : MOSTLY) {
    if (view.substr(at).starts_with(word)) {
      at += word.size();
      break;
    }
  }
  if (at < points.size() && (points[at] == U'都' || points[at] == U'是')) ++at;
  if (at >= points.size() || points[at] != U'在') return false;
  at = planner::skip_blanks(points, at + 1);
  return at < points.size() && points[at] == U'哪';
}

bool asks_where(const py::Str& text, std::size_t at) {
  const planner::Text points = text.code_points();
  const std::size_t back = planner::skip_blanks_back(points, at);
  return back > 0 && points[back - 1] == U'在';
}

planner::Spans field_step_words(const py::Str& text) {
  const planner::Text points = text.code_points();
  const planner::TextView view(points);
  planner::Spans words;
  // 前三的国家里面哪个ASIN: the word that picks among the rows before 哪.
  for (std::size_t at = points.find(U'哪'); at != planner::Text::npos;
       at = points.find(U'哪', at + 1)) {
    if (const auto among = among_word_before(view, at)) words.push_back(*among);
  }
  // 主要在哪个国家卖的: where something sells.
  for (std::size_t at = points.find(U'在'); at != planner::Text::npos;
       at = points.find(U'在', at + 1)) {
    const std::size_t which = planner::skip_blanks(points, at + 1);
    if (which >= points.size() || points[which] != U'哪') continue;
    std::size_t head = at;
    if (head > 0 && points[head - 1] == U'是') --head;
    for (const std::u32string_view word : MOSTLY) {
      if (view.substr(0, head).ends_with(word)) {
        words.push_back({head - word.size(), head});
        break;
      }
    }
    // 卖 closing the clause that asks where: 在哪个国家卖, 是在哪个渠道卖的.
    for (std::size_t sold = which + 1; sold < points.size() && sold < which + WHERE_REACH; ++sold) {
      if (CLAUSE_ENDS.find(points[sold]) != std::u32string_view::npos) break;
      if (points[sold] != U'卖') continue;
      std::size_t end = sold + 1;
      for (const std::u32string_view more : {U"出去", U"出", U"掉"}) {
        if (planner::starts_at(points, end, more)) {
          end += more.size();
          break;
        }
      }
      while (end < points.size() && CLOSING.find(points[end]) != std::u32string_view::npos) ++end;
      // A blank closes it too: 是在哪个国家卖的 上个月.
      if (end == points.size() || is_clause_end(points[end])) words.push_back({sold, end});
      break;
    }
  }
  return words;
}

}  // namespace kelvra::corvane