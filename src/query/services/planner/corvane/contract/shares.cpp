#include "shares.h"

#include <algorithm>
#include <optional>

#include "../../common/figure_names.h"
#include "../visible_whole.h"
#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

// Longest first, so that 占比例 is read whole.
constexpr const char* SHARE_WORDS[] = {"百分比",     "占比例",  "占比",       "比例",
                                       "比重",       "份额",    "percentage", "percent",
                                       "proportion", "portion", "share",      "how much of"};
// Each row's part asked with 各 (各占多少, 各自占比, 分别占几成): a share right after a figure
// (销售额各占多少), or anywhere once a share is asked (占比最大，各占多少).
constexpr py::Regex EACH_SHARE_RE{
    "(?:各自?|分别)\\s*+占\\s*+(?:了\\s*+)?(?:比|多少|几成|百分之几|多大)?(?:\\s*+的?\\s*+(?:比例|比重|份额|百分比))?"};
// Between a figure and its share: 销量的占比, 销售额 占比, 销售额及占比, 销量以及占比,
// 销售额、占比, 销售额里占比.
constexpr std::u32string_view JOINERS = U"的 以及和与、里中";
// Words that hang a share on the figure before them, past the rank asked of it: 销售额排名+占比,
// 销量排名带占比, 销售额排个名 顺便算下占比, 销售额，再给个占比.
constexpr std::size_t ATTACH_REACH = 16;
constexpr py::Regex ATTACHED_RE{
    "(?:(?:[+&,，、]|带上?|加上?|附上?|外加|顺便|顺带|同时|再|并且?|以及|还有|还要|给个|给出|算下|算一下|"
    "算算|看下|看一下|列下|列一下|带个|加个|贡献度?)\\s*+)+$"};
// 各渠道销量占多少, 各国家可售库存占几成, 各部门贡献了百分之几: each row's share where the rows
// are broken down, though no share word stands by the figure. 贡献了多少 alone is an amount.
// 占总销售额的百分比 and 占星禾多少 hold the whole they are taken of.
constexpr py::Regex ROW_SHARE_RE{
    "占\\s*+(?![比用据领有满])(?:了\\s*+)?(?:[^，。,;；!?！？\\n]{0,12}?(?:的\\s*+)?(?:(?:多少|多大)\\s*+的?\\s*+"
    "(?:比例|比重|份额|百分比)|比例|比重|份额|百分比|几成|百分之几|百分之多少)|"
    "[^，。,;；!?！？\\n]{0,12}?(?:的\\s*+)?(?:多少|多大))"
    "|贡献\\s*+(?:了\\s*+)?(?:多少比例|多大比例|多少比重|百分之几|百分之多少|几成|"
    "(?:多少|的)?[^，。,;；!?！？\\n\\s]{0,8}?的?(?:占比|比例|比重|份额))"};
// 占本月, 占整个11月, 占全年的: a period as the whole, closing its clause.
constexpr py::Regex PERIOD_WHOLE_SHARE_RE{
    "占\\s*+(?:了\\s*+)?(?:整个|整|全|全部)?\\s*+[^，。,;；!?！？\\n\\s占]{0,8}?"
    "(?:年|月份?|季度?|周|星期|礼拜)\\s*+(?:的\\s*+)?(?=[，。,;；!?！？\\n]|$)"};
// A percentage asked of a change: 少了多少 百分比, 涨了多少百分比, 增长的百分比. It is the change
// over the period compared with, no share of a whole.
constexpr std::size_t CHANGE_REACH = 12;
constexpr py::Regex CHANGE_BEFORE_RE{
    "(?:(?:涨|跌|升|降|增|减|增长|增加|下降|下滑|上涨|提升|提高|减少|变化|变动)\\s*+(?:了\\s*+)?|"
    "[少多]\\s*+了\\s*+)(?:多少\\s*+)?(?:的\\s*+)?$"};
constexpr py::Regex RANKED_RE{"(?:排名|排行榜?|排序|排个名|排个序|排一下|排下|排列)\\s*+$"};
// Between an English share's 「of」 and its figure: share of the total sales, % of all units.
// Longest first.
constexpr std::u32string_view WHOLE_WORDS[] = {U"the total", U"total",   U"all the",
                                               U"all",       U"overall", U"the"};

