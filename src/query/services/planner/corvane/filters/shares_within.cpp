#include "shares_within.h"

#include <algorithm>

#include "../contract/field_words.h"
#include "../contract/figure_ratio.h"
#include "../contract/ranks.h"
#include "../contract/shares.h"
#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "own_total_reading.h"
#include "whole_rows.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// 占九部的比例, 占本部门多少, 占该站点的份额, 占部门总销量几成, 占所在渠道的比重: the words between
// 占 and the share word name the whole. 占比, 占用 and the like ask no share of a whole.
constexpr py::Regex SHARE_OF_A_WHOLE_RE{
    "占\\s*+(?![比用据领有满])(?:(?:到了|到|了)\\s*+)?"
    "(?P<whole>[^，。,;；!?！？\\n]{1,14}?)\\s*+(?:的\\s*+)?"
    "(?:(?:多少|多大)\\s*+(?:的\\s*+)?(?:比例|比重|份额|百分比)|多少|多大|几成|百分之几|百分之多少|比例|"
    "比重|份额|占比|百分比)"};

// Words that point at the member the rows are kept to: 本部门, 该站点, 其所在渠道, 自己的.
constexpr std::u32string_view OWN_WORDS[] = {U"它自己", U"它自身", U"它所在", U"其所在", U"所在",
                                             U"所属",   U"自己",   U"自身",   U"这个",   U"这家",
                                             U"本",     U"该",     U"此",     U"它",     U"其"};

// A whole of some members but the one (占其他部门, 占其余站点) or of each (占各部门), which other
// readers take.
constexpr std::u32string_view OTHER_WORDS[] = {U"其他", U"其它", U"其余", U"别的",
                                               U"剩下", U"各",   U"每"};
// A whole of everything the account sells (占全部销量, 占所有销量, 占公司总销量, 占整体, 占大盘):
// not the member's alone. Where its words name the member's field (占全部部门, 占所有站点), the
// rows by that field are read elsewhere.
constexpr std::u32string_view EVERY_WORDS[] = {U"全",   U"所有", U"整个", U"整体",
                                               U"总体", U"公司", U"大盘", U"账号"};
// A whole of a time (占全年, 占整个月的几成) is a share of a longer period, not of what others
// sell.
constexpr std::u32string_view PERIOD_WORDS[] = {U"年", U"月",   U"周",   U"季", U"天",
                                                U"日", U"星期", U"礼拜", U"期"};

struct Member {
  Whole whole;
  std::vector<planner::Text> written;  // the forms the question may write it in
};

// The members that the filters keep the rows to, one value or a list each; none where a filter
// leaves some out or keeps nothing.
std::vector<Member> the_members(const py::Dict& execution) {
  std::vector<Member> found;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    const py::Object value = record->get("resolved_value");
    if (leaves_out(entry) || value.is_none()) return {};
    Member member{{text_of(record->get("field_name")), text_of(record->get("label_zh")), value, {}},
                  {}};
    member.written.push_back(normalize(record->get("requested_value")).code_points());
    if (!value.is<py::List>()) member.written.push_back(normalize(value).code_points());
    std::erase_if(member.written, [](const planner::Text& form) { return form.empty(); });
    found.push_back(std::move(member));
  }
  return found;
}

