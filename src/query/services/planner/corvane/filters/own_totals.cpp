#include "own_totals.h"

#include "own_total_reading.h"

#include <algorithm>

#include "../contract/field_words.h"
#include "../contract/figure_ratio.h"
#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "whole_rows.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// 占本部门的多少, 占它总销量多少, 占部门总额几成, 占九部总销量的比例, 占该站点多少: the words
// between 占 and the share word name the whole. 占比, 占用 and the like ask no share of a whole.
constexpr py::Regex OWN_TOTAL_SHARE_RE{
    "占\\s*+(?![比用据领有满])(?:(?:到了|到|了)\\s*+)?(?P<whole>[^，。,;；!?！？\\n]{1,14}?)\\s*+(?:的\\s*+)?"
    "(?:多少|多大|几成|百分之几|百分之多少|比例|比重|份额|占比|百分比)"};

// A whole of every member of a field (占全部部门, 占所有部门总额, 在各部门中, 占其他站点): the
// share of the member among the rest, which the share of the whole reads.
constexpr std::u32string_view EVERY_WORDS[] = {U"全",   U"所有", U"整个", U"整体", U"总体",
                                               U"公司", U"大盘", U"各",   U"每"};
// The other members, wherever they stand: 占其他部门, 占其余站点.
constexpr std::u32string_view OTHER_WORDS[] = {U"其他", U"其它", U"其余", U"别的", U"剩下"};

// Words that point at the member itself: 本部门, 该站点, 这个渠道的, 它总销量, 其总额, 自己的.
constexpr std::u32string_view OWN_WORDS[] = {
    U"它自己", U"它自身", U"自己", U"自身", U"这个", U"这家", U"本", U"该", U"此", U"它", U"其"};

// Written right before 占: 在加拿大卖的占它总销量多少.
constexpr std::u32string_view SOLD_WORDS[] = {U"卖出去的", U"卖出的", U"卖掉的",
                                              U"卖的",     U"售出的", U"销售的"};

// Written between the part and 占: 在美国和日本卖的各占.
constexpr std::u32string_view EACH_WORDS[] = {U"各自", U"分别", U"各"};

bool starts_with_any(planner::TextView text, std::span<const std::u32string_view> words,
                     std::size_t& length) {
  for (const std::u32string_view word : words) {
    if (text.starts_with(word)) {
      length = word.size();
      return true;
    }
  }
  return false;
}

