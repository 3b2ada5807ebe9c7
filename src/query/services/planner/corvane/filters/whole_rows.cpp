#include "whole_rows.h"

#include "../text.h"
#include "asins.h"
#include "exclusions.h"
#include "member_base.h"
#include "reverse_lookup.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// 在一部里, 九部中, 美国站内: the member written right before one of these bounds the whole, and
// stays a filter.
constexpr std::u32string_view WITHIN[] = {U"里面", U"里头", U"当中", U"之中", U"里", U"中", U"内"};

}  // namespace

bool within_at(planner::TextView text, std::size_t at) {
  at = planner::skip_blanks(text, at);
  if (at < text.size() && text[at] == U'站') at = planner::skip_blanks(text, at + 1);
  const planner::TextView rest = text.substr(at);
  return std::ranges::any_of(WITHIN,
                             [&](std::u32string_view word) { return rest.starts_with(word); });
}

namespace {

// After 在 and a member, a figure may stand before the word that bounds: 在销售一部销售额里, or
// before the share itself: 九部在星禾的销售额占比, 远川-美国在美国站的份额.
constexpr std::size_t WITHIN_REACH = 8;
using planner::CLAUSE_ENDS;
constexpr std::u32string_view SHARE_WORDS[] = {U"份额", U"比例", U"比重"};

bool within_after_zai(const planner::Text& query, const planner::Span& member) {
  // 在整个星禾的占比, 在全日本的份额: every row of the member.
  const std::size_t before = before_whole_word(query, member.start);
  if (before == 0 || query[before - 1] != U'在') return false;
  const planner::TextView text(query);
  for (std::size_t at = member.end; at < std::min(query.size(), member.end + WITHIN_REACH); ++at) {
    if (CLAUSE_ENDS.find(query[at]) != std::u32string_view::npos) return false;
    if (within_at(query, at) || query[at] == U'占') return true;
    if (std::ranges::any_of(SHARE_WORDS, [&](std::u32string_view word) {
          return text.substr(at).starts_with(word);
        }))
      return true;
  }
  return false;
}

// Whether the question writes the filter's member right before a word that makes it the whole's
// bound: QM10023 在一部里占多少 is the SKU's share of 一部, and so is QM10023在一部销售额里的占比;
// or right after the 占 of the share, as the whole itself (远川-美国占美国站的比例).
bool bounds_the_whole(const py::Dict& record, const planner::Text& query) {
  const py::Str requested = text_of(record.get("requested_value"));
  if (requested.empty()) return false;
  const auto bounds = [&](const planner::Text& written) {
    return std::ranges::any_of(
        planner::literal_spans(written, query), [&](const planner::Span& span) {
          return within_at(query, span.end) || within_after_zai(query, span) ||
                 after_share_verb(query, span);
        });
  };
  // 九部在远川的占比: a shop of one channel is bound as that channel (远川-美国), and written
  // as the shop, never beside the channel itself (星禾-美国在星禾里占多少).
  const planner::Text written = requested.code_points();
  if (!planner::literal_spans(written, query).empty()) return bounds(written);
  if (record.get("resolved_value").is<py::List>() || requested.contains(py::Str("、")))
    return false;
  const py::Str stem = stem_of(requested);
  return !stem.empty() && stem != requested && bounds(stem.code_points());
}

}  // namespace

std::vector<py::Str> fields_of(const py::List& records, const char* key) {
  std::vector<py::Str> fields;
  for (const py::Object& record : records) fields.push_back(text_of(record.get(key)));
  return fields;
}

