#include "exclusions.h"

#include "../../common/ledger.h"
#include "../besides.h"
#include "../contract/tie_at_cut.h"
#include "../text.h"
#include "components.h"
#include "extension/algorithm.h"
#include "extension/number.h"
#include "extension/unicode.h"
#include "outcomes.h"
#include "ranked_rest.h"
#include "resolution.h"
#include "visible_members.h"
#include "whole_rows.h"

namespace kelvra::corvane {
namespace {

// The negation reader takes 除了, 不含 and 排除 with what they refuse; these close the passage or
// name the members that are left.
constexpr py::Regex LEFT_OUT_WORDS{"以外|之外|除外|其他|其余|其它|剩下的?|剩余的?|别的|的话"};
// How a filter record joins the values that the question wrote.
constexpr py::Regex MEMBER_SEPARATOR{"、"};
}  // namespace

std::optional<py::Str> doubted_refusal_ask(const py::Str& query, const py::Str& label,
                                           const std::vector<py::Str>& refused,
                                           const Refusals& reading) {
  for (const py::Str& text : refused) {
    if (!reading.doubts(normalize_component_value(text))) continue;
    return py::Str("原文说不要怎样看") + label + quoted(text) +
           "，没有说把它排除在外，无法确定要查哪些" + label + "；请确认要查哪些" + label + "。";
  }
  const planner::Spans besides = besides_words(query);
  if (besides.empty()) return std::nullopt;
  const py::Str opening = query.slice(besides.front().start, besides.front().end);
  return py::Str("原文在“") + opening + "”之后又要看别的，无法确定是把" + label +
         quoted_list(refused) + "排除在外，还是在其之外再加上；请确认要查哪些" + label + "。";
}

namespace {

// The words right before a member that set it as the one compared with, and the words of more
// or less that 比 needs within its clause (比日本高, 比九部卖得多).
constexpr std::u32string_view COMPARED_BEFORE[] = {U"超过", U"高于", U"低于", U"多于",
                                                   U"少于", U"不如", U"不及", U"比"};
constexpr std::u32string_view MORE_OR_LESS = U"高多好强低少差弱";
constexpr std::u32string_view CLAUSE_ENDS = U"，,。；;！!？?";
constexpr std::size_t COMPARED_REACH = 12;

}  // namespace

bool compared_at(planner::TextView text, planner::Span at) {
  const std::size_t before = planner::skip_blanks_back(text, at.start);
  const planner::TextView head = text.substr(0, before);
  const auto word = std::ranges::find_if(
      COMPARED_BEFORE, [&](std::u32string_view compared) { return head.ends_with(compared); });
  if (word == std::end(COMPARED_BEFORE)) return false;
  if (*word != U"比") return true;
  // 占比, 环比, 同比, 对比 and 相比 are no comparison with the member.
  if (before >= 2 &&
      std::u32string_view(U"占环同对相").find(text[before - 2]) != std::u32string_view::npos)
    return false;
  for (std::size_t next = at.end; next < text.size() && next - at.end < COMPARED_REACH; ++next) {
    if (CLAUSE_ENDS.find(text[next]) != CLAUSE_ENDS.npos) return false;
    if (MORE_OR_LESS.find(text[next]) != MORE_OR_LESS.npos) return true;
  }
  return false;
}

std::optional<py::Str> compared_refusal_ask(const py::Str& query, const py::Str& label,
                                            const std::vector<py::Str>& refused) {
  const py::Str text = normalize_component_value(query);
  const planner::Text points = text.code_points();
  for (const py::Str& value : refused) {
    for (const planner::Span& at : all_occurrences(text, normalize_component_value(value))) {
      if (!compared_at(points, at)) continue;
      return py::Str("原文要排除的是与") + label + quoted(value) + "比较后得出的那些" + label +
             "，不是" + quoted(value) + "本身：查询模板无法按与一个成员比较的结果排除行，只排除" +
             quoted(value) + "会答非所问；请写明要保留的" + label + "，或改问比" + quoted(value) +
             "高（或低）的" + label + "有哪些。";
    }
  }
  return std::nullopt;
}

namespace {

// A member's place name after it, which the words that take it in may follow: 日本站也算.
constexpr std::u32string_view PLACE_WORDS[] = {U"站点", U"站"};

bool taken_in_at(planner::TextView text, std::size_t end) {
  while (end < text.size() && py::is_space(text[end])) ++end;
  for (const std::u32string_view word : PLACE_WORDS) {
    if (text.substr(end).starts_with(word)) {
      end += word.size();
      break;
    }
  }
  while (end < text.size() && py::is_space(text[end])) ++end;
  return planner::takes_in(text, end);
}

}  // namespace

std::optional<py::Str> taken_in_ask(const py::Str& query, const py::Str& label,
                                    const std::vector<py::Str>& named) {
  if (named.empty()) return std::nullopt;
  const py::Str text = normalize_component_value(query);
  const planner::Text points = text.code_points();
  for (const py::Str& value : named) {
    const planner::Spans places = all_occurrences(text, normalize_component_value(value));
    if (std::ranges::none_of(places,
                             [&](const planner::Span& at) { return taken_in_at(points, at.end); }))
      return std::nullopt;
  }
  const py::Str shown = quoted_list(named);
  return py::Str("原文说") + label + shown + "也算，没有说只查" + shown + "：无法确定是只查" +
         shown + "，还是查全部" + label + "（含" + shown + "）；请确认要查哪些" + label + "。";
}

planner::Spans left_out_words(const py::Str& text, const py::Str& requested) {
  planner::Spans spans;
  for (const py::Match& word : LEFT_OUT_WORDS.find_all(text))
    spans.push_back({word.start(), word.end()});
  const py::Str bound("非");
  for (const py::Str& item : MEMBER_SEPARATOR.split(requested)) {
    for (const planner::Span& at : all_occurrences(text, normalize_component_value(item))) {
      std::size_t before = at.start;
      while (before > 0 && py::is_space(text[before - 1])) --before;
      if (before > 0 && text.starts_with(bound, before - 1)) spans.push_back({before - 1, before});
    }
  }
  return spans;
}

py::Str absent_refusal_zh(const py::Str& label, const std::vector<py::Str>& absent,
                          const py::List& visible) {
  std::vector<py::Str> seen;
  for (const py::Object& value : visible) seen.push_back(value.str());
  return label + quoted_list(absent) + "不在当前账号可见的" + label + "之中（可见的" + label +
         "：" + quoted_list(seen) +
         "），查询结果本就不含它的行，排除它没有去掉任何行：作答时须说明这一点，不得表述为已从结果"
         "中去掉了它。";
}

bool leaves_out(const py::Object& record) {
  return record.is<py::Dict>() && record.get("match_strategy") == py::Str(LEFT_OUT_STRATEGY);
}

std::optional<py::Str> leave_out(Choice& choice, const py::List& visible, const py::Str& label) {
  // An enumeration cut at its limit may not hold every member: the rest is unknown.
  if (may_be_cut(visible)) {
    return label + "的授权成员达到单次枚举上限（" + py::Str(std::to_string(COMPONENT_ENUM_LIMIT)) +
           " 个），无法确定排除" + quoted_list(choice.matched) + "后其余的全部" + label +
           "；请改为列出要保留的" + label + "。";
  }
  std::vector<py::Str> kept;
  for (const py::Object& value : visible) {
    if (!contains(choice.matched, value.str())) append_unique(kept, value.str());
  }
  if (kept.empty()) {
    return py::Str("排除") + label + quoted_list(choice.matched) + "后，当前账号没有其他可见的" +
           label + "可查；请确认查询范围。";
  }
  choice.excluded = std::move(choice.matched);
  choice.matched = std::move(kept);
  choice.several = choice.matched.size() > 1;
  return std::nullopt;
}

namespace {

// Whether a rank was asked of the one total row (销售额前三，排除B0C1234567): which rows it ranks
// is open, and rows by ASIN would answer a rank of ASINs that was never asked.
bool ranks_the_total(const py::Dict& contract) {
  return std::ranges::any_of(
      list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
      [](const py::Object& text) { return text_of(text).starts_with(py::Str(ONE_TOTAL_ROW_ZH)); });
}

// The note of a place (排名第二) told for the rows under `limit`, retold for the rows that run
// now (`now`, as the note words them): the place is taken among the sums, or, where the rows run
// hold those left out (`among_rest`), among the rows left. Whether there was such a note.
bool retell_place(const py::Dict& contract, const py::Object& limit, const py::Str& now,
                  bool among_rest = false) {
  py::Dict answer = dict_at(contract, "answer_contract");
  const py::List told = list_at(answer, "required_disclosures_zh");
  const py::Str cut = py::format("只返回前 {} 行，", limit);
  bool retold = false;
  py::List notes;
  for (const py::Object& text : told) {
    const py::Str note = text_of(text);
    if (text.is<py::Str>() && note.starts_with("用户要求的是") &&
        note.contains("：本次不跳过前面的行，") && note.contains(cut)) {
      py::Str retold_note = note.replace(cut, now);
      // 第 2 行 of three rows, one of them left out, is the second of the other two.
      if (among_rest)
        retold_note = retold_note.replace("其中第 ", "其余的行中的第 ")
                          .replace("回答只能取第 ", "回答只能取其余的行中的第 ")
                          .replace("不得把前 ", "不得把其余的行中的前 ");
      notes.append(retold_note);
      retold = true;
    } else {
      notes.append(text);
    }
  }
  if (retold) answer.set("required_disclosures_zh", notes);
  return retold;
}

}  // namespace

bool leave_out_asin_rows(const py::Dict& contract, const py::Dict& execution, const py::Str& query,
                         const std::vector<py::Str>& refused) {
  py::Dict query_template = execution.at("query_template").as<py::Dict>();
  if (ranks_the_total(contract) &&
      !rank_the_rest(contract, execution, query, Whole{"asin", "ASIN", py::None, ""}))
    return false;
  const bool by_asin = std::ranges::any_of(
      list_at(query_template, "dimensions"),
      [](const py::Object& dimension) { return dimension.get("field") == py::Str("asin"); });
  const py::Str shown = quoted_list(refused);
  const py::Object limit = query_template.get("limit");
  py::Str told;
  if (!by_asin) {
    // A figure less some ASINs (去掉B0C1234567上周销售额) is the sum of the other ASINs' rows,
    // where no limit picks rows of another field that the ASIN rows would split.
    const bool by_others = !list_at(query_template, "dimensions").empty();
    // 排除B0C1234567后上月销量前三的部门: the other ASINs' rows are summed before the rank, so
    // every row is fetched and the first few are taken from the sums.
    if (!limit.is_none() && !(by_others && limit.is_int())) return false;
    // 不算B0C2345678，排名第二的国家: the place is taken among the sums, as its own note says.
    const bool place = !limit.is_none() && retell_place(contract, limit, "返回全部的行，");
    const py::Str kept_first =
        limit.is_none() ? py::Str()
        : place
            ? py::format(
                  "本次未限制行数，按ASIN返回全部的行：其他说明所说的名次和行（如“第 {} 行”）都指相加并"
                  "排列后的行。",
                  limit)
            : py::format(
                  "本次未限制行数，按ASIN返回全部的行，相加并排列后只取前 {} 行作答（其他说明所说的"
                  "“前 {} 行”也指相加后的行）。",
                  limit, limit);
    if (!limit.is_none()) query_template.set("limit", py::None);
    break_down_by(contract, execution, query_template, Whole{"asin", "ASIN", py::None, ""});
    // 各部门从高到低: the order of the rows by ASIN is no order of their sums.
    const py::Str reordered = query_template.get("orderBy").truthy()
                                  ? py::Str("，相加后再按所问的顺序重新排列")
                                  : py::Str();
    // 销售额最高的部门, 超过20万的部门 or 各国家的占比: the rows that the other notes read are
    // those of the sums, never the rows by ASIN.
    const py::Str summed =
        by_others
            ? py::Str(
                  "其他说明所说的行（第一行、排在最前的几行、满足条件的行及其个数、占比的各行及其合计）都指相加"
                  "后的行，不是按ASIN返回的行。")
            : py::Str();
    told = py::format(
        "已按用户要求排除ASIN{0}：查询模板无法排除单个ASIN，本次按ASIN逐行返回，回答须先去掉{0}的行，再把"
        "其余的行相加作答（有其他维度时按其每个值各自相加{1}），不得把{0}计入结果，也不得把单个ASIN的数值"
        "当作结果汇报。{2}{3}",
        shown, reordered, summed, kept_first);
  } else if (limit.is_int()) {
    const py::Object wider = py::add(limit, py::Int(static_cast<std::int64_t>(refused.size())));
    query_template.set("limit", wider);
    // The rows past the cut are no longer those right after the places asked.
    py::Dict(execution).set(LIMIT_WIDENED, true);
    // 排名第二，不算B0C2345678: the place is counted among the rows left, not the first rows.
    // 前5 less one ASIN runs six rows, and five of them may be all there are: the run's note of a
    // short result counts the six.
    const bool place = retell_place(contract, limit, py::format("返回前 {} 行，", wider), true);
    told = py::format(
        "已按用户要求排除ASIN{}：查询模板无法排除单个ASIN，本次按ASIN多取 {} 行（共 {} 行），回答须先去掉"
        "{}的行，再{}，不得把{}计入结果。",
        shown, refused.size(), wider, shown,
        place
            ? py::Str("在其余的行中按顺序数名次（其他说明所说的名次和行都在其余的行中数）")
            : py::format(
                  "取所问的前 {0} 行（执行结果说明中的行数含要排除的行，说结果不足 {1} 行的说明"
                  "也是：须以去掉后其余的行数为准；其余的行不足 {0} 行时，须如实说明只剩几个ASIN，不得"
                  "说成有所问的 {0} 个，也不得补足）",
                  limit, wider),
        shown);
  } else {
    told = py::format(
        "已按用户要求排除ASIN{}：查询模板无法排除单个ASIN，本次按ASIN逐行返回，回答须先去掉{}的行，合计、"
        "排名与占比都按其余的行计算，不得把{}计入结果。",
        shown, shown, shown);
  }
  disclose(contract, {told});
  return true;
}

py::Str left_out_disclosure(const py::Str& label, const std::vector<py::Str>& excluded,
                            const std::vector<py::Str>& kept) {
  return py::Str("已按用户要求排除") + label + quoted_list(excluded) + "，按当前账号可见的其余" +
         label + quoted_list(kept) + (kept.size() > 1 ? "（任一命中）" : "") +
         "筛选，未将排除项重新扩入查询范围；不属于这些" + label + "的行不计入。";
}

py::Str excluded_and_named(const py::Str& label, const std::vector<py::Str>& named,
                           const std::vector<py::Str>& refused) {
  std::vector<py::Str> all = named;
  for (const py::Str& text : refused) append_unique(all, text);
  return py::Str("无法确定原文要查哪些") + label + "、排除哪些（涉及" + quoted_list(all) +
         "），已阻止扩大或缩小查询范围；请只列出要保留的" + label + "。";
}

py::Str excluded_and_asked(const py::Str& label, const py::Str& written) {
  return py::Str("原文既要查") + label + quoted(written) + "，又说不算" + quoted(written) +
         "，无法确定是否包含；请确认是否包含" + quoted(written) + "。";
}

py::Str excluded_within(const py::Str& label, const py::Str& written, const py::Str& holder) {
  return py::Str("原文既要查") + quoted(holder) + "，又说不算" + label + quoted(written) +
         "，两者相互矛盾，无法确定查询范围；请确认是否包含" + quoted(written) + "。";
}

py::Str excluded_unsettled(const py::Str& label, const py::Str& written) {
  return py::Str("要排除的") + label + quoted(written) + "在当前账号可见的" + label +
         "中没有唯一对应的成员，无法确定排除后其余的" + label + "；请改为列出要保留的" + label +
         "。";
}

py::Str excluded_unlisted(const py::Str& label, const py::Str& written) {
  return py::Str("要排除") + label + quoted(written) + "，但当前账号没有可核对的" + label +
         "授权成员列表，无法确定排除后其余的" + label + "；请改为列出要保留的" + label + "。";
}

py::Str excluded_of_no_field(const py::Str& label, const py::Str& written,
                             const std::vector<py::Str>& held) {
  return py::Str("原文要排除") + label + quoted(written) + "，但当前账号的数据没有“" + label +
         "”这一字段，无法按它排除" + quoted(written) +
         "；请去掉这个条件，或改为按账号已有的字段（" + py::Str("、").join(py::List::from(held)) +
         "）写明要排除或保留的成员。";
}

}  // namespace kelvra::corvane
