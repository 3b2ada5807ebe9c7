#include "place_gaps.h"

#include "counts.h"

namespace kelvra::corvane {
namespace {

#define NUMERAL "[0-9０-９]+|[一两二三四五六七八九十]+"
// A place written on its own: 第一, 第2名, 第三位, 冠军, top1. A period word after the number
// (第一周, 第二季度) is no place.
#define PLACE(name)                                         \
  "(?:第\\s*+(?P<" name ">" NUMERAL                         \
  ")(?!\\s*+(?:个\\s*+)?(?:周|星期|礼拜|月|季|年|天|日|号|" \
  "工作日|半|次|批|期))\\s*+(?:名|位)?|(?P<" name           \
  "_word>冠军|亚军|季军)|"                                  \
  "(?<![a-z])top\\s*+(?P<" name "_top>[0-9]+)(?![0-9]))"
// 第一比第二, 第一名和第二名, 冠军跟亚军之间, 第二名差第一, 第二的渠道比第一: two places set
// against each other.
// 前两名 with the gap word right after it (前两名差多少) is the first and the second.
// What the first place ranks may stand between it and the word (第二的渠道比第一).
#define RANKED_ROWS "(?:\\s*+的\\s*+[^\\s，。,;；!?！？\\n比和与跟同较差减]{1,6}?)?"
constexpr py::Regex PAIR_RE{
    PLACE("one") RANKED_ROWS
    "\\s*+(?P<between>比|和|与|跟|同|对比|vs\\.?|较|差|减去?|-|－)\\s*+" PLACE(
        "other") "(?:\\s*+之间)?|(?P<two>前\\s*+(?:两|二|2|２)\\s*+(?:名|位)?)(?:\\s*+之间)?",
    py::Regex::IGNORE_CASE};
#undef RANKED_ROWS
// 第二的渠道是哪个，跟第一差多少: a place asked on its own, and after a comparison word the one it
// is set against (和第一名比, 同第一相比), with the gap word after that.
// The top end of the rank (卖得最多的ASIN, 销售额最高的那个) is the first place, which a later
// clause may set against another (比第二名多多少钱).
constexpr py::Regex LONE_RE{PLACE("one") "|(?P<one_end>最(?:多|高|好|大|畅销|能卖|好卖|火))",
                            py::Regex::IGNORE_CASE};
constexpr py::Regex LATER_RE{
    "(?:跟|比|和|与|同|较|对比)\\s*+" PLACE("other") "(?:\\s*+(?:相比|比较|比))?",
    py::Regex::IGNORE_CASE};
#undef PLACE
#undef NUMERAL
// The words after the pair that ask how far apart they are: 多多少, 高了多少, 少几件, 多卖了几件,
// 差距多大, 相差, 之差. A figure word may stand between (第一比第二销售额多多少), which its reader
// takes.
constexpr py::Regex GAP_RE{
    "(?:多卖|少卖|多出|少出|多|高|少|低|差|相差|差了|大|小)\\s*+(?:了\\s*+)?(?:多少|几|多大)"
    "(?:\\s*+(?:件|个|单|块|元|钱))?|"
    "(?:差距|差额|差值)(?:\\s*+有?\\s*+(?:多大|多少))?|之差|相差|"
    "(?:多|高|少|低)(?=\\s*+[吗嘛么呢？?])",
    py::Regex::IGNORE_CASE};
constexpr py::Regex CLAUSE_END_RE{"[，。,;；!?！？\\n]"};

// Whether the place at `start` is counted from the bottom by the word right before it (倒数第一).
bool counted_from_bottom(const planner::Text& text, std::size_t start) {
  std::size_t end = start;
  while (end > 0 && py::is_space(text[end - 1])) --end;
  const std::u32string_view before = std::u32string_view(text).substr(0, end);
  return before.ends_with(U"倒数") || before.ends_with(U"最后");
}

std::optional<std::int64_t> place_of(const py::Match& match, const char* name) {
  const py::Str word = match.text(py::format("{}_word", name));
  if (word == py::Str("冠军")) return 1;
  if (word == py::Str("亚军")) return 2;
  if (word == py::Str("季军")) return 3;
  const py::Str top = match.text(py::format("{}_top", name));
  return parse_count(top.empty() ? match.text(name) : top);
}

// A place, and one that a later clause sets it against (第二的渠道是哪个，跟第一差多少): the
// places, the clause ends and the gap words are each read once, in order, and each comparison takes
// the last place before it and the first gap word after it in its clause.
std::optional<PlaceGap> set_against_later(const py::Str& query) {
  const planner::Text text = query.code_points();
  const std::vector<py::Match> lone = LONE_RE.find_all(query);
  const std::vector<py::Match> ends = CLAUSE_END_RE.find_all(query);
  const std::vector<py::Match> gaps = GAP_RE.find_all(query);
  std::size_t before = 0;  // the places that end before the comparison
  std::size_t end = 0;     // the clause ends before it
  std::size_t gap = 0;     // the gap words that start before it ends
  for (const py::Match& later : LATER_RE.find_all(query)) {
    while (before < lone.size() && lone[before].end() <= later.start()) ++before;
    while (end < ends.size() && ends[end].start() < later.end()) ++end;
    while (gap < gaps.size() && gaps[gap].start() < later.end()) ++gap;
    if (before == 0 || gap == gaps.size()) continue;
    const std::size_t clause = end < ends.size() ? ends[end].start() : query.size();
    const py::Match& first = lone[before - 1];
    const py::Match& asked = gaps[gap];
    if (asked.end() > clause) continue;
    const std::optional<std::int64_t> one =
        first.text("one_end").empty() ? place_of(first, "one") : std::optional<std::int64_t>(1);
    const std::optional<std::int64_t> other = place_of(later, "other");
    if (!one || !other || *one == *other || counted_from_bottom(text, first.start())) continue;
    PlaceGap found{std::min(*one, *other),
                   std::max(*one, *other),
                   query.slice(first.start(), asked.end()),
                   {}};
    found.spans.push_back({first.start(), first.end()});
    found.spans.push_back({later.start(), later.end()});
    found.spans.push_back({asked.start(), asked.end()});
    return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PlaceGap> read_place_gap(const py::Str& query) {
  const planner::Text text = query.code_points();
  for (const py::Match& pair : PAIR_RE.find_all(query)) {
    const bool two = !pair.text("two").empty();
    const std::optional<std::int64_t> one = two ? 1 : place_of(pair, "one");
    const std::optional<std::int64_t> other = two ? 2 : place_of(pair, "other");
    if (!one || !other || *one == *other) continue;
    // 倒数第一和第二 counts both places from the bottom, which these rows from the top do not give.
    if (counted_from_bottom(text, pair.start())) continue;
    // 差 between the places asks the gap itself (第二名差第一多少); any other word needs one
    // after them, or a comparison (第一比第二多吗).
    const std::optional<py::Match> end = CLAUSE_END_RE.search(query, pair.end());
    const std::size_t clause = end ? end->start() : query.size();
    std::optional<py::Match> gap = GAP_RE.search(query.slice(0, clause), pair.end());
    const py::Str between = pair.text("between");
    if (!gap && between != py::Str("差")) continue;
    // 前两名和后两名差多少 sets two groups against each other: the gap word follows 前两名 at once.
    if (two) {
      std::size_t at = pair.end();
      while (at < text.size() && py::is_space(text[at])) ++at;
      if (!gap || gap->start() != at) continue;
    }
    PlaceGap found{std::min(*one, *other), std::max(*one, *other), pair.text(), {}};
    found.spans.push_back({pair.start(), pair.end()});
    if (gap) found.spans.push_back({gap->start(), gap->end()});
    return found;
  }
  return set_against_later(query);
}

py::Str place_gap_disclosure_zh(const PlaceGap& gap, const py::Str& figure,
                                const py::Str& figures) {
  return py::format(
      "用户问的是第 {} 名与第 {} 名之差（{}）：查询结果不含差值列，本次按“{}”降序返回前 {} 行，须以第 {} "
      "行减去第 {} 行的“{}”作答，并写明这两行各是哪一行及其数值；结果不足 {} 行时如实说明，不得把缺少的名次"
      "记为 0。",
      gap.higher, gap.lower, gap.written, figure, gap.lower, gap.higher, gap.lower, figures,
      gap.lower);
}

}  // namespace kelvra::corvane
