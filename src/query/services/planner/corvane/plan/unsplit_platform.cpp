#include "unsplit_platform.h"

#include "../../common/rules.h"
#include "../services.h"
#include "../text.h"
#include "extension/unicode.h"

#include <span>

namespace kelvra::corvane {
namespace {

constexpr const char* AMAZON = "amazon";
constexpr const char* ASIN_FIELD = "asin";

// Where the question writes a word of a platform value (of `only` alone where given: 亚马逊,
// amazon), in its own offsets.
planner::Spans platform_spans(const py::Str& query, const py::Dict& rules,
                              const char* only = nullptr) {
  const planner::Rules read = planner::read_rules(rules, planner::SLOTS | planner::TERMS);
  const std::u32string text = query.lower_ascii().code_points();
  planner::Spans spans;
  for (const planner::Slot& slot : read.slots) {
    if (slot.kind != planner::SlotKind::platform) continue;
    for (const planner::SlotValue& value : slot.values) {
      if (only && value.name != py::Str(only)) continue;
      for (const planner::Term& term : value.record.terms) {
        extend(spans, planner::term_spans(term.match, text));
      }
    }
  }
  return spans;
}

planner::Spans amazon_spans(const py::Str& query, const py::Dict& rules) {
  return platform_spans(query, rules, AMAZON);
}

// The words that refuse what stands beside them, and those that join what they refuse: a passage
// of these and platforms alone refuses nothing but the platforms (不含京东和天猫, 沃尔玛除外,
// 除京东外, excluding walmart and ebay). The longer of two that start alike stands first.
constexpr std::u32string_view REFUSING_WORDS[] = {
    U"不包含",     U"不包括",  U"不含",       U"不算",
    U"不要",       U"不看",    U"不计",       U"除了",
    U"除去",       U"除外",    U"除",         U"排除",
    U"去掉",       U"去除",    U"刨除",       U"剔除",
    U"以外",       U"之外",    U"外",         U"和",
    U"与",         U"及",      U"跟",         U"、",
    U"，",         U",",       U"的",         U"not including",
    U"excluding",  U"exclude", U"except for", U"except",
    U"other than", U"without", U"besides",    U"apart from",
    U"and",        U"or",      U"not",        U"no",
};

// What joins a platform to the others that one passage refuses (不含京东和九部, 不含九部、京东).
constexpr std::u32string_view JOINING_WORDS[] = {U"和", U"与", U"及", U"跟", U"、", U"，", U","};

// What lists more after a refusal (不含京东、九部): the refusal may reach past what its reader
// took, so the platform is not dropped from it, unless what is listed is refused in a passage of
// its own (除了京东、九部以外).
constexpr std::u32string_view LISTING_WORDS[] = {U"、",  U"和", U"与", U"及", U"跟",
                                                 U"and", U"or", U"&",  U"/"};

bool lists_on(std::u32string_view text, std::size_t at, const planner::Spans& refusals) {
  while (at < text.size() && py::is_space(text[at])) ++at;
  const auto word = std::ranges::find_if(
      LISTING_WORDS, [&](std::u32string_view w) { return text.substr(at).starts_with(w); });
  if (word == std::end(LISTING_WORDS)) return false;
  std::size_t next = at + word->size();
  while (next < text.size() && py::is_space(text[next])) ++next;
  return std::ranges::none_of(refusals,
                              [&](const planner::Span& refusal) { return refusal.start == next; });
}

// What a platform's own sales are called after its name, refused with it: 京东自营, 天猫平台.
constexpr std::u32string_view PLATFORM_KINDS[] = {U"自营", U"平台", U"商城"};

// The other platforms that the rest of a refusal's sentence names (除了京东以外的其他平台): there
// is nothing else to them than the rows the refusal leaves.
constexpr std::u32string_view OTHER_PLATFORMS[] = {
    U"的其他平台", U"的其它平台", U"的其余平台", U"的别的平台", U"其他的平台", U"其它的平台",
    U"其他平台",   U"其它平台",   U"其余平台",   U"别的平台",   U"的平台",
};

bool refuses_only(std::u32string_view rest) {
  for (std::size_t at = 0; at < rest.size();) {
    if (py::is_space(rest[at])) {
      ++at;
      continue;
    }
    const auto word = std::ranges::find_if(
        REFUSING_WORDS, [&](std::u32string_view w) { return rest.substr(at).starts_with(w); });
    if (word == std::end(REFUSING_WORDS)) return false;
    at += word->size();
  }
  return true;
}

// How far past `at` the first of `words` reaches, past spaces and one comma before it; `at` where
// none stands there.
std::size_t past_word(std::u32string_view text, std::size_t at,
                      std::span<const std::u32string_view> words) {
  std::size_t next = at;
  while (next < text.size() && py::is_space(text[next])) ++next;
  if (next < text.size() && (text[next] == U'，' || text[next] == U',')) ++next;
  const auto word = std::ranges::find_if(
      words, [&](std::u32string_view w) { return text.substr(next).starts_with(w); });
  return word == words.end() ? at : next + word->size();
}

// The platform at `platform` with the word that joins it to the rest of its passage, after it or
// else before it; none where it stands alone beside what else the passage refuses (不算京东上月).
std::optional<planner::Span> joined(std::u32string_view text, const planner::Span& passage,
                                    const planner::Span& platform) {
  const std::u32string_view inside = text.substr(0, passage.end);
  for (const std::u32string_view word : JOINING_WORDS) {
    if (inside.substr(platform.end).starts_with(word))
      return planner::Span{platform.start, platform.end + word.size()};
    if (platform.start >= passage.start + word.size() &&
        inside.substr(0, platform.start).ends_with(word))
      return planner::Span{platform.start - word.size(), platform.end};
  }
  return std::nullopt;
}

bool has_term(const py::Dict& card, const char* name) {
  for (const char* key : planner::FIELD_TERM_KEYS) {
    for (const py::Object& term : py::each(card.get(key, py::List()))) {
      if (term.is<py::Str>() && term.as<py::Str>().lower_ascii() == py::Str(name)) return true;
    }
  }
  return false;
}

// A field of the card that keeps platforms apart under any name or label (平台, 销售平台,
// sales_platform), which the planner's platform filter cannot reach and the rows still hold.
bool has_platform_field(const py::Dict& card) {
  for (const char* key : planner::FIELD_TERM_KEYS) {
    for (const py::Object& term : py::each(card.get(key, py::List()))) {
      if (!term.is<py::Str>()) continue;
      const py::Str folded = term.as<py::Str>().lower_ascii();
      if (folded.contains("平台") || folded.contains("platform")) return true;
    }
  }
  return false;
}

// No dataset of the account names a platform in its description, and none has a platform field:
// its rows are not kept apart by platform.
bool keeps_no_platform_apart(const py::List& cards, const py::Dict& rules) {
  for (const py::Object& item : py::each(cards)) {
    const py::Dict card = item.as<py::Dict>();
    if (has_platform_field(card)) return false;
    const py::Str words = text_of(card.get("description")) + " " + text_of(card.get("remarks"));
    const py::Object semantics = schema.call("extract_query_semantics", words, rules);
    if (dict_at(semantics, "slots").get("platform", py::List()).truthy()) return false;
  }
  return true;
}

std::optional<py::Dict> first_card(const py::Dict& selection, const py::List& cards) {
  const py::Object candidates = selection.get("dataset_candidates", py::List());
  if (!is_text(selection.get("planner_status"), "candidate_ready") || !candidates.truthy()) {
    return py::None;
  }
  const py::Object alias = candidates.item(0).get("dataset_alias");
  for (const py::Object& item : py::each(cards)) {
    const py::Dict card = item.as<py::Dict>();
    if (card.get("dataset_alias") == alias) return card;
  }
  return py::None;
}

}  // namespace

std::optional<py::Str> query_without_amazon(const py::Str& query, const py::Dict& selection,
                                            const py::Dict& scope, const py::List& cards,
                                            const py::Dict& rules) {
  const py::Dict slots = dict_at(selection, "slots");
  const py::List requested = list_at(scope, "requested_slots");
  if (first_card(selection, cards) || slots.size() != 1 || !slots.contains("platform") ||
      requested.size() != 1 || requested.item(0) != py::Str(AMAZON) ||
      !list_at(scope, "excluded_slots").empty() || !keeps_no_platform_apart(cards, rules)) {
    return py::None;
  }
  const planner::Spans spans = amazon_spans(query, rules);
  if (spans.empty()) return py::None;
  std::u32string masked = query.code_points();
  for (const planner::Span& span : spans) {
    std::fill(masked.begin() + span.start, masked.begin() + span.end, U' ');
  }
  return py::Str(std::u32string_view(masked));
}

std::optional<py::Str> unsplit_amazon_zh(const py::Str& query, const py::Dict& selection,
                                         const py::List& cards, const py::Dict& rules) {
  const auto card = first_card(selection, cards);
  if (!card || !has_term(*card, ASIN_FIELD)) return py::None;
  const planner::Spans spans = amazon_spans(query, rules);
  if (spans.empty()) return py::None;
  return py::format(
      "「{}」：当前账号的数据集都不按平台区分（没有平台字段，也没有数据集写明平台），所选数据集“{}”按"
      "ASIN（亚马逊的商品编号）记录，即亚马逊的数据，本次不另加平台筛选；亚马逊SC与亚马逊VC无从区分。",
      query.slice(spans.front().start, spans.front().end),
      text_of(card->get("description")).or_text(text_of(card->get("dataset_alias"))));
}

std::optional<py::Str> account_platform_zh(const py::List& cards, const py::Dict& rules) {
  if (!keeps_no_platform_apart(cards, rules)) return py::None;
  bool by_asin = false;
  for (const py::Object& card : py::each(cards))
    by_asin = by_asin || has_term(card.as<py::Dict>(), ASIN_FIELD);
  if (!by_asin) return py::None;
  const planner::Rules read = planner::read_rules(rules, planner::SLOTS | planner::TERMS);
  for (const planner::Slot& slot : read.slots) {
    if (slot.kind != planner::SlotKind::platform) continue;
    for (const planner::SlotValue& value : slot.values) {
      if (value.name == py::Str(AMAZON) && !value.record.terms.empty())
        return value.record.terms.front().text;
    }
  }
  return py::None;
}

std::optional<UnheldRefusals> query_without_unheld_refusals(const py::Str& query,
                                                            const py::Dict& selection,
                                                            const py::Dict& scope,
                                                            const py::List& cards,
                                                            const py::Dict& rules) {
  const py::Dict slots = dict_at(selection, "slots");
  const py::List excluded = list_at(scope, "excluded_slots");
  if (first_card(selection, cards) || slots.size() != 1 || !slots.contains("platform") ||
      !list_at(scope, "requested_slots").empty() || excluded.empty()) {
    return py::None;
  }
  for (const py::Object& slot : excluded) {
    if (slot.str().starts_with(AMAZON)) return py::None;
  }
  const auto held = account_platform_zh(cards, rules);
  if (!held) return py::None;
  std::u32string masked = query.code_points();
  const std::u32string lowered = query.lower_ascii().code_points();
  const planner::Spans platforms = platform_spans(query, rules);
  py::List refused;
  planner::Spans read;
  const auto blank = [&](const planner::Span& span) {
    std::fill(masked.begin() + span.start, masked.begin() + span.end, U' ');
    read.push_back(span);
  };
  const planner::Spans refusals = negated_spans(query);
  for (const planner::Span& passage : refusals) {
    const std::size_t start = std::min(passage.start, masked.size());
    std::size_t end = std::min(passage.end, masked.size());
    // 除了沃尔玛以外: the word that closes the refusal goes with it.
    for (const std::u32string_view closing : {U"以外", U"之外"}) {
      if (std::u32string_view(masked).substr(end).starts_with(closing)) end += closing.size();
    }
    std::u32string rest = lowered.substr(start, end - start);
    planner::Spans named;
    for (planner::Span platform : platforms) {
      if (platform.start < start || platform.end > end) continue;
      for (const std::u32string_view kind : PLATFORM_KINDS) {
        if (std::u32string_view(lowered).substr(platform.end, end - platform.end).starts_with(kind))
          platform.end += kind.size();
      }
      named.push_back(platform);
      std::fill(rest.begin() + (platform.start - start), rest.begin() + (platform.end - start),
                U' ');
    }
    if (named.empty()) continue;
    if (lists_on(lowered, end, refusals)) return py::None;
    if (refuses_only(rest)) {
      refused.append(query.slice(start, end));
      blank({start, past_word(lowered, end, OTHER_PLATFORMS)});
      continue;
    }
    // 不含京东和九部 refuses a department too, which stays refused: only the platform goes, with
    // the word that joins it to the department.
    std::vector<planner::Span> items;
    for (const planner::Span& platform : named) {
      const auto item = joined(lowered, {start, end}, platform);
      if (!item) return py::None;
      items.push_back(*item);
    }
    for (const planner::Span& item : items) blank(item);
    for (const planner::Span& platform : named)
      refused.append(query.slice(platform.start, platform.end));
  }
  if (refused.empty()) return py::None;
  return UnheldRefusals{
      py::Str(std::u32string_view(masked)),
      py::format(
          "「{}」：当前账号的数据都是{}的（按ASIN记录），没有这个平台的数据，这一条件不排除任何行，"
          "本次不另加平台筛选。",
          py::Str("」「").join(refused), *held),
      std::move(read)};
}

}  // namespace kelvra::corvane
