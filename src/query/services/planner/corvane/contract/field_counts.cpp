/*
 * Finds each known field word in the normalised question and looks on both sides of it for words
 * that count its values. A count word before the field word is tried first, one after it only when
 * that gave nothing, and the span found is kept unless a negated passage holds it.
 */
#include "field_breakdown.h"

#include "../text.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

// After a field word, with blanks or 的 between, these count its values: SKU数, 店铺数量,
// 动销ASIN个数, SKU 的个数. 数据 and 数字 do not; before it, 多少个 and 有几个 do: 多少个SKU.
constexpr std::u32string_view COUNT_AFTER[] = {U"数量", U"个数", U"总数", U"数"};
constexpr std::u32string_view NOT_A_COUNT_AFTER = U"据字码值";
constexpr std::u32string_view COUNT_BEFORE[] = {U"多少个", U"多少", U"有几个", U"有几"};

}  // namespace

Spans field_counts(const Question& question) {
  // The views below, head and rest included, point into this copy, so it must outlive them.
  const planner::Text code_points = question.text.code_points();
  const planner::TextView text = code_points;
  const auto skip_blanks = [&](std::size_t at) {
    while (at < text.size() && py::is_space(text[at])) ++at;
    return at;
  };
  Spans counts;
  for (const FieldWord& word : FIELD_WORDS) {
    for (const Span& found : planner::literal_spans(word.word, text)) {
      // A word opening with an ASCII letter or digit must not touch another one, while Chinese
      // characters may adjoin it.
      const bool latin = py::is_ascii_alnum(text[found.start]);
      if (latin && found.start > 0 && py::is_ascii_alnum(text[found.start - 1])) continue;
      if (latin && found.end < text.size() && py::is_ascii_alnum(text[found.end])) continue;
      std::optional<Span> count;
      std::size_t before = found.start;
      while (before > 0 && py::is_space(text[before - 1])) --before;
      const planner::TextView head = text.substr(0, before);
      const auto asked = std::ranges::find_if(
          COUNT_BEFORE, [&](std::u32string_view form) { return head.ends_with(form); });
      std::size_t after = skip_blanks(found.end);
      // 销售额多少 SKU维度 asks for the figure by SKU: there 多少 is the figure's.
      const bool by_word = std::ranges::any_of(BREAKDOWN_AFTER, [&](std::u32string_view form) {
        return text.substr(after).starts_with(form);
      });
      // In 多少个店铺 the word spans 3 to 5 and before is 3, which gives 0 to 5.
      if (asked != std::end(COUNT_BEFORE) && !by_word)
        count = Span{before - asked->size(), found.end};
      if (after < text.size() && text[after] == U'的') after = skip_blanks(after + 1);
      const planner::TextView rest = text.substr(after);
      const auto unit = std::ranges::find_if(
          COUNT_AFTER, [&](std::u32string_view form) { return rest.starts_with(form); });
      // 数量 must stay ahead of 数 in the list, or the span would end one character short.
      if (!count && unit != std::end(COUNT_AFTER)) {
        const std::size_t end = after + unit->size();
        const bool not_a_count = *unit == U"数" && end < text.size() &&
                                 NOT_A_COUNT_AFTER.find(text[end]) != NOT_A_COUNT_AFTER.npos;
        if (!not_a_count) count = Span{found.start, end};
      }
      if (count && std::ranges::none_of(question.negated, [&](const Span& passage) {
            return inside(*count, passage);
          }))
        counts.push_back(*count);
    }
  }
  // Spans come in the order of FIELD_WORDS, not of their place in the question.
  return counts;
}

}  // namespace kelvra::corvane
