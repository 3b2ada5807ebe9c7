// What the component filter stage asks before and after its rows: a labelled value that cannot be
// read, a country, a field's value or a name written like a shop that no row settled.
#include "stage.h"

#include <unordered_set>

#include "../contract/lacking_fields.h"
#include "../text.h"
#include "asins.h"
#include "countries.h"
#include "exclusions.h"
#include "extension/algorithm.h"
#include "lookup.h"
#include "outcomes.h"
#include "reverse_lookup.h"
#include "shops.h"
#include "visible_members.h"

namespace kelvra::corvane {
namespace {

constexpr std::initializer_list<const char*> DEPARTMENT_LABEL = {"部门"};
// How a filter record joins the values that the question wrote.
constexpr py::Regex MEMBER_SEPARATOR{"、"};

const ComponentSpec& shop_spec() {
  return *std::ranges::find_if(enum_component_specs(),
                               [](const ComponentSpec& row) { return row.shops; });
}

// The codes of goods, which are read by their form and kept by no list of members.
bool is_code_label(const py::Str& label) {
  const py::Str folded = label.casefold();
  return folded == py::Str("asin") || folded == py::Str("sku");
}

// Whether a field of the account's datasets is called so (负责人 where the rows hold one), though
// no list of its members is kept.
bool names_a_field(const py::Object& adapter, const py::Str& label) {
  const py::Str written = normalize_component_value(label);
  return std::ranges::any_of(account_fields(adapter).dimensions, [&](const py::Str& field) {
    return normalize_component_value(field).contains(written);
  });
}

// The labels of the fields whose members the account keeps.
std::vector<py::Str> held_labels(const py::Object& adapter) {
  std::vector<py::Str> labels;
  for (const ComponentSpec& spec : enum_component_specs()) {
    if (lookup_component_anywhere(spec.field_name, adapter)) append_unique(labels, spec.label_zh);
  }
  return labels;
}

}  // namespace

// A filter phrase whose value is empty, only punctuation or too short to be read is still a filter
// that the user asked for: leaving it out would widen the query to every value, so the plan asks
// which one is meant.
bool Stage::ask_for_unread_values() {
  const auto ask_if_unread = [&](const char* label, std::initializer_list<const char*> terms,
                                 bool value_read) {
    if (const auto unread = unread_labeled_value(query, terms, value_read)) {
      ask(contract, execution,
          unread->blank ? blank_value(label, unread->written)
                        : unreadable_value(label, unread->written));
      return true;
    }
    if (value_read) return false;
    const auto cut_short = short_labeled_value(query, terms);
    if (cut_short) {
      const auto specs = enum_component_specs();
      const auto spec = std::ranges::find_if(
          specs, [&](const ComponentSpec& row) { return row.label_zh == std::string_view(label); });
      const py::Str visible = spec != specs.end() ? visible_zh(*spec) : py::Str();
      ask(contract, execution, no_unique_member(label, *cut_short, {}, visible));
    }
    return cut_short.has_value();
  };
  // 近似的ASIN (B0C123456) is asked about as no ASIN, before its label's value is read.
  if (const std::vector<py::Str> misshapen = misshapen_asins(query); !misshapen.empty()) {
    ask(contract, execution, misshapen_asins_zh(misshapen));
    return true;
  }
  if (ask_if_unread("ASIN", {"asin"}, !extract_asin_values(query).empty())) return true;
  for (const ComponentSpec& spec : enum_component_specs()) {
    const bool department = spec.is_department();
    const bool value_read = department
                                ? !spec.extract(query, {}).empty()
                                : !labeled_value_match(query, spec.label_terms).value.empty();
    if (ask_if_unread(spec.label_zh, department ? DEPARTMENT_LABEL : spec.label_terms, value_read))
      return true;
  }
  return false;
}

// Names written like a shop are read before any row, so that no row takes the country or the
// brand inside one (the 美国 of 星禾-美国). Where a name runs into the words before it, the
// account's channels tell where it starts.
void Stage::read_shops() {
  reading.shops = shop_names(query, {});
  if (reading.shops.empty()) return;
  if (const auto channels = enumerate_anywhere(shop_spec()); channels) {
    std::vector<py::Str> stems;
    for (const py::Object& value : channels->values)
      append_unique(stems, stem_of(normalize_component_value(value.str())));
    if (!stems.empty()) reading.shops = shop_names(query, stems);
  }
  std::unordered_set<py::Str> shielded;
  for (const ShopName& shop : reading.shops) {
    if (shielded.insert(shop.written).second) reading.shielded.push_back(shop.written);
  }
}

// A name written like a shop that no filter took is a channel the account may not see, or one
// this dataset cannot filter: the plan asks rather than running without it. The account's
// channels of the same name are offered.
void Stage::ask_for_unknown_shops() {
  const ComponentSpec& spec = shop_spec();
  std::vector<py::Str> resolved;
  for (const py::Str& value : resolved_values(execution, spec.field_name))
    resolved.push_back(normalize_component_value(value));
  std::vector<py::Str> unknown;
  std::vector<const ShopName*> unknown_shops;
  std::unordered_set<py::Str> named;
  std::unordered_set<py::Str> heads;
  for (const ShopName& shop : reading.shops) {
    if (reading.consumed.holds(shop.tail) || contains(resolved, shop.canonical) ||
        (!shop.spelled.empty() && contains(resolved, shop.spelled)))
      continue;
    if (named.insert(shop.written).second) unknown.push_back(shop.written);
    unknown_shops.push_back(&shop);
    heads.insert(shop.head);
  }
  if (unknown.empty()) return;
  const py::Str shown = py::Str("、").join(unknown);
  const auto channels = enumerate_anywhere(spec);
  if (channels && channels->values.empty()) {
    block_unenumerated(spec.label_zh, shown, channels->errors);
    return;
  }
  if (channels && leave_out_unseen_channels(spec, unknown_shops, channels->values)) return;
  std::vector<py::Str> hint;
  if (channels) {
    for (const py::Object& value : channels->values) {
      if (heads.contains(stem_of(normalize_component_value(value.str()))))
        append_unique(hint, value.str());
    }
    // 远川-加拿大, where 远川 has no channel in 加拿大: another shop's channel there is as near.
    // A shop that the account has no channel of at all is offered every channel, as before.
    for (const py::Str& written : hint.empty() ? std::vector<py::Str>() : unknown) {
      for (const py::Str& channel : channels_in_country_named(channels->values, written))
        append_unique(hint, channel);
    }
  }
  ask(contract, execution, no_unique_member(spec.label_zh, unknown, hint, visible_zh(spec)));
}

// A country, marketplace code or region that the question names on its own is a filter that the
// user asked for, though the country row may not have settled it: 「上月德国的销售额」 on an
// account that may not see 德国 asks, rather than running over every country, and so does 「US」
// beside a labelled 日本. A refused one keeps the refusal's handling, and one that stands inside a
// value already read (远川-美国) or a labelled value is no country of its own.
std::optional<py::Str> Stage::unsettled_countries(bool after_rows) {
  const ComponentSpec& spec = *std::ranges::find_if(
      enum_component_specs(), [](const ComponentSpec& row) { return row.marketplace; });
  const std::vector<CountryMention> mentions = country_mentions(query, reading.others());
  if (mentions.empty()) return std::nullopt;
  const auto countries = enumerate_anywhere(spec);
  // the account shows no countries to judge the names by
  if (!countries || countries->values.empty()) return std::nullopt;
  const py::List& authorised = countries->values;
  CountryReading places = read_countries(mentions, authorised, &reading.refused);
  if (after_rows) places.unsettle_unless_among(resolved_values(execution, spec.field_name));
  for (const py::Str& written : places.absent) reading.consumed.add(written);
  absent_countries = places.absent;
  visible_countries = authorised;
  if (places.unsettled.empty()) return std::nullopt;
  return no_unique_member(spec.label_zh, places.unsettled, places.seen,
                          visible_members_zh(spec.label_zh, authorised));
}

// 德国除外 on an account that sees no 德国 leaves out no row: the answer says so, rather than
// report that 德国 was taken out.
void Stage::ask_for_unsettled_countries() {
  if (const auto message = unsettled_countries(true)) {
    ask(contract, execution, *message);
    return;
  }
  if (absent_countries.empty()) return;
  disclose(contract, {absent_refusal_zh("国家", absent_countries, visible_countries)});
}

// A value that the question writes after a field's name is a filter the user asked for: when no
// filter took it, the plan asks rather than running over every value. One that it refuses there
// is asked about too, unless a filter left it out: 「负责人不是张三」 must not run with 张三 in it.
void Stage::ask_for_unfiltered_phrases() {
  if (const auto phrase = unfiltered_phrase(phrases, query, execution, reading.periods)) {
    py::Str visible;
    const NamedComponents named =
        components_named_by(normalize_component_value(phrase->label).code_points(), adapter);
    if (named.specs.size() == 1 && !named.asin_too) visible = visible_zh(*named.specs.front());
    ask(contract, execution, no_unique_member(phrase->label, phrase->value, {}, visible));
    return;
  }
  std::vector<py::Str> left_out;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (leaves_out(record)) {
      for (const py::Str& item : MEMBER_SEPARATOR.split(text_of(record.get("requested_value"))))
        left_out.push_back(normalize_component_value(item));
    }
  }
  for (const FilterPhrase& phrase : refused_phrases(query)) {
    // 除了销售一部和九部: the 一部 of 销售一部 is no salesperson's name once 销售一部 is left out.
    // 不含销售五部, where the account sees no 销售五部, leaves out no salesperson 五部 either.
    const py::Str whole = normalize_component_value(phrase.label + phrase.value);
    if (contains(left_out, normalize_component_value(phrase.value)) || contains(left_out, whole) ||
        contains(unseen_refused, whole))
      continue;
    // 不算销售张三 where the account keeps no salespeople: the ask says that no field holds them.
    const NamedComponents named =
        components_named_by(normalize_component_value(phrase.label).code_points(), adapter);
    if (named.specs.empty() && !named.asin_too && !is_code_label(phrase.label) &&
        !names_a_field(adapter, phrase.label)) {
      ask(contract, execution,
          excluded_of_no_field(phrase.label, phrase.value, held_labels(adapter)));
      return;
    }
    ask(contract, execution, excluded_unsettled(phrase.label, phrase.value));
    return;
  }
}

}  // namespace kelvra::corvane