// Whether a field word at the start of `text` names the field labelled `label`; `each_too` takes
// the short words (国, 站, 店) as well, which name their field only after a word that points.
bool names_the_field(planner::TextView text, const py::Str& label, bool each_too) {
  const std::vector<planner::Text> labels{normalize(label).code_points()};
  for (const std::span<const FieldWord> words :
       {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
    if (!each_too && words.data() == EACH_ONLY_WORDS) continue;
    for (const FieldWord& word : words) {
      if (text.starts_with(word.word)) return labels_named_by(word, labels).at.size() == 1;
    }
  }
  return false;
}

// Whether a field word anywhere in `whole` names the field labelled `label`: 全部部门, 所有站点.
bool mentions_the_field(planner::TextView whole, const py::Str& label) {
  for (std::size_t at = 0; at < whole.size(); ++at) {
    if (names_the_field(whole.substr(at), label, true)) return true;
  }
  return false;
}

enum class Naming { none, member, pointed, field, unsaid, every };

// How the words of the whole name the member: written itself (占九部), pointed at (占本部门,
// 占所在渠道, 占它自己), by its field alone (占部门总销量) or by a total of no one's (占总销量),
// which both take the member the rows are kept to; or as everything the account sells (占全部销量),
// which the member is only part of. `figures` are the labels of the figures asked (自己的销量).
Naming naming_of(planner::TextView whole, const Member& member,
                 const std::vector<planner::Text>& figures) {
  if (std::ranges::any_of(member.written, [&](const planner::Text& form) {
        return whole.find(form) != planner::TextView::npos;
      }))
    return Naming::member;
  for (const std::u32string_view word : OWN_WORDS) {
    if (!whole.starts_with(word)) continue;
    std::size_t after = planner::skip_blanks(whole, word.size());
    if (whole.substr(after).starts_with(U"的")) after = planner::skip_blanks(whole, after + 1);
    const planner::TextView rest = whole.substr(after);
    if (names_the_field(rest, member.whole.label, true)) return Naming::pointed;
    const bool bare = std::ranges::find(BARE_OWN_WORDS, word) != std::end(BARE_OWN_WORDS);
    const bool own_figure = rest.empty() || rest.starts_with(U"总") ||
                            std::ranges::any_of(figures, [&](const planner::Text& figure) {
                              return !figure.empty() && rest.starts_with(figure);
                            });
    return bare && own_figure ? Naming::pointed : Naming::none;
  }
  const auto written = [&](std::u32string_view word) {
    return whole.find(word) != planner::TextView::npos;
  };
  if (std::ranges::any_of(OTHER_WORDS, written)) return Naming::none;
  if (std::ranges::any_of(EVERY_WORDS, written))
    return mentions_the_field(whole, member.whole.label) ||
                   std::ranges::any_of(PERIOD_WORDS, written)
               ? Naming::none
               : Naming::every;
  if (names_the_field(whole, member.whole.label, false)) return Naming::field;
  if (whole.starts_with(U"总") || whole.starts_with(U"合计")) return Naming::unsaid;
  return Naming::none;
}

// The label of the dimension of `field`, or "".
py::Str label_of(const py::Dict& execution, const py::Str& field) {
  for (const py::Object& record : list_at(execution, "dimensions")) {
    if (text_of(record.get("field_name")) == field) return text_of(record.get("label_zh"));
  }
  return py::Str("");
}

// The share notes of every row over all rows, which this one tells more plainly.
constexpr std::string_view EVERY_ROW_SHARE_ZH = "用户要求的是占比：";

std::vector<planner::Text> figures_of(const py::Dict& execution) {
  std::vector<planner::Text> figures;
  for (const py::Str& label : figure_labels(execution)) figures.push_back(label.code_points());
  return figures;
}

// A share of a whole that names the one member the rows are kept to, or everything that the
// members kept are part of.
struct ShareOfAWhole {
  py::Dict query_template;
  std::vector<Member> members;  // one, unless the whole is everything
  py::Match share;
  Naming naming;
  std::vector<py::Str> rows;  // the fields of the rows besides days and the members' own
  bool own_field;             // the rows are broken down by a member's field as well
};

std::optional<ShareOfAWhole> read_the_share(const py::Dict& contract, const py::Dict& execution,
                                            const py::Str& normalized) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || list_at(*query_template, "metrics").empty()) return std::nullopt;
  // 九部可售库存占在途库存的比例: one figure over the other, in the member's own row.
  if (std::ranges::any_of(list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
                          [](const py::Object& text) {
                            return text_of(text).starts_with(py::Str(FIGURE_RATIO_ZH));
                          }))
    return std::nullopt;
  const std::optional<py::Match> share = SHARE_OF_A_WHOLE_RE.search(normalized);
  if (!share) return std::nullopt;
  std::vector<Member> members = the_members(execution);
  // A shop's channels as the whole (各站销量占星禾多少) are read where shops are.
  if (members.empty() || std::ranges::any_of(members, [](const Member& member) {
        return member.whole.members.is<py::List>();
      }))
    return std::nullopt;
  const planner::Text whole = share->text("whole").code_points();
  const std::vector<planner::Text> figures = figures_of(execution);
  const Naming naming = naming_of(whole, members.front(), figures);
  if (naming == Naming::none) return std::nullopt;
  // 九部日本站各ASIN占全部销量多少: of several members, only everything sold is their whole.
  if (members.size() > 1 && std::ranges::any_of(members, [&](const Member& member) {
        return naming_of(whole, member, figures) != Naming::every;
      }))
    return std::nullopt;

  // The rows: the fields besides days and the members' own, which only the whole's field word may
  // have added (占本部门).
  const std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  std::vector<py::Str> rows;
  bool own_field = false;
  for (const py::Str& field : fields_of(list_at(*query_template, "dimensions"), "field")) {
    if (contains(dates, field)) continue;
    if (std::ranges::any_of(members,
                            [&](const Member& member) { return member.whole.field == field; })) {
      own_field = true;
    } else {
      rows.push_back(field);
    }
  }
  if (naming == Naming::every ? rows.empty() || own_field
                              : rows.size() != 1 || (own_field && naming == Naming::member))
    return std::nullopt;
  return ShareOfAWhole{*query_template, std::move(members), *share,
                       naming,          std::move(rows),    own_field};
}

}  // namespace

