#include "unread.h"

#include <algorithm>

#include "../filters/countries.h"
#include "../text.h"
#include "clarification.h"
#include "extension/algorithm.h"
#include "lacking_fields.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

using planner::WordKinds;
namespace word_kind = planner::word_kind;

// What each kind of word is called in the ask, in the order they are named.
constexpr std::pair<WordKinds, const char*> KIND_NAMES[] = {
    {word_kind::content, "可能指商品、颜色、品类、活动或名称"},
    {word_kind::number, "数字"},
    {word_kind::time, "时间"},
    {word_kind::rank, "排名"},
    {word_kind::comparison, "比较"},
    {word_kind::average, "平均"},
    {word_kind::share, "占比"},
    {word_kind::negation, "否定"},
};
constexpr const char* CONTENT_MESSAGE =
    "请求中有表述未能识别（如商品、款式、颜色、品类、活动或名称），按已识别的部分查询会答非所问，请确认"
    "其含义或换一种说法后重新提问。";
constexpr const char* BOTH_MESSAGE =
    "请求中有表述未能识别（如商品、款式、颜色、品类、活动或名称，以及数字、时间、排名、比较、平均、占比"
    "或否定），按已识别的部分查询会答非所问，请确认其含义或换一种说法后重新提问。";

py::Str kinds_named(WordKinds kinds) {
  std::vector<py::Str> names;
  for (const auto& [kind, name] : KIND_NAMES) {
    if (kinds & kind) names.emplace_back(name);
  }
  return py::Str("、").join(names);
}

// The counts that the plan gives its rows: the limit of a rank, and the members of each list.
std::vector<std::size_t> counts_given(const py::Dict& contract) {
  std::vector<std::size_t> counts;
  const py::Dict execution = dict_at(contract, "execution_ref");
  if (const auto query_template = execution.get("query_template").try_as<py::Dict>()) {
    const py::Object limit = query_template->get("limit");
    if (limit.is_int() && limit.to_int() > 0)
      counts.push_back(static_cast<std::size_t>(limit.to_int()));
  }
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    if (const auto members = record->get("resolved_value").try_as<py::List>())
      counts.push_back(members->size());
  }
  return counts;
}

// The rows of a range of places asked (哪两个 after 第二到第三名), where one is.
std::optional<std::size_t> places_asked(const py::Str& question) {
  const std::optional<Place> place = read_ranks(question).place;
  if (!place || place->kind != Place::Kind::places || place->last < place->first) return {};
  return static_cast<std::size_t>(place->last - place->first + 1);
}

// A question of a few thousand characters may leave as many passages unread, and a character that
// folds into several words (ﷺ, ½, ㈱) leaves one passage for each: the ask quotes the first few
// distinct ones and counts the rest.
constexpr std::size_t MOST_QUOTED = 5;
// The three characters (or fewer) after `passage` in the normalised question, where the passage
// stands there as it reads.
planner::TextView after_passage(const planner::Text& question, const planner::Passage& passage) {
  const planner::Text word = passage.text.code_points();
  const planner::Span span = passage.span;
  // The question is read with its Latin letters folded (FBA订单 stands as fba订单).
  const auto same = [](char32_t written, char32_t read) {
    return written == read || (py::is_ascii_upper(written) && written - U'A' + U'a' == read);
  };
  if (span.end >= question.size() || span.end - span.start != word.size() ||
      !std::equal(word.begin(), word.end(), question.begin() + span.start, same))
    return {};
  return planner::TextView(question).substr(span.end, 3);
}

// The characters (eight or fewer) before `passage` in the normalised question, where the passage
// stands there as it reads.
planner::TextView before_passage(const planner::Text& question, const planner::Passage& passage) {
  if (after_passage(question, passage).empty() && passage.span.end != question.size()) return {};
  const std::size_t from = passage.span.start >= 8 ? passage.span.start - 8 : 0;
  return planner::TextView(question).substr(from, passage.span.start - from);
}

// 各个 of 各个FBA仓: the breakdown that a warehouse passage close after it asks for, and asks with
// it.
constexpr std::u32string_view EACH_WORDS[] = {U"各个", U"各", U"每个", U"每", U"所有", U"全部"};
constexpr std::size_t EACH_REACH = 6;

