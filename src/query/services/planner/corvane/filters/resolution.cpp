#include "resolution.h"

#include "absent_members.h"
#include "visible_scope.h"

#include "../contract/currency.h"
#include "../contract/time_window.h"
#include "../text.h"
#include "clause_rows.h"
#include "components.h"
#include "counted_pointers.h"
#include "empty_levels.h"
#include "exclusions.h"
#include "follow_ups.h"
#include "local_currency.h"
#include "member_after_whole.h"
#include "member_base.h"
#include "member_counts.h"
#include "members.h"
#include "open_shares.h"
#include "outcomes.h"
#include "own_groups.h"
#include "own_totals.h"
#include "pronouns.h"
#include "rows_past_member.h"
#include "shares_within.h"
#include "shop_words.h"
#include "short_ranks.h"
#include "stage.h"
#include "unpointed.h"
#include "value_ends.h"
#include "warehouses.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view NUMERALS = U"一二两三四五六七八九十";
// A day written with its year and dashes, as a run of the time reader may hold it (2027-01-03),
// or two months so written and joined by a dash, which it reads as one run (2026-10-2026-11).
constexpr py::Regex WRITTEN_DATES_RE{
    "(?<![0-9])[0-9]{4}-[0-9]{1,2}(?:-[0-9]{1,2}|-[0-9]{4}-[0-9]{1,2})(?![0-9])"};

}  // namespace

// The values that the filters took, and the count of a list of them that follows its last value:
// 渠道为远川-美国、星禾-美国、星禾-加拿大三个. The word that names a field before a value is read
// where a reader took the value (店铺为 of 店铺为远川-美国), and before what is no value
// (店铺为所有, 店铺为TikTok, whose platform the platform reader takes).
void Stage::read_values(planner::Ledger& ledger) const {
  const planner::Text text = reading.consumed.reading().code_points();
  // Phrases are placed in the question's NFKC form, values in that form without leading blanks.
  const py::Str nfkc = query.nfkc();
  const std::size_t lead = nfkc.size() - nfkc.lstrip().size();
  const auto unled = [&](planner::Span span) -> planner::Span {
    return {span.start - lead, span.end - lead};
  };
  for (const FieldWordPlace& place : field_word_places(query)) {
    if (place.words.start < lead) continue;
    if (place.value) {
      ledger.read_question_before(unled(place.words), unled(*place.value));
    } else {
      ledger.read_question(unled(place.words));
    }
  }
  // Currency words are kept from the filters, and the currency reader records its own.
  planner::Spans currencies;
  for (const py::Str& keyword : currency_keywords_in(query)) {
    std::ranges::copy(
        all_occurrences(reading.consumed.reading(), normalize_component_value(keyword)),
        std::back_inserter(currencies));
  }
  const auto order = [](planner::Span span) { return std::pair(span.start, span.end); };
  std::ranges::sort(currencies, {}, order);
  // A code is read where it stands as a word of its own: the US of US站, not of USB.
  for (const py::Str& value : written) {
    for (const planner::Span& span :
         planner::term_spans(normalize_component_value(value).code_points(), text))
      ledger.read_question(span);
  }
  // ASINB0C1234567 writes its label against the code: the code is a word of its own there.
  const auto after_asin_word = [&](planner::Span span) {
    constexpr std::u32string_view WORD = U"asin";
    if (span.start < WORD.size()) return false;
    const std::size_t from = span.start - WORD.size();
    for (std::size_t i = 0; i < WORD.size(); ++i) {
      if ((text[from + i] | 0x20) != WORD[i]) return false;
    }
    return from == 0 || !py::is_ascii_alnum(text[from - 1]);
  };
  const auto inside_a_word = [&](planner::Span span) {
    return (span.start > 0 && py::is_ascii_alnum(text[span.start]) &&
            py::is_ascii_alnum(text[span.start - 1]) && !after_asin_word(span)) ||
           (span.end < text.size() && py::is_ascii_alnum(text[span.end - 1]) &&
            py::is_ascii_alnum(text[span.end]));
  };
  std::vector<py::Str> refused;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (leaves_out(record)) refused.push_back(text_of(record.get("requested_value")));
  }
  if (asin_rows_left_out || !unseen_refused.empty()) refused.push_back(py::Str());
  for (const py::Str& requested : refused) {
    for (const planner::Span& span : left_out_words(reading.consumed.reading(), requested))
      ledger.read_question(span);
  }
  for (const planner::Span& span : reading.others()) {
    if (std::ranges::binary_search(currencies, order(span), {}, order) || inside_a_word(span))
      continue;
    ledger.read_question(span);
    if (const auto shop = shop_word_after(text, span, execution))
      ledger.read_question(*shop);
    else if (const auto among = among_word_after(text, span.end))
      ledger.read_question(*among);
    std::size_t end = span.end;
    while (end < text.size() &&
           (py::is_decimal(text[end]) || NUMERALS.find(text[end]) != NUMERALS.npos))
      ++end;
    if (end > span.end && end < text.size() && text[end] == U'个')
      ledger.read_question({span.end, end + 1});
  }
}

