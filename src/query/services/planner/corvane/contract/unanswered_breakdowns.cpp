// The ask for breakdowns that the chosen dataset cannot give: a field word that no dimension
// holds, or one that two dimensions may be.
#include "builder.h"
#include "ratios.h"

namespace kelvra::corvane {

namespace {

// 当前数据集没有「仓库」维度：可改按该数据集已有的维度（ASIN、国家）拆分，或更换数据集.
py::Str missing_breakdowns_zh(const std::vector<py::Str>& missing, const py::Dict& guidance) {
  py::List offered;
  for (const py::Object& record : list_at(dict_at(guidance, "field_guidance"), "dimensions")) {
    if (record.is<py::Dict>()) offered.append(text_of(record.get("verbose_name")));
  }
  offered = deduplicate(offered);
  const py::Str named = py::format("「{}」", py::Str("」「").join(py::List::from(missing)));
  if (offered.empty()) return py::format("当前数据集没有{}维度：确认更换数据集", named);
  return py::format("当前数据集没有{}维度：可改按该数据集已有的维度（{}）拆分，或更换数据集", named,
                    py::Str("、").join(offered));
}

// 原文「产品」可指ASIN，也可指公司SKU：请确认按哪一个列出.
py::Str ambiguous_breakdowns_zh(const FieldBreakdowns& breakdowns) {
  std::vector<py::Str> parts;
  for (std::size_t at = 0; at < breakdowns.ambiguous.size(); ++at) {
    const std::vector<py::Str>& names = breakdowns.ambiguous_fields[at];
    py::Str listed = names.front();
    for (std::size_t next = 1; next < names.size(); ++next) listed += "，也可指" + names[next];
    parts.push_back(py::format("原文「{}」可指{}", breakdowns.ambiguous[at], listed));
  }
  return py::Str("；").join(py::List::from(parts)) + "：请确认按哪一个列出";
}

}  // namespace

// 上月各SKU的销售额 with 公司SKU and 渠道SKU asks which one; 上月各店铺 on a dataset without a shop
// field asks for another dataset or another breakdown.
void ContractBuilder::ask_for_unanswered_breakdowns() {
  if (guidance_.empty()) return;
  const FieldBreakdowns& breakdowns = fields_.breakdowns;
  if (!breakdowns.ambiguous.empty()) {
    // The message says which fields the word may be; the field is still what is confirmed.
    if (ambiguous_labels_.empty()) {
      clarify("field_identity");
      py::Str ask = ambiguous_breakdowns_zh(breakdowns);
      // 单价最贵的是哪个产品: the price of each row is still read off its two figures.
      std::vector<py::Str> labels;
      for (const py::Dict& metric : fields_.metrics) labels.push_back(label_of(metric));
      if (const auto ratio = user_ratio(normalize(query_), labels); ratio && ratio->implied)
        ask += py::format("；确认后逐行返回“{0}”和“{1}”，每行的“{2}”为“{0}”除以“{1}”", ratio->over,
                          ratio->under, ratio->name);
      worded_asks_.emplace_back("field_identity", ask);
    }
    for (const py::Str& word : breakdowns.ambiguous) ambiguous_labels_.append(word);
  }
  if (!breakdowns.missing.empty()) {
    for (const py::Str& word : breakdowns.missing) append_unique(unknown_fields_, word);
    breakdowns_ask_ = missing_breakdowns_zh(breakdowns.missing, guidance_);
    clarify("dataset_constraints", breakdowns_ask_);
  }
}

}  // namespace kelvra::corvane
