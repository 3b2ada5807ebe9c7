/*
 * Builds the Chinese labels and sentences that tell what a plan covers, from two constant tables
 * and the plan's dictionaries. platform_scope_disclosures goes from exclusions to a bare Amazon
 * request to partly available platforms and returns as soon as a case settles the wording.
 * reason_zh and slot_surplus_disclosure_zh each turn their input into one text, and no state is
 * kept between calls.
 */
#include "disclosures.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

struct Label {
  const char* key;
  const char* label_zh;
};

// is_amazon_member tests against this table, so a platform added here would also be taken for
// Amazon and change the closing words of platform_scope_disclosures.
constexpr Label PLATFORM_MEMBER_LABELS[] = {{"amazon_sc", "亚马逊SC"}, {"amazon_vc", "亚马逊VC"}};

// Keys are matched as prefixes, so one that ends in a colon covers a whole family of codes, such
// as domain:sales.
constexpr Label CANDIDATE_REASON_LABELS[] = {
    {"default_instant_comprehensive", "未指定数据集时的兼容优先推荐"},
    {"explicit_alias", "技术标识精确命中"},
    {"explicit_name", "数据集英文名精确命中"},
    {"explicit_chinese_description", "中文名称命中"},
    {"domain:", "业务域相关"},
    {"filter:", "筛选条件相关"},
};

constexpr const char* BARE_AMAZON_BLOCKED_ZH =
    "「亚马逊」按亚马逊SC + 亚马逊VC解释，但本次查询被阻断，未按该范围执行任何取数。";
constexpr const char* BARE_AMAZON_DEFAULT_ZH =
    "用户未指定亚马逊SC或亚马逊VC，本次默认按亚马逊SC + 亚马逊VC处理。";

bool is_amazon_member(const py::Object& member) {
  return std::ranges::any_of(PLATFORM_MEMBER_LABELS,
                             [&](const Label& label) { return member == py::Str(label.key); });
}

py::Str joined_labels(const py::List& members, const char* separator) {
  return py::Str(separator).join(
      py::List::from(members, [](const py::Object& member) { return member_label(member); }));
}

py::Str joined_texts(const py::Object& values) {
  return py::Str("、").join(py::List::from(py::List::of(values.or_else(py::List())),
                                           [](const py::Object& value) { return value.str(); }));
}

}  // namespace

py::Dict platform_member_labels() {
  py::Dict labels;
  for (const Label& label : PLATFORM_MEMBER_LABELS) labels.set(label.key, label.label_zh);
  return labels;
}

py::List candidate_reason_labels() {
  return py::List::from(CANDIDATE_REASON_LABELS, [](const Label& label) {
    return py::Tuple{py::Str(label.key), py::Str(label.label_zh)};
  });
}

py::Str member_label(const py::Object& member) {
  const py::Str text = member.str();
  for (const Label& label : PLATFORM_MEMBER_LABELS) {
    if (text == label.key) return label.label_zh;
  }
  return text;
}

py::List platform_scope_disclosures(const py::Dict& platform, bool blocked) {
  const py::List excluded = list_at(platform, "excluded_semantic_members");
  // Exclusions settle the wording at once, even for a blocked query, so neither the Amazon default
  // nor a missing platform is mentioned beside them.
  if (!excluded.empty()) {
    return {py::Str("已按用户要求排除") + joined_labels(excluded, "、") +
            "，未将排除项重新扩入查询范围。"};
  }
  const bool bare_group = list_at(platform, "requested_slots").contains(py::Str("amazon"));
  if (bare_group && blocked) return {py::Str(BARE_AMAZON_BLOCKED_ZH)};
  py::List result;
  if (bare_group) result.append(BARE_AMAZON_DEFAULT_ZH);
  // The list is still empty here when blocked, and must stay so: the sentence below says that the
  // available part is queried.
  if (blocked) return result;

  // A query that runs on part of the requested platforms says so: whether the question named the
  // bare Amazon group or members one by one, and whatever platform remains. Only a scope that
  // lacks Amazon is called the Amazon scope.
  const py::Dict resolution = dict_at(platform, "enum_resolution");
  if (resolution.get("status") != py::Str("resolved")) return result;
  const py::List resolved = list_at(resolution, "resolved_semantic_members");
  const py::List missing = list_at(resolution, "missing_semantic_members");
  // Both lists must hold something for the scope to be partial: amazon_sc resolved and amazon_vc
  // missing names the first as available and the second as not found.
  if (resolved.empty() || missing.empty()) return result;
  const bool lacks_amazon = bare_group || std::ranges::any_of(missing, is_amazon_member);
  result.append(py::Str("当前账号实际可用范围为") + joined_labels(resolved, " + ") + "，未枚举到" +
                joined_labels(missing, " + ") + "；本次直接查询可用部分，不把结果表述为" +
                (lacks_amazon ? "完整亚马逊范围。" : "所问平台的完整范围。"));
  return result;
}

py::Str reason_zh(const py::Object& reasons) {
  // The order of the reasons decides, not that of the table: filter:x before domain:y gives the
  // filter label. Codes that match no key are passed over.
  for (const py::Object& reason : py::each(reasons)) {
    const py::Str text = reason.str();
    for (const Label& label : CANDIDATE_REASON_LABELS) {
      if (text.starts_with(label.key)) return label.label_zh;
    }
  }
  return "语义相关";
}

py::Str slot_surplus_disclosure_zh(const py::Str& slot_name, const py::Dict& detail) {
  const py::Str label =
      detail.get("slot_label_zh").truthy() ? detail.at("slot_label_zh").str() : slot_name;
  const py::Str surplus = joined_texts(detail.get("surplus_zh"));
  if (slot_name == "grain") {
    return py::Str("所选数据集的") + label + "比请求更细，额外覆盖：" + surplus +
           "；结论中必须说明这一口径差异，不得把更细粒度的明细当成请求粒度的汇总。";
  }
  // A slot that cannot be filtered mixes other values into the totals, so this text also names
  // what was requested, which the grain text does not.
  return py::Str("所选数据集无法按") + label + "筛选，返回数据已包含 " + surplus +
         "，是把这些一起算进来的合计；结论中必须说明这一范围差异，不得当作纯 " +
         joined_texts(detail.get("requested_zh")) + " 的数据汇报。";
}

}  // namespace kelvra::corvane
