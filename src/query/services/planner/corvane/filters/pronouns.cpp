#include "pronouns.h"

#include <algorithm>

#include "../contract/counts.h"
#include "../contract/field_steps.h"
#include "../contract/field_words.h"
#include "../contract/ranks.h"
#include "../text.h"
#include "components.h"
#include "exclusions.h"
#include "extension/unicode.h"
#include "outcomes.h"
#include "parts.h"
#include "pointed_rows.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// Words that stand for a member said before, longest first. Those for several (它们, 他们) stand
// for every member of one field said before; 其中 only for one, since after several members it
// asks among them (九部和二部，其中哪个高), which other readers take. 其它 is "other", no 它.
struct Pointing {
  std::u32string_view word;
  bool several;
};
constexpr Pointing POINTING_WORDS[] = {
    {U"它们下面", true}, {U"它们里面", true}, {U"它们的", true},  {U"它们", true},
    {U"他们下面", true}, {U"他们里面", true}, {U"他们的", true},  {U"他们", true},
    {U"她们的", true},   {U"她们", true},     {U"它下面", false}, {U"它底下", false},
    {U"它里面", false},  {U"它旗下", false},  {U"它名下", false}, {U"它当中", false},
    {U"它自己", false},  {U"它的", false},    {U"它", false},     {U"其中", false},
    {U"其下", false},    {U"their", true},    {U"its", false},
};

// Words that point at a member of the field written after them: 该部门, 这个站, 这家店, 此ASIN.
// 那个 before a field is asked elsewhere where it may stand for 哪个.
constexpr std::u32string_view DEMONSTRATIVES[] = {U"这一个", U"这个", U"这家",
                                                  U"这款",   U"该",   U"此"};

// What may close a demonstrative's field word: 这个部门里, 该店铺下面, 这个sku的.
constexpr std::u32string_view AFTER_FIELD[] = {U"里面", U"下面", U"底下", U"当中",
                                               U"里",   U"下",   U"的"};

// 它所在部门 and 其所属国家 are the member's own group, which its share reader takes.
constexpr std::u32string_view OWN_GROUP[] = {U"所在", U"所属"};

// ASINs are no enumerated members: a code written before the word is one too.
constexpr py::Regex ASIN_RE{"(?<![0-9a-z])b0[0-9a-z]{8}(?![0-9a-z])"};

// Words that pick one of the rows a count ranked before them: 最后那个 (前五的ASIN 最后那个呢)
// and 第三个 are rows of those, not the last of every row nor a place of its own.
constexpr std::u32string_view LAST_WORDS[] = {U"最后那一个", U"最后那个", U"最后那款", U"最后那家",
                                              U"最后这个",   U"最后那位", U"最后一个", U"最后一款",
                                              U"最后一家",   U"最后一位"};
constexpr std::u32string_view NUMERALS = U"0123456789一二两三四五六七八九十";
constexpr std::u32string_view COUNTERS = U"个款家位";
// What makes such a word a time: 最后一个月, 第二个星期.
constexpr std::u32string_view PERIODS_AFTER[] = {U"月", U"季", U"星期", U"礼拜",   U"周",  U"天",
                                                 U"日", U"年", U"小时", U"工作日", U"半月"};

bool period_at(planner::TextView text, std::size_t at) {
  const planner::TextView rest = text.substr(planner::skip_blanks(text, at));
  return std::ranges::any_of(PERIODS_AFTER,
                             [&](std::u32string_view word) { return rest.starts_with(word); });
}

struct Pointed {
  planner::Span span;
  bool several;
  const FieldWord* field;  // the field it names, none for 它 and 其中
  std::optional<PickedRow> picked = std::nullopt;
};

// The word that picks one of the ranked rows at `at`, and where it ends.
std::optional<std::pair<PickedRow, std::size_t>> picked_at(planner::TextView text, std::size_t at) {
  for (const std::u32string_view word : LAST_WORDS) {
    if (text.substr(at).starts_with(word) && !period_at(text, at + word.size()))
      return {{PickedRow{true, 0}, at + word.size()}};
  }
  if (text[at] != U'第') return std::nullopt;
  std::size_t end = at + 1;
  while (end < text.size() && end - at <= 3 && NUMERALS.find(text[end]) != NUMERALS.npos) ++end;
  if (end == at + 1 || end >= text.size() || COUNTERS.find(text[end]) == COUNTERS.npos ||
      period_at(text, end + 1))
    return std::nullopt;
  const auto nth = parse_count(py::Str(text.substr(at + 1, end - at - 1)));
  if (!nth || *nth < 1) return std::nullopt;
  return {{PickedRow{false, *nth}, end + 1}};
}

