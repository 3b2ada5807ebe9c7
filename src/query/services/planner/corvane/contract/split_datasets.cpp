// 上周有出单但昨天可售库存为0的ASIN names 销量, which the sales dataset holds, and 可售库存, which
// the stock snapshot holds: no one query holds both, and the ask says so, naming where each stands,
// so that the user can ask for each in turn.
#include "../text.h"
#include "builder.h"
#include "labels.h"

namespace kelvra::corvane {

std::optional<py::Str> ContractBuilder::figures_apart_zh() const {
  if (!guidance_.empty() || fields_.metrics.size() < 2) return std::nullopt;
  const py::Dict datasets = dict_at(labels_, "metric_datasets");
  std::vector<py::Str> figures;
  std::vector<std::vector<py::Str>> holders;
  for (const py::Dict& metric : fields_.metrics) {
    const py::Str label = label_of(metric);
    std::vector<py::Str> aliases;
    if (const auto listed = datasets.get(label).try_as<py::List>()) {
      for (const py::Object& alias : *listed) aliases.push_back(text_of(alias));
    }
    if (aliases.empty() || contains(figures, label)) return std::nullopt;
    figures.push_back(label);
    holders.push_back(std::move(aliases));
  }
  // Any dataset that holds every figure named answers the question otherwise.
  for (const py::Str& alias : holders.front()) {
    const auto holds = [&](const std::vector<py::Str>& each) { return contains(each, alias); };
    if (std::ranges::all_of(holders, holds)) return std::nullopt;
  }
  std::vector<std::pair<py::Str, std::vector<py::Str>>> where;
  for (std::size_t at = 0; at < figures.size(); ++at) {
    std::vector<py::Str> names;
    for (const py::Str& alias : holders[at]) {
      const py::Str name = text_of(names_.get(alias));
      append_unique(names, name.empty() ? alias : name);
    }
    where.emplace_back(figures[at], std::move(names));
  }
  return figures_apart_text(where) + py::Str("。");
}

py::Str figures_apart_text(const std::vector<std::pair<py::Str, std::vector<py::Str>>>& where) {
  std::vector<py::Str> parts;
  for (const auto& [figure, datasets] : where) {
    std::vector<py::Str> names;
    for (const py::Str& name : datasets) names.push_back(py::Str("“") + name + "”");
    parts.push_back(py::format("「{}」在{}", figure, py::Str("、").join(py::List::from(names))));
  }
  return py::format(
      "本次问题涉及的指标不在同一个数据集中（{}），一次查询只能取一个数据集的数据：请把问题拆成分别查询各指标的"
      "几次提问（各自写明时间与按什么逐行列出），再合并结果",
      py::Str("；").join(py::List::from(parts)));
}

}  // namespace kelvra::corvane
