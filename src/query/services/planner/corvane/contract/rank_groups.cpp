#include "rank_groups.h"

#include "../text.h"
#include "english_where.h"
#include "extension/unicode.h"
#include "field_steps.h"
#include "field_words.h"
#include "first_rows_steps.h"
#include "joined_ends.h"
#include "ranked_picks.h"
#include "unnamed_where.h"
#include "which_words.h"

namespace kelvra::corvane {
namespace {

// Written before a field word, these rank inside each of its members: 每个国家, 各国, 各个渠道,
// each country, per channel, for every department. 按国家, 分国家 and by country do as well, where
// the field stands alone (按国家看销量最高的ASIN); 按国家和ASIN ranks the pairs.
struct EachForm {
  std::u32string_view word;
  bool alone_only;  // a group only where no other field is joined to it
};
constexpr EachForm EACH_FORMS[] = {
    {U"每一个", false}, {U"每个", false}, {U"各个", false}, {U"每家", false},  {U"各家", false},
    {U"每", false},     {U"各", false},   {U"each", false}, {U"every", false}, {U"per", false},
    {U"按照", true},    {U"按", true},    {U"分", true},    {U"by", true},
};
// 分 ends these words and splits nothing: 部分国家, 百分.
constexpr std::u32string_view NOT_A_SPLIT = U"部百积评成十充过得";
// Before a word that names its field only so (各国, 每个站), these rank inside each member.
constexpr std::u32string_view EACH_ONLY_FORMS[] = {U"各",     U"每",   U"各个", U"每个",
                                                   U"每一个", U"各家", U"每家"};
// The days as groups, where the rows are by day: 每天销量前3的ASIN, top asin each day.
constexpr std::u32string_view EACH_DAY[] = {U"每一天",   U"每天",      U"每日",   U"逐日",
                                            U"each day", U"every day", U"per day"};

// The each-form that ends right before `start`, blanks between, where one does.
const EachForm* form_before(planner::TextView text, std::size_t start) {
  const planner::TextView head = text.substr(0, planner::skip_blanks_back(text, start));
  for (const EachForm& form : EACH_FORMS) {
    if (!head.ends_with(form.word)) continue;
    const std::size_t at = head.size() - form.word.size();
    if (py::is_ascii_alnum(form.word.front()) && at > 0 && py::is_ascii_alnum(text[at - 1]))
      continue;
    if (form.word == U"分" && at > 0 && NOT_A_SPLIT.find(text[at - 1]) != NOT_A_SPLIT.npos)
      continue;
    // Latin words stand apart from the field word; 每个country runs together.
    if (py::is_ascii_alnum(form.word.front()) && head.size() == start &&
        py::is_ascii_alnum(text[start]))
      continue;
    return &form;
  }
  return nullptr;
}

bool joined_after(planner::TextView text, std::size_t end) {
  const planner::TextView rest = text.substr(planner::skip_blanks(text, end));
  return std::ranges::any_of(JOINED_AFTER, [&](std::u32string_view joint) {
    return rest.starts_with(joint) &&
           !(py::is_ascii_alnum(joint.front()) && rest.size() > joint.size() &&
             py::is_ascii_alnum(rest[joint.size()]));
  });
}

// The dimension whose members the ranks run inside, named by a field word or its own label after
// an each-form; the earliest such word decides.
std::optional<py::Dict> each_group(const py::Str& text, const std::vector<py::Dict>& dimensions) {
  const planner::Text points = text.code_points();
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : dimensions)
    labels.push_back(planner::normalized(dimension.get("label_zh")));
  std::optional<std::size_t> group;
  std::size_t earliest = points.size();
  const auto consider = [&](std::u32string_view word, const std::vector<std::size_t>& named) {
    if (named.size() != 1 || word.empty()) return;
    for (const planner::Span& found : planner::term_spans(word, points)) {
      if (found.start >= earliest) break;
      std::size_t end = found.end;
      if (py::is_ascii_alnum(word.back()) && end < points.size() && points[end] == U's') ++end;
      if (py::is_ascii_alnum(word.back()) && end < points.size() && py::is_ascii_alnum(points[end]))
        continue;
      const EachForm* form = form_before(points, found.start);
      if (!form || (form->alone_only && joined_after(points, end))) continue;
      group = named.front();
      earliest = found.start;
    }
  };
  for (std::size_t at = 0; at < labels.size(); ++at) consider(labels[at], {at});
  for (const FieldWord& word : FIELD_WORDS) consider(word.word, labels_named_by(word, labels).at);
  for (const FieldWord& word : EACH_ONLY_WORDS) {
    for (const planner::Span& found : planner::literal_spans(word.word, points)) {
      const planner::TextView head = planner::TextView(points).substr(0, found.start);
      const auto named = labels_named_by(word, labels).at;
      if (found.start < earliest && named.size() == 1 &&
          std::ranges::any_of(
              EACH_ONLY_FORMS, [&](std::u32string_view form) { return head.ends_with(form); }) &&
          !begins_longer_field_word(points, found.start, found.end)) {
        group = named.front();
        earliest = found.start;
      }
    }
  }
  if (!group) return std::nullopt;
  return dimensions[*group];
}

}  // namespace

