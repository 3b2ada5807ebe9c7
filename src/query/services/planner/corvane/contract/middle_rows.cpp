// 中位数以上的ASIN, 高于平均的渠道: the rows of the breakdown, all of them and sorted by the
// figure, give the middle and the rows on each side of it, which the answer reads off.
#include "builder.h"
#include "fields.h"
#include "middle_bounds.h"
#include "ranks.h"
#include "shares.h"

namespace kelvra::corvane {

void ContractBuilder::read_middle_rows(const Question& question) {
  const std::optional<MiddleBound> bound = read_middle_bound(question.text);
  if (!bound || status_ != "planned" || guidance_.empty() || fields_.metrics.empty()) return;
  if (ledger_) ledger_->read(bound->span);
  if (fields_.dimensions.empty() && fields_.recommended_dimensions.empty()) {
    const py::Str fields = breakdown_labels();
    return clarify("grain",
                   middle_bound_rows_ask_zh(*bound, fields.empty() ? py::Str("ASIN") : fields));
  }
  // 每周销量低于平均的: the rows by day add up to weeks only in the answer, so a middle of the
  // days would be no middle of the weeks.
  if (breakdown_.grain != Grain::none && breakdown_.grain != Grain::day) {
    return clarify(
        "grain",
        py::format("查询模板只能按日期逐日拆分，无法先把每天相加成周、月等时段，再取这些时段中"
                   "{}一侧的时段（{}）：确认改为按天划分，或只查看每个时段的数值",
                   middle_name_zh(*bound), bound->written));
  }
  // Two periods, or a count or an end ranked besides, set another order or cut on the rows than
  // the middle needs; a word that only sorts (排前一半, 从高到低) sorts them as it does.
  const AskedRanks ranks = read_ranks(query_);
  if ((scope_ && scope_->get("comparison").truthy()) || ranks.count || ranks.place ||
      ranks.extreme || ranks.several) {
    return clarify_worded(
        "metric_condition_unsupported",
        py::format("无法在同一次查询中既取{}一侧的行（{}）又排名或对比两个时期：确认只列出这些"
                   "行，或去掉该条件后查询",
                   middle_name_zh(*bound), bound->written));
  }
  middle_ = bound;
}

// Every row, sorted by the first figure from the side asked, and no limit: the middle is of all of
// them.
void ContractBuilder::sort_for_middle(py::Object& order_by, const std::vector<py::Dict>& metrics,
                                      const std::vector<py::Dict>& dimensions) {
  if (!middle_ || metrics.empty() || dimensions.empty()) return;
  const py::Dict& figure = metrics.front();
  order_by = py::List{py::Dict{{"field", figure.get("field_name")}, {"desc", !middle_->below}}};
  // 低于日均的天: the middle of the days, where a day with no sales has no row.
  const bool by_day = dimensions.size() == 1 && !date_fields_.empty() &&
                      text_of(dimensions.front().get("field_name")) ==
                          text_of(date_fields_.front().get("field_name"));
  const auto days = by_day && scope_ && middle_->kind != MiddleBound::Kind::half
                        ? averaged_days(*scope_)
                        : std::nullopt;
  if (days) {
    middle_disclosure_ = middle_days_disclosure_zh(*middle_, text_of(figure.get("label_zh")), *days,
                                                   is_snapshot(figure));
    return;
  }
  middle_disclosure_ =
      middle_bound_disclosure_zh(*middle_, labels_of(dimensions), text_of(figure.get("label_zh")));
}

}  // namespace kelvra::corvane
