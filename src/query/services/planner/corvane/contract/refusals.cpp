#include "refusals.h"

#include "extension/py.h"

namespace kelvra::corvane {
namespace {

using planner::skip_blanks;
using planner::Span;
using planner::Spans;
using planner::TextView;

// Longest first wherever one word begins another.
constexpr TextView REFUSALS[] = {U"没必要", U"不需要", U"不用", U"不要", U"不必", U"不需",
                                 U"无需",   U"无须",   U"别",   U"勿",   U"不"};
// After a refusal and before the field: 不用分ASIN, 别按店铺, 不区分国家, 不看每天.
constexpr TextView SPLITS_BEFORE[] = {U"按照", U"分开", U"区分", U"拆分", U"细分", U"拆成",
                                      U"分成", U"按",   U"分",   U"拆",   U"看",   U"列"};
// After a refused field: 按日期拆分, 按国家来分, ASIN维度, and without a split word before it:
// 不用每天列出来, 不要每个ASIN都展示.
constexpr TextView SPLITS_AFTER[] = {U"拆分", U"分开", U"细分", U"区分",   U"分组", U"来分",
                                     U"来拆", U"展开", U"维度", U"列出来", U"列出", U"显示",
                                     U"展示", U"拆",   U"分",   U"看",     U"列"};
// After a field, a refusal needs a split word: ASIN不用分开, 日期就不用拆了; ASIN不要 refuses a
// value.
constexpr TextView SPLITS_AFTER_REFUSAL[] = {U"拆分", U"分开", U"细分", U"区分",
                                             U"展开", U"拆",   U"分",   U"列"};
// 别 that ends a word refuses nothing: 分别按国家列出, 类别, 差别.
constexpr TextView WORDS_ENDING_IN_BIE = U"分区差类级特性个告识辨鉴派离判";
constexpr TextView EACH[] = {U"每一个", U"每个", U"各个", U"每", U"各"};
constexpr TextView JOINTS[] = {U"以及", U"和", U"与", U"及", U"跟", U"或", U"、", U"/"};
constexpr TextView PARTICLES[] = {U"的话", U"就", U"也", U"都", U"先", U"的", U"再"};
constexpr TextView TIME_WORDS[] = {U"日期", U"每天", U"每日", U"逐日", U"天",   U"日", U"星期",
                                   U"周",   U"月份", U"月",   U"季度", U"年份", U"年", U"时间"};

// The length of the first word of `words` that `text` holds at `at`, 0 when none.
template <class Words>
std::size_t word_at(TextView text, std::size_t at, const Words& words) {
  std::size_t longest = 0;
  for (const auto& word : words) {
    const TextView view(word);
    if (view.size() > longest && text.substr(at).starts_with(view)) longest = view.size();
  }
  return longest;
}

// The field words at `at`, joined (日期和ASIN): where they end, or `at` when none stands there.
std::size_t fields_at(TextView text, std::size_t at, const std::vector<planner::Text>& fields) {
  std::size_t end = at;
  for (std::size_t next = at;;) {
    next = skip_blanks(text, next);
    next += word_at(text, next, EACH);
    const std::size_t word = std::max(word_at(text, next, fields), word_at(text, next, TIME_WORDS));
    if (word == 0) return end;
    end = next + word;
    const std::size_t after = skip_blanks(text, end);
    const std::size_t joint = word_at(text, after, JOINTS);
    if (joint == 0) return end;
    next = after + joint;
  }
}

// Where the field word before a refusal begins (ASIN in ASIN就不用分), or the refusal's start when
// none stands there.
std::size_t fields_before(TextView text, const std::size_t refusal,
                          const std::vector<planner::Text>& fields) {
  std::size_t end = refusal;
  for (bool moved = true; moved;) {
    moved = false;
    while (end > 0 && py::is_space(text[end - 1])) --end;
    for (const TextView particle : PARTICLES) {
      if (text.substr(0, end).ends_with(particle)) {
        end -= particle.size();
        moved = true;
        break;
      }
    }
  }
  const auto ends_here = [&](const auto& words) {
    std::size_t longest = 0;
    for (const auto& word : words) {
      const TextView view(word);
      if (view.size() > longest && text.substr(0, end).ends_with(view)) longest = view.size();
    }
    return longest;
  };
  const std::size_t word = std::max(ends_here(fields), ends_here(TIME_WORDS));
  return word > 0 ? end - word : refusal;
}

// Whether the refusal word at `at` asks rather than refuses, as the 要不要, 用不用 and 需不需要 of
// a question do, or ends a word, as 分别 and 类别 do.
bool refuses_nothing(TextView text, std::size_t at) {
  if (at == 0) return false;
  const char32_t before = text[at - 1];
  if (text[at] == U'别') return WORDS_ENDING_IN_BIE.find(before) != TextView::npos;
  return text[at] == U'不' && at + 1 < text.size() && text[at + 1] == before;
}

}  // namespace

Spans refused_breakdowns(TextView question, const std::vector<planner::Text>& fields) {
  Spans refused;
  std::size_t covered = 0;
  for (std::size_t at = 0; at < question.size(); ++at) {
    const std::size_t refusal = at < covered ? 0 : word_at(question, at, REFUSALS);
    if (refusal == 0 || refuses_nothing(question, at)) continue;
    std::size_t next = at + refusal;
    if (question.substr(next).starts_with(U"再")) ++next;
    const std::size_t split = word_at(question, next, SPLITS_BEFORE);
    // 不用分ASIN, 不要按日期拆分, and 不用每天列出来 with the split word after the field
    const std::size_t start = next + split;
    std::size_t end = fields_at(question, start, fields);
    if (end > start) {
      std::size_t after = skip_blanks(question, end);
      after += word_at(question, after, PARTICLES);
      const std::size_t tail = word_at(question, after, SPLITS_AFTER);
      if (tail > 0) end = after + tail;
      if (split > 0 || tail > 0) {
        refused.push_back({at, end});
        covered = end;
        continue;
      }
    }
    // ASIN不用分开, 日期就不用拆了
    const std::size_t refused_tail = word_at(question, next, SPLITS_AFTER_REFUSAL);
    const std::size_t before = fields_before(question, at, fields);
    if (refused_tail > 0 && before < at) {
      refused.push_back({before, next + refused_tail});
      covered = next + refused_tail;
    }
  }
  return refused;
}

}  // namespace kelvra::corvane