// Whether the passage at `index` is a word of each that a mention of what the account lacks,
// close after it, takes.
bool each_before_lacking(const std::vector<planner::Passage>& passages,
                         const std::vector<std::optional<LackingMention>>& mentions,
                         std::size_t index) {
  const planner::Passage& passage = passages[index];
  const planner::Text word = passage.text.code_points();
  if (std::ranges::find(EACH_WORDS, planner::TextView(word)) == std::end(EACH_WORDS)) return false;
  for (std::size_t next = index + 1; next < passages.size(); ++next) {
    if (passages[next].span.start > passage.span.end + EACH_REACH) break;
    if (mentions[next]) return true;
  }
  return false;
}

// 每个FBA仓库 where another reader took 仓库: the word of each asks for the warehouses' rows,
// and is asked about with them.
std::optional<LackingMention> each_warehouse(const planner::Text& question,
                                             const planner::Passage& passage,
                                             const AccountFields& account) {
  const planner::Text word = passage.text.code_points();
  // The word of each, and the letters that the passage may take in after it (每个3PL).
  const auto each = std::ranges::find_if(EACH_WORDS, [&](std::u32string_view form) {
    return planner::TextView(word).starts_with(form) &&
           std::ranges::all_of(word.begin() + form.size(), word.end(), py::is_ascii_alnum);
  });
  if (each == std::end(EACH_WORDS) || after_passage(question, passage).empty()) return std::nullopt;
  const std::size_t letters_from = passage.span.start + each->size();
  std::size_t at = passage.span.end;
  while (at < question.size() && at < passage.span.end + EACH_REACH &&
         (py::is_ascii_alnum(question[at]) || py::is_space(question[at])))
    ++at;
  const planner::TextView view(question);
  // 各个美国仓: a country's warehouses, each of them, and no country's rows.
  py::Str stem("仓");
  if (at == passage.span.end && word.size() == each->size()) {
    std::size_t end = at;
    while (end < question.size() && end < at + EACH_REACH && question[end] != U'仓') ++end;
    if (end < question.size() && question[end] == U'仓' &&
        country_mention_of(planner::to_str(view.substr(at, end - at)))) {
      stem = planner::to_str(view.substr(at, end - at + 1));
      at = end;
    }
  }
  if (at >= question.size() || question[at] != U'仓') return std::nullopt;
  auto mention =
      warehouse_passage(stem, view.substr(letters_from, stem.size() > 1 ? 0 : at - letters_from),
                        view.substr(at + 1, 2), account);
  if (!mention) return std::nullopt;
  const bool store = at + 1 < question.size() && question[at + 1] == U'库';
  mention->passage =
      planner::to_str(*each) + mention->passage + (store ? py::Str("库") : py::Str());
  return mention;
}

// FBA仓, FBA仓里, FBA仓位: the FBA warehouse, whose stock the plan takes from the account's FBA
// stock dataset as it takes FBA仓库's; the letters stand right before the passage.
constexpr std::u32string_view FBA_WAREHOUSES[] = {U"仓",   U"仓里",   U"仓中",  U"仓内",
                                                  U"仓位", U"仓位里", U"仓位上"};

bool fba_warehouse(const planner::Text& question, const planner::Passage& passage,
                   const py::Dict& contract, const AccountFields& account) {
  const planner::Text word = passage.text.code_points();
  if (std::ranges::find(FBA_WAREHOUSES, planner::TextView(word)) == std::end(FBA_WAREHOUSES))
    return false;
  // FBA 仓: blanks may stand between the letters and the warehouse
  const planner::TextView written = before_passage(question, passage);
  const planner::TextView before =
      written.substr(0, planner::skip_blanks_back(written, written.size()));
  if (!before.ends_with(U"fba") && !before.ends_with(U"FBA")) return false;
  const py::Str dataset = dict_at(contract, "model_view").get("dataset_name_zh").text();
  return contains(account.stock_datasets, dataset) && dataset.lower().contains(py::Str("fba"));
}

}  // namespace

