/*
 * Turns a clarification code and the planner's dataset selection into what the user reads: a
 * Chinese message, cards for the competing datasets and label suggestions for unknown fields.
 * Message and cards both read "dataset_candidates" from the selection and look names up by dataset
 * alias, comparing them in normalized form so that spelling variants that normalize alike count as
 * one name. Field suggestions are independent of that and compare character pairs. Nothing is kept
 * between calls, so the functions may be called in any order.
 */
#include "clarification.h"

#include <map>
#include <set>

#include "../text.h"
#include "disclosures.h"

namespace kelvra::corvane {
namespace {

struct Message {
  const char* code;
  const char* text_zh;
};

// A code is matched by exact text and the first entry wins, so each code should stand here once.
// The same table is both searched for one message and published whole.
constexpr Message CLARIFICATION_MESSAGES[] = {
    {"dataset_constraints", "需要先澄清并确认满足所需业务范围、维度和指标的数据集。"},
    {"query", "查询内容为空，请补充要查询的业务数据、时间范围与筛选条件。"},
    {"business_scope",
     "未能识别出明确的业务范围与指标，请补充要查的数据主题（如销售、广告、库存、物流）以及具体指标名称"
     "。"},
    {"dataset_selection",
     "多个数据集与当前请求同等匹配，请在给出的候选数据集中确认使用哪一个（可直接在请求中写明数据集名称"
     "）。"},
    {"business_dataset",
     "当前命中的是权限枚举组件或多个同名数据集，无法唯一确定业务数据集，请确认要使用的具体业务数据集。"},
    {"dataset_not_available_in_current_scope",
     "请求中提到的数据集标识不在当前账号的授权范围内，请改用当前账号已授权的数据集。"},
    {"incompatible_scope",
     "请求中的广告类型与平台组合互不兼容，请确认要查询的广告类型或平台范围。"},
    {"dataset_identity", "需要先确认要查询的数据集。"},
    {"platform_scope", "需要先确认平台范围。"},
    {"ad_type", "需要先确认广告类型。"},
    {"grain", "需要先确认查询粒度。"},
    {"field_identity", "点名字段对应多个同名物理字段，当前中文标签无法唯一绑定。"},
    {"time_scope_confirmation", "未识别到明确时间范围，需要确认是否使用默认近30天。"},
    {"recommended_fields_confirmation", "用户未点名完整字段，需要确认是否采用系统推荐字段。"},
    {"default_dataset_confirmation",
     "未明确指定数据集，建议使用已授权且兼容的即时综合数据集，需要确认是否采用。"},
    {"time_comparison_unsupported", "该数据集没有日期字段，无法按时间筛选，也无法做环比或同比。"},
    {"metric_condition_unsupported",
     "请求中按指标数值筛选的条件（如大于、超过、以上）无法应用到本次查询，请去掉该条件或换一种说法后重新"
     "提问。"},
    {"unread_passage",
     "请求中有表述未能识别（数字、时间、排名、比较、平均、占比或否定），按已识别的部分查询会答非所问，请确"
     "认其含义或换一种说法后重新提问。"},
    {"time_scope_start", "原文只说明了截至哪一天，没有说明从哪天开始，需要确认起始日期。"},
    {"figure_typo",
     "请求中有一处写法像是指标或字段名称的笔误，但可能对应不止一个名称，需要确认指的是哪一个。"},
};

constexpr const char* GENERIC_MESSAGE = "需要补充查询条件。";
constexpr const char* QUERY_COMPONENT_MESSAGE =
    "命中的是权限枚举组件数据集，只能用于查询筛选项的可选值，不能作为业务结果数据集取数。请改为指定一"
    "个业务数据集。";
constexpr const char* NAME_CONFLICT_MESSAGE =
    "当前账号内存在多个中文名完全相同的数据集，无法唯一确定要查哪一个。请按候选卡片中的同名序号或代表字"
    "段选择其一。";
constexpr std::size_t MAX_SUGGESTIONS = 3;

py::Str message_of(const py::Str& code) {
  for (const Message& message : CLARIFICATION_MESSAGES) {
    if (code == message.code) return message.text_zh;
  }
  return GENERIC_MESSAGE;
}

py::Str alias_of(const py::Object& candidate) { return text_of(candidate.get("dataset_alias")); }

// Empty when the alias has no name. Callers leave empty keys out of their counts, otherwise two
// unnamed candidates would pass for namesakes.
py::Str name_key(const py::Object& candidate, const py::Dict& names) {
  return normalize(names.get(alias_of(candidate), ""));
}

// Distinct neighbouring pairs of the normalized text: 销售额 gives 销售 and 售额. A single character
// stands for itself, so it can only match another one-character text, never a longer label that
// contains it.
std::set<py::Str> bigrams(const py::Str& text) {
  const py::Str value = normalize(text);
  if (value.size() < 2) return value.empty() ? std::set<py::Str>{} : std::set<py::Str>{value};
  std::set<py::Str> pairs;
  for (std::size_t at = 0; at + 1 < value.size(); ++at) pairs.insert(value.slice(at, at + 2));
  return pairs;
}

}  // namespace

py::Dict clarification_messages() {
  py::Dict messages;
  for (const Message& message : CLARIFICATION_MESSAGES) messages.set(message.code, message.text_zh);
  return messages;
}

py::Dict business_dataset_messages() {
  return {{"query_component", QUERY_COMPONENT_MESSAGE}, {"name_conflict", NAME_CONFLICT_MESSAGE}};
}

// Only "business_dataset" depends on the candidates. A query component among them outranks a name
// conflict, hence the separate first pass over the whole list.
py::Str clarification_message(const py::Str& code, const py::Dict& selection,
                              const py::Dict& dataset_names_zh) {
  if (code != "business_dataset") return message_of(code);
  const py::List candidates = list_at(selection, "dataset_candidates");
  for (const py::Object& candidate : candidates) {
    if (candidate.get("dataset_category") == py::Str("query_component")) {
      return QUERY_COMPONENT_MESSAGE;
    }
  }
  std::set<py::Str> keys;
  for (const py::Object& candidate : candidates) {
    const py::Str key = name_key(candidate, dataset_names_zh);
    // The insert fails on the second candidate with the same key, which is enough to prove a
    // conflict.
    if (!key.empty() && !keys.insert(key).second) return NAME_CONFLICT_MESSAGE;
  }
  return message_of("business_dataset");
}

py::List candidate_cards_zh(const py::Dict& selection, const py::Dict& dataset_names_zh,
                            const py::Dict& dataset_summaries_zh) {
  // The cut comes before the counting, so the totals below cover only candidates that can get a
  // card.
  const py::List candidates = list_at(selection, "dataset_candidates").head(MAX_CANDIDATE_CARDS);
  std::map<py::Str, std::size_t> totals;
  for (const py::Object& candidate : candidates) {
    const py::Str key = name_key(candidate, dataset_names_zh);
    if (!key.empty()) ++totals[key];
  }
  std::map<py::Str, std::size_t> running;
  py::List cards;
  for (const py::Object& candidate : candidates) {
    const py::Str alias = alias_of(candidate);
    const py::Object name = dataset_names_zh.get(alias);
    // A candidate without a name gets no card and no other takes its place, so fewer cards than
    // the limit may come back.
    if (!name.truthy()) continue;
    const py::Str key = normalize(name);
    const std::size_t total = totals.contains(key) ? totals[key] : 0;
    py::Str card_name = name.str();
    if (total > 1) {
      // Namesakes are numbered from 1 in candidate order: of A, B, A the first card reads 1/2, the
      // last 2/2, and B keeps its plain name.
      card_name = py::format("{}（同名第 {}/{} 个）", name, ++running[key], total);
    }
    py::Dict card{{"name_zh", card_name},
                  {"reason_zh", reason_zh(candidate.get("reasons").or_else(py::List()))}};
    const py::Object summary = dataset_summaries_zh.get(alias);
    if (summary.truthy()) card.set("summary_zh", summary);
    cards.append(card);
  }
  return cards;
}

py::List field_suggestions(const std::vector<py::Str>& unknown_fields,
                           const py::Dict& authorized_field_labels) {
  py::List labels;
  for (const char* kind : {"dimensions", "metrics"}) {
    for (const py::Object& record : py::each(authorized_field_labels.get(kind, py::List()))) {
      if (record.is<py::Dict>()) labels.append(record.get("verbose_name", "").str());
    }
  }
  // Each label's pairs are computed once, since every unknown field is scored against all of them.
  std::vector<std::pair<py::Str, std::set<py::Str>>> scored_labels;
  for (const py::Object& label : deduplicate(labels)) {
    const py::Str text = label.as<py::Str>();
    scored_labels.emplace_back(text, bigrams(text));
  }

  py::List suggestions;
  for (const py::Str& requested : unknown_fields) {
    const std::set<py::Str> target = bigrams(requested);
    if (target.empty()) continue;
    std::vector<std::pair<std::size_t, py::Str>> ranked;
    for (const auto& [label, pairs] : scored_labels) {
      // For 销售金额 (销售, 售金, 金额), the label 销售额 scores 1 through 销售. The score is a plain count, not
      // scaled by label length.
      const std::size_t score =
          std::ranges::count_if(pairs, [&](const py::Str& pair) { return target.contains(pair); });
      ranked.emplace_back(score, label);
    }
    // Equal scores fall back to label order, which keeps the result independent of the order of
    // the records.
    std::ranges::sort(ranked, [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    py::List best;
    for (std::size_t index = 0; index < std::min(MAX_SUGGESTIONS, ranked.size()); ++index) {
      // Labels sharing no pair are dropped even when places remain, so a field may be reported
      // with an empty candidate list.
      if (ranked[index].first > 0) best.append(ranked[index].second);
    }
    suggestions.append(py::Dict{{"requested", requested}, {"candidates_zh", best}});
  }
  return suggestions;
}

}  // namespace kelvra::corvane
