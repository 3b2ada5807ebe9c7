// 我能看哪些部门, 有哪些店铺, 站点列表, 有多少个国家: a question that asks only for the members of
// an enumerated field is answered by the ask that its missing figure makes. The account's
// permission enumeration lists what it may see, so the ask names those members, says how they were
// read, and offers the question whose rows tell which of them have data.
#include "../../common/figures.h"
#include "../contract/field_words.h"
#include "../contract/lacking_figures.h"
#include "../contract/member_lists.h"
#include "../text.h"
#include "extension/algorithm.h"
#include "outcomes.h"
#include "stage.h"
#include "visible_members.h"

namespace kelvra::corvane {
namespace {

// The display names of the business datasets that have a field the word names: 店铺销售明细 and
// FBA库存快照 for ASIN.
std::vector<py::Str> datasets_with(const planner::Text& word, const py::Object& adapter) {
  std::vector<std::pair<py::Str, py::Str>> names;  // alias, display name
  for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
    if (row.get("dataset_category") == py::Str("query_component")) continue;
    names.emplace_back(text_of(row.get("dataset_alias")),
                       text_of(row.get("description")).or_text(text_of(row.get("dataset_name"))));
  }
  const py::List fields = py::List::of(adapter.call("fields_rows"));
  std::vector<py::Str> held;
  for (const auto& [alias, name] : names) {
    std::vector<planner::Text> labels;
    for (const py::Object& row : fields) {
      if (text_of(row.get("dataset_alias")) != alias ||
          row.get("field_type") != py::Str("dimension"))
        continue;
      labels.push_back(normalize_component_value(text_of(row.get("verbose_name"))).code_points());
    }
    if (!labels_named_by(word, labels).at.empty() && !name.empty()) append_unique(held, name);
  }
  return held;
}

// The members of one field, or why they cannot be named this time.
py::Str members_or_why(const py::Str& label, const VisibleMembers& members) {
  if (!members.names.empty()) return visible_members_zh(label, members.names);
  return members.whole() ? py::Str("当前账号的") + label + "授权枚举没有任何成员"
                         : members.short_of + "，本次无法列出" + label;
}

// What the rows of a figure add: which members have data in the period asked, or in one to name.
py::Str offer_rows(const py::Str& label, const py::Dict& scope) {
  const py::Object start = scope.get("start");
  const bool named = start.truthy() && !scope.get("is_default").truthy();
  if (named) {
    return py::Str("要看") + start.str() + " ~ " + scope.get("end").str() + "哪些" + label +
           "有数据，请补充指标，例如“各" + label + "的销售额”。";
  }
  return py::Str("如需它们的数据，请补充指标和时间，例如“上月各") + label + "的销售额”。";
}

}  // namespace

void Stage::replace_business_ask(const py::Str& message) {
  const py::Dict view = dict_at(contract, "model_view");
  const py::List codes = list_at(view, "clarification_reason_codes");
  const py::List messages = list_at(view, "clarification_messages_zh");
  for (std::size_t at = 0; at < codes.size() && at < messages.size(); ++at) {
    if (codes[at] == py::Str("business_scope")) messages.set_item(py::Int(at), message);
  }
}

bool Stage::answer_member_list(const planner::Ledger& ledger) {
  if (normalize(ledger.text()) != ledger.text()) return false;
  // A list of members with a figure (没出单的部门有哪些) asks for some of them, which no
  // enumeration tells; so does one by a figure that the account lacks (评分低于4星的asin有哪些).
  const auto listed = listed_field(ledger.text());
  const planner::Text text = ledger.text().code_points();
  if (!listed || !planner::figure_words(text).empty() || !lacking_figures(text).empty())
    return false;
  const NamedComponents named = components_named_by(listed->word, adapter);
  if (named.asin_too) return false;
  if (named.specs.empty()) {
    const bool enumerated_field =
        listed->word == U"asin" ||
        std::ranges::any_of(enum_component_specs(), [&](const ComponentSpec& spec) {
          return normalize_component_value(spec.label_zh).code_points() == listed->word;
        });
    if (!enumerated_field || adapter.is_none()) return false;
    replace_business_ask(unlisted_members_ask(*listed, datasets_with(listed->word, adapter)));
    return false;
  }
  const py::Str label =
      named.specs.size() == 1 ? py::Str(named.specs.front()->label_zh) : listed->shown;
  // by its label where the question names it by an English word that the label lacks (channels:
  // 渠道; sku stays SKU of 公司SKU)
  const bool english = listed->shown.is_ascii() && !label.upper().contains(listed->shown);
  const py::Str shown = english && named.specs.size() == 1 ? label : listed->shown;
  // Only a question that says nothing but which field to list: 美国有哪些店铺 or 九部有哪些SKU
  // asks for some members, which no enumeration tells apart.
  planner::Ledger read = ledger;
  read.read(listed->read);
  ListRefusals refused;
  if (named.specs.size() == 1) {
    if (const auto members = visible_members(*named.specs.front()); members && members->whole())
      refused = refused_in_list(*named.specs.front(), members->names, read);
  }
  for (const planner::Passage& passage : read.unread()) {
    if (passage.meaningful && passage.kinds != 0) {
      replace_business_ask(limited_members_ask(shown, label));
      return false;
    }
  }
  std::vector<py::Str> parts;
  bool any_named = false;
  for (const ComponentSpec* spec : named.specs) {
    const auto members = visible_members(*spec);
    if (!members) continue;
    parts.push_back(members_or_why(spec->label_zh, *members));
    if (refused.any()) parts.back() += refused_in_list_zh(spec->label_zh, members->names, refused);
    any_named |= !members->names.empty();
  }
  if (parts.empty()) return false;
  py::Str message = py::Str(listed->counted ? "问的是有多少个" : "问的是有哪些") + shown + "：";
  if (named.stood_in) {
    message += py::Str("「") + listed->shown + "」按" + label + "列出（一个" + label +
               "即一个店铺在一个站点）；";
  }
  message +=
      py::Str("；").join(parts) +
      (any_named ? "（按当前账号的权限枚举列出，只含当前账号可见的成员，与时间无关）。" : "。") +
      offer_rows(label, dict_at(execution, "time_scope"));
  replace_business_ask(message);
  return true;
}

}  // namespace kelvra::corvane