// A field's label, and the code it ends in where it has one (公司SKU is written SKU), or the word
// that names its members' kind.
std::vector<py::Str> labels_written(const py::Dict& dimension) {
  const py::Str label = normalize(dimension.get("label_zh"));
  if (label.empty()) return {};
  const planner::Text points = label.code_points();
  std::size_t code = points.size();
  while (code > 0 && py::is_ascii_alnum(points[code - 1])) --code;
  // 站点 is a country's, 店铺 a channel's, where the rows have no field of their own for them.
  if (label == py::Str("国家")) return {label, "站点"};
  if (label == py::Str("渠道")) return {label, "店铺"};
  if (code == 0 || code == points.size()) return {label};
  return {label, label.slice(code, points.size())};
}

namespace {

// The dimension whose label stands last before `at`, where one does.
std::optional<py::Dict> group_before(const py::Str& text, const std::vector<py::Dict>& dimensions,
                                     std::size_t at) {
  std::optional<py::Dict> group;
  std::size_t nearest = 0;
  for (const py::Dict& dimension : dimensions) {
    for (const py::Str& label : labels_written(dimension)) {
      for (const planner::Span& found :
           planner::literal_spans(label.code_points(), text.code_points())) {
        if (found.end <= at && (!group || found.end > nearest)) {
          group = dimension;
          nearest = found.end;
        }
      }
    }
  }
  return group;
}

// 前3的ASIN分别是哪个国家的: 分别 asks which member of another field each ranked row belongs to,
// not a rank within each member of that field. Gives that field. Without 分别 a verb says the same
// (销量最高的ASIN是哪个国家的, 前3的ASIN都属于哪个国家).
constexpr py::Regex EACH_BELONGS_RE{
    "(?:(?:各自|分别|各)\\s*+(?:是|属于|来自|在|归|对应)?|都?\\s*+(?:是|属于|来自|对应))\\s*+"
    "(?:哪一个|哪个|哪些|哪|什么)\\s*+"};

}  // namespace

// The groups within which a question ranks rows of several dimensions, as the user would say
// them: 每个国家 in 每个国家销量最高的那个 ASIN and in each country best asin, 每个国家 for the
// 站点 of 每个站点卖得最好的ASIN, 每天 in 每天销量前3的ASIN, and each of the
// members' field, which is added last, in 美国和日本各自销量最高的ASIN. None when the ranks run
// over all rows. Without a row per day, 每天 is no group (平均每天卖得最好的ASIN和国家).
std::optional<py::Str> ranked_within(const py::Str& text, const AskedRanks& ranks,
                                     const std::vector<py::Dict>& dimensions, DayRows days,
                                     bool members_apart) {
  if (dimensions.size() < 2) return std::nullopt;
  const auto each = [](const py::Object& label) { return py::Str("每个") + text_of(label); };
  if (const auto group = each_group(text, dimensions)) return each(group->get("label_zh"));
  const planner::Text points = text.code_points();
  for (const std::u32string_view word : EACH_DAY) {
    if (days != DayRows::none && planner::term_occurs(word, points)) return py::Str("每天");
  }
  if (asked_of_each_row(text, dimensions)) return std::nullopt;
  // 前2的部门 各自的top1 asin: the field named last before the word is the group, where a rank
  // follows the word. 美国和日本各自销量最高的ASIN names no field before it, and in
  // 美国和日本销量最高的ASIN分别是哪个 the field before it is the one ranked: the members' field
  // is.
  for (const char* word : {"各自", "分别"}) {
    const auto at = text.find(py::Str(word));
    if (!at) continue;
    const bool ranked_after = std::ranges::any_of(
        ranks.spans, [&](const planner::Span& span) { return span.start >= *at; });
    const auto group = ranked_after ? group_before(text, dimensions, *at) : std::nullopt;
    return each(group.value_or(dimensions.back()).get("label_zh"));
  }
  if (members_apart) return each(dimensions.back().get("label_zh"));
  return std::nullopt;
}