// The one field whose filter the share or place widens: a field that the rows are also broken down
// by (在所有ASIN里), or with no breakdown, the only field filtered.
std::optional<Whole> whole_of(const py::Dict& execution, const py::Dict& query_template,
                              const py::Str& query) {
  const std::vector<py::Str> dimensions = fields_of(list_at(query_template, "dimensions"), "field");
  std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  std::vector<Whole> found;
  std::vector<py::Str> written;  // each found field's member as the question wrote it
  // The fields filtered beside a breakdown by another, and their members as written.
  std::vector<Whole> unnamed;
  std::vector<py::Str> unnamed_written;
  std::vector<py::Str> within;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    // The members left once some are refused are the whole itself: 日本除外 keeps 日本 out of it.
    if (!record || leaves_out(entry)) continue;
    const py::Str field = text_of(record->get("field_name"));
    const bool named = contains(dimensions, field);
    if (std::ranges::any_of(found, [&](const Whole& whole) { return whole.field == field; }))
      continue;
    const bool only_dates = std::ranges::all_of(
        dimensions, [&](const py::Str& dimension) { return contains(dates, dimension); });
    if (!named && only_dates && bounds_the_whole(*record, query.code_points())) {
      // 九部在星禾的占比: the shop written is the channels it stands for.
      const py::Object members = record->get("resolved_value");
      const py::Str requested = text_of(record->get("requested_value"));
      within.push_back(
          members.is<py::List>() && !requested.empty()
              ? py::format("“{}”为“{}”的{}", text_of(record->get("label_zh")), requested,
                           members_text(members))
              : py::format("“{}”为{}", text_of(record->get("label_zh")), members_text(members)));
      continue;
    }
    if (named || only_dates) {
      found.push_back({field, text_of(record->get("label_zh")), record->get("resolved_value")});
      written.push_back(text_of(record->get("requested_value")));
    } else {
      unnamed.push_back({field, text_of(record->get("label_zh")), record->get("resolved_value")});
      unnamed_written.push_back(text_of(record->get("requested_value")));
    }
  }
  // 美国站上周星禾-美国和远川-美国各占多少, 九部上月QM10023和QM10024分别占多少: one member
  // written before several of another field bounds the whole they are shares of, and stays a
  // filter.
  const auto first_at = [&](const py::Object& members, const py::Str& as_written) {
    std::size_t first = query.size();
    const std::vector<py::Str> texts =
        members.is<py::List>() ? texts_of(members) : std::vector<py::Str>{as_written};
    for (const py::Str& text : texts) {
      if (!text.empty()) first = std::min(first, query.find(text).value_or(query.size()));
    }
    return first;
  };
  const auto parts =
      std::ranges::find_if(found, [](const Whole& whole) { return whole.members.is<py::List>(); });
  if (within.empty() && parts != found.end() && found.size() + unnamed.size() == 2) {
    const std::size_t index = std::size_t(parts - found.begin());
    const bool bound_found = found.size() == 2;
    const Whole& bound = bound_found ? found[1 - index] : unnamed.front();
    const py::Str& bound_written = bound_found ? written[1 - index] : unnamed_written.front();
    if (!bound.members.is<py::List>() &&
        first_at(bound.members, bound_written) < first_at(parts->members, written[index])) {
      within.push_back(py::format("“{}”为“{}”", bound.label, bound.members));
      Whole kept = *parts;
      found = {std::move(kept)};
    }
  }
  // 美国站B0E5678901排第几: an ASIN beside one member of another field is placed among the ASINs
  // inside that member, which stays a filter. Beside several (美国站和日本站), its place may be
  // asked in each of them or in all together.
  const auto asin = std::ranges::find(found, py::Str("asin"), &Whole::field);
  if (found.size() == 2 && within.empty() && asin != found.end() && dimensions.empty()) {
    const Whole& other = found[asin == found.begin() ? 1 : 0];
    if (!other.members.is<py::List>()) {
      within.push_back(py::format("“{}”为“{}”", other.label, other.members));
      found = {*asin};
    }
  }
  if (found.size() != 1 || within.size() > 1) return std::nullopt;
  if (!within.empty()) {
    found.front().within = within.front();
  } else if (!unnamed.empty()) {
    // 九部销量最高的国家是不是日本: the members of other fields stay filters, and the rows read are
    // those inside them.
    std::vector<py::Str> bounds;
    for (const Whole& bound : unnamed) {
      if (bound.field == found.front().field) continue;
      bounds.push_back(py::format("“{}”为{}", bound.label, members_text(bound.members)));
    }
    if (!bounds.empty()) found.front().within = py::Str("、").join(bounds);
  }
  return found.front();
}

