/*
 * Plans a question about a saved chart without touching any dataset. The identifiers are extracted
 * first, and their number decides the contract: exactly one gives a command whose form follows the
 * keywords of the question, several give a request to choose. The action table supplies both the
 * keywords that select an action and the sentence that discloses it.
 */
#include "chart.h"

#include "../services.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

// Keywords are matched against NFKC-normalized, casefolded text, so they have to be written in
// lower case and half width or they never match.
struct Action {
  const char* name;
  std::initializer_list<const char*> keywords;
  const char* text_zh;
};

// Tested in this order; a question with no keyword gets the structure.
const Action ACTIONS[] = {
    {"document",
     {"chart-doc", "api文档", "调用文档", "查询文档"},
     "本次生成图表查询 API 调用文档，不执行数据查询。"},
    {"dry_run",
     {"dry-run", "dry run", "生成sql", "只生成sql", "仅生成sql"},
     "本次只生成图表查询 SQL，不执行数据查询。"},
    {"structure",
     {"查询结构", "获取结构", "只看结构", "仅看结构", "不执行"},
     "本次只获取图表保存的查询结构，不执行数据查询。"},
    {"run",
     {"数据", "结果", "执行", "分析", "导出", "落盘", "保存"},
     "本次执行图表保存的全部查询，并合并返回结果。"},
};

const Action& action_named(const py::Str& name) {
  for (const Action& action : ACTIONS) {
    if (name == action.name) return action;
  }
  // The fallback is found by position, so the structure row must stay third when rows are added or
  // moved.
  return ACTIONS[2];
}

py::List texts(std::initializer_list<const char*> items) {
  return py::List::from(items, [](const char* text) { return py::Str(text); });
}

}  // namespace

// Without a chart word even a canonical UUID is ignored, and the question goes on to dataset
// planning. Identifiers following a chart word come first, then the remaining canonical ones.
std::vector<py::Str> extract_chart_uuids(const py::Str& query) {
  const py::Str normalized = query.nfkc();
  if (!normalized.contains("图表") && !normalized.casefold().contains("chart")) return {};
  std::vector<py::Str> found;
  for (const py::Match& match : CHART_REFERENCE_PATTERN.find_all(normalized)) {
    append_unique(found, match.text(1));
  }
  for (const py::Match& match : STANDARD_UUID_PATTERN.find_all(normalized)) {
    // A canonical UUID written right after 图表 matches both patterns; adding it only once keeps
    // that question from looking like one about two charts.
    append_unique(found, match.text());
  }
  return found;
}

// The first row with a matching keyword wins, whatever the position of the words in the question.
// 不执行 contains 执行, a keyword of the run row, so the structure row has to be tested before it:
// 不执行，只看图表数据 gives the structure, although 数据 is there too.
py::Str chart_action(const py::Str& query) {
  const py::Str normalized = query.nfkc().casefold();
  for (const Action& action : ACTIONS) {
    for (const char* keyword : action.keywords) {
      if (normalized.contains(keyword)) return action.name;
    }
  }
  return "structure";
}

// Expects at least one identifier, since any count other than one is reported as several.
py::Dict build_chart_query_contract(const py::Str& query, const std::vector<py::Str>& chart_uuids) {
  const bool single = chart_uuids.size() == 1;
  const py::Dict model_view{
      {"dataset_name_zh", "图表保存查询"},
      {"dimensions", py::List()},
      {"metrics", py::List()},
      {"platform_semantic_members", py::List()},
      {"platform_filter_state", "not_requested"},
      {"clarification_reason_codes", single ? py::List() : texts({"chart_uuid_identity"})},
      {"clarification_messages_zh",
       single ? py::List() : texts({"检测到多个图表 UUID，需要确认本次只查询其中一个。"})},
      {"next_action", single ? "run_chart_query" : "clarify_chart_uuid"}};
  py::Dict execution_ref{{"user_visible", false}};
  py::Dict answer_contract;
  if (single) {
    const py::Str uuid = chart_uuids.front();
    const Action& action = action_named(chart_action(query));
    // Held as a string_view so that the comparisons below test the characters; two `const char*`
    // would compare addresses.
    const std::string_view name = action.name;
    // A dry run reads `kelvra query chart --uuid <id> --dry-run --pretty`. The document action
    // changes the subcommand instead of adding a flag, and the structure action adds neither flag.
    // Extracted identifiers hold no spaces, so each stays one word of the joined command.
    std::vector<py::Str> words{"kelvra", "query", name == "document" ? "chart-doc" : "chart",
                               "--uuid", uuid};
    if (name == "run") words.emplace_back("--run");
    if (name == "dry_run") words.emplace_back("--dry-run");
    words.emplace_back("--pretty");
    execution_ref.set("chart_uuid", uuid);
    execution_ref.set("chart_action", action.name);
    execution_ref.set("query_command", py::Str(" ").join(words));
    execution_ref.set("run", name == "run");
    execution_ref.set("dry_run", name == "dry_run");
    answer_contract = py::Dict{
        {"required_disclosures_zh",
         texts({action.text_zh, "图表包含多条查询时必须遍历全部查询，并按 _query_index 区分来源。",
                "查询范围受当前认证账号权限约束。"})},
        {"forbidden_outputs_zh", texts({"不得把图表 UUID 查询改写为普通数据集查询。",
                                        "不得只读取第一条查询后把局部结果表述为完整图表结果。",
                                        "不得在本地累加明细行替代服务端返回的小计或总计。"})},
        {"technical_identifiers_user_visible", false},
        {"user_visible_language", "zh-CN"}};
  } else {
    execution_ref.set("chart_uuid_candidates", py::List::from(chart_uuids));
    answer_contract =
        py::Dict{{"required_disclosures_zh", texts({"需要说明检测到多个图表 UUID。"})},
                 {"forbidden_outputs_zh", texts({"不得静默选择其中一个图表 UUID 执行。"})},
                 {"technical_identifiers_user_visible", false},
                 {"user_visible_language", "zh-CN"}};
  }
  // `status` has to agree with `next_action` in the model view: both follow from `single`.
  return {{"contract", MODEL_CONTRACT},    {"query_mode", "chart_uuid"},
          {"data_state", "not_required"},  {"metadata_source", ""},
          {"metadata_version", ""},        {"status", single ? "planned" : "clarify_required"},
          {"model_view", model_view},      {"answer_contract", answer_contract},
          {"execution_ref", execution_ref}};
}

}  // namespace kelvra::corvane