// The ask of where that names no field (在哪卖, and where), with the country's dimension that it
// reads as; none where the ranks already run in each country (各国家销量最高的SKU在哪卖 asks each
// country's first SKU, whose country its group is).
std::optional<std::pair<UnnamedWhere, std::size_t>> where_as_country(
    const py::Str& text, const std::vector<py::Dict>& dimensions) {
  const auto where = unnamed_where(text);
  const auto country = where ? country_of(dimensions) : std::nullopt;
  if (!country) return std::nullopt;
  const auto grouped = each_group(text, dimensions);
  if (grouped &&
      normalize(grouped->get("label_zh")) == normalize(dimensions[*country].get("label_zh")))
    return std::nullopt;
  return std::pair{*where, *country};
}

// The first rows of a rank, several of them, from either end: 前3, top 5, 后三, 最高的三个.
constexpr py::Regex SEVERAL_FIRST_RE{
    "[前后]\\s*+[0-9二两三四五六七八九十]|(?:top|bottom)\\s*+[0-9]|"
    "最[高低多少好差]的?\\s*+[0-9二两三四五六七八九十]",
    py::Regex::IGNORE_CASE};

// Where 哪 (哪个, 哪一个, 哪几个) stands right before the label of a field of the rows, other than
// the one named last before it; `among` where it follows the 里 or 中 of a pick among several
// first rows.
struct WhichField {
  std::size_t at;
  const py::Dict* field;
  bool among;
  std::size_t ranked_from;  // where the rank of the first rows may start
};
std::optional<WhichField> which_other_field(const py::Str& text,
                                            const std::vector<py::Dict>& dimensions) {
  const planner::Text points = text.code_points();
  const auto several = SEVERAL_FIRST_RE.search(text);
  std::optional<std::size_t> first_end;  // past the 哪 of a first field with none before it
  const auto where = where_as_country(text, dimensions);
  for (std::size_t at = points.find(U'哪'); at != planner::Text::npos;
       at = points.find(U'哪', at + 1)) {
    // 前3的国家里哪个ASIN最高 picks one row among theirs, not one inside each; 销量最高的国家里
    // 哪个ASIN最高 ranks inside the one first country.
    const auto word = pick_among_opens(points, at);
    const bool among = word && several && static_cast<std::size_t>(several->end()) <= *word;
    std::size_t next = planner::skip_blanks(points, at + 1);
    for (const std::u32string_view count : {U"一个", U"几个", U"个", U"家", U"些"}) {
      if (planner::starts_at(points, next, count)) {
        next = planner::skip_blanks(points, next + count.size());
        break;
      }
    }
    auto named = std::ranges::find_if(dimensions, [&](const py::Dict& dimension) {
      return std::ranges::any_of(words_after_which(dimension), [&](const py::Str& label) {
        return text.starts_with(label, next);
      });
    });
    if (named == dimensions.end() && where && where->first.which == at)
      named = dimensions.begin() + static_cast<std::ptrdiff_t>(where->second);
    if (named == dimensions.end()) continue;
    // 哪个ASIN销量最高，它在哪个国家卖的: a first 哪 with no field before it may rank the field
    // that a 在哪 after it asks of; its rank stands after the first field.
    if (first_end) {
      if (!asks_where(text, at)) return std::nullopt;
      return WhichField{at, &*named, false, *first_end};
    }
    // Only the first 哪 before a field is read: the search for the field before it runs once.
    const auto before = group_before(text, dimensions, at);
    if (!before) {
      first_end = next;
      continue;
    }
    if (normalize(before->get("label_zh")) == normalize(named->get("label_zh")))
      return std::nullopt;
    return WhichField{at, &*named, among, 0};
  }
  return std::nullopt;
}