// The words that a part of an English share may take before its whole: share of the US site in
// total sales.
constexpr std::size_t PART_WORDS = 3;

// Where the figure of an English share starts: after the word, 「of」, the words of the whole
// (「the」, 「total」) and blanks, and where the part stands first, after its words and 「in」 or
// 「of」 with the whole (share of US in total sales); `end` where no 「of」 follows (「% of」 holds
// its own).
struct FigureAfter {
  std::size_t at;
  std::optional<std::size_t> past_part;
};

FigureAfter figure_after(planner::TextView question, std::size_t end) {
  const auto blanks = [&](std::size_t at) {
    while (at < question.size() && question[at] == U' ') ++at;
    return at;
  };
  const auto word_at = [&](std::size_t at, std::u32string_view word) {
    return question.substr(at).starts_with(word) && at + word.size() < question.size() &&
           question[at + word.size()] == U' ';
  };
  std::size_t at = blanks(end);
  if (at == end) return {end, std::nullopt};
  if (!question.substr(0, end).ends_with(U"of")) {
    if (!word_at(at, U"of")) return {end, std::nullopt};
    at = blanks(at + 2);
  }
  const auto whole_at = [&](std::size_t from) -> std::optional<std::size_t> {
    for (const std::u32string_view whole : WHOLE_WORDS) {
      if (word_at(from, whole)) return blanks(from + whole.size());
    }
    return std::nullopt;
  };
  if (const auto figure = whole_at(at)) return {*figure, std::nullopt};
  // The words after 「of」 may be the figure itself (share of sales of all countries), or the part.
  std::size_t word = at;
  for (std::size_t words = 0; words < PART_WORDS && word < question.size(); ++words) {
    while (word < question.size() && question[word] != U' ') ++word;
    word = blanks(word);
    for (const std::u32string_view joint : {U"in", U"of"}) {
      if (!word_at(word, joint)) continue;
      if (const auto figure = whole_at(blanks(word + joint.size()))) return {at, *figure};
    }
  }
  return {at, std::nullopt};
}

// Where the words that hang a share on a figure, and the rank before them, start, ending at `end`;
// `end` itself where none stand there.
struct Attached {
  std::size_t words, rank;
};

Attached attached_before(const py::Str& normalized_question, std::size_t end) {
  const auto back = [&](const py::Regex& form, std::size_t to) {
    return written_before(form, ATTACH_REACH, normalized_question, to).value_or(to);
  };
  const std::size_t words = back(ATTACHED_RE, end);
  return {words, words < end ? back(RANKED_RE, words) : end};
}

// Spans sorted by their starts, each with the farthest end of those up to it: whether one of them
// holds a span is one bisection, however many there are.
class Holders {
 public:
  explicit Holders(planner::Spans spans) : spans_(std::move(spans)) {
    std::ranges::sort(spans_, {}, &planner::Span::start);
    std::size_t farthest = 0;
    for (const planner::Span& span : spans_)
      reach_.push_back(farthest = std::max(farthest, span.end));
  }

  bool hold(const planner::Span& inner) const {
    const auto after = std::ranges::upper_bound(spans_, inner.start, {}, &planner::Span::start);
    return after != spans_.begin() && reach_[after - spans_.begin() - 1] >= inner.end;
  }

 private:
  planner::Spans spans_;
  std::vector<std::size_t> reach_;
};

// Where the non-empty spans start and where they end, each sorted.
struct Edges {
  std::vector<std::size_t> starts, ends;

  explicit Edges(const planner::Spans& spans) {
    for (const planner::Span& span : spans) {
      if (span.start >= span.end) continue;
      starts.push_back(span.start);
      ends.push_back(span.end);
    }
    std::ranges::sort(starts);
    std::ranges::sort(ends);
  }

  bool beside(std::size_t end_at, std::optional<std::size_t> start_at) const {
    return std::ranges::binary_search(ends, end_at) ||
           (start_at && std::ranges::binary_search(starts, *start_at));
  }
};