py::Str without_the_member_pointed_at(const py::Dict& contract, const py::Dict& execution,
                                      const py::Str& query) {
  const py::Str normalized = normalize(query);
  if (normalized.size() != query.size()) return query;
  const std::optional<ShareOfAWhole> reading = read_the_share(contract, execution, normalized);
  if (!reading || reading->naming != Naming::pointed) return query;
  std::u32string blanked = query.code_points();
  std::fill(blanked.begin() + reading->share.start("whole"),
            blanked.begin() + reading->share.end("whole"), U' ');
  return py::Str(std::u32string_view(blanked));
}

planner::Spans keep_the_share_within_the_member(py::Dict contract, py::Dict execution,
                                                const py::Str& query) {
  const py::Str normalized = normalize(query);
  if (normalized.size() != query.size()) return {};  // offsets must be the question's
  std::optional<ShareOfAWhole> reading = read_the_share(contract, execution, normalized);
  if (!reading) return {};
  py::Dict query_template = reading->query_template;
  const Member& member = reading->members.front();
  const py::Match& share = reading->share;
  // 九部各SKU占全部销量多少: the members' rows among every row, whose sum is the whole.
  const bool widened = reading->naming == Naming::every;
  const py::Str written = query.slice(share.start(), share.end());  // as the user typed it

  // The top rows (日本站前两名的ASIN各占多少): each of them over every row of the member, which a
  // cut would leave out. Their sum's share, or either (前两名占多少), is not read here.
  py::Object cut = query_template.get("limit");
  if (cut.truthy() && !cut.is_int()) return {};
  // 九部前两名的SKU各占全部销量多少: a share of the top rows over every row took the cut away
  // already, which the count asked still tells.
  if (!cut.truthy()) {
    const AskedRanks ranks = read_ranks(normalized);
    if (ranks.count && *ranks.count > 1 && !ranks.several && !ranks.place)
      cut = py::Object(*ranks.count);
  }
  // 前两名加起来占日本站多少: their sum's share.
  const bool summed = cut.truthy() && asks_their_sum(query);
  // The members as the answer quotes them (“九部”、“日本”), the rows of theirs to read (“部门”为
  // “九部”), and the fields of the rows (“公司SKU”) and of the members (“部门”).
  py::List quoted, kept_to, member_labels;
  for (const Member& each : reading->members) {
    quoted.append(members_text(each.whole.members));
    kept_to.append(py::format("“{}”为{}", each.whole.label, members_text(each.whole.members)));
    member_labels.append(py::format("“{}”", each.whole.label));
  }
  py::List row_labels;
  for (const py::Str& field : reading->rows)
    row_labels.append(py::format("“{}”", label_of(execution, field)));
  const py::Str members = py::Str("、").join(quoted);
  const py::Str condition = py::Str("、").join(kept_to);
  const py::Str parts = py::Str("").join(row_labels);
  const py::Str all_labels = parts + py::Str("").join(member_labels);
  const py::Str whole_zh = widened ? py::Str("全部") : members;
  if (cut.truthy() && !summed && !asks_each_share(normalized)) {
    ask_for_rows(
        contract, execution,
        py::format(
            "原文「{}」可指排在前 {} 的各行各自占{}的比例，也可指它们合计占{}的比例，请说明是"
            "哪一种（各自的可写“各占”，合计的可写“加起来占”）。",
            written, cut, whole_zh, whole_zh),
        py::format("确认是前 {} 行各自的占比，还是它们合计的占比", cut));
    return {{share.start(), share.end()}};
  }
  const py::Str part = label_of(execution, reading->rows.front());
  const py::Str& label = member.whole.label;
  if (reading->own_field) drop_the_breakdown_by(contract, execution, query_template, member.whole);
  if (widened) {
    for (const Member& each : reading->members) {
      drop_filters_on(query_template, each.whole.field);
      break_down_by(contract, execution, query_template, each.whole);
      tell_rows_read(
          contract, each.whole,
          py::format("{}不作筛选：返回全部“{}”的行，{}的行是要读取的行。", each.whole.label,
                     each.whole.label, members_text(each.whole.members)));
    }
  }
  const py::Object figure = list_at(query_template, "metrics")[0].get("field");
  if (!query_template.get("orderBy").truthy())
    query_template.set("orderBy", py::List{py::Dict{{"field", figure}, {"desc", true}}});
  query_template.set("limit", py::None);

  const py::Str periods = query_template.get("dataComparison").truthy()
                              ? py::Str("；本期与对比期须各自按此算出占比，再比较两期占比的升降")
                              : py::Str("");
  py::List disclosures;
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (!text_of(text).starts_with(py::Str(EVERY_ROW_SHARE_ZH)) &&
        !is_summed_share_disclosure(text_of(text)))
      disclosures.append(text);
  }
  // The rows returned, which every reading of the share is over, and the members' among them.
  const py::Str kept =
      widened ? py::format("查询结果不含占比列，本次不按{}筛选，按{}逐行返回全部行", members,
                           all_labels)
              : py::format("查询结果不含占比列，本次保留“{}”为{}的筛选，按“{}”逐行返回{}的全部行",
                           label, members, part, members);
  const py::Str visible =
      widened
          ? py::format(
                "该合计只含当前账号有权查看的数据（账号看不到的{}不在其中），回答须写明这一点，"
                "不得当作全公司的合计汇报；不得以{}的合计作分母，也不得把数值本身当作占比汇报。",
                all_labels, members)
          : py::format(
                "该合计只含当前账号有权查看的数据（账号看不到的“{}”不在其中），回答须写明这一点；"
                "不得以全部“{}”的合计作分母，也不得把数值本身当作占比汇报。",
                part, label);
  // Of rows by several fields, each row is one of their combinations.
  const py::Str each_part = reading->rows.size() > 1 ? py::format("{}组合", parts) : parts;
  if (summed && widened) {
    disclosures.append(py::format(
        "用户要求的是{0}排在前 {1} 的{2}合计占全部合计的比例（{3}）：{4}、不按前 {1} 行截断；须以{5}的行中"
        "排在前 {1} 的行之和除以所有行的合计作答，并写明该合计{6}。{7}",
        members, cut, each_part, written, kept, condition, periods, visible));
  } else if (summed) {
    disclosures.append(py::format(
        "用户要求的是{0}排在前 {1} 的“{2}”合计占{0}合计的比例（{3}）：{4}、不按前 {1} 行截断；须以排在前 {1} 的"
        "行之和除以全部行的合计（即{0}的合计）作答，并写明该合计{5}。{6}",
        members, cut, part, written, kept, periods, visible));
  } else if (widened) {
    const py::Str top =
        cut.truthy()
            ? py::format(
                  "；作答只取{}的行中排在前 {} 的行（本次不按前 {} 行截断），分母仍是所有行的合计",
                  condition, cut, cut)
            : py::Str("");
    disclosures.append(py::format(
        "用户要求的是{0}的每个{1}占全部合计的比例（{2}）：{3}；须以{4}的每行数值除以所有行的合计作答，"
        "并写明该合计{5}{6}。{7}",
        members, each_part, written, kept, condition, top, periods, visible));
  } else {
    const py::Str top =
        cut.truthy()
            ? py::format("；作答只取排在前 {} 的行（本次不按前 {} 行截断），分母仍是全部行的合计",
                         cut, cut)
            : py::Str("");
    disclosures.append(py::format(
        "用户要求的是{0}的每个“{1}”占{0}合计的比例（{2}）：{3}；须以每行的数值除以这些行的合计（即{0}的合计）"
        "作答，并写明该合计{4}{5}。{6}",
        members, part, written, kept, top, periods, visible));
  }
  if (reading->naming == Naming::field) {
    disclosures.append(py::format(
        "原文「{0}」没有写明是哪个“{1}”的合计，本次按前面点名的{2}计算；如要的是占全部“{1}”合计的比例，"
        "请写明“占全部{1}”。",
        query.slice(share.start("whole"), share.end("whole")), label, members));
  } else if (reading->naming == Naming::unsaid) {
    disclosures.append(py::format(
        "原文「{0}」没有写明是谁的合计，本次按前面点名的{1}的合计计算；如要的是占全部“{2}”合计的比例，"
        "请写明“占全部{2}”。",
        query.slice(share.start("whole"), share.end("whole")), members, label));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);
  // 各占九部多少: each row's, which the note tells. 销量占九部的比例和销售额占九部的比例: each
  // share of the member is read, once for all.
  const planner::Text text = normalized.code_points();
  const std::vector<planner::Text> figures = figures_of(execution);
  planner::Spans words;
  for (const py::Match& again : SHARE_OF_A_WHOLE_RE.find_all(normalized)) {
    if (naming_of(again.text("whole").code_points(), member, figures) == Naming::none) continue;
    std::size_t start = again.start();
    for (const std::u32string_view each : {U"各自", U"分别", U"各"}) {
      if (planner::TextView(text).substr(0, start).ends_with(each)) {
        start -= each.size();
        break;
      }
    }
    words.push_back({start, again.end()});
  }
  return words;
}

}  // namespace kelvra::corvane