// 销售额前2的部门 各自卖最好的asin ranks the groups first, then the rows inside each: a rank
// written before the group's label, with another after 各自 or 分别.
std::optional<FieldSteps> ranked_groups_zh(const py::Str& text, const AskedRanks& ranks,
                                           const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics,
                                           const py::Str& sorted) {
  if (auto apart = ranks_apart_zh(text, ranks, dimensions, metrics, sorted)) return apart;
  // 销量前三的国家都有哪些ASIN, 前两名的渠道分别有哪些ASIN: every ASIN of the first countries, not
  // the first pairs, nor a rank inside each ASIN.
  if (const auto listed =
          dimensions.size() == 2 ? which_other_field(text, dimensions) : std::nullopt;
      listed && !listed->among && listed->ranked_from == 0 && asks_members(text, listed->at)) {
    const auto ranked = std::ranges::find_if(
        ranks.spans, [&](const planner::Span& span) { return span.end <= listed->at; });
    const bool after = std::ranges::any_of(
        ranks.spans, [&](const planner::Span& span) { return span.start > listed->at + 1; });
    if (const auto group = group_before(text, dimensions, listed->at);
        group && ranked != ranks.spans.end() && !after)
      return FieldSteps{
          members_of_firsts_zh(text, *ranked, *group, *listed->field, listed->at, metrics, sorted)};
  }
  std::optional<std::size_t> each;
  for (const char* word : {"各自", "分别"}) {
    if (const auto at = text.find(py::Str(word))) each = *at;
  }
  // 销量最高的ASIN在哪个国家卖得最好: 哪 before another field, with a rank after it, ranks inside
  // the first rank's rows just as 分别 does.
  std::optional<WhichField> which;
  if (!each && (which = which_other_field(text, dimensions))) each = which->at;
  // 销量前三的国家里销量最高的ASIN, the rank of a pick before its field's word: among their rows,
  // or inside each of them where 分别 or 各自 follows (，销量最高的ASIN分别是哪个).
  if (const auto pick = !which ? ranked_pick_among(text, ranks, dimensions, metrics) : std::nullopt;
      pick && (!each || pick->at < *each))
    which = WhichField{pick->at, &dimensions[pick->field], !each && !pick->inside, 0},
    each = pick->at;
  // which asin sold the most and in which country is read as 销量最高的ASIN在哪个国家.
  auto english = !each ? english_where(text, dimensions) : std::nullopt;
  if (english && english->unnamed && !where_as_country(text, dimensions)) english.reset();
  if (english) {
    which = WhichField{english->at, &dimensions[english->asked], false, english->ranked_from};
    each = english->at;
  }
  if (!each) return std::nullopt;
  const auto group =
      english ? std::optional(dimensions[english->ranked]) : group_before(text, dimensions, *each);
  if (!group) return std::nullopt;
  const std::size_t ranked_from = which ? which->ranked_from : 0;
  std::optional<planner::Span> outer;
  bool inner = false;
  for (const planner::Span& span : ranks.spans) {
    if (span.end <= *each && span.start >= ranked_from && (!outer || span.start < outer->start))
      outer = span;
    if (span.start >= *each && (!which || span.start != which->at)) inner = true;  // not 哪些
  }
  if (!outer) return std::nullopt;
  // 最高和最低的SKU，在哪个国家卖得最好: both ends are the first rank, each one's rows then ranked.
  const auto joined = joined_end(text, *outer, ranks.spans, *each, *group, metrics);
  const bool both_ends = joined.has_value();
  const planner::Span first_end = *outer;
  if (joined) outer->end = joined->span.end;
  const auto named = [](const py::Dict& field) { return text_of(field.get("field_name")); };
  // The third field of three, beside the group and the one asked (渠道 of 前三的国家里哪个ASIN
  // 卖得最好，在哪个渠道), where the question asks of it after the first.
  AskedFields asked{which ? which->field : nullptr, which ? which->at : 0};
  const py::Dict* third = nullptr;
  if (which && dimensions.size() == 3) {
    for (const py::Dict& dimension : dimensions) {
      if (named(dimension) != named(*group) && named(dimension) != named(*which->field))
        third = &dimension;
    }
    if (const auto at = third ? asked_of(text, *third, which->at + 1) : std::nullopt) {
      asked.also = third;
      asked.also_where = asks_where(text, *at);
    }
  }
  const bool several = ranks.count.value_or(1) > 1 || !ranks.few.empty() || both_ends;
  // 销量最高和销售额最低的SKU: each end by its own figure, neither read off the other's order.
  const py::Dict* other = which ? which->field : nullptr;
  for (const py::Dict& dimension : dimensions) {
    if (!other && dimensions.size() == 2 && named(dimension) != named(*group)) other = &dimension;
  }
  if (joined && !joined->figure.empty() && other) {
    return FieldSteps{ends_on_two_figures_zh(text, first_end, *joined, *group, *other, inner, *each,
                                             metrics, sorted),
                      true};
  }
  // 销量最高的ASIN在哪个国家卖 (在哪个国家哪个渠道卖): the first ASIN's countries, with no rank
  // inside them; 各渠道销量最高的ASIN在哪个国家卖: those of each channel's first ASIN.
  if (!inner && which && !which->among && (english || asks_where(text, which->at))) {
    if (dimensions.size() == 2 || asked.also)
      return FieldSteps{
          where_first_sells_zh(text, *outer, several, *group, asked, metrics, sorted)};
    if (const auto each = dimensions.size() == 3 ? each_group(text, dimensions) : std::nullopt;
        each && third && named(*each) == named(*third)) {
      return FieldSteps{where_firsts_of_each_sell_zh(text, *outer, several, *each, *group, asked,
                                                     metrics, sorted)};
    }
  }
  if (!inner) return std::nullopt;
  // 前三的国家里哪个ASIN卖得最好 (哪个渠道哪个ASIN最好, 哪个ASIN卖得最好，在哪个渠道): the best
  // among the first rows, asked of one field or of two.
  if (which && which->among && (dimensions.size() == 2 || asked.also))
    return best_among_firsts_zh(text, ranks, *outer, *group, asked, metrics, sorted);
  // 销售额最高的部门在哪个国家卖得最多 ranks the departments and the rows inside each by figures
  // of their own.
  const py::Str label = text_of(group->get("label_zh"));
  const py::Str first = step_figure(text, 0, *each, metrics);
  const py::Str second = step_figure(text, *each, text.size(), metrics);
  return FieldSteps{
      py::format(
          "用户要求的是先取{0}的{1}，再在这些{1}内各自取名次：查询模板只能对全部行排序和截断，不能先给{1}排名"
          "再在{1}内排名；本次{2}返回完整结果集（未截断），回答须先把每个{1}各行的{3}相加，按合计取{0}的{1}，"
          "再在每个这样的{1}内按{4}取所问的名次，不得当作 Top N 汇报。",
          text.slice(outer->start, outer->end), label, sorted, summed(first),
          second.empty() ? py::Str("行") : py::format("各行的“{}”", second)),
      !first.empty() && !second.empty() && first != second};
}