// The field word at the start of `text`, if one.
const FieldWord* field_word_at(planner::TextView text) {
  for (const std::span<const FieldWord> words :
       {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
    for (const FieldWord& word : words) {
      if (text.starts_with(word.word)) return &word;
    }
  }
  return nullptr;
}

bool names_every_member(planner::TextView whole) {
  const auto written = [&](std::u32string_view word) {
    return whole.find(word) != planner::TextView::npos;
  };
  if (std::ranges::any_of(OTHER_WORDS, written)) return true;
  // 其全部销售额, 它所有的销量: all of the member's own.
  std::size_t length = 0;
  return !starts_with_any(whole, OWN_WORDS, length) && std::ranges::any_of(EVERY_WORDS, written);
}

// Where the own words at the start of `whole` end, and the field word after them, if one.
std::pair<std::size_t, const FieldWord*> after_own_words(planner::TextView whole) {
  std::size_t length = 0;
  if (!starts_with_any(whole, OWN_WORDS, length)) return {0, nullptr};
  std::size_t after = planner::skip_blanks(whole, length);
  if (whole.substr(after).starts_with(U"的")) after = planner::skip_blanks(whole, after + 1);
  return {after, field_word_at(whole.substr(after))};
}

// Which of the two members' fields the field word at the start of `text` names, if one.
std::optional<std::size_t> field_named_at(planner::TextView text, const std::vector<Named>& named) {
  std::vector<planner::Text> labels;
  for (const Named& member : named) labels.push_back(normalize(member.label).code_points());
  for (const std::span<const FieldWord> words :
       {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
    for (const FieldWord& word : words) {
      if (!text.starts_with(word.word)) continue;
      const NamedLabels found = labels_named_by(word, labels);
      if (found.at.size() == 1) return found.at.front();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Whether `members` are channels of the shop `stem`, which the question wrote alone: 星禾 for
// 星禾-美国, 星禾-日本.
bool every_channel_of(const py::Str& stem, const py::Object& members) {
  const py::Str folded = normalize(stem);
  const std::vector<py::Str> channels = texts_of(members);
  return !folded.empty() && !channels.empty() &&
         std::ranges::all_of(channels, [&](const py::Str& channel) {
           const py::Str name = normalize(channel);
           return name.size() > folded.size() && name.starts_with(folded);
         });
}

// Which member the words of the whole name, and whether they name only its field.
std::optional<std::pair<std::size_t, bool>> whole_named(planner::TextView whole,
                                                        const std::vector<Named>& named,
                                                        const planner::Text& text) {
  // 占九部总销量, 占美国站的多少: the member itself.
  std::vector<std::size_t> members;
  for (std::size_t at = 0; at < named.size(); ++at) {
    if (std::ranges::any_of(named[at].written, [&](const planner::Text& written) {
          return whole.find(written) != planner::TextView::npos;
        }))
      members.push_back(at);
  }
  // 远川-日本占日本站的比例, where nothing else bounds the part, the share of the whole reads.
  if (members.size() == 1) {
    const Named& part = named[1 - members.front()];
    const bool bounded =
        part.at < text.size() && ((part.at > 0 && text[part.at - 1] == U'在') ||
                                  std::ranges::any_of(
                                      part.written,
                                      [&](const planner::Text& written) {
                                        return within_at(text, part.at + written.size());
                                      }));
    if (!bounded) return std::nullopt;
    return std::pair{members.front(), false};
  }
  if (!members.empty()) return std::nullopt;
  if (names_every_member(whole)) return std::nullopt;
  std::size_t length = 0;
  if (starts_with_any(whole, OWN_WORDS, length)) {
    const std::size_t after = after_own_words(whole).first;
    if (const auto field = field_named_at(whole.substr(after), named))
      return std::pair{*field, false};
    if (!starts_with_any(whole, BARE_OWN_WORDS, length)) return std::nullopt;
    // B0C1234567在加拿大卖的占它总销量: the member after 在 sets where the part was sold, and the
    // other is the one the word points at. Where 在 tells neither apart, the pointing word's own
    // reader asks which.
    std::vector<std::size_t> outside;
    for (std::size_t at = 0; at < named.size(); ++at) {
      const std::size_t first = named[at].at;
      if (first == 0 || first >= text.size() || text[first - 1] != U'在') outside.push_back(at);
    }
    if (outside.size() == 1) return std::pair{outside.front(), false};
    return std::nullopt;
  }
  // 占部门总额几成: the field of one of them, and so that member's own total, which is said.
  if (const auto field = field_named_at(whole, named)) return std::pair{*field, true};
  return std::nullopt;
}

}  // namespace

// The two members that the plan keeps, one of each of two fields, with no rows but the total.
std::vector<Named> two_members(const py::Dict& execution, const planner::Text& text) {
  std::vector<Named> named;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    const py::Object member = record->get("resolved_value");
    if (leaves_out(entry) || member.is_none()) return {};
    const py::Str requested = text_of(record->get("requested_value"));
    const py::Str field = text_of(record->get("field_name"));
    if (std::ranges::any_of(named, [&](const Named& other) { return other.field == field; }))
      return {};
    Named found{field, text_of(record->get("label_zh")), member, {}, text.size(), requested};
    // 星禾 for every channel of it is written as the shop; 美国、日本 as each of them.
    std::vector<py::Str> forms{requested};
    if (member.is<py::List>()) {
      found.shop = every_channel_of(requested, member);
      if (!found.shop) {
        forms = requested.split(py::Str("、"));
        for (const py::Str& value : texts_of(member)) forms.push_back(value);
      }
    } else {
      forms.push_back(text_of(member));
    }
    for (const py::Str& written : forms) {
      const planner::Text folded = normalize(written).code_points();
      if (folded.empty()) continue;
      found.written.push_back(folded);
      found.at = std::min(found.at, planner::TextView(text).find(folded));
    }
    named.push_back(std::move(found));
  }
  if (named.size() != 2) return {};
  return named;
}

// The fields the rows are broken down by, days aside.
std::vector<py::Str> fields_apart_from_days(const py::Dict& execution,
                                            const py::Dict& query_template) {
  const std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  std::vector<py::Str> fields;
  for (const py::Str& field : fields_of(list_at(query_template, "dimensions"), "field")) {
    if (!contains(dates, field)) fields.push_back(field);
  }
  return fields;
}

namespace {

// 九部上月的总销量里美国站占多少, 日本站的销售额中九部占几成: the whole is written first, closed by
// 里 or 中 after its figure, and the part stands right before 占.
constexpr py::Regex SHARE_OF_THE_PART_RE{
    "占\\s*+(?:比\\s*+)?(?:是\\s*+|到了\\s*+|到\\s*+|了\\s*+)?(?:多少|多大|几成|百分之几|百分之多少|比例|比重|份额|百分比)"};
constexpr std::u32string_view WITHIN_WORDS[] = {U"里面", U"里头", U"当中", U"之中",
                                                U"里",   U"中",   U"内"};
// How far the whole's figure may reach from the member to the word that closes it.
constexpr std::size_t WHOLE_REACH = 12;
using planner::CLAUSE_ENDS;

// Where the member written at `at` ends, or `at` where none of its forms is written there.
std::size_t end_of(const planner::Text& text, const Named& member) {
  std::size_t end = member.at;
  for (const planner::Text& written : member.written) {
    if (planner::TextView(text).substr(member.at).starts_with(written))
      end = std::max(end, member.at + written.size());
  }
  return end;
}

std::optional<OwnTotal> whole_written_first(const planner::Text& text, const py::Str& normalized,
                                            const py::Str& query, const std::vector<Named>& named) {
  for (std::size_t part_at = 0; part_at < named.size(); ++part_at) {
    const Named& part = named[part_at];
    const Named& whole = named[1 - part_at];
    if (part.at >= text.size() || whole.at >= part.at || part.member.is<py::List>()) continue;
    std::size_t after = planner::skip_blanks(text, end_of(text, part));
    if (after < text.size() && text[after] == U'站') after = planner::skip_blanks(text, after + 1);
    const std::optional<py::Match> share = SHARE_OF_THE_PART_RE.match(normalized, after);
    if (!share) continue;
    std::size_t before = planner::skip_blanks_back(text, part.at);
    if (before > 0 && (text[before - 1] == U'，' || text[before - 1] == U','))
      before = planner::skip_blanks_back(text, before - 1);
    const auto within = std::ranges::find_if(WITHIN_WORDS, [&](std::u32string_view word) {
      return planner::TextView(text).substr(0, before).ends_with(word);
    });
    if (within == std::end(WITHIN_WORDS)) continue;
    const std::size_t closed = before - within->size();
    // 美国站里九部占多少 names no figure of the whole, and the share of the whole reads it.
    const std::size_t from = end_of(text, whole);
    std::size_t figure = planner::skip_blanks(text, from);
    if (figure < closed && text[figure] == U'站') figure = planner::skip_blanks(text, figure + 1);
    if (figure >= closed || closed - from > WHOLE_REACH) continue;
    const planner::TextView between = planner::TextView(text).substr(from, closed - from);
    if (between.find_first_of(CLAUSE_ENDS) != planner::TextView::npos) continue;
    return OwnTotal{{closed, share->end()},
                    query.slice(whole.at, share->end()),
                    query.slice(whole.at, closed),
                    1 - part_at,
                    false};
  }
  return std::nullopt;
}

}  // namespace

std::optional<OwnTotal> own_total_of(const py::Dict& execution, const py::Str& query) {
  const auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || list_at(*query_template, "metrics").empty()) return std::nullopt;
  const std::vector<py::Str> broken_down = fields_apart_from_days(execution, *query_template);
  if (broken_down.size() > 1) return std::nullopt;
  const py::Str normalized = normalize(query);
  if (normalized.size() != query.size()) return std::nullopt;  // offsets must be the question's
  const planner::Text text = normalized.code_points();
  const std::vector<Named> named = two_members(execution, text);
  if (named.empty()) return std::nullopt;
  const std::optional<py::Match> share = OWN_TOTAL_SHARE_RE.search(normalized);
  const planner::Text whole = share ? share->text("whole").code_points() : planner::Text();
  const auto found = share ? whole_named(whole, named, text) : std::nullopt;
  if (!found)
    return broken_down.empty() ? whole_written_first(text, normalized, query, named) : std::nullopt;
  // Several members as the whole (占九部和二部) is the share among members, read elsewhere.
  const Named& whole_member = named[found->first];
  if (whole_member.member.is<py::List>() && !whole_member.shop) return std::nullopt;
  // 占部门总额, 占本部门: the field word of the whole is no breakdown the question asks; any other
  // is.
  if (!broken_down.empty() && (broken_down.front() != named[found->first].field ||
                               std::ranges::none_of(field_words(), [&](const planner::Text& word) {
                                 return planner::TextView(whole).find(word) !=
                                        planner::TextView::npos;
                               })))
    return std::nullopt;
  // 在加拿大卖的占它总销量: what was sold is the part, whose figure the share's words name.
  std::size_t start = share->start();
  // 在美国和日本卖的各占: each of the parts, which the rows tell apart.
  for (const std::u32string_view each : EACH_WORDS) {
    if (planner::TextView(text).substr(0, start).ends_with(each)) {
      start -= each.size();
      break;
    }
  }
  for (const std::u32string_view sold : SOLD_WORDS) {
    if (planner::TextView(text).substr(0, start).ends_with(sold)) {
      start -= sold.size();
      break;
    }
  }
  return OwnTotal{{start, share->end()},
                  query.slice(start, share->end()),
                  query.slice(share->start("whole"), share->end("whole")),
                  found->first,
                  found->second};
}

bool shop_is_its_own_whole(const py::Str& query, const py::Str& stem) {
  const py::Str normalized = normalize(query);
  const std::optional<py::Match> share = OWN_TOTAL_SHARE_RE.search(normalized);
  const planner::Text shop = normalize(stem).code_points();
  if (!share || shop.empty()) return false;
  const planner::Text text = normalized.code_points();
  const std::size_t at = planner::TextView(text).find(shop);
  if (at == planner::Text::npos || at >= share->start()) return false;
  const planner::Text whole = share->text("whole").code_points();
  if (whole.find(shop) != planner::Text::npos) return true;  // 占星禾总销量
  if (names_every_member(whole)) return false;
  // 占本店多少, 占该店铺的几成, and 占店铺总额, which is taken as the shop's own
  if (const FieldWord* word = after_own_words(whole).second) return !word->stand_in.empty();
  if (const FieldWord* word = field_word_at(whole)) return !word->stand_in.empty();
  // 星禾在美国卖的占它总销量: the part is set apart by 在, and the shop is what 它 points at.
  std::size_t length = 0;
  const std::size_t end = at + shop.size();
  return starts_with_any(whole, BARE_OWN_WORDS, length) && (at == 0 || text[at - 1] != U'在') &&
         planner::TextView(text).substr(end, share->start() - end).find(U'在') !=
             planner::TextView::npos;
}

py::Str without_own_total_share(const py::Dict& execution, const py::Str& query) {
  const std::optional<OwnTotal> found = own_total_of(execution, query);
  if (!found) return query;
  std::u32string blanked = query.code_points();
  std::fill(blanked.begin() + found->share.start, blanked.begin() + found->share.end, U' ');
  return py::Str(std::u32string_view(blanked));
}

}  // namespace kelvra::corvane
