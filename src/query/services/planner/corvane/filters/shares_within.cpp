#include "shares_within.h"

#include <algorithm>

#include "../contract/field_words.h"
#include "../contract/figure_ratio.h"
#include "../contract/shares.h"
#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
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

// A whole of every member of the field (占全部部门, 占所有站点, 占公司, 占其他部门): the share of
// the whole, which other readers take.
constexpr std::u32string_view EVERY_WORDS[] = {U"全",   U"所有", U"整个", U"整体", U"总体",
                                               U"公司", U"大盘", U"各",   U"每",   U"其他",
                                               U"其它", U"其余", U"别的", U"剩下", U"账号"};

struct Member {
  Whole whole;
  std::vector<planner::Text> written;  // the forms the question may write it in
};

// The one member that a filter keeps the rows to, or none where there are several filtered.
std::optional<Member> the_one_member(const py::Dict& execution) {
  std::optional<Member> found;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    const py::Object value = record->get("resolved_value");
    if (leaves_out(entry) || value.is_none() || found) return std::nullopt;
    Member member{{text_of(record->get("field_name")), text_of(record->get("label_zh")), value, {}},
                  {}};
    member.written.push_back(normalize(record->get("requested_value")).code_points());
    if (!value.is<py::List>()) member.written.push_back(normalize(value).code_points());
    std::erase_if(member.written, [](const planner::Text& form) { return form.empty(); });
    found = std::move(member);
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

enum class Naming { none, member, pointed, field };

// How the words of the whole name the member: written itself (占九部), pointed at (占本部门,
// 占所在渠道), or by its field alone (占部门总销量), which takes the member the rows are kept to.
Naming naming_of(planner::TextView whole, const Member& member) {
  if (std::ranges::any_of(member.written, [&](const planner::Text& form) {
        return whole.find(form) != planner::TextView::npos;
      }))
    return Naming::member;
  for (const std::u32string_view word : OWN_WORDS) {
    if (!whole.starts_with(word)) continue;
    std::size_t after = planner::skip_blanks(whole, word.size());
    if (whole.substr(after).starts_with(U"的")) after = planner::skip_blanks(whole, after + 1);
    return names_the_field(whole.substr(after), member.whole.label, true) ? Naming::pointed
                                                                          : Naming::none;
  }
  if (std::ranges::any_of(EVERY_WORDS, [&](std::u32string_view word) {
        return whole.find(word) != planner::TextView::npos;
      }))
    return Naming::none;
  return names_the_field(whole, member.whole.label, false) ? Naming::field : Naming::none;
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

}  // namespace

planner::Spans keep_the_share_within_the_member(py::Dict contract, py::Dict execution,
                                                const py::Str& query) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || list_at(*query_template, "metrics").empty()) return {};
  // 九部可售库存占在途库存的比例: one figure over the other, in the member's own row.
  if (std::ranges::any_of(list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
                          [](const py::Object& text) {
                            return text_of(text).starts_with(py::Str(FIGURE_RATIO_ZH));
                          }))
    return {};
  const py::Str normalized = normalize(query);
  if (normalized.size() != query.size()) return {};  // offsets must be the question's
  const std::optional<py::Match> share = SHARE_OF_A_WHOLE_RE.search(normalized);
  if (!share) return {};
  const std::optional<Member> member = the_one_member(execution);
  if (!member) return {};
  const planner::Text whole = share->text("whole").code_points();
  const Naming naming = naming_of(whole, *member);
  if (naming == Naming::none) return {};
  // A shop's channels as the whole (各站销量占星禾多少) are read where shops are.
  if (member->whole.members.is<py::List>()) return {};

  // The rows: one field besides days and the member's own, which only the whole's field word may
  // have added (占本部门).
  const std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  std::vector<py::Str> rows;
  bool own_field = false;
  for (const py::Str& field : fields_of(list_at(*query_template, "dimensions"), "field")) {
    if (contains(dates, field)) continue;
    if (field == member->whole.field) {
      own_field = true;
    } else {
      rows.push_back(field);
    }
  }
  if (rows.size() != 1 || (own_field && naming == Naming::member)) return {};
  // The top rows (日本站前两名的ASIN各占多少): each of them over every row of the member, which a
  // cut would leave out. Their sum's share, or either (前两名占多少), is not read here.
  const py::Object cut = query_template->get("limit");
  if (cut.truthy() && !cut.is_int()) return {};
  // 前两名加起来占日本站多少: their sum's share.
  const bool summed = cut.truthy() && asks_their_sum(query);
  if (cut.truthy() && !summed && !asks_each_share(normalized)) {
    const py::Str members = members_text(member->whole.members);
    ask_for_rows(
        contract, execution,
        py::format(
            "原文「{}」可指排在前 {} 的各行各自占{}的比例，也可指它们合计占{}的比例，请说明是"
            "哪一种（各自的可写“各占”，合计的可写“加起来占”）。",
            share->text(), cut, members, members),
        py::format("确认是前 {} 行各自的占比，还是它们合计的占比", cut));
    return {{share->start(), share->end()}};
  }
  if (own_field) drop_the_breakdown_by(contract, execution, *query_template, member->whole);
  const py::Object figure = list_at(*query_template, "metrics")[0].get("field");
  if (!query_template->get("orderBy").truthy())
    query_template->set("orderBy", py::List{py::Dict{{"field", figure}, {"desc", true}}});
  query_template->set("limit", py::None);

  const py::Str members = members_text(member->whole.members);
  const py::Str part = label_of(execution, rows.front());
  const py::Str periods = query_template->get("dataComparison").truthy()
                              ? py::Str("；本期与对比期须各自按此算出占比，再比较两期占比的升降")
                              : py::Str("");
  py::List disclosures;
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (!text_of(text).starts_with(py::Str(EVERY_ROW_SHARE_ZH))) disclosures.append(text);
  }
  // The rows kept, which every reading of the share is over.
  const py::Str kept =
      py::format("查询结果不含占比列，本次保留“{}”为{}的筛选，按“{}”逐行返回{}的全部行",
                 member->whole.label, members, part, members);
  const py::Str visible = py::format(
      "该合计只含当前账号有权查看的数据（账号看不到的“{}”不在其中），回答须写明这一点；不得以全部“{}”的合计"
      "作分母，也不得把数值本身当作占比汇报。",
      part, member->whole.label);
  if (summed) {
    disclosures.append(py::format(
        "用户要求的是{0}排在前 {1} 的“{2}”合计占{0}合计的比例（{3}）：{4}、不按前 {1} 行截断；须以排在前 {1} 的"
        "行之和除以全部行的合计（即{0}的合计）作答，并写明该合计{5}。{6}",
        members, cut, part, share->text(), kept, periods, visible));
  } else {
    const py::Str top =
        cut.truthy()
            ? py::format("；作答只取排在前 {} 的行（本次不按前 {} 行截断），分母仍是全部行的合计",
                         cut, cut)
            : py::Str("");
    disclosures.append(py::format(
        "用户要求的是{0}的每个“{1}”占{0}合计的比例（{2}）：{3}；须以每行的数值除以这些行的合计（即{0}的合计）"
        "作答，并写明该合计{4}{5}。{6}",
        members, part, share->text(), kept, top, periods, visible));
  }
  if (naming == Naming::field) {
    disclosures.append(py::format(
        "原文「{0}」没有写明是哪个“{1}”的合计，本次按前面点名的{2}计算；如要的是占全部“{1}”合计的比例，"
        "请写明“占全部{1}”。",
        share->text("whole"), member->whole.label, members));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);
  // 各占九部多少: each row's, which the note tells. 销量占九部的比例和销售额占九部的比例: each
  // share of the member is read, once for all.
  const planner::Text text = normalized.code_points();
  planner::Spans words;
  for (const py::Match& again : SHARE_OF_A_WHOLE_RE.find_all(normalized)) {
    if (naming_of(again.text("whole").code_points(), *member) == Naming::none) continue;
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