std::optional<py::Dict> asked_of_each_row(const py::Str& text,
                                          const std::vector<py::Dict>& dimensions) {
  if (dimensions.size() < 2) return std::nullopt;
  const auto where = where_as_country(text, dimensions);
  for (const py::Match& match : EACH_BELONGS_RE.find_all(text)) {
    for (const py::Dict& dimension : dimensions) {
      const py::Str label = normalize(dimension.get("label_zh"));
      if (!label.empty() && text.starts_with(label, match.end())) return dimension;
    }
    // 前三的SKU分别在哪卖: the country of each, where no field is named.
    if (where && where->first.which >= static_cast<std::size_t>(match.start()) &&
        where->first.which < static_cast<std::size_t>(match.end()))
      return dimensions[where->second];
  }
  return std::nullopt;
}

// The rows are of the ranked field and the field asked of each; one member of the ranked field may
// stand in several rows, so no limit on the rows gives its first members.
py::Str ranked_with_their_members_zh(const py::Dict& asked, const std::vector<py::Dict>& dimensions,
                                     const py::Str& written, const py::Str& sorted) {
  py::List ranked;
  for (const py::Dict& dimension : dimensions) {
    if (text_of(dimension.get("field_name")) != text_of(asked.get("field_name")))
      ranked.append(text_of(dimension.get("label_zh")));
  }
  const py::Str rows = py::Str("”“").join(deduplicate(ranked));
  const py::Str label = text_of(asked.get("label_zh"));
  const py::Str quoted = written.empty() ? py::Str() : py::format("（{}）", written);
  return py::format(
      "用户要求的是“{}”的名次{}以及每一名所属的“{}”：本次{}返回完整结果集，每行是一个“{}”与“{}”的组合，"
      "回答须按“{}”取名次（同一“{}”有多行时先把其数值相加），再写出每一名所属的“{}”，不得在每个“{}”内分"
      "别取名次，也不得当作 Top N 汇报。",
      rows, quoted, label, sorted, rows, label, rows, rows, label, label);
}

py::Str group_reason(const py::Str& each, const py::Str& written, const py::Str& sorted,
                     const py::Str& first_only) {
  const py::Str asked = written.empty() ? py::Str() : py::format("（{}）", written);
  // 每个国家销量最高的ASIN asks for one row of each country, which is its first in the order.
  if (!first_only.empty()) {
    return py::format(
        "用户要求的是{0}内的名次{1}，一个行数限制无法在{0}内分别生效：本次{2}返回完整结果集，回答须在{0}内各"
        "取排在最前的一行（{3}）作为该组的结果，每组一行，不得只取整个结果集的第一行，也不得当作 Top N 汇报。",
        each, asked, sorted, first_only);
  }
  return py::format(
      "用户要求的是{}内的名次{}，一个行数限制无法在{}内分别生效：本次{}返回完整结果集，须在{}内分"
      "别取出名次，不得当作 Top N 汇报。",
      each, asked, each, sorted, each);
}

}  // namespace kelvra::corvane
