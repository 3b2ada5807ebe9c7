// What the window decides for the plan: the unbounded window of a dimension-only question or of
// a dataset without a date field, and the asks for days that the question leaves unsaid.
#include "../text.h"
#include "builder.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// The source of a window that the parser reads for 截至12月20日 with no start: that day alone,
// which holds a stock level's snapshot but is no start for a figure added up over days.
constexpr const char* UP_TO_DAY_SOURCE = "up_to_day";

}  // namespace

void ContractBuilder::apply_time_rules() {
  if (!scope_ || !scope_->truthy()) return;
  if (scope_->get("is_default").truthy() && !fields_.dimensions.empty() &&
      fields_.metrics.empty() && fields_.recommended_metrics.empty()) {
    scope_ = unbounded_window(*scope_, DIMENSION_ONLY_WINDOW_ZH);
  }
  // Only a selected dataset can lack date fields: without one, the window stands as asked.
  if (!guidance_.empty() && date_fields_.empty() && !scope_->get("unbounded").truthy()) {
    if (scope_->get("comparison").truthy()) {
      clarify("time_comparison_unsupported",
              "该数据集没有日期字段，无法做环比或同比：确认改为不限时间的整体查询，或更换数据集");
    }
    scope_ = unbounded_window(*scope_, NO_DATE_FIELD_WINDOW_ZH);
    date_scope_unavailable_ = true;
  }
  // 目前销售额 names no days to add up: only a stock level has a latest day. Without any figure
  // the plan asks for one already, and the days follow from it.
  const auto& figures = fields_.metrics.empty() ? fields_.recommended_metrics : fields_.metrics;
  const bool over_days = !figures.empty() && !std::ranges::all_of(figures, is_snapshot);
  if (is_text(scope_->get("resolution_source"), LATEST_SNAPSHOT_SOURCE) && over_days) {
    clarify("current_time_scope",
            "确认要查询的起止日期：「现在」「目前」「截至今天」只对库存等快照指标表示最新快照日");
  }
  if (ends_with_no_start() && over_days) ask_for_start();
}

bool ContractBuilder::ends_with_no_start() const {
  return scope_ && !scope_->get("unbounded").truthy() &&
         is_text(scope_->get("resolution_source"), UP_TO_DAY_SOURCE);
}

void ContractBuilder::ask_for_start() {
  if (start_asked_) return;
  start_asked_ = true;
  clarify(
      "time_scope_start",
      py::format(
          "确认要查询的起始日期：原文「{}」只给出了结束日期 {}，没有说明从哪天开始；只有库存等快照"
          "指标按该日的快照查询",
          text_or(*scope_, "label_zh", ""), text_or(*scope_, "end", "")));
}

}  // namespace kelvra::corvane
