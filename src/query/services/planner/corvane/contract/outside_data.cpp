// What no dataset of the account holds, whatever rows or time the user then names: another
// seller's figures (竞品, 竞争对手, competitor), and amounts in a currency that the query service
// does not report in (澳元, 港币, AUD). Such a question is asked before anything else, with that
// reason, and the word counts as read, so that the ask does not also call it a word nobody knew.
#include <algorithm>

#include "../text.h"
#include "builder.h"
#include "clarification.h"
#include "currency.h"

namespace kelvra::corvane {
namespace {

enum class Outside { competitor, currency };

struct OutsideWord {
  std::u32string_view word;  // normalised; a Latin word is matched on word boundaries
  Outside kind;
};

// Longer words first where one holds another: 竞争对手 before 对手, 澳大利亚元 before 澳元.
constexpr OutsideWord OUTSIDE_WORDS[] = {
    {U"竞争对手", Outside::competitor},
    {U"竞争者", Outside::competitor},
    {U"竞品", Outside::competitor},
    {U"竞对", Outside::competitor},
    {U"对手", Outside::competitor},
    {U"友商", Outside::competitor},
    {U"别人家", Outside::competitor},
    {U"别家", Outside::competitor},
    {U"其他卖家", Outside::competitor},
    {U"别的卖家", Outside::competitor},
    {U"competitors", Outside::competitor},
    {U"competitor", Outside::competitor},
    {U"rivals", Outside::competitor},
    {U"rival", Outside::competitor},
    {U"australian dollar", Outside::currency},
    {U"hong kong dollar", Outside::currency},
    {U"singapore dollar", Outside::currency},
    {U"澳大利亚元", Outside::currency},
    {U"澳洲元", Outside::currency},
    {U"澳元", Outside::currency},
    {U"澳币", Outside::currency},
    {U"aud", Outside::currency},
    {U"港币", Outside::currency},
    {U"港元", Outside::currency},
    {U"hkd", Outside::currency},
    {U"新加坡元", Outside::currency},
    {U"新币", Outside::currency},
    {U"sgd", Outside::currency},
    {U"墨西哥比索", Outside::currency},
    {U"比索", Outside::currency},
    {U"mxn", Outside::currency},
    {U"卢比", Outside::currency},
    {U"inr", Outside::currency},
    {U"雷亚尔", Outside::currency},
    {U"brl", Outside::currency},
    {U"韩元", Outside::currency},
    {U"krw", Outside::currency},
    {U"卢布", Outside::currency},
    {U"瑞士法郎", Outside::currency},
    {U"瑞郎", Outside::currency},
    {U"chf", Outside::currency},
    {U"新台币", Outside::currency},
    {U"泰铢", Outside::currency},
    {U"迪拉姆", Outside::currency},
    {U"aed", Outside::currency},
    {U"兹罗提", Outside::currency},
    {U"pln", Outside::currency},
    {U"瑞典克朗", Outside::currency},
    {U"sek", Outside::currency},
};

// A character beside the word that makes it part of another: 对手机壳 is 对 手机壳 (对手套, 对手表,
// 对手环 too), 针对手 is 针对 手…, 分别家居 is 分别 家居, 比索尼 compares with a brand, 新币种 is a
// new currency.
struct PartOf {
  std::u32string_view word;
  std::u32string_view before;  // characters that may not stand right before the word
  std::u32string_view after;   // characters that may not follow it
};
constexpr PartOf PART_OF[] = {
    {U"对手", U"针绝", U"机表套环链镯柄提办账工串绳霜膜包写电"},
    {U"别家", U"分区辨识派告", U"居具电用纺装"},
    {U"比索", U"", U"尼"},
    {U"新币", U"", U"种"},
};

bool part_of_another(const planner::Text& text, const OutsideWord& word, const Span& span) {
  return std::ranges::any_of(PART_OF, [&](const PartOf& rule) {
    if (rule.word != word.word) return false;
    const bool joined_before =
        span.start > 0 && rule.before.find(text[span.start - 1]) != std::u32string_view::npos;
    const bool joined_after =
        span.end < text.size() && rule.after.find(text[span.end]) != std::u32string_view::npos;
    return joined_before || joined_after;
  });
}

struct Found {
  Span span;
  const OutsideWord* word;
};

// Every place of each word, never inside a longer word found before it: one pass of the question
// a word, and each character taken at most once.
std::vector<Found> outside_words(const planner::Text& text) {
  std::vector<Found> found;
  std::vector<bool> taken(text.size(), false);
  for (const OutsideWord& word : OUTSIDE_WORDS) {
    for (const Span& span : planner::term_spans(word.word, text)) {
      const bool inside = std::any_of(taken.begin() + span.start, taken.begin() + span.end,
                                      [](bool character) { return character; });
      if (inside || part_of_another(text, word, span)) continue;
      std::fill(taken.begin() + span.start, taken.begin() + span.end, true);
      found.push_back({span, &word});
    }
  }
  std::ranges::sort(found, {}, [](const Found& item) { return item.span.start; });
  return found;
}

py::Str quoted(const py::Str& question, const std::vector<Found>& found, Outside kind) {
  std::vector<py::Str> words;
  for (const Found& item : found) {
    if (item.word->kind == kind)
      append_unique(words, question.slice(item.span.start, item.span.end));
  }
  return py::Str("“") + py::Str("”“").join(words) + py::Str("”");
}

}  // namespace

void ContractBuilder::ask_first_about_outside_data(const Question& question) {
  const std::vector<Found> found = outside_words(question.text.code_points());
  if (found.empty()) return;
  const auto names = [&](Outside kind) {
    return std::ranges::any_of(found, [&](const Found& item) { return item.word->kind == kind; });
  };
  std::vector<py::Str> reasons;
  if (names(Outside::competitor)) {
    // With no dataset chosen (竞品上月的评分), what holds of every dataset of the account is said.
    const py::Str dataset = text_of(dataset_.get("display_name_zh"));
    const py::Str held = dataset.empty() ? py::Str("当前账号的数据集")
                                         : py::format("本次选用的数据集「{}」", dataset);
    reasons.push_back(py::format(
        "所问的{}是其他卖家的数据，不在本账号里：{}只有本账号店铺的行，没有其他卖家的数据，"
        "无法查询，也不做估算：确认是否改为只查本账号自有的商品",
        quoted(question.text, found, Outside::competitor), held));
  }
  if (names(Outside::currency)) {
    reasons.push_back(py::format(
        "所问的币种{}不在可返回的币种之内：金额只能按 {} 之一返回，不参考外部汇率折算：确认改用其中哪一种"
        "币种",
        quoted(question.text, found, Outside::currency),
        py::Str("、").join(supported_global_currencies())));
  }
  const py::Str message = py::Str("；").join(reasons);
  if (ledger_) {
    for (const Found& item : found) ledger_->read(item.span);
  }
  status_ = "clarify_required";
  reasons_.insert(reasons_.begin(), py::Str(OUTSIDE_DATA_REASON));
  confirmations_.insert(confirmations_.begin(), message);
  worded_asks_.emplace_back(py::Str(OUTSIDE_DATA_REASON), message);
}

}  // namespace kelvra::corvane