py::Dict resolve_component_filters(const py::Dict& contract, const py::Str& query,
                                   const py::Object& enum_fn, bool auto_enum,
                                   const py::Object& adapter, planner::Ledger& ledger) {
  const auto execution = contract.get("execution_ref").try_as<py::Dict>();
  if (!execution) return contract;
  // The builder's ask for rows is this stage's alone, and leaves with it whatever the plan is.
  const py::Object pending = py::Dict(*execution).pop(PENDING_ROWS_ASK);
  const py::Object absent = py::Dict(*execution).pop(ABSENT_MEMBERS);
  const bool period_asked_apart = py::Dict(*execution).pop(PERIOD_ASKED_APART).truthy();
  const py::Object time_spans = py::Dict(*execution).pop(TIME_SPANS);
  const bool unseen_only = asks_before_filters(contract);
  if (!is_planned(contract) && !unseen_only) return contract;
  Stage stage{
      contract,   *execution,
      query,      enum_fn,
      auto_enum,  adapter,
      py::Dict(), Reading{query, {}, Consumed(query), Refusals(normalize_component_value(query))}};
  stage.time_spans = time_spans;
  // Where the time reader took a period, while the question stands as it read it.
  stage.reading.periods = time_periods(time_spans, query.size());
  stage.phrases = filter_phrases(query, stage.reading.periods);
  if (unseen_only) {
    if (stage.answer_member_list(ledger)) return contract;
    stage.tell_unseen_members(ledger);
    return contract;
  }
  if (stage.ask_for_unread_values()) return contract;
  stage.join_split_codes();
  stage.resolve_asins();
  const py::Dict scope = dict_at(*execution, "time_scope");
  for (const char* key : {"start", "end", "comparison_start", "comparison_end"}) {
    const py::Object value = scope.get(key);
    if (value.truthy()) stage.reading.consumed.add(value.str());
  }
  // A run cut at today (2026-12-28到2027-01-03) ends on no day it writes: the days that the time
  // reader took are the time's all the same.
  for (const py::Object& span : stage.time_spans.list_or_empty()) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) continue;
    const auto from = static_cast<std::size_t>(py::Int::of(bounds[0]).value());
    const auto to = static_cast<std::size_t>(py::Int::of(bounds[1]).value());
    if (from >= to || to > query.size()) continue;
    for (const py::Match& day : WRITTEN_DATES_RE.find_all(query.slice(from, to)))
      stage.reading.consumed.add(day.text());
  }
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str value =
        labeled_value_match(stage.query, spec.label_terms, stage.reading.periods).value;
    if (!value.empty()) stage.reading.shielded.push_back(value);
  }
  for (const py::Str& keyword : currency_keywords_in(stage.query))
    stage.reading.shielded.push_back(keyword);
  stage.read_shops();
  for (const bool labeled_only : {true, false}) {
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (!is_planned(contract)) return contract;
      stage.resolve_row(spec, labeled_only);
    }
  }
  if (is_planned(contract)) stage.ask_for_unsettled_countries();
  if (is_planned(contract)) stage.ask_for_unfiltered_phrases();
  if (is_planned(contract)) stage.ask_for_unknown_shops();
  if (is_planned(contract)) stage.ask_for_department_typos();
  // 加拿大仓: the country's stock, by the country filter, and the answer is told so.
  if (is_planned(contract)) {
    const CountryWarehouses warehouses = country_warehouses(stage.query, *execution);
    for (const planner::Span& word : warehouses.words) ledger.read_question(word);
    if (!warehouses.written.empty()) disclose(contract, {country_warehouses_zh(warehouses)});
  }
  // 美国和日本两站: the count of the members listed.
  if (is_planned(contract)) {
    for (const planner::Span& word : member_count_words(*execution, stage.query))
      ledger.read_written(word);
  }
  // 美国加日本: the 加 that adds the members up.
  if (is_planned(contract) && normalize(stage.query).size() == stage.query.size()) {
    for (const py::Object& record : list_at(*execution, "resolved_component_filters")) {
      const planner::Spans pluses = plus_words(stage.query, text_of(record.get("requested_value")),
                                               figure_labels(*execution));
      for (const planner::Span& word : pluses) ledger.read_written(word);
      if (!record.is<py::Dict>()) continue;
      if (!pluses.empty()) {
        tell_members_to_add(contract, *execution, record.as<py::Dict>(), pluses.size());
      } else if (sums_listed_members(stage.query)) {
        // 国家是美国和日本，销量加起来多少: the label gives a row per member, which the answer
        // adds.
        const py::Object members = record.as<py::Dict>().get("resolved_value");
        if (members.is<py::List>() && members.as<py::List>().size() > 1)
          tell_members_to_add(contract, *execution, record.as<py::Dict>(),
                              members.as<py::List>().size() - 1);
      }
    }
  }
  // 九部上月销售额多少，它下面哪个ASIN卖得最好: 它 is the member said before.
  if (is_planned(contract)) {
    // 在加拿大卖的占它总销量: the pointing word names the whole of the share, which its reader
    // takes.
    // 九部各SKU占它自己多少: the word points at the whole of the share, which its reader takes.
    const py::Str pointed = without_the_member_pointed_at(
        contract, *execution, without_own_total_share(*execution, stage.query));
    for (const planner::Span& word :
         read_pointing_words(contract, *execution, pointed, stage.reading.periods))
      ledger.read_written(word);
  }
  // 日本站那两个ASIN: the ASINs that the filter leaves.
  if (is_planned(contract)) {
    for (const planner::Span& word : read_counted_pointers(contract, *execution, stage.query))
      ledger.read_written(word);
  }
  // 它们现在库存还有多少, with nothing said before 它们: what it stands for is asked.
  if (is_planned(contract)) {
    for (const planner::Span& word :
         ask_what_is_pointed_at(contract, *execution, stage.query, stage.reading.periods))
      ledger.read_written(word);
  }
  // 美国站销售额多少 日本站平均每天呢: each clause's own figure, from rows by day and member.
  if (is_planned(contract)) {
    for (const planner::Span& word : answer_each_clause_rows(contract, *execution, stage.query))
      ledger.read_written(word);
  }
  if (is_planned(contract)) {
    for (const planner::Span& word :
         compare_members(contract, *execution, stage.query, period_asked_apart, ledger))
      ledger.read_written(word);
  }
  if (is_planned(contract)) {
    for (const planner::Span& word :
         answer_the_whole_and_the_member(contract, *execution, stage.query))
      ledger.read_written(word);
  }
  bool widened = false;
  // 九部各SKU销量占九部的比例: the rows are the member's own, and their sum its total.
  if (is_planned(contract)) {
    for (const planner::Span& word :
         keep_the_share_within_the_member(contract, *execution, stage.query)) {
      ledger.read_written(word);
      widened = true;
    }
  }
  // 九部在美国的销量占本部门的多少: the whole is 九部 in every country.
  if (is_planned(contract) && !widened) {
    for (const planner::Span& word : widen_to_the_own_total(contract, *execution, stage.query)) {
      ledger.read_written(word);
      widened = true;
    }
  }
  // 占它所在部门的多少: the group is the member's own, which its rows tell.
  if (is_planned(contract) && !widened) {
    for (const planner::Span& word : widen_to_its_own_group(contract, *execution, stage.query)) {
      ledger.read_written(word);
      widened = true;
    }
  }
  if (is_planned(contract) && !widened) {
    // 星禾-美国占星禾的比例: the shop after 占 is the whole, every channel of it.
    std::vector<ShopWhole> shops;
    if (stage.query.contains("占")) {
      for (const ComponentSpec& spec : enum_component_specs()) {
        if (!spec.shops) continue;
        if (const auto values = stage.enumerate_anywhere(spec))
          extend(shops, shop_wholes(stage.query, py::Str(spec.field_name), values->values));
      }
    }
    for (const planner::Span& word : widen_to_the_whole(contract, *execution, stage.query, pending,
                                                        shops, ledger, time_spans)) {
      ledger.read_written(word);
      widened = true;
    }
  }
  // 哪个部门的销售额比九部高: every department's row, past that of 九部.
  if (is_planned(contract) && !widened) {
    for (const planner::Span& word : keep_rows_past_member(contract, *execution, stage.query)) {
      ledger.read_written(word);
      widened = true;
    }
  }
  // 除了日本 read as the member compared with holds only where the rows were set against it.
  if (is_planned(contract) && !widened) {
    if (const auto asked = compared_refusal_unheld_ask(contract)) ask(contract, *execution, *asked);
  }
  // 九部和二部哪个没出单: each member held to the bound is a row, which the ask for rows is not.
  if (is_planned(contract)) hold_the_bound_to_each_member(contract, *execution, stage.query);
  if (is_planned(contract)) {
    ask_for_pending_rows(contract, *execution, stage.query, pending);
    // 上个月 手机壳 销售额前5: a word that bound no member is asked about before the rows.
    if (!is_planned(contract)) stage.tell_unread_words(ledger, 0);
  }
  if (is_planned(contract) && !widened) ask_which_share(contract, *execution, pending);
  if (is_planned(contract)) tell_summed_members(contract, *execution);
  // the limit asked, which a bottom rank over listed members lifts so that every row runs
  const py::Object asked_limit = dict_at(*execution, "query_template").get("limit");
  if (is_planned(contract)) tell_absent_members(stage, absent);
  if (is_planned(contract)) tell_visible_scope(stage);
  if (is_planned(contract)) tell_short_ranks(stage, asked_limit);
  if (is_planned(contract)) tell_empty_levels(stage);
  // 各国销售额用当地货币显示: each country's amounts in its own currency.
  if (is_planned(contract)) read_local_currency(stage, ledger);
  if (is_planned(contract)) {
    stage.read_values(ledger);
    stage.read_split_codes(ledger);
  }
  return contract;
}

