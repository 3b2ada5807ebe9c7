// 上周卖了多少件，还有多少件: after what was sold, what is left may be the stock left to sell,
// which the sales rows do not hold, or more of what was sold. Neither is guessed, and the clause
// is never dropped: the ask says which readings stand and how the stock is asked.
#include <algorithm>

#include "builder.h"

namespace kelvra::corvane {
namespace {

// What is left, asked as a count that closes the clause or names the goods: 还有多少件, 还剩多少,
// 剩下几个没卖, 还有多少件在路上. Not a count of days (还有多少天), nor a share of the sold
// (还有多少件是美国站的), nor of rows (还有几个国家没出单), nor money (还剩多少钱).
constexpr py::Regex LEFT_RE{
    "(?:还\\s*+(?:有|剩下|剩余|剩)|剩下|剩余)\\s*+(?:多少|几)\\s*+(?:件|个|台|套)?+"
    "(?=\\s*+(?:$|[，,。；;！!？?～~]|呢|吗|啊|呀|了|货|存货|没|未|可|能|待|在))"};

// Words of what was sold, before what is left.
constexpr const char* SOLD_WORDS[] = {"卖", "销量", "售出", "出了", "出单", "销售"};

// After a sale asked in money (卖了多少钱，还有多少件), the pieces are the units sold, which the
// figure readers take.
constexpr const char* MONEY_WORDS[] = {"钱", "销售额", "金额", "营业额", "块", "元"};
constexpr const char* UNIT_WORDS[] = {"件", "销量", "单量"};

// Words of the stock, which name what is left where written.
constexpr const char* STOCK_WORDS[] = {"库存", "在库", "可售", "在途"};

// Words that take members out, after which what is left is the rest of the sale in the clause
// (上周销量，九部去掉后还剩多少): the exclusion readers take that.
constexpr const char* TAKEN_OUT_WORDS[] = {"去掉", "排除", "除去", "除掉", "刨去", "刨除",
                                           "扣除", "扣掉", "减去", "减掉", "不算", "除了"};
constexpr std::u32string_view CLAUSE_MARKS = U"，,。；;？?！!";

// The last clause of `before`: what follows its last clause mark.
py::Str last_clause(const py::Str& before) {
  const planner::Text text = before.code_points();
  const std::size_t mark = text.find_last_of(CLAUSE_MARKS);
  return mark == planner::Text::npos ? before : before.slice(mark + 1);
}

}  // namespace

void ContractBuilder::ask_what_is_left(const Question& question) {
  if (status_ != "planned") return;
  const py::Str text = normalize(question.text);
  const std::optional<py::Match> left = LEFT_RE.search(text);
  if (!left) return;
  const py::Str before = text.slice(0, left->start());
  if (std::ranges::none_of(SOLD_WORDS, [&](const char* word) { return before.contains(word); }))
    return;
  const auto in_before = [&](const char* word) { return before.contains(word); };
  if (std::ranges::any_of(MONEY_WORDS, in_before) && std::ranges::none_of(UNIT_WORDS, in_before))
    return;
  if (std::ranges::any_of(STOCK_WORDS, [&](const char* word) { return text.contains(word); }))
    return;
  const py::Str clause = last_clause(before);
  if (std::ranges::any_of(TAKEN_OUT_WORDS, [&](const char* word) { return clause.contains(word); }))
    return;
  clarify_worded(
      "grain",
      py::format(
          "原文在问了卖出多少之后又问「{}」，没有说是什么剩下：若问的是现在还能卖的库存，请写明“可售库存”，"
          "若问的是在路上的货，请写明“在途库存”（都是库存快照，与销量不在同一个数据集，须另外提问，如“现在"
          "可售库存多少”）；若问的是别的件数，请写明是哪一项。",
          left->text().strip()));
  if (ledger_) ledger_->read(planner::Span{left->start(), left->end()});
}

}  // namespace kelvra::corvane
