// A period and a day picked at once (上个月哪半个月哪天销量最高, 哪周哪天卖得最多, 上季度哪个月
// 哪天最高): the rows by day of the window, in date order and uncut, for the answer to total each
// period, pick the one asked and then its day; the window's own top day alone would drop the
// period asked.
#include "builder.h"
#include "grain.h"
#include "half_months.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// The period asked beside the day: 哪半个月, 哪个半月, 哪周, 哪个星期, 哪个礼拜, 哪个月, 哪个季度
// (never 哪个周末 or 哪周一, a day).
constexpr py::Regex WHICH_PERIOD_RE{
    "哪\\s*+一?\\s*+(?:个\\s*+)?(?:(?P<half>半\\s*+个?\\s*+月)|(?P<week>周|星期|礼拜)(?![末一二三四五"
    "六日天几])|(?P<month>月)|(?P<quarter>季度))"};
// The day picked in it: 哪天, 哪一天, 哪日.
constexpr py::Regex WHICH_DAY_RE{"哪\\s*+一?\\s*+[天日](?![元本币圆站区韩亚语文系])"};

constexpr const char* PICKED_ZH =
    "原文同时问了哪{0}和哪天（{1}）：本次按日期逐日返回，未排序、未限制行数；须先按上述方式分别汇总每个{0}，"
    "按所问的方向（{1}）指出是哪个{0}，再在该{0}的日子里逐日比较，取{1}的一天作答，写明该{0}的起止日期、"
    "合计和那一天的数值；整个时间窗里{1}的一天不在该{0}内时，也须一并写明那一天及其所属的{0}，不得只报其中一个。"
    "首尾不完整的{0}天数较少，须注明。";

}  // namespace

bool ContractBuilder::pick_day_of_period(const Question& question, const AskedRanks& ranks,
                                         bool stock) {
  if (!scope_ || !(ranks.days || WHICH_DAY_RE.search(question.text)) || !ranks.extreme ||
      ranks.several || ranks.place || (ranks.count && *ranks.count > 1) ||
      scope_->get("comparison").truthy() || fields_.dimensions.size() != 1)
    return false;
  const auto found = WHICH_PERIOD_RE.search(question.text);
  if (!found) return false;
  const py::Str written = ranks.extreme_written.empty() ? ranks.written : ranks.extreme_written;
  py::Str periods;
  const char* name;
  if (found->group("half")) {
    const std::optional<py::Str> halves = half_months_disclosure_zh(*scope_, stock);
    if (!halves) {
      clarify("grain", py::format(HALF_MONTHS_UNTOLD_ZH, scope_->get("start"), scope_->get("end")));
      return true;
    }
    periods = *halves;
    name = "半个月";
  } else {
    const Grain grain = found->group("week")    ? Grain::week
                        : found->group("month") ? Grain::month
                                                : Grain::quarter;
    periods = period_rows_disclosure_zh(grain, *scope_, stock);
    name = grain_label_zh(grain);
  }
  if (ledger_) ledger_->read(Span{found->start(), found->end()});
  breakdown_disclosure_ = periods + py::format(PICKED_ZH, name, written);
  periods_ranked_ = true;
  rows_told_apart_ = true;
  return true;
}

}  // namespace kelvra::corvane