// The answer's disclosures without the rank reader's note on the one total row, which no longer
// stands once the rows are widened or the plan asks.
py::List drop_the_one_total_note(const py::Dict& contract) {
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures;
  for (const py::Object& text : list_at(answer, "required_disclosures_zh")) {
    if (!text_of(text).starts_with(py::Str(ONE_TOTAL_ROW_ZH))) disclosures.append(text);
  }
  answer.set("required_disclosures_zh", disclosures);
  return disclosures;
}

// Whether the template's rows are only its total: no dimension but days.
bool only_the_total(const py::Dict& execution, const py::Dict& query_template) {
  const std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  return std::ranges::all_of(fields_of(list_at(query_template, "dimensions"), "field"),
                             [&](const py::Str& field) { return contains(dates, field); });
}

// Makes the field of `whole` a dimension of the template, of the plan and of the model's view.
py::List filter_lines_without(const py::Dict& view, const Whole& whole) {
  py::List lines;
  const py::Str filtered = whole.label + "按当前账号授权枚举";
  const bool asins = whole.field == py::Str("asin");
  for (const py::Object& line : list_at(view, "component_filter_disclosures_zh")) {
    const py::Str text = text_of(line);
    if (!text.starts_with(filtered) && !(asins && text.starts_with(py::Str(ASIN_LITERAL_ZH))))
      lines.append(line);
  }
  return lines;
}

void drop_filters_on(py::Dict query_template, const py::Str& field) {
  py::List kept;
  for (const py::Object& filter : list_at(query_template, "filters")) {
    if (text_of(filter.get("field")) != field) kept.append(filter);
  }
  query_template.set("filters", kept);
}

void tell_rows_read(py::Dict contract, const Whole& whole, const py::Str& line) {
  py::Dict view = dict_at(contract, "model_view");
  py::List lines = filter_lines_without(view, whole);
  lines.append(line);
  view.set("component_filter_disclosures_zh", lines);
}

void break_down_by(py::Dict contract, py::Dict execution, py::Dict query_template,
                   const Whole& whole) {
  py::List dimensions = query_template.set_default("dimensions", py::List()).as<py::List>();
  if (contains(fields_of(dimensions, "field"), whole.field)) return;
  dimensions.append(py::Dict{{"field", whole.field}, {"alias", whole.field}});
  execution.set_default("dimensions", py::List())
      .as<py::List>()
      .append(py::Dict{{"field_name", whole.field},
                       {"label_zh", whole.label},
                       {"is_formula", false},
                       {"is_snapshot", false}});
  py::List labels =
      dict_at(contract, "model_view").set_default("dimensions", py::List()).as<py::List>();
  if (!labels.contains(whole.label)) labels.append(whole.label);
}

void drop_the_breakdown_by(py::Dict contract, py::Dict execution, py::Dict query_template,
                           const Whole& whole) {
  py::List dimensions;
  for (const py::Object& item : list_at(query_template, "dimensions")) {
    if (text_of(item.get("field")) != whole.field) dimensions.append(item);
  }
  query_template.set("dimensions", dimensions);
  py::List records;
  for (const py::Object& record : list_at(execution, "dimensions")) {
    if (text_of(record.get("field_name")) != whole.field) records.append(record);
  }
  execution.set("dimensions", records);
  py::Dict view = dict_at(contract, "model_view");
  py::List labels;
  for (const py::Object& label : list_at(view, "dimensions")) {
    if (text_of(label) != whole.label) labels.append(label);
  }
  view.set("dimensions", labels);
}

}  // namespace kelvra::corvane