const FieldWord* field_at(planner::TextView text, std::size_t at) {
  for (const std::span<const FieldWord> words :
       {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
    for (const FieldWord& word : words) {
      if (text.substr(at).starts_with(word.word)) return &word;
    }
  }
  return nullptr;
}

std::size_t after_field(planner::TextView text, std::size_t at) {
  for (const std::u32string_view word : AFTER_FIELD) {
    if (text.substr(at).starts_with(word)) return at + word.size();
  }
  return at;
}

// Every pointing word, left to right, one reading at each place.
std::vector<Pointed> pointed_words(planner::TextView text) {
  std::vector<Pointed> found;
  for (std::size_t at = 0; at < text.size();) {
    // its and their are words of their own, never the end of units.
    const auto bare = std::ranges::find_if(POINTING_WORDS, [&](const Pointing& pointing) {
      const std::size_t end = at + pointing.word.size();
      return text.substr(at).starts_with(pointing.word) &&
             (!py::is_ascii_alnum(pointing.word.front()) ||
              ((at == 0 || !py::is_ascii_alnum(text[at - 1])) &&
               (end == text.size() || !py::is_ascii_alnum(text[end]))));
    });
    const auto own_group = [&](std::size_t end) {
      const planner::TextView rest = text.substr(planner::skip_blanks(text, end));
      if (std::ranges::any_of(OWN_GROUP,
                              [&](std::u32string_view word) { return rest.starts_with(word); }))
        return true;
      // 占它自己部门的比例: a share of the row's own group, which the share reader takes.
      const std::size_t before = planner::skip_blanks_back(text, at);
      if (before == 0 || text[before - 1] != U'占') return false;
      std::size_t word_at = planner::skip_blanks(text, end);
      if (text.substr(word_at).starts_with(U"的"))
        word_at = planner::skip_blanks(text, word_at + 1);
      return field_at(text, word_at) != nullptr;
    };
    if (const auto picked = picked_at(text, at)) {
      found.push_back({{at, after_field(text, picked->second)}, false, nullptr, picked->first});
      at = picked->second;
      continue;
    }
    if (bare != std::end(POINTING_WORDS) && !(at > 0 && text[at - 1] == U'其') &&
        !own_group(at + bare->word.size())) {
      found.push_back({{at, after_field(text, at + bare->word.size())}, bare->several, nullptr});
      at += bare->word.size();
      continue;
    }
    const auto demonstrative = std::ranges::find_if(DEMONSTRATIVES, [&](std::u32string_view word) {
      return text.substr(at).starts_with(word);
    });
    if (demonstrative != std::end(DEMONSTRATIVES)) {
      const std::size_t word_at = planner::skip_blanks(text, at + demonstrative->size());
      if (const FieldWord* field = field_at(text, word_at)) {
        found.push_back({{at, after_field(text, word_at + field->word.size())}, false, field});
        at = word_at + field->word.size();
        continue;
      }
    }
    ++at;
  }
  return found;
}

// The field words of the question, left to right, one reading at each place.
struct FieldWritten {
  std::size_t start, end;
  const FieldWord* field;
};

std::vector<FieldWritten> fields_written(planner::TextView text) {
  std::vector<FieldWritten> found;
  for (std::size_t at = 0; at < text.size();) {
    const FieldWord* field = field_at(text, at);
    if (!field) {
      ++at;
      continue;
    }
    found.push_back({at, at + field->word.size(), field});
    at += field->word.size();
  }
  return found;
}

// The field word written nearest before the pointing word at `to` and after `from`, where it is
// no field of the members said before: 它 after 日本卖得最好的SKU is that SKU, never 日本.
const FieldWord* field_pointed(const std::vector<FieldWritten>& fields, std::size_t from,
                               std::size_t to, const std::vector<planner::Text>& member_labels) {
  const auto after = std::ranges::upper_bound(fields, to, {}, &FieldWritten::end);
  if (after == fields.begin()) return nullptr;
  const FieldWritten& nearest = *std::prev(after);
  if (nearest.start < from || !labels_named_by(*nearest.field, member_labels).at.empty())
    return nullptr;
  return nearest.field;
}

// Whether the clause after a pronoun asks where it sells: 它在哪个国家卖得最好, 它主要在哪个渠道卖.
bool where_it_sells(const py::Str& text, std::size_t end) {
  const auto which = text.find(py::Str("哪"), end);
  constexpr std::size_t REACH = 4;  // 主要在, 又是在
  return which && *which <= end + REACH && !text.slice(end, *which).contains(py::Str("，")) &&
         asks_where(text, *which);
}

// Whether the ranks written before a pronoun take one row: 最高的, 第一的, 前1名; not 前三,
// 第2到第4名, 最高和最低, 哪几个最高.
bool one_row_ranked(const py::Str& before) {
  const AskedRanks ranks = read_ranks(before);
  if (ranks.several || ranks.both_ends || ranks.gap || !ranks.few.empty()) return false;
  if (ranks.place)
    return ranks.place->kind == Place::Kind::places && ranks.place->first == ranks.place->last;
  return ranks.count ? *ranks.count == 1 : ranks.extreme;
}

}  // namespace