// 加起来占多少, 合计占几成, 一共占百分之几, 一共占总销售额多少, 合计占比, 加起来的占比, 占比之和,
// 占比加起来: the rows named before it, taken together.
#define SUMMED_ZH "(?:加起来|加在一起|加一起|合起来|合在一起|相加|合计|一共|总共|总计)"
#define SHARE_ZH "(?:占比|比例|比重|份额)"
constexpr py::Regex SUMMED_SHARE_RE{
    SUMMED_ZH
    "\\s*+(?:的\\s*+)?(?:能\\s*+)?占\\s*+(?:了\\s*+)?"
    "(?:(?:全部|整体|总体|所有|大盘|总)[^，。,;；!?！？\\n\\s的]{0,6}?\\s*+(?:的\\s*+)?)?"
    "(?:多少|几成|百分之几|多大比例|多少比例|多大比重|多少比重|比例|比重|百分比|份额|几个点)"
    "|" SUMMED_ZH "\\s*+(?:的\\s*+)?" SHARE_ZH "|" SHARE_ZH
    "\\s*+(?:的\\s*+)?(?:之和|总和|"
    "加起来|加在一起|合计|一共|总共)"};
#undef SHARE_ZH
#undef SUMMED_ZH

}  // namespace

py::Str labels_of(const std::vector<py::Dict>& fields) {
  py::List labels;
  for (const py::Dict& field : fields) labels.append(text_of(field.get("label_zh")));
  return py::Str("”“").join(deduplicate(labels));
}

std::optional<planner::Span> summed_share_word(const py::Str& normalized_question) {
  const std::optional<py::Match> found = SUMMED_SHARE_RE.search(normalized_question);
  if (!found) return std::nullopt;
  return planner::Span{found->start(), found->end()};
}

// What opens that disclosure after the rank.
constexpr const char* SUMMED_SHARE_ZH = "合计占全部的比例：查询结果不含占比列，本次按“";

py::Str summed_share_disclosure_zh(const std::vector<py::Dict>& metrics,
                                   const std::vector<py::Dict>& dimensions,
                                   const py::Object& limited, const py::Str& rank) {
  return py::format(
      "用户要求的是{}{}{}”逐行返回“{}”并返回完整结果集"
      "（未按 {} 行截断），须以排在前面的 {} 行之和除以所有行的合计作答，不得把这 {} 行之和或其中一行的"
      "占比当作结果汇报。",
      rank, SUMMED_SHARE_ZH, labels_of(dimensions), labels_of(metrics), limited, limited, limited);
}

bool is_summed_share_disclosure(const py::Str& note) {
  return note.starts_with(py::Str("用户要求的是")) && note.contains(py::Str(SUMMED_SHARE_ZH));
}

