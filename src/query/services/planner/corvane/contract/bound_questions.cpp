// What a question asks of the bound it writes: the rows that meet it, how many of them (有几个),
// or whether the one total or the days meet it (过千了吗, 日销量都超过30吗).
#include "bound_questions.h"

#include "condition.h"

#include "../claim_tags.h"

namespace kelvra::corvane {
namespace {

// A count of the rows that meet it: 超过2万的ASIN有几个, 低于100的有多少个, 低于100的天数.
constexpr const char* ROW_COUNTS[] = {"有多少个", "有几个", "有多少", "多少个", "几个",
                                      "个数",     "有几天", "多少天", "几天",   "天数",
                                      "有几周",   "几周",   "多少周", "几个月", "多少个月"};

// A question whether the one total meets the bound: 过千了吗, 有没有超过5000, 是否低于100.
constexpr const char* YES_OR_NO[] = {"吗",     "嘛",     "有没有", "有没",   "有无",
                                     "是否",   "是不是", "了没",   "到没到", "够不够",
                                     "够没够", "过没过", "满没满", "破没破", "超没超"};

// In English the question opens with the verb it asks whether by: did Japan sell more than 1000
// units, was Japan over 1000 units, has it exceeded 500.
constexpr py::Regex ENGLISH_YES_OR_NO_RE{
    "^\\s*+(?:did|does|do|is|was|were|are|has|have|had)(?![a-z])"};

}  // namespace

Spans threshold_counts(const py::Str& text, const Span& condition) {
  const planner::Text question = text.code_points();
  Spans counts;
  for (const char* word : ROW_COUNTS) {
    for (const Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (found.start >= condition.end &&
          std::ranges::none_of(counts, [&](const Span& taken) { return inside(found, taken); })) {
        counts.push_back(found);
      }
    }
  }
  return counts;
}

Spans yes_or_no_words(const py::Str& text, const Span& condition) {
  if (text.contains(py::Str("哪")) || !threshold_counts(text, condition).empty()) return {};
  const planner::Text question = text.code_points();
  // 有没有销售额超过1000的 asks for the rows the condition keeps, their noun left out.
  std::size_t after = condition.end;
  while (after < question.size() && question[after] == U' ') ++after;
  if (after < question.size() && question[after] == U'的') return {};
  Spans words;
  if (const auto tail = whether_tail(text, condition)) words.push_back(*tail);
  // 超过600件了是吧: the claim put and asked of, past the unit after the bound.
  if (const auto tag = claim_tag_at_end(question); tag && tag->start >= condition.end)
    words.push_back(*tag);
  if (const auto opening = ENGLISH_YES_OR_NO_RE.search(text))
    words.push_back({opening->start(), opening->end()});
  for (const char* word : YES_OR_NO) {
    for (const Span& found : planner::term_spans(py::Str(word).code_points(), question))
      words.push_back(found);
  }
  return words;
}

std::optional<DaysAsked> days_whether(const py::Str& text, const Span& condition) {
  if (text.contains(py::Str("哪")) || !threshold_counts(text, condition).empty())
    return std::nullopt;
  const planner::Text question = text.code_points();
  if (!whether_tail(text, condition) && std::ranges::none_of(YES_OR_NO, [&](const char* word) {
        return !planner::term_spans(py::Str(word).code_points(), question).empty();
      }))
    return std::nullopt;
  constexpr std::u32string_view NUMERALS = U"0123456789零〇一二两三四五六七八九十百千万";
  bool every = false;
  bool one = false;
  for (std::size_t at = condition.start > 0 ? condition.start - 1 : 0;
       at < condition.end && NUMERALS.find(question[at]) == NUMERALS.npos; ++at) {
    const char32_t c = question[at];
    const bool next_is = at + 1 < question.size();
    if (c == U'都' || c == U'全' ||
        (c == U'均' && !(next_is && (question[at + 1] == U'值' || question[at + 1] == U'价'))))
      every = true;
    if (c == U'有' && !(at > 0 && question[at - 1] == U'没')) one = true;
  }
  if (every) return DaysAsked::every;
  std::size_t after = condition.end;
  while (after < question.size() && question[after] == U' ') ++after;
  if (one || (after < question.size() && question[after] == U'的')) return DaysAsked::one;
  return DaysAsked::unsaid;
}

bool asks_each_row_whether(const py::Str& text, const Span& condition) {
  const planner::Text question = text.code_points();
  const planner::TextView view = question;
  if (view.find_first_of(U"各每") == planner::TextView::npos ||
      view.find_first_of(U"哪谁啥几") != planner::TextView::npos ||
      view.find(U"什么") != planner::TextView::npos ||
      view.find(U"多少") != planner::TextView::npos || !threshold_counts(text, condition).empty())
    return false;
  // 有没有超过500的SKU asks whether any row meets it; 每个国家销售额有没有超过1万 asks it of each,
  // its 有没有 in the bound.
  for (const std::u32string_view word : {U"有没有", U"有无"}) {
    for (const Span& found : planner::term_spans(word, question))
      if (!inside(found, condition)) return false;
  }
  std::size_t after = condition.end;
  while (after < question.size() && question[after] == U' ') ++after;
  if (after < question.size() && question[after] == U'的') return false;
  if (whether_tail(text, condition)) return true;
  return std::ranges::any_of(YES_OR_NO, [&](const char* word) {
    return !planner::term_spans(py::Str(word).code_points(), question).empty();
  });
}

}  // namespace kelvra::corvane
