#include "row.h"

#include "../text.h"
#include "countries.h"
#include "departments.h"
#include "exclusions.h"
#include "extension/algorithm.h"
#include "outcomes.h"
#include "reverse_lookup.h"
#include "shop_sites.h"
#include "visible_members.h"

namespace kelvra::corvane {
namespace {

constexpr std::size_t HINT_CANDIDATES = 8;

py::Str shorthand_note(const py::Str& written, const py::Str& member,
                       const py::Str& label = py::Str("部门")) {
  return shorthand_zh(label, written, member);
}

// The note of a member that the row's own normaliser matched, where case and width alone do not
// make the written text the member's: 9部 is 九部.
std::optional<py::Str> written_otherwise(const py::Str& label, const py::Str& written,
                                         const py::Str& member) {
  if (normalize_component_value(written) == normalize_component_value(member)) return std::nullopt;
  return written_otherwise_zh(label, written, member);
}

// The note of a country mention that is neither the country's name nor its site (美国站) nor a
// site's nickname (美亚, said on its own).
std::optional<py::Str> country_written_otherwise(const CountryReading::Settled& mention) {
  if (mention.values.empty() || site_nickname_note(mention.written)) return std::nullopt;
  const py::Str written = normalize_component_value(mention.written);
  if (mention.values.size() > 1) {
    return py::format("国家“{}”指{}，本次按这些国家查询。", mention.written,
                      quoted_list(mention.values));
  }
  const py::Str value = normalize_component_value(mention.values.front());
  if (written == value || written == value + "站") return std::nullopt;
  return written_otherwise_zh(py::Str("国家"), mention.written, mention.values.front());
}

}  // namespace

planner::Spans Reading::others() const {
  planner::Spans places = consumed.places();
  for (const py::Str& text : shielded) {
    std::ranges::copy(all_occurrences(consumed.reading(), normalize_component_value(text)),
                      std::back_inserter(places));
  }
  return places;
}

RowResolution::RowResolution(const Reading& reading, const ComponentSpec& spec,
                             const py::List& values, py::Str department_label)
    : reading_(reading),
      spec_(spec),
      label_(spec.label_zh),
      values_(values),
      normalize_(spec.normalizer()),
      nq_(normalize_(reading.query)),
      department_label_(std::move(department_label)),
      visible_(visible_members_zh(label_, values)) {
  if (spec.normalize != nullptr) refused_by_row_.emplace(nq_);
}

// Every member of the list must settle; the ask names each one that does not
// (部门“十部”、“十一部”).
Choice RowResolution::listed(const std::vector<Mention>& items) const {
  Choice choice;
  std::vector<py::Str> written;
  std::vector<py::Str> unsettled;
  std::vector<py::Str> hints;
  for (const Mention& item : items) {
    const py::Str wanted = widened(item.text, item.at);
    std::vector<py::Str> found = equal_to(wanted);
    const auto full = found.empty() ? sales_department(wanted) : std::nullopt;
    if (full) {
      found = {*full};
      append_unique(choice.shorthands, shorthand_note(wanted, *full));
    }
    if (found.empty() && refused_unseen(wanted)) {
      append_unique(choice.unseen, wanted);
      continue;
    }
    if (found.size() != 1) {
      append_unique(unsettled, wanted);
      for (const py::Str& near : hint(wanted, found)) append_unique(hints, near);
      continue;
    }
    if (const auto note = full ? std::nullopt : written_otherwise(label_, wanted, found.front()))
      append_unique(choice.shorthands, *note);
    append_unique(written, wanted);
    append_unique(choice.matched, found.front());
  }
  if (!unsettled.empty()) {
    if (hints.size() > HINT_CANDIDATES) hints.resize(HINT_CANDIDATES);
    return asked(no_unique_member(label_, unsettled, hints, visible_));
  }
  if (written.empty() && !choice.unseen.empty()) choice.nothing = true;
  choice.requested = py::Str("、").join(written);
  choice.named_texts = written;
  choice.several = choice.matched.size() > 1;
  return choice;
}

Choice RowResolution::labelled(const std::vector<Mention>& items) const {
  const bool any_settles = std::ranges::any_of(items, [&](const Mention& item) {
    return equal_to(widened(item.text, item.at)).size() == 1;
  });
  return any_settles ? listed(items) : asked(not_authorised(label_, items.front().text, visible_));
}

Choice RowResolution::direct(const py::Str& requested) const {
  Choice choice;
  const auto at = reading_.query.find(requested);
  choice.requested = widened(
      requested, at ? std::optional<planner::Span>({*at, *at + requested.size()}) : std::nullopt);
  choice.matched = equal_to(choice.requested);
  choice.named_texts = {choice.requested};
  if (choice.matched.size() == 1) {
    if (const auto note = written_otherwise(label_, choice.requested, choice.matched.front()))
      choice.shorthands.push_back(*note);
  }
  if (const auto full =
          choice.matched.empty() ? sales_department(choice.requested) : std::nullopt) {
    choice.matched = {*full};
    choice.shorthands.push_back(shorthand_note(choice.requested, *full));
  }
  if (choice.matched.empty() && spec_.shops) {
    // 「渠道是星禾 - 美国」: the value after the label stops at the blank; the name goes on. And
    // 「渠道是星禾-US」 is the channel with its country in full.
    const py::Str value = normalize_(choice.requested);
    for (const ShopName& shop : reading_.shops) {
      const bool named = shop.head == value || normalize_(shop.written) == value;
      if (!named || !shop.written.starts_with(choice.requested)) continue;
      choice.requested = shop.written;
      choice.matched = shop_members(shop);
      choice.named_texts = {shop.written};
      if (choice.matched.size() == 1 && equal_to(shop.canonical).empty())
        choice.shorthands.push_back(written_otherwise_zh(label_, shop.written, choice.matched[0]));
      break;
    }
  }
  if (!choice.matched.empty() || !spec_.marketplace) return choice;
  // 「国家是US」, 「站点为北美」: a code or a region, settled as a whole.
  if (const auto mention = country_mention_of(choice.requested)) {
    const CountryReading places = read_countries({*mention}, values_, nullptr);
    if (!places.unsettled.empty())
      return asked(no_unique_member(label_, choice.requested, places.seen, visible_));
    choice.matched = places.values();
    choice.several = choice.matched.size() > 1;
    if (const auto note = site_nickname_note(choice.requested)) choice.shorthands.push_back(*note);
    for (const CountryReading::Settled& settled : places.settled) {
      if (const auto note = country_written_otherwise(settled))
        append_unique(choice.shorthands, *note);
    }
  }
  return choice;
}

Choice RowResolution::reverse(const py::Str& requested) const {
  const ReverseMatch reverse =
      reverse_lookup(reading_.query, values_, normalize_, reading_.shielded);
  Choice choice;
  for (const py::Str& value : reverse.values) {
    if (!reading_.consumed.covers(value)) choice.matched.push_back(value);
  }
  // What the question wrote: the values, or only their stem.
  for (const py::Str& value : choice.matched) {
    append_unique(choice.named_texts, reverse.kind == "base" ? stem_of(value) : value);
  }
  // 远川和星禾 beside 美国站, 星禾旗下三个站点: the shops' channels that the question means.
  if (spec_.shops && reverse.kind == "base" && !choice.matched.empty()) {
    const ShopSites sites = narrow_shop_sites(reading_.query, reading_.others(), reading_.refused,
                                              choice.matched, values_, label_);
    if (sites.ask) return asked(*sites.ask);
    if (sites.narrowed) {
      choice.matched = sites.channels;
      choice.several = choice.matched.size() >= 2;
      // What was asked: the channels written by their names (星禾美国站和星禾日本站), and the
      // shops named by themselves.
      std::vector<py::Str> asked = sites.by_name;
      for (const py::Str& stem : choice.named_texts) {
        if (std::ranges::none_of(asked,
                                 [&](const py::Str& name) { return name.starts_with(stem); }))
          asked.push_back(stem);
      }
      choice.requested = py::Str("、").join(py::List::from(asked));
      if (!sites.note.empty()) choice.shorthands.push_back(sites.note);
      extend(choice.named_texts, sites.written);
      return choice;
    }
  }
  const bool places = placed(choice) || named_as_shops(choice);
  if (choice.ask) return choice;
  if (choice.matched.empty()) {
    if (requested.empty()) return {.nothing = true};
    return asked(not_authorised(label_, requested, visible_));
  }
  if (places) {
    choice.several = choice.matched.size() >= 2;
    choice.requested = py::Str("、").join(choice.named_texts);
    return choice;
  }
  choice.several = choice.matched.size() >= 2 && reverse.kind == "exact";
  if (choice.several) {
    choice.requested = py::Str("、").join(choice.matched);
  } else if (choice.matched.size() == 1) {
    // Only the stem of one authorised value stands in the question. That is the value only when
    // nothing else was named: 「星禾-德国」 is no request for 星禾-日本.
    const py::Str stem = stem_of(choice.matched.front());
    if (reverse.kind == "base" && (!requested.empty() || nq_.contains(normalize_(stem) + "-"))) {
      // The ask quotes the names as written (远川-加拿大), not the stem they share.
      std::vector<py::Str> written{requested.or_text(stem)};
      if (normalize_(written.front()) == normalize_(stem)) {
        auto names = written_shop_names(reading_.query, normalize_(stem));
        if (!names.empty()) written = std::move(names);
      }
      return asked(no_unique_member(label_, written, choice.matched));
    }
    choice.requested = choice.matched.front();
    // 远川上月销售额: the short name is read as its one channel, and the answer says so.
    if (reverse.kind == "base")
      choice.shorthands.push_back(shorthand_note(stem, choice.requested, label_));
  } else {
    choice.requested = shared_prefix(choice.matched);
  }
  return choice;
}

// The countries, marketplace codes and regions that the question names on its own join the values
// it mentions: 「美国和CA」 is 美国 and 加拿大, 「美加」 both. One that the account may not see
// whole asks instead. Refused ones that it may see are the members to leave out, when nothing else
// of the field is named.
namespace {

// The first country left out that no mention settles, or none. A country left out twice is
// settled by more than one mention, so that a count that differs alone does not say one is left.
std::vector<py::Str>::const_iterator unsettled_exclusion(const CountryReading& places) {
  if (places.left_out.size() == places.excluded.size()) return places.excluded.end();
  return std::ranges::find_if(places.excluded, [&](const py::Str& written) {
    return std::ranges::none_of(places.left_out, [&](const CountryReading::Settled& mention) {
      return mention.written == written;
    });
  });
}

}  // namespace

bool RowResolution::placed(Choice& choice) const {
  if (!spec_.marketplace) return false;
  const CountryReading places = read_countries(country_mentions(reading_.query, reading_.others()),
                                               values_, &reading_.refused);
  if (!places.excluded.empty()) {
    const auto compared =
        places.settled.empty()
            ? std::nullopt
            : refused_as_compared_zh(reading_.query, label_, places.written(), places.excluded);
    if (compared) {
      append_unique(choice.shorthands, *compared);
    } else if (!places.settled.empty()) {
      choice.ask = excluded_and_named(label_, places.written(), places.excluded);
    } else if (const auto unsettled = unsettled_exclusion(places);
               unsettled != places.excluded.end()) {
      choice.ask = excluded_unsettled(label_, *unsettled);
    } else if (places.unsettled.empty()) {
      choice.matched.clear();
      choice.named_texts.clear();
      for (const CountryReading::Settled& mention : places.left_out) {
        for (const py::Str& value : mention.values) append_unique(choice.matched, value);
        append_unique(choice.named_texts, mention.written);
      }
      choice.refusing = true;
      return true;
    }
  }
  if (!choice.ask && !places.unsettled.empty()) {
    choice.ask = no_unique_member(label_, places.unsettled, places.seen, visible_);
  }
  for (const py::Str& value : places.values()) append_unique(choice.matched, value);
  for (const py::Str& text : places.written()) {
    append_unique(choice.named_texts, text);
    if (const auto note = site_nickname_note(text)) append_unique(choice.shorthands, *note);
  }
  // US for 美国, 美加 for both: a code or a short form is said, as a department's is.
  for (const CountryReading::Settled& mention : places.settled) {
    if (const auto note = country_written_otherwise(mention))
      append_unique(choice.shorthands, *note);
  }
  return !places.settled.empty();
}

// A name written like a shop is the authorised value that it spells once its dash and blanks are
// written as the account writes them: 「星禾 - 美国」 and 「星禾—美国」 are 星禾-美国.
bool RowResolution::named_as_shops(Choice& choice) const {
  if (!spec_.shops) return false;
  bool named = false;
  for (const ShopName& shop : reading_.shops) {
    const std::vector<py::Str> found = shop_members(shop);
    if (found.size() != 1 || reading_.consumed.covers(shop.written)) continue;
    append_unique(choice.matched, found.front());
    append_unique(choice.named_texts, shop.written);
    // 星禾-US, read with its country in full: said, as a country's code is.
    if (equal_to(shop.canonical).empty())
      append_unique(choice.shorthands, written_otherwise_zh(label_, shop.written, found.front()));
    named = true;
  }
  return named;
}

// The channels that a name written like a shop spells, as written or with its country in full:
// 星禾-US is 星禾-美国 on an account that writes its channels so.
std::vector<py::Str> RowResolution::shop_members(const ShopName& shop) const {
  std::vector<py::Str> found = equal_to(shop.canonical);
  if (found.empty() && !shop.spelled.empty()) found = equal_to(shop.spelled);
  return found;
}

std::vector<py::Str> RowResolution::equal_to(const py::Str& wanted) const {
  const py::Str target = normalize_(wanted);
  std::vector<py::Str> found;
  for (const py::Object& value : values_) {
    if (normalize_(value.str()) == target) found.push_back(value.str());
  }
  return found;
}

// 二部 where the account's only department that holds it is 销售二部: staff drop the 销售 of a
// sales department's name. A department that holds it otherwise (项目二部) is no such shorthand,
// and two near ones leave it open, as does the whole name written beside it.
std::optional<py::Str> RowResolution::sales_department(const py::Str& wanted) const {
  // 一部和销售一部 names two departments: the 一部 is not the other one.
  if (!spec_.is_department() || nq_.contains(normalize_(py::Str("销售") + wanted)) ||
      reading_.query.contains(py::Str("销售") + wanted))
    return std::nullopt;
  const std::vector<py::Str> near = hint(wanted, {});
  const std::vector<py::Str> full = equal_to(py::Str("销售") + wanted);
  if (near.size() != 1 || full.size() != 1 || near.front() != full.front()) return std::nullopt;
  return full.front();
}

// The candidates an ask shows: the matches, else the authorised values that contain the text.
std::vector<py::Str> RowResolution::hint(const py::Str& wanted, std::vector<py::Str> found) const {
  // The row's normaliser rewrites a whole numbered department only (一部 becomes 1部, 销售一部
  // stays), so the text as written is looked for too.
  const py::Str target = normalize_(wanted);
  const py::Str written = normalize_component_value(wanted);
  if (found.empty() && !target.empty()) {
    for (const py::Object& value : values_) {
      if (normalize_(value.str()).contains(target) ||
          normalize_component_value(value.str()).contains(written)) {
        found.push_back(value.str());
      }
    }
  }
  if (found.size() > HINT_CANDIDATES) found.resize(HINT_CANDIDATES);
  return found;
}

}  // namespace kelvra::corvane
