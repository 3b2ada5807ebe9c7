// 上月 耳机 前三 asks which rows to rank, 评分最低的asin for its figure: the plan asks already, and
// the words that no reader took are what the user would have to change whatever else they answer.
// A word that may name goods or other things (耳机, 评分, session) is quoted: in place of the
// catalogue's generic text of the figure or the dataset, or before what else is asked, after the
// members the account cannot see. Codes (B0C1234567) are left to the rows' own reading.
#include "../contract/clarification.h"
#include "../contract/field_words.h"
#include "../contract/unread.h"
#include "../text.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

bool holds_a_digit(const planner::Text& text) {
  return std::ranges::any_of(text, [](char32_t c) { return py::is_decimal(c); });
}

// A word that the user wrote as one: Latin letters (session, review数), or standing between
// blanks, punctuation or the ends of the question (上月 耳机 前三). What stands inside a run of
// other words (卖得最好, 拖后腿的部门) may be a piece that a reader of those words would have
// taken, had the plan gone so far: it is left to the catalogue's words.
bool written_as_a_word(const planner::Text& question, const planner::Passage& passage) {
  const planner::Text word = passage.text.code_points();
  const planner::Span span = passage.span;
  if (word.size() < 2 || holds_a_digit(word)) return false;
  // The passage is placed in the question as the readers read it; where its text stands
  // otherwise there (a question whose blanks were folded away), nothing is judged.
  if (span.end > question.size() || span.end - span.start != word.size() ||
      !std::equal(word.begin(), word.end(), question.begin() + span.start))
    return false;
  if (std::ranges::any_of(word, [](char32_t c) { return py::is_ascii_letter(c); })) return true;
  const bool opens = span.start == 0 || !py::is_word(question[span.start - 1]);
  const bool closes = span.end >= question.size() || !py::is_word(question[span.end]);
  return opens && closes;
}

}  // namespace

void Stage::tell_unread_words(const planner::Ledger& ledger, std::size_t told) {
  const planner::Text question = query.code_points();
  AccountFields account = account_fields(adapter);
  account.countries = [this] {
    std::vector<py::Str> countries;
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (std::string_view(spec.field_name) != "country_name") continue;
      if (const auto enumeration = enumerate_anywhere(spec)) {
        for (const py::Object& value : enumeration->values) countries.push_back(value.str());
      }
    }
    return countries;
  };
  std::vector<py::Str> names;
  std::vector<LackingMention> lacking;
  const planner::Text read = ledger.text().code_points();
  for (const planner::Passage& passage : ledger.unread()) {
    if (!passage.meaningful) continue;
    // 加州 德州各卖了多少: each region named, whatever stands beside it, for what it is.
    if (auto mention = names_lacking_field(read, passage, account)) {
      lacking.push_back(std::move(*mention));
    } else if ((passage.kinds & planner::word_kind::content) &&
               written_as_a_word(question, passage)) {
      append_unique(names, passage.text);
    }
  }
  if (names.empty() && lacking.empty()) return;
  // 远川 of 远川 上个月 names a shop, which only the plan's own rows read: a word that stands in
  // an authorised value of a component is no word the account lacks.
  std::vector<py::Str> values;
  for (const ComponentSpec& spec : enum_component_specs()) {
    const auto enumeration = enumerate_anywhere(spec);
    if (!enumeration) continue;
    for (const py::Object& value : enumeration->values)
      values.push_back(normalize_component_value(value.str()));
  }
  // 部门 of 上月 部门 names a field, which the plan's own fields read.
  const std::vector<planner::Text> fields = field_words();
  // FBA of FBA费用 stands in the name of a dataset (FBA库存快照): the account knows the word, and
  // what it lacks is said of the figure.
  std::vector<planner::Text> datasets;
  if (!adapter.is_none()) {
    for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
      for (const char* key : {"description", "dataset_name"}) {
        const py::Str name = normalize(row.get(key).text());
        if (!name.empty()) datasets.push_back(name.code_points());
      }
    }
  }
  const auto in_a_value = [&](const py::Str& word) {
    const py::Str form = normalize_component_value(word);
    const planner::Text points = normalize(word).code_points();
    return std::ranges::any_of(values,
                               [&](const py::Str& value) { return value.contains(form); }) ||
           std::ranges::any_of(
               datasets,
               [&](const planner::Text& name) { return planner::term_occurs(points, name); }) ||
           std::ranges::any_of(fields, [&](const planner::Text& field) {
             return !planner::literal_spans(field, points).empty();
           });
  };
  std::erase_if(names, in_a_value);
  std::erase_if(lacking,
                [&](const LackingMention& mention) { return in_a_value(mention.passage); });
  py::List messages = dict_at(contract, "model_view")
                          .set_default("clarification_messages_zh", py::List())
                          .as<py::List>();
  const py::Dict catalogue = clarification_messages();
  const py::Object figure = catalogue.get("business_scope");
  const py::Object dataset = catalogue.get("dataset_constraints");
  const auto asks_for_a_figure = [&](const py::Object& message) {
    return message == figure || text_of(message).starts_with(py::Str(ACCOUNT_FIGURES_ASK_ZH));
  };
  if (!lacking.empty()) {
    // 每个asin现在售价多少 names what it asks: the ask of a figure gives way to why it is none.
    const py::Str ask = lacking_fields_zh(lacking, account);
    for (std::size_t at = 0; names.empty() && at < messages.size(); ++at) {
      if (!asks_for_a_figure(messages.item(at))) continue;
      messages.set_item(at, ask);
      return;
    }
    if (!messages.contains(ask)) messages.insert(told++, ask);
  }
  if (names.empty()) return;
  for (std::size_t at = 0; at < messages.size(); ++at) {
    const py::Object message = messages.item(at);
    if (asks_for_a_figure(message)) {
      messages.set_item(
          at, py::format("未能识别出明确的业务范围与指标：原文中的{}不是当前账号数据集的"
                         "指标或字段名称，请补充要查的具体指标名称（如销售额、销量、库存）。",
                         quoted_list(names)));
      return;
    }
    if (message == dataset) {
      messages.set_item(at,
                        py::format("当前账号的数据集没有与原文中的{}对应的指标或字段：请改问数据集"
                                   "已有的指标或字段后重新提问。",
                                   quoted_list(names)));
      return;
    }
  }
  // A figure that the account lacks is named already, and what stands beside it is asked after.
  if (list_at(dict_at(contract, "model_view"), "clarification_reason_codes")
          .contains(py::Str("dataset_constraints")))
    return;
  messages.insert(told,
                  py::format("原文中的{}未能识别（可能指商品、颜色、品类、活动或名称）：当前账号"
                             "的数据集没有与之对应的指标、字段或可筛选的取值，按已识别的部分查询"
                             "会答非所问，请确认其含义或换一种说法。",
                             quoted_list(names)));
}

}  // namespace kelvra::corvane