std::vector<Member> members_named(const py::Dict& execution, const py::Str& normalized) {
  std::vector<Member> members;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!record.is<py::Dict>() || leaves_out(record)) continue;
    const py::Str label = text_of(record.get("label_zh"));
    const py::Str field = text_of(record.get("field_name"));
    for (const py::Str& written : text_of(record.get("requested_value")).split(py::Str("、"))) {
      const py::Str member = normalize(written);
      if (member.empty()) continue;
      if (const auto at = normalized.find(member)) members.push_back({written, label, *at, field});
    }
  }
  for (const py::Match& code : ASIN_RE.find_all(normalized))
    members.push_back({code.text().upper(), py::Str("ASIN"), code.start(), py::Str()});
  return members;
}

planner::Spans read_pointing_words(py::Dict contract, py::Dict execution, const py::Str& query,
                                   const planner::Spans& periods) {
  const py::Str normalized = normalize(query);
  const planner::Text text = normalized.code_points();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  std::vector<Pointed> pointed = pointed_words(text);
  // 双十一和它前一个周三比: the day that the time reader took, no member.
  std::erase_if(pointed,
                [&](const Pointed& word) { return within_period(periods, word.span.start); });
  if (pointed.empty()) return {};
  const std::vector<Member> members = members_named(execution, normalized);
  const std::vector<FieldWritten> fields = fields_written(text);
  // The picks are read against the ranks of the question without any of them, read once.
  planner::Spans picks;
  for (const Pointed& word : pointed) {
    if (word.picked) picks.push_back({pick_start(text, word.span, *word.picked), word.span.end});
  }
  const py::Str unpicked = unpicked_text(normalized, picks);
  planner::Spans read;
  std::vector<py::Str> told;
  for (const Pointed& word : pointed) {
    std::vector<const Member*> before;
    for (const Member& member : members) {
      if (member.at >= word.span.start) continue;
      if (word.field &&
          labels_named_by(*word.field, {normalize(member.label).code_points()}).at.empty())
        continue;
      before.push_back(&member);
    }
    const py::Str as_written = query.slice(word.span.start, word.span.end);
    // 上月销量最高的ASIN，它的销售额 (九部上月销量最高的ASIN 它的销售额): the row ranked after
    // any member said is what it is.
    // 该部门 after 销量第一的部门 is the ranked row too, where its field is the rows' own.
    const auto ranked_field = [&] {
      const py::List dimensions = list_at(execution, "dimensions");
      return dimensions.size() == 1 &&
             !labels_named_by(*word.field, {normalize(dimensions[0].get("label_zh")).code_points()})
                  .at.empty();
    };
    auto rows = word.field && !ranked_field()
                    ? std::nullopt
                    : pointed_rows(execution, normalized, unpicked, word.span, as_written,
                                   word.several, word.picked);
    if (rows && std::ranges::any_of(
                    before, [&](const Member* member) { return member->at >= rows->rank_start; }))
      rows.reset();
    // 第二个 and 最后那个 pick among ranked rows only: after 美国上周销量 there is nothing to
    // pick from, and the word is asked about as unread.
    if (word.picked && !rows) continue;
    if (before.empty() || rows) {
      // 销量最好的ASIN，它在日本卖了多少: a member after the word bounds the rank as well.
      const auto after = std::ranges::find_if(
          members, [&](const Member& member) { return member.at >= word.span.end; });
      if (rows && after != members.end()) {
        ask(contract, execution,
            py::format(
                "原文「{0}」指前面排名所取的行，之后又点名了{1}：排名要在全部范围内排，“{0}”的数值却只取{1}，"
                "一次查询只能取其一；请分两次提问，先问排名，再问它在{1}的数值。",
                as_written, quoted(after->written)));
        return {};
      }
      if (rows && rows->asks) {
        ask(contract, execution, rows->told);
        return {};
      }
      if (rows) {
        read.push_back({rows->word_start, word.span.end});
        told.push_back(rows->told);
        continue;
      }
      // 销售额最高的部门，它卖得最好的ASIN: a rank inside the row another rank took.
      const planner::Spans& ranked = read_ranks(normalized).spans;
      const auto ranked_before = [&](const planner::Span& rank) {
        return rank.end <= word.span.start;
      };
      // 上周销量最高的SKU，它在哪个国家卖得最好: where the ranked row sells, which the rows by both
      // fields answer as they do without the word.
      if (!word.field && std::ranges::any_of(ranked, ranked_before) &&
          where_it_sells(normalized, word.span.end)) {
        // 前三的SKU，它在哪里卖得最好 and 最高和最低的SKU，它…: one word for several rows.
        if (!one_row_ranked(normalized.slice(0, word.span.start))) {
          ask(contract, execution,
              py::format(
                  "原文「{0}」只能指一行，前面的排名却取了不止一行：没有写明它指的是哪一行；请写明它指的"
                  "是哪一名，如要问每一行的，请去掉「{0}」后重新提问。",
                  as_written));
          return {};
        }
        read.push_back(word.span);
        continue;
      }
      if (!word.field && !read_ranks(normalized).gap &&
          std::ranges::any_of(ranked, ranked_before) &&
          !std::ranges::all_of(ranked, ranked_before)) {
        ask(contract, execution,
            py::format(
                "原文「{}」指前面排名所取的行，之后又要在它里面再排名：后一层名次要在前一层排出的那一行之内"
                "排，一次查询只能按一层排名；请分两次提问，先问前面的名次，再问它里面的名次。",
                as_written));
        return {};
      }
      // Nothing said before that it may be: it stays unread, and is asked about where nothing
      // before it could be meant (unpointed.cpp).
      continue;
    }
    std::vector<py::Str> labels;
    std::vector<py::Str> written;
    std::vector<planner::Text> member_labels;
    std::size_t after_members = 0;
    for (const Member* member : before) {
      append_unique(labels, member->label);
      append_unique(written, member->written);
      member_labels.push_back(normalize(member->label).code_points());
      after_members = std::max(after_members, member->at + normalize(member->written).size());
    }
    // 日本卖得最好的SKU，它的销售额: the word points at the rows of the field named after the
    // members, which the question asks for, and keeps no member of its own.
    const FieldWord* field =
        word.field ? nullptr : field_pointed(fields, after_members, word.span.start, member_labels);
    // A member that the question names after the word, and not before it.
    const auto part = std::ranges::find_if(members, [&](const Member& member) {
      return member.at >= word.span.end && !contains(written, member.written);
    });
    if (field) {
      if (part != members.end()) {
        ask(contract, execution,
            py::format(
                "原文「{0}」指的是前面在{1}中选出的“{2}”，之后又问它在{3}的数值：要先在{1}中选出“{2}”，"
                "再按它查{3}，一次查询做不到；请分两次提问，先问{1}中的“{2}”，再写明选出的“{2}”问{3}。",
                as_written, quoted_list(written), field->display, quoted(part->written)));
        return {};
      }
      read.push_back(word.span);
      told.push_back(py::format(
          "原文「{0}」指的是前面所问的“{1}”，不是{2}：本次在同一结果中返回这些“{1}”的各项数值，{2}只作为筛选范围。",
          as_written, field->display, quoted_list(written)));
      continue;
    }
    if (written.size() > 1 && (!word.several || labels.size() > 1)) {
      ask(contract, execution,
          py::format("原文「{}」指的是前面说过的哪一个没有写明：前面说了{}，请写明它指的是哪一个。",
                     as_written, quoted_list(written)));
      return {};
    }
    // 美国站上月销量多少，其中九部多少 asks the whole and then one part of it: the filter of the
    // part would leave the whole unanswered.
    // The part's rows inside the whole answer both, where the part is of another field.
    // A shop's channels are narrowed by a country named beside them (星禾 其中日本 keeps 星禾-日本
    // alone), so that the shop's whole is no longer what the plan holds.
    const bool shops_narrowed = std::ranges::any_of(before, [](const Member* member) {
      return std::ranges::any_of(enum_component_specs(), [&](const ComponentSpec& spec) {
        return spec.shops && member->field == py::Str(spec.field_name);
      });
    });
    if (part != members.end() && !part->field.empty() && !contains(labels, part->label) &&
        !shops_narrowed &&
        answer_the_part_from_rows(contract, execution, part->field, part->label, part->written,
                                  as_written, quoted_list(written))) {
      read.push_back(word.span);
      continue;
    }
    if (part != members.end()) {
      ask(contract, execution,
          py::format(
              "原文「{0}」之前问的是{1}，之后又点名了{2}：两者要按不同的范围查询，一次查询只能取其一；请分两次"
              "提问，先问{1}，再问{1}中的{2}。",
              as_written, quoted_list(written), quoted(part->written)));
      return {};
    }
    read.push_back(word.span);
    told.push_back(py::format("原文「{0}{2}{1}：本次按{1}查询，结果只含{1}的行。", as_written,
                              quoted_list(written), py::Str(READ_AS_NAMED_ZH)));
  }
  disclose(contract, told);
  return read;
}

}  // namespace kelvra::corvane
