// A period and a day picked at once (上个月哪半个月哪天销量最高, 哪周哪天卖得最多, 上季度哪个月
// 哪天最高): the rows by day of the window, in date order and uncut, for the answer to total each
// period, pick the one asked and then its day; the window's own top day alone would drop the
// period asked. Each period's own day (每周哪天最高) comes the same way, and no total is ranked.
// Days picked inside the periods a question names (最近四个周末哪天最高, 每个周末 哪天最高) come
// sorted and uncut, to be picked among those periods' days alone.
#include "builder.h"
#include "grain.h"
#include "half_months.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// The period asked beside the day: 哪半个月, 哪个半月, 哪周, 哪个星期, 哪个礼拜, 哪个月, 哪个季度
// (never 哪个周末 or 哪周一, a day), or each of them (每周哪天最高, 每个月销量最高的一天).
constexpr py::Regex WHICH_PERIOD_RE{
    "(?:哪|(?P<each>每))\\s*+一?\\s*+(?:个\\s*+)?(?:(?P<half>半\\s*+个?\\s*+月)|(?P<week>周|星期|礼拜)(?![末一二三四五"
    "六日天几])|(?P<month>月)|(?P<quarter>季度))"};
// The day picked in it: 哪天, 哪一天, 哪日.
constexpr py::Regex WHICH_DAY_RE{"哪\\s*+一?\\s*+[天日](?![元本币圆站区韩亚语文系])"};

constexpr const char* PICKED_ZH =
    "原文同时问了哪{0}和哪天（{1}）：本次按日期逐日返回，未排序、未限制行数；须先按上述方式分别汇总每个{0}，"
    "按所问的方向（{1}）指出是哪个{0}，再在该{0}的日子里逐日比较，取{1}的{2}作答，写明该{0}的起止日期、"
    "合计和所取日子的数值；整个时间窗里{1}的{2}不在该{0}内时，也须一并写明那些日子及其所属的{0}，不得只报其中一个。"
    "首尾不完整的{0}天数较少，须注明。";

constexpr const char* EACH_PICKED_ZH =
    "原文问的是每个{0}里{1}的日子，不是各{0}的合计：上述按{0}相加只用于分出每个{0}的起止日期；本次按日期逐日返回，未排序、未限制行数；须按上述方式分出每个{0}，在每个{0}"
    "的日子里各自逐日比较，分别取{1}的{2}作答，写明每个{0}的起止日期和所取日子的数值；不得用各{0}的合计比较"
    "来代替，也不得只报整个时间窗里{1}的一天。首尾不完整的{0}天数较少，须注明。";

constexpr const char* DAYS_IN_PERIODS_ZH =
    "用户问的是以下时段中的某天：查询模板无法只取这些日期，本次按日期逐日返回 {1} 至 {2} 每天的{3}，"
    "已排序、未限制行数；作答时只能在这些时段的日期之中逐日比较，{4}，不在这些时段内的日期（即使排在前面）"
    "不得作答，各天也不得相加：{5}。某个时段在返回的行中没有任何一天时，表示该时段没有数据（不是 0）。";
// 每个周末, 各时段, 分别, 1号到15号 vs 16号到29号: each period's own day is asked.
constexpr py::Regex EACH_PERIOD_RE{"每\\s*+一?\\s*+个|各|分别|vs|对比|相比|和.{1,12}比",
                                   py::Regex::IGNORE_CASE};

}  // namespace

py::Str days_in_periods_zh(const py::Dict& scope, const py::List& periods, bool stock,
                           const py::Str& written, const py::Str& question) {
  std::vector<py::Str> named;
  for (const py::Object& item : periods) {
    const auto period = item.try_as<py::Dict>();
    if (!period) continue;
    const py::Str label = text_of(period->get("label_zh"));
    // 1号到15号 is labelled by its dates already.
    named.push_back(
        label.contains(text_of(period->get("start")))
            ? label
            : py::format("{}（{} 至 {}）", label, period->get("start"), period->get("end")));
  }
  const py::Str how =
      EACH_PERIOD_RE.search(question)
          ? py::format(
                "每个时段各按原文所问（{}）取排在最前的日子，并写明所有时段中排在最前的是哪个时段的哪一天",
                written)
          : py::format("按原文所问（{}）取排在最前的日子，并写明各属于哪个时段", written);
  return py::format(DAYS_IN_PERIODS_ZH, written, scope.get("start"), scope.get("end"),
                    stock ? "库存水平" : "数值", how, py::Str("、").join(named));
}

bool ContractBuilder::pick_day_of_period(const Question& question, const AskedRanks& ranks,
                                         bool stock) {
  if (!scope_ || !(ranks.days || WHICH_DAY_RE.search(question.text)) || !ranks.extreme ||
      ranks.place || steps_ || scope_->get("comparison").truthy() || fields_.dimensions.size() != 1)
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
  // 哪周哪三天最高, 哪半个月哪几天最差: that many days of the period picked.
  const py::Str taken = ranks.count && *ranks.count > 1 ? py::format(" {} 天", *ranks.count)
                        : !ranks.few.empty()
                            ? py::format("几天（{}，原文未写明几天，须写明取了几天）", ranks.few)
                            : py::Str("一天");
  breakdown_disclosure_ =
      periods + py::format(found->group("each") ? EACH_PICKED_ZH : PICKED_ZH, name, written, taken);
  periods_ranked_ = true;
  rows_told_apart_ = true;
  return true;
}

}  // namespace kelvra::corvane
