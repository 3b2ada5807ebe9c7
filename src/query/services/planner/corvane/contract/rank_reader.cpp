#include "rank_reader.h"

#include "rank_words.h"

namespace kelvra::corvane {
namespace {

// Superlatives that name one end of a ranking: beside a count or a superlative of the other end
// (最高和最低的5个, 后3名和最高的, 最高和最低的ASIN), the question asks for two ranks.
constexpr py::Regex HIGHEST_RE{HIGHEST_ZH "|" HIGHEST_EN, py::Regex::IGNORE_CASE};
constexpr py::Regex LOWEST_RE{LOWEST_ZH "|" LOWEST_EN, py::Regex::IGNORE_CASE};

// 谁卖得多, 哪个部门出单多 and 畅销 rank the best sellers first, 卖得少 the worst; so do
// best-selling and lowest selling. 出单多少 counts orders and ranks nothing, and 卖得好不好 asks
// how each did. 排个名, 排一下名 and 排名次 rank as 排名 does.
constexpr py::Regex DESC_RE{
    "降序|倒序|(?:[从由]\\s*+)?(?:高到低|大到小|多到少)|" HIGHEST_ZH
    "|排行|排名次?|排\\s*+(?:个|下|一下)\\s*+名(?:次)?|排个榜|榜单|榜|top|" NOT_SOFTENED
    "卖[得的]\\s*+(?:多(?![少不没])|好(?![不没]))|出单[量数]?多(?!少)|" NOT_SOFTENED
    "(?:畅销|好卖)|"
    "descending|(?<![a-z])(?:rank|ranking|ranked)(?![a-z])|" HIGHEST_EN,
    py::Regex::IGNORE_CASE};
constexpr py::Regex ASC_RE{
    "升序|正序|(?:[从由]\\s*+)?(?:低到高|小到大|少到多)|" LOWEST_ZH
    "|倒数|卖[得的]\\s*+(?:少|差)(?![不没])|(?<!多)出单[量数]?少|ascending|" LOWEST_EN,
    py::Regex::IGNORE_CASE};
// The words that name a direction of their own, beside which 倒序 says nothing more.
constexpr py::Regex DIRECTION_RE{
    "降序|升序|正序|高到低|低到高|大到小|小到大|多到少|少到多|descending|ascending",
    py::Regex::IGNORE_CASE};
#undef LOWEST_EN
#undef HIGHEST_EN
#undef ONE_END_EN
#undef LOWEST_ZH
#undef HIGHEST_ZH

// The characters that a rank is written in, and the verb that sorts (从低到高排).
constexpr std::u32string_view RANK_CHARACTERS =
    U"0123456789零〇一两二三四五六七八九十百千万第名位个条款项行最倒数前后末%％分之/／成排榜";

constexpr std::u32string_view SORT_VERB_ENDS = U"下序";

bool is_rank_character(char32_t c) {
  return py::is_decimal(c) || RANK_CHARACTERS.find(c) != RANK_CHARACTERS.npos;
}

// The numeral of a weekday (the 二 of 周二哪天多, the 三 of 星期三前十) names a day, not a rank.
bool ends_weekday(const planner::Text& text, std::size_t at) {
  constexpr std::u32string_view WEEK_ENDS = U"周期拜";
  return at > 0 && WEEK_ENDS.find(text[at - 1]) != WEEK_ENDS.npos &&
         std::u32string_view(U"一二三四五六").find(text[at]) != std::u32string_view::npos;
}

// The 前, 后 or 末 that closes a time word before a rank (周末哪个多, 目前哪个最多, 之后哪个多) is
// the time's, not the rank's.
bool ends_time_word(const planner::Text& text, std::size_t at) {
  constexpr std::u32string_view TIME_BEFORE =
      U"之以然此其随今往午稍过落背日周月季年期点目提当眼跟面";
  return at > 0 && std::u32string_view(U"前后末").find(text[at]) != std::u32string_view::npos &&
         TIME_BEFORE.find(text[at - 1]) != TIME_BEFORE.npos;
}

// The spans, sorted and each widened through the rank characters around it, in one walk of the
// question.
planner::Spans widened(planner::Spans spans, const py::Str& query) {
  const planner::Text text = query.code_points();
  std::ranges::sort(spans, {}, &planner::Span::start);
  std::size_t reached = 0;
  for (planner::Span& span : spans) {
    const std::size_t written = span.start;
    while (span.start > reached && is_rank_character(text[span.start - 1]) &&
           !ends_weekday(text, span.start - 1) && !ends_time_word(text, span.start - 1))
      --span.start;
    // B0C1234567排名: the digits after a letter are a code's, not the rank's.
    if (span.start > 0 && py::is_ascii_letter(text[span.start - 1]))
      while (span.start < written && py::is_decimal(text[span.start])) ++span.start;
    span.end = std::max(span.end, reached);
    while (span.end < text.size() && is_rank_character(text[span.end])) ++span.end;
    // 排一下, 排个序: the verb's last word, which no rank is written in, ends it.
    if (span.end >= 2 && span.end < text.size() && text[span.end - 2] == U'排' &&
        (text[span.end - 1] == U'一' || text[span.end - 1] == U'个') &&
        SORT_VERB_ENDS.find(text[span.end]) != SORT_VERB_ENDS.npos)
      ++span.end;
    reached = span.end;
  }
  return spans;
}

}  // namespace

AskedRanks RankReader::finish(const py::Str& query) {
  for (const py::Regex* words : {&DESC_RE, &ASC_RE}) {
    for (const py::Match& match : words->find_all(query)) spotted({match.start(), match.end()});
  }
  ranks_.spans = widened(std::move(ranks_.spans), query);
  const std::optional<py::Match> highest = HIGHEST_RE.search(query);
  const std::optional<py::Match> lowest = LOWEST_RE.search(query);
  ranks_.both_ends =
      (bottom_ && (highest || first_place_)) || (top_ && lowest) || (highest && lowest);
  if (ranks_.both_ends) ranks_.several = true;
  ranks_.extreme = highest || lowest;
  if (ranks_.extreme) ranks_.extreme_written = (highest ? highest : lowest)->text();
  ranks_.ascending =
      ranks_.end == End::bottom ||
      (ranks_.end == End::unstated && (ASC_RE.search(query).has_value() || (less_ && !more_)));
  ranks_.order_asked = ranks_.order_asked || !ranks_.written.empty() || ranks_.place ||
                       ranks_.ascending || DESC_RE.search(query).has_value();
  // 倒序 reverses no order that the question names (排名 倒序): it is read as from high to low.
  ranks_.reversed =
      !ranks_.ascending && !ranks_.extreme && query.contains("倒序") && !DIRECTION_RE.search(query);
  return ranks_;
}

}  // namespace kelvra::corvane