py::Dict attach_fallback_guidance(const py::Dict& contract) {
  if (is_planned(contract) || contract.get("query_mode") != py::Str("dataset_query"))
    return contract;
  auto execution = contract.get("execution_ref").try_as<py::Dict>();
  auto model_view = contract.get("model_view").try_as<py::Dict>();
  if (!execution || !model_view) return contract;
  const auto names = [](const py::Object& items) {
    py::List references;
    for (const py::Object& item : py::each(items.or_else(py::List()))) {
      if (!item.is<py::Dict>() || !item.get("field_name").truthy()) continue;
      references.append(py::Dict{{"field_name", item.get("field_name", "").str()},
                                 {"label_zh", item.get("label_zh", "").str()}});
    }
    return references;
  };
  const py::List dimensions = names(execution->get("dimensions"));
  const py::List metrics = names(execution->get("metrics"));
  const bool has_catalog = !dimensions.empty() || !metrics.empty();
  const py::Object version = contract.get("metadata_version");
  execution->set("fallback_catalog",
                 py::Dict{{"source", has_catalog ? "planner_contract" : "unavailable"},
                          {"metadata_version", version.is_none() ? py::Str() : version.str()},
                          {"table_id", execution->get("table_id")},
                          {"dataset_alias", execution->get("dataset_alias")},
                          {"dimensions", dimensions},
                          {"metrics", metrics},
                          {"date_fields", names(execution->get("date_fields"))}});
  model_view->set("fallback_level", has_catalog ? "L1_contract_catalog" : "L3_metadata_refresh");
  model_view->set(
      "no_guess_policy_zh",
      "本次未下发可执行模板。若要继续取数，只能使用 execution_ref.fallback_catalog 中出现的 "
      "table_id、dataset_alias 与 field_name；禁止凭记忆或推测编造数据集名、字段名与枚举值。目录为空时不得构造任何查询，先按 "
      "next_action 恢复元数据。");
  return contract;
}

}  // namespace kelvra::corvane
