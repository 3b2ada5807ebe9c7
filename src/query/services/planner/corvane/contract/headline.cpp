/*
 * Reduces the planner's internal results to a plan status and a platform filter state, and picks
 * from constant tables the sentences that bind the answer. Both states are plain strings that
 * answer_contract compares by exact text, so a changed spelling in one function silently switches
 * off a disclosure in the other. Nothing is kept between calls.
 */
#include "headline.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

struct Disclosure {
  const char* code;
  const char* text_zh;
};

constexpr Disclosure DISCLOSURE_MESSAGES[] = {
    {"permission_enum_required", "正式查询前需要按当前账号权限枚举确认平台筛选值。"},
    {"dataset_confirmation_required", "需要先确认满足本次业务范围和字段要求的数据集。"},
    {"field_confirmation_required", "需要先确认所需维度和指标。"},
    {"blocked_reason_required", "需要说明当前查询被阻断的原因。"},
};

constexpr const char* FORBIDDEN_OUTPUT_MESSAGES[] = {
    "不得向用户展示英文数据集标识或内部技术标识。",
    "不得把内部技术标识作为业务判断理由。",
    "未完成当前账号权限枚举校验时，不得声称正式平台筛选范围已确定。",
    "筛选组件存在唯一精确或规范化等值命中时，不得把仅因名称包含该文本的其他枚举成员一并查询。",
    "不得自行心算、猜测或替换相对时间及年份；只能使用规划器由 Python 生成的绝对日期窗口。",
};

}  // namespace

py::Dict disclosure_messages() {
  py::Dict messages;
  for (const Disclosure& disclosure : DISCLOSURE_MESSAGES) {
    messages.set(disclosure.code, disclosure.text_zh);
  }
  return messages;
}

py::List forbidden_output_messages() {
  return py::List::from(FORBIDDEN_OUTPUT_MESSAGES, [](const char* text) { return py::Str(text); });
}

// The first match wins: data that is not ready blocks the plan before anything else is read, and a
// need to clarify outranks a blocking action. With ready data, a planner_status of
// clarify_required and a next_action that starts with block_ give clarify_required.
py::Str plan_status(const py::Dict& internal) {
  if (!is_text(internal.get("data_state"), "ready")) return "blocked";
  const py::Dict selection = dict_at(internal, "selection");
  const py::Dict guidance = dict_at(internal, "selected_dataset_guidance");
  const auto action = internal.find("next_action");
  const py::Str next_action = action ? action->str() : py::Str();
  if (is_text(selection.get("planner_status"), "clarify_required")) return "clarify_required";
  if (is_text(guidance.get("guidance_status"), "clarify_required")) return "clarify_required";
  if (next_action.starts_with("ask_user")) return "clarify_required";
  if (next_action.starts_with("block_") || next_action == "refresh_authorized_metadata") {
    return "blocked";
  }
  return "planned";
}

// Readiness is tested before the platform's own fields, so unready data gives unknown even where
// no enum check is required. Once a check is required, a status other than required or resolved, a
// missing one included, counts as blocked.
py::Str platform_filter_state(const py::Dict& platform, bool data_ready) {
  if (!data_ready) return "unknown";
  if (!platform.get("requires_permission_enum_validation").truthy()) return "not_requested";
  const py::Object status = dict_at(platform, "enum_resolution").get("status");
  if (is_text(status, "required")) return "requires_permission_enum";
  if (is_text(status, "resolved")) return "resolved";
  return "blocked";
}

py::Dict answer_contract(const py::Str& status, const std::vector<py::Str>& clarification_reasons,
                         const py::Str& platform_filter_state, const py::Dict& guidance) {
  // These flags pair with the rows of DISCLOSURE_MESSAGES by position, and the loop below runs to
  // that table's length. A row added, removed or moved there needs the same change here.
  const bool applies[] = {
      platform_filter_state == "requires_permission_enum",
      contains(clarification_reasons, py::Str("dataset_constraints")) ||
          contains(clarification_reasons, py::Str("default_dataset_confirmation")),
      is_text(guidance.get("guidance_status"), "clarify_required"),
      status == "blocked",
  };
  py::List disclosures;
  for (std::size_t index = 0; index < std::size(DISCLOSURE_MESSAGES); ++index) {
    if (applies[index]) disclosures.append(DISCLOSURE_MESSAGES[index].text_zh);
  }
  return {{"required_disclosures_zh", disclosures},
          {"forbidden_outputs_zh", forbidden_output_messages()},
          {"technical_identifiers_user_visible", false},
          {"user_visible_language", "zh-CN"}};
}

}  // namespace kelvra::corvane