std::optional<LackingMention> names_lacking_field(const planner::Text& question,
                                                  const planner::Passage& passage,
                                                  const AccountFields& account) {
  const planner::TextView after = after_passage(question, passage);
  if (auto warehouse =
          warehouse_passage(passage.text, before_passage(question, passage), after, account))
    return warehouse;
  if (auto warehouse = each_warehouse(question, passage, account)) return warehouse;
  if (auto mention = lacking_field(passage.text, after, account)) return mention;
  // 本地 of 本地仓库, where another reader took 仓库.
  if (!after.empty() && after.front() == U'仓') {
    if (auto warehouse = warehouse_passage(passage.text + "仓", before_passage(question, passage),
                                           after.substr(1), account)) {
      if (after.size() > 1 && after[1] == U'库' &&
          (passage.span.end + 2 >= question.size() || question[passage.span.end + 2] != U'存'))
        warehouse->passage += "库";
      return warehouse;
    }
  }
  return std::nullopt;
}

py::Dict ask_about_unread_passages(py::Dict contract, const planner::Ledger& ledger,
                                   const AccountFields& account, const py::Object& rows_asked) {
  if (contract.get("status") != py::Str("planned")) return contract;
  std::vector<std::size_t> given = counts_given(contract);
  if (rows_asked.is_int() && rows_asked.to_int() > 0)
    given.push_back(static_cast<std::size_t>(rows_asked.to_int()));
  if (const auto places = places_asked(ledger.text())) given.push_back(*places);
  std::vector<py::Str> shown;  // the distinct passages quoted, as written
  std::vector<py::Str> quoted;
  std::vector<LackingMention> lacking;  // those that name what the account keeps no field of
  std::size_t passages = 0;
  bool left_out = false;
  WordKinds kinds = 0;
  const planner::Text question = ledger.text().code_points();
  const std::vector<planner::Passage> unread = ledger.unread();
  std::vector<std::optional<LackingMention>> mentions;
  for (const planner::Passage& passage : unread) {
    mentions.push_back(fba_warehouse(question, passage, contract, account)
                           ? std::nullopt
                           : names_lacking_field(question, passage, account));
  }
  for (std::size_t index = 0; index < unread.size(); ++index) {
    const planner::Passage& passage = unread[index];
    if (!passage.meaningful) continue;
    // 哪两个 after 前两名 asks for the rows that the plan gives
    if (passage.repeated && std::ranges::find(given, *passage.repeated) != given.end()) continue;
    if (fba_warehouse(question, passage, contract, account)) continue;
    if (each_before_lacking(unread, mentions, index)) continue;
    if (mentions[index]) {
      lacking.push_back(*mentions[index]);
      continue;
    }
    ++passages;
    kinds |= passage.kinds;
    if (contains(shown, passage.text)) continue;
    if (shown.size() < MOST_QUOTED) {
      shown.push_back(passage.text);
      quoted.push_back(quoted_passage(passage.text) + "（" + kinds_named(passage.kinds) + "）");
    } else {
      left_out = true;
    }
  }
  if (shown.empty() && lacking.empty()) return contract;
  contract.set("status", "clarify_required");
  py::Dict model_view = contract.at("model_view").as<py::Dict>();
  const py::Str code = "unread_passage";
  model_view.at("clarification_reason_codes").as<py::List>().append(code);
  py::List pending = model_view.set_default("pending_confirmations_zh", py::List()).as<py::List>();
  if (!lacking.empty()) {
    const py::Str ask = lacking_fields_zh(lacking, account);
    model_view.at("clarification_messages_zh").as<py::List>().append(ask);
    pending.append(ask);
  }
  if (!shown.empty()) {
    py::Str listed = py::Str("、").join(quoted);
    if (left_out) listed = py::format("{}等{}处", listed, passages);
    const bool names = kinds & word_kind::content;
    const bool means = kinds & word_kind::meaning;
    // The message names the words themselves, so that the user knows what to say otherwise.
    const py::Str message = names && means ? py::Str(BOTH_MESSAGE)
                            : names        ? py::Str(CONTENT_MESSAGE)
                                           : clarification_message(code, py::Dict(), py::Dict());
    model_view.at("clarification_messages_zh")
        .as<py::List>()
        .append(message + "未能识别的是：" + listed + "。");
    pending.append(py::Str("未能识别原文中的") + listed +
                   "：确认去掉这部分后查询，或换一种说法重新提问");
  }
  model_view.set("next_action", "ask_user_for_query_scope_confirmation");
  py::Dict execution = dict_at(contract, "execution_ref");
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
  return contract;
}

}  // namespace kelvra::corvane
