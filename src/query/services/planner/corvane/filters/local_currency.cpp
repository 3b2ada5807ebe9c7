/*
 * Finds the words for a local currency in the question, gathers the countries that the rows or the
 * filter hold, and maps each to a currency code. The checks run as a chain in which each failure
 * ends the read with a question to the user or a note, so the plan is changed only after the last
 * one passes. One code goes into the query template alone; several are also left in the execution
 * reference under a temporary key. That key is the link between the two public functions: the take
 * must follow the read, and it removes what the read left.
 */
#include "local_currency.h"

#include <algorithm>

#include "../contract/currency.h"
#include "../text.h"
#include "outcomes.h"

namespace kelvra::corvane {
namespace {

// The words for each country's own currency, longest first (normalised).
constexpr std::u32string_view LOCAL_WORDS[] = {
    U"local currencies", U"local currency", U"各自的当地货币",
    U"各自当地货币",     U"各自的货币",     U"各自的币种",
    U"当地的货币",       U"当地的币种",     U"本地的货币",
    U"当地货币",         U"当地币种",       U"本地货币",
    U"本地币种",         U"本国货币",       U"各国货币",
    U"各自货币",         U"各自币种",       U"原币种",
    U"当地币",           U"本币",           U"原币"};
// Around the words, these only say that the amounts are shown in it: 用当地货币显示, 按本币计.
constexpr std::u32string_view BEFORE[] = {U"分别用", U"分别按", U"分别以", U"用",
                                          U"按",     U"以",     U"in"};
// The first match wins, so 计价 has to stand before 计: the other way round, 本币计价 would end its span
// at 计 and leave 价 outside.
constexpr std::u32string_view AFTER[] = {U"显示", U"展示", U"表示", U"计价", U"列示",
                                         U"来看", U"看",   U"计",   U"算"};

// The currency that each marketplace country keeps its amounts in, among those they can be shown
// in.
struct CountryCurrency {
  const char* country;
  const char* code;
};
// Several countries share EUR, so the number of codes can be smaller than the number of countries:
// 德国 and 法国 give one code, 美国 and 日本 give two.
constexpr CountryCurrency COUNTRY_CURRENCIES[] = {
    {"美国", "USD"},   {"加拿大", "CAD"}, {"英国", "GBP"},   {"日本", "JPY"},
    {"中国", "CNY"},   {"德国", "EUR"},   {"法国", "EUR"},   {"意大利", "EUR"},
    {"西班牙", "EUR"}, {"荷兰", "EUR"},   {"比利时", "EUR"}, {"爱尔兰", "EUR"},
};

// The name must equal the table's spelling exactly. A country outside the table gives nullopt,
// which the caller turns into a question instead of picking a currency for it.
std::optional<py::Str> currency_of(const py::Str& country) {
  for (const CountryCurrency& row : COUNTRY_CURRENCIES) {
    if (country == py::Str(row.country)) return py::Str(row.code);
  }
  return std::nullopt;
}

// The passage that asks for the local currency, with the words around it that only show it.
std::optional<planner::Span> local_words(planner::TextView text) {
  // The order of the list decides, not the place in the text: 各自的当地货币 is tried before the 当地货币
  // inside it, so the span covers the whole phrase.
  for (const std::u32string_view word : LOCAL_WORDS) {
    const std::size_t at = text.find(word);
    if (at == planner::TextView::npos) continue;
    planner::Span span{at, at + word.size()};
    // The blanks before the word are cut off first, so that a lead-in is found across them: in "in
    // local currency" the word starts at 3, the head is "in", and the span then starts at 0.
    const planner::TextView head = text.substr(0, planner::skip_blanks_back(text, span.start));
    for (const std::u32string_view before : BEFORE) {
      if (head.ends_with(before)) {
        span.start = head.size() - before.size();
        break;
      }
    }
    // The end moves only when a showing word follows. For "当地货币 显示" the word ends at 4, the search
    // goes on at 5 and the span ends at 7; without 显示 it stays at 4 and takes in no blank.
    const std::size_t after = planner::skip_blanks(text, span.end);
    for (const std::u32string_view shown : AFTER) {
      if (text.substr(after).starts_with(shown)) {
        span.end = after + shown.size();
        break;
      }
    }
    return span;
  }
  return std::nullopt;
}

// Brings a filter's value to a list, whether it holds one member or several. None and empty text
// give an empty list, which the caller reads as no country filter.
py::List values_of(const py::Object& value) {
  if (value.is<py::List>()) return value.as<py::List>();
  py::List one;
  if (!value.is_none() && !text_of(value).empty()) one.append(value);
  return one;
}

std::vector<py::Str> names_of(const py::List& countries) {
  std::vector<py::Str> names;
  for (const py::Object& country : countries) names.push_back(text_of(country));
  return names;
}

// Where the currencies wait in the plan until its templates are made.
constexpr const char* LOCAL_CODES = "local_currency_codes";

}  // namespace

void read_local_currency(Stage& stage, planner::Ledger& ledger) {
  const py::Str normalized = normalize(stage.query);
  const planner::Text text = normalized.code_points();
  if (text.size() != stage.query.size()) return;  // where the offsets would not be the question's
  const std::optional<planner::Span> span = local_words(text);
  if (!span || !detect_global_currencies(stage.query).empty()) return;
  const auto spec = std::ranges::find_if(enum_component_specs(),
                                         [](const ComponentSpec& one) { return one.marketplace; });
  if (spec == enum_component_specs().end()) return;
  // Marked before any outcome below is chosen, so the ledger has the words even where they lead to
  // a question or to a note.
  ledger.read_written(*span);
  const py::Str written = stage.query.slice(span->start, span->end);
  const py::Str field(spec->field_name);
  const py::Str offered = py::Str("、").join(supported_global_currencies());
  // 各国销量用当地货币显示: a count has no currency.
  if (!prices_an_amount(stage.execution)) {
    disclose(
        stage.contract,
        {py::format("原文“{}”要按当地货币显示，但本次查询的指标是件数或数量，与币种无关：作答时不得"
                    "给这些数值标注币种。",
                    written)});
    return;
  }
  // The countries of the rows: those the filter keeps, else every one the account sees.
  py::List countries;
  // Where several records are on the country field, the last one decides. A record with no value
  // leaves the list empty, as if there were no filter.
  for (const py::Object& record : list_at(stage.execution, "resolved_component_filters")) {
    if (record.get("field_name") == field) countries = values_of(record.get("resolved_value"));
  }
  // Used twice: it allows the visible countries to stand in for a missing filter, and further down
  // it allows more than one currency.
  const bool by_country = std::ranges::any_of(
      list_at(stage.execution, "dimensions"),
      [&](const py::Object& dimension) { return dimension.get("field_name") == field; });
  // A partial list is refused as well as an unread one: a country left out of it could have rows
  // in the result with no currency chosen for them.
  if (countries.empty() && by_country) {
    const std::optional<VisibleMembers> visible = stage.visible_members(*spec);
    if (!visible || !visible->whole() || visible->names.empty()) {
      ask(stage.contract, stage.execution,
          py::format(
              "原文“{}”要按各国的当地货币显示金额，但未能读到当前账号可见的全部国家{}，无法确定"
              "要用哪些币种：请写明要用的币种（可用{}）后重新提问。",
              written, visible ? py::format("（{}）", visible->short_of) : py::Str(), offered));
      return;
    }
    countries = visible->names;
  }
  // Reached with an empty list only when there is neither a country filter nor a split by country,
  // since the branch above either fills the list or returns.
  if (countries.empty()) {
    ask(stage.contract, stage.execution,
        py::format(
            "原文“{}”要按各国的当地货币显示金额，但本次查询既没有按国家拆分，也没有筛选国家，"
            "一行金额可能含几个国家的数据，没有唯一的当地货币：请写明要用的币种（可用{}），或按"
            "国家拆分后重新提问。",
            written, offered));
    return;
  }
  // The codes are kept once each, while the pairs and the reading notes have one entry per
  // country: 美国, 德国 and 法国 give USD and EUR, but three pairs.
  std::vector<py::Str> codes;
  std::vector<py::Str> pairs;
  std::vector<py::Str> reads;
  std::vector<py::Str> unknown;
  for (const py::Object& country : countries) {
    const py::Str name = text_of(country);
    const std::optional<py::Str> code = currency_of(name);
    if (!code) {
      // The loop goes on after an unknown country so that the question can name all of them
      // together. A single one is enough to stop the whole request.
      unknown.push_back(name);
      continue;
    }
    append_unique(codes, *code);
    pairs.push_back(py::format("“{}”按 {}", name, *code));
    reads.push_back(py::format("“{}”读 {} 结果中“{}”的行", name, *code, name));
  }
  if (!unknown.empty()) {
    ask(stage.contract, stage.execution,
        py::format(
            "原文“{}”要按各国的当地货币显示金额，但{}的当地货币不在可查询的币种内（可用{}）："
            "请写明要用的币种后重新提问。",
            written, quoted_list(unknown), offered));
    return;
  }
  // 美国和日本上月各渠道销售额用当地货币: rows that are no one country's have no one currency.
  if (codes.size() > 1 && !by_country) {
    ask(stage.contract, stage.execution,
        py::format(
            "原文“{}”要按各国的当地货币显示金额，但本次查询没有按国家拆分，一行金额可能同时含{}的"
            "数据，没有唯一的当地货币：请写明要用的币种（可用{}），或按国家拆分后重新提问。",
            written, quoted_list(names_of(countries)), offered));
    return;
  }
  const auto query_template = stage.execution.get("query_template").try_as<py::Dict>();
  // 销售额最高的两个国家用当地货币显示: each currency's result ranks and cuts its own rows, so
  // that no one set of countries is read in every currency.
  if (codes.size() > 1 && query_template && query_template->get("limit").is_int()) {
    ask(stage.contract, stage.execution,
        py::format(
            "原文“{}”要按各国的当地货币显示金额，但本次还要按名次只取前 {} 行：每个币种的结果各自"
            "排名取行，读不出同一批国家各自当地货币的数值，不同币种的金额也不能放在一起排名：请写明"
            "排名用的一个币种（可用{}），或去掉名次后重新提问。",
            written, query_template->get("limit").to_int(), offered));
    return;
  }
  // Runs for several codes too: for 美国 and 日本 the template gets USD, and the full list of USD and
  // JPY goes into the plan below.
  if (query_template) py::Dict(*query_template).set("globalCurrency", codes.front());
  if (codes.size() == 1) {
    disclose(stage.contract, {py::format("原文“{}”读作{}的当地货币：本次金额按 {} 查询。", written,
                                         quoted_list(names_of(countries)), codes.front())});
    return;
  }
  stage.execution.set(LOCAL_CODES, py::List::from(codes));
  disclose(
      stage.contract,
      {py::format("原文“{}”按各国的当地货币查询：{}。每个币种出一份结果，每份都含全部国家的行："
                  "各国的数值从其当地币种的结果中读取（{}）；不同币种的数值不得直接比较高低或"
                  "相加，也不得给出各国的合计。",
                  written, py::Str("、").join(pairs), py::Str("，").join(reads))});
}

// The codes are copied out before the key is popped, so the temporary entry does not stay in the
// plan.
std::vector<py::Str> take_local_currency_codes(const py::Dict& contract) {
  py::Dict execution = dict_at(contract, "execution_ref");
  std::vector<py::Str> codes;
  for (const py::Object& code : list_at(execution, LOCAL_CODES)) codes.push_back(code.str());
  execution.pop(LOCAL_CODES);
  return codes;
}

}  // namespace kelvra::corvane