planner::Spans share_words(const py::Str& normalized_question, const planner::Spans& figures,
                           const planner::Spans& labels) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans words;
  for (const char* word : SHARE_WORDS) {
    const Holders longer(words);
    for (const planner::Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (!longer.hold(found)) words.push_back(found);
    }
  }
  // Canada % of total sales: a percent sign that no number holds, before 「of」 (20% of sales is
  // a share that bounds the figure).
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (question[at] != U'%') continue;
    const std::size_t before = planner::skip_blanks_back(question, at);
    if (before > 0 && py::is_decimal(question[before - 1])) continue;
    const std::size_t of = planner::skip_blanks(question, at + 1);
    if (of > at + 1 && planner::TextView(question).substr(of).starts_with(U"of ")) {
      words.push_back({at, at + 1});
    }
  }
  // A figure of its own, not a share word that the rules read as one (占比).
  const Holders held(words);
  planner::Spans own;
  for (const planner::Span& figure : figures) {
    if (figure.start < figure.end && !held.hold(figure)) own.push_back(figure);
  }
  const Edges figure_edges(own), label_edges(labels);
  planner::Spans shares;
  for (const planner::Span& word : words) {
    std::size_t start = word.start;
    while (start > 0 && JOINERS.find(question[start - 1]) != planner::TextView::npos) --start;
    // 销售额占全公司的比例: the whole claimed belongs to the share.
    if (const auto claimed = whole_claimed_before(normalized_question, word.start)) {
      if (figure_edges.beside(*claimed, std::nullopt) ||
          (!own.empty() && label_edges.beside(*claimed, std::nullopt))) {
        shares.push_back({*claimed, word.end});
        continue;
      }
    }
    const FigureAfter after = figure_after(question, word.end);
    const std::optional<std::size_t> figure_at =
        after.at > word.end ? std::optional<std::size_t>(after.at) : std::nullopt;
    const auto beside = [&](const Edges& edges) {
      return edges.beside(start, figure_at) ||
             (after.past_part && edges.beside(start, after.past_part));
    };
    if (beside(figure_edges) || (!own.empty() && beside(label_edges))) {
      shares.push_back(word);
      continue;
    }
    if (own.empty()) continue;
    // 销售额排名+占比: the rank is its own reader's, the words that join the share are the share's.
    const Attached attached = attached_before(normalized_question, start);
    const auto joins = [&](std::size_t at) {
      at = planner::skip_blanks_back(question, at);
      return figure_edges.beside(at, std::nullopt) || label_edges.beside(at, std::nullopt);
    };
    if (attached.words < start && (joins(attached.words) || joins(attached.rank))) {
      shares.push_back({attached.words, word.end});
      continue;
    }
    // 销售额九部占比多少, 各SKU销量及其占比: a Chinese share word where a figure is named is that
    // figure's share, wherever it stands; no dataset holds a figure of that name.
    if (question[word.start] > 0x7f &&
        !written_before(CHANGE_BEFORE_RE, CHANGE_REACH, normalized_question, word.start))
      shares.push_back(word);
  }
  return shares;
}

planner::Spans implied_row_shares(const std::vector<planner::FigureHit>& figures,
                                  bool broken_down) {
  constexpr std::u32string_view ROW_SHARES[] = {U"占比", U"比重", U"份额"};
  planner::Spans shares;
  for (const planner::FigureHit& hit : figures) {
    if (hit.figure->note == planner::figure_names::UNNAMED_SHARE_BY_AMOUNT &&
        (broken_down || std::ranges::find(ROW_SHARES, hit.figure->word) != std::end(ROW_SHARES)))
      shares.push_back(hit.span);
  }
  return shares;
}

planner::Spans broken_down_shares(const py::Str& normalized_question) {
  planner::Spans shares;
  for (const py::Match& word : ROW_SHARE_RE.find_all(normalized_question))
    shares.push_back({word.start(), word.end()});
  extend(shares, period_whole_shares(normalized_question));
  return shares;
}

planner::Spans period_whole_shares(const py::Str& normalized_question) {
  planner::Spans shares;
  for (const py::Match& word : PERIOD_WHOLE_SHARE_RE.find_all(normalized_question))
    shares.push_back({word.start(), word.end()});
  return shares;
}

bool asks_each_share(const py::Str& normalized_question) {
  return EACH_SHARE_RE.search(normalized_question).has_value();
}

planner::Spans each_share_words(const py::Str& normalized_question, const planner::Spans& shares,
                                const planner::Spans& figures) {
  const Edges figure_edges(figures);
  planner::Spans each;
  for (const py::Match& word : EACH_SHARE_RE.find_all(normalized_question)) {
    if (!shares.empty() || figure_edges.beside(word.start(), std::nullopt))
      each.push_back({word.start(), word.end()});
  }
  return each;
}

py::Str share_disclosure_zh(const std::vector<py::Dict>& metrics,
                            const std::vector<py::Dict>& dimensions, const py::Object& limited) {
  const py::Str rows =
      py::format("本次按“{}”逐行返回“{}”", labels_of(dimensions), labels_of(metrics));
  if (limited.truthy()) {
    return py::format(
        "用户要求的是占比：查询结果不含占比列，{}并返回完整结果集（未按前 {} 行截断），占比须以各行数值除以"
        "所有行的合计计算后再取前 {} 行，不得把数值本身或前 {} 行的合计当作占比的依据汇报。",
        rows, limited, limited, limited);
  }
  return py::format(
      "用户要求的是占比：查询结果不含占比列，{}，占比须以各行数值除以所有行的合计计算，不得把数值本身当作"
      "占比汇报。",
      rows);
}

}  // namespace kelvra::corvane
