#include "placed_months.h"

#include "../../common/days.h"

namespace kelvra::corvane {
namespace {

// The month after the words of the window's months, and what opens it: 各月里11月, 每个月的销量，
// 11月, 月份中十一月, with its place asked in the clause (最高, 第一, 排第几, 垫底); never a day of
// it (各月里11月3号), nor the month asked for itself (各月里11月的销量是多少).
constexpr py::Regex PLACED_MONTH_RE{
    "(?:各个?月|每个?月|月份|这些月)份?\\s*+(?:的?\\s*+(?:销量|销售额|业绩|销售|营收))?\\s*+"
    "(?P<opens>(?:里面?|中间?|之中|当中)(?:\\s*+[，,])?|[，,])\\s*+"
    "(?P<month>(?P<number>1[0-2]|[1-9]|十[一二]?|[一二三四五六七八九])\\s*+月份?)"
    "(?![份0-9]|\\s*+[0-9]|\\s*+[日号]|\\s*+[一二三四五六七八九十]{1,3}\\s*+[日号])"
    "(?=[^，。,;；!?！？]{0,16}?(?:最|第一|排第|排名|名次|垫底|倒数))"};

// The place asked of the month after it in the clause, which the note answers: 排第几, 排名第几,
// 排在第几位, 第几名, 名次.
constexpr py::Regex PLACE_ASKED_RE{
    "排\\s*+(?:名|行)?\\s*+(?:在\\s*+)?(?:第\\s*+几\\s*+[名位]?|多少\\s*+[名位]?|老\\s*+几)"
    "|第\\s*+几\\s*+[名位]?|名次"};
constexpr std::size_t MOST_BEFORE_PLACE = 16;
constexpr std::u32string_view CLAUSE_ENDS = U"，。,;；!?！？";

constexpr std::u32string_view MONTH_NUMERALS = U"一二三四五六七八九";

std::size_t month_number(const py::Str& written) {
  const planner::Text text = written.code_points();
  if (py::is_ascii_digit(text.front()))
    return text.size() == 1 ? text[0] - U'0' : 10 + (text[1] - U'0');
  if (text.front() == U'十') return text.size() == 1 ? 10 : 10 + MONTH_NUMERALS.find(text[1]) + 1;
  return MONTH_NUMERALS.find(text.front()) + 1;
}

constexpr const char* PLACED_ZH =
    "用户问的是「{0}」在「{1}」（{2} 至 {3}）各月之中的名次：本次返回整个「{1}」，须按上面所写的方式得出各月的"
    "合计，照原文的排名方向排出各月的名次，找到「{0}」所在的那个月，以其名次作答（是或否：排在所问的位置才答"
    "「是」），并写明排在那个位置的是哪个月及其数值；「{0}」没有数据时须如实说明，不得记为 0。";

}  // namespace

std::optional<PlacedMonth> placed_month(const py::Str& normalized_question,
                                        const TimeBreakdown& breakdown,
                                        const WindowMonths& months) {
  if (breakdown.grain != Grain::month || breakdown.average || months.spanned < 2)
    return std::nullopt;
  const auto placed = PLACED_MONTH_RE.search(normalized_question);
  if (!placed) return std::nullopt;
  const std::size_t number = month_number(placed->text("number"));
  if (number < 1 || number > 12 || !months.held[number]) return std::nullopt;
  const py::Str month = placed->text("month");
  std::optional<planner::Span> place;
  if (const auto asked = PLACE_ASKED_RE.search(normalized_question, placed->end("month"))) {
    const planner::Text text = normalized_question.code_points();
    const planner::TextView between(text.data() + placed->end("month"),
                                    asked->start() - placed->end("month"));
    if (between.size() <= MOST_BEFORE_PLACE && between.find_first_of(CLAUSE_ENDS) == between.npos)
      place = planner::Span{asked->start(), asked->end()};
  }
  return PlacedMonth{{placed->start("opens"), placed->end("month")},
                     place,
                     py::format(PLACED_ZH, month, months.label_zh, planner::iso(months.first),
                                planner::iso(months.last))};
}

}  // namespace kelvra::corvane
