#include "wholes.h"

#include "../contract/period_shares.h"

#include <algorithm>

#include "../contract/day_kinds.h"
#include "../contract/day_shares.h"
#include "../contract/figure_ratio.h"
#include "../contract/other_period_wholes.h"
#include "../text.h"
#include "../visible_whole.h"
#include "asins.h"
#include "components.h"
#include "countries.h"
#include "exclusions.h"
#include "member_base.h"
#include "shop_sites.h"
#include "shops.h"
#include "whether_place.h"
#include "whole_rows.h"
#include "within_names.h"

namespace kelvra::corvane {
namespace {

// 排第几, 排名第几, 排在第几位, 第几名, 排多少名, 排老几, 名次: a place that only every row
// ordered gives. The words before it that set the member among the rest (里, 中, 在几个部门里)
// are part of it.
constexpr py::Regex STANDING_RE{
    "(?:在\\s*(?:这\\s*)?几\\s*个[^，。,;；!?！？\\n\\s]{1,8}?[里中内]|[里中内])?\\s*"
    "(?:排名?\\s*(?:在\\s*)?第\\s*几\\s*[名位]?|排\\s*(?:行\\s*)?(?:在\\s*)?老\\s*几|"
    "排名?\\s*多少\\s*[名位]?|第\\s*几\\s*[名位]|名次如何|名次)"
    // 在所有部门里的销量排名: the members' ranks among every row, with the figure between.
    "|在\\s*(?:所有|全部|全体|整个)\\s*(?:的\\s*)?[^，。,;；!?！？\\n\\s]{1,8}?[里中内]\\s*(?:的\\s*)?"
    "[^，。,;；!?！？\\n\\s]{0,6}?(?:排名|排行)"};
// 占全部ASIN的比例, 占总销量几成, 占多少比例, 占百分之几; with 加起来 or 合计 before it, the
// members' sum is the part. 占比 right after a figure is a share of each row, which the fields
// read; 占用, 占据 and 占满 take up room and ask no share. With 各 or 分别 before it (各占多少),
// each member's share is asked, not their sum's.
// 贡献了百分之几, 贡献了几成, 贡献了多少销售额占比: the member's part as well, where 贡献了多少
// alone is its amount.
constexpr py::Regex MEMBER_SHARE_RE{
    "(?:(?:加起来|合起来|合计|一共|总共|(?P<each>各自?|分别))\\s*)?(?:占\\s*(?![比用据领有满])(?:了\\s*)?"
    "[^，。,;；!?！？\\n]{0,12}?(?:的\\s*)?(?:(?:多少|多大)\\s*的?\\s*(?:比例|比重|份额|百分比)|比例|比重|"
    "份额|百分比|占比|几成|百分之几|多少|多大)|贡献\\s*(?:了\\s*)?(?:多少比例|多大比例|多少比重|百分之几|"
    "百分之多少|几成|(?:多少|的)?[^，。,;；!?！？\\n\\s]{0,8}?的?(?:占比|比例|比重|份额))"
    // 远川-美国在美国站的份额: the whole written before the share word, with 在.
    "|在\\s*+[^\\s，。,;；!?！？\\n在占的]{1,10}?\\s*+(?:里面|里|当中|之中|中|内)?\\s*+的\\s*+"
    "(?:占比|比例|比重|份额))"};

// combined share, together: the English words of a share of the members' sum, which the share
// reader takes.
// The part and the whole of a member's share beside kinds of day are those days' alone.
constexpr const char* KINDS_OF_MEMBERS_ZH =
    "；分子与分母都只计上面所列的所问类别日期各天（即这些日期里所问成员占全部的比例），其余日期的行不计入；"
    "如要问所问成员这些日期占它自身整个时间窗的比例，请在「占」后写明（如“占整月”）";

constexpr py::Regex SUMMED_IN_ENGLISH_RE{"(?<![a-z])(?:combined|together)(?![a-z])",
                                         py::Regex::IGNORE_CASE};
// 分别多少，合计呢; 一共卖了多少钱，各自占比: each member's share is asked beside their sum's.
constexpr py::Regex EACH_AS_WELL_RE{
    "各自|分别|各(?=\\s*+(?:是|为|有|占|多少))|(?<![a-z])(?:each|respectively|individually)(?![a-z])",
    py::Regex::IGNORE_CASE};

// 占其他部门, 占其余站点: the whole of the share is every member but the one asked of.
constexpr py::Regex OTHERS_RE{"其他|其它|其余|别的|剩下的|剩余的"};

// A place counted from the bottom: 倒数排第几, 从低到高排第几.
constexpr py::Regex FROM_THE_BOTTOM_RE{
    "倒数|从低到高|从小到大|从少到多|由低到高|由小到大|由少到多|升序|正序|最少的?第|最低的?第"};

}  // namespace

namespace {

// The members of `field` as the question wrote them (九部、二部).
py::Str requested_of(const py::Dict& execution, const py::Str& field) {
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (text_of(record.get("field_name")) == field) return text_of(record.get("requested_value"));
  }
  return py::Str("");
}

constexpr const char* WIDER_WHOLE_OF_PERIOD_ZH =
    "原文的占比「{0}」以「{1}」里不只所问成员的合计为分母：本次按日期只返回所问成员的行，拿不到这个合计，本次无法"
    "算出这个占比，也不能改用所问成员自身的合计代替。可改问所问成员占它自身「{1}」合计的比例，或分两次提问，分别"
    "查所问成员的数值和「{1}」的整体合计。";

// The ask where a member's share `share`, whose whole is the period the time reader read past its
// 占, names after that period every member (九部上个月销量占今年全公司的比例) or a member the
// question names nowhere before it (占今年星禾的): the member's own rows by day hold no such whole.
std::optional<py::Str> wider_whole_of_period_zh(const py::Dict& execution, const py::Str& query,
                                                const py::Match& share,
                                                const py::Object& time_spans) {
  const auto period = period_after_share_verb(share.text(), share.start(), time_spans);
  if (!period || period->end >= share.end()) return std::nullopt;
  const py::Str rest = query.slice(period->end, share.end());
  const py::Str before = query.slice(0, share.start());
  bool kept = false;
  bool others = false;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    const py::Str written = text_of(record.get("requested_value"));
    if (written.empty()) continue;
    kept = kept || before.contains(written);
    others = others || (rest.contains(written) && !before.contains(written));
  }
  if (!kept || !(others || every_member_past(query, *period))) return std::nullopt;
  return py::format(WIDER_WHOLE_OF_PERIOD_ZH, share.text(),
                    query.slice(period->start, period->end));
}

}  // namespace

bool asks_each_as_well(const py::Str& query) { return EACH_AS_WELL_RE.search(query).has_value(); }

bool names_a_member(const py::Str& query) {
  if (!extract_asin_values(query).empty() || !shop_names(query, {}).empty() ||
      !country_mentions(query, {}).empty() || names_shop_sites(query))
    return true;
  const Consumed none(query);
  return std::ranges::any_of(enum_component_specs(), [&](const ComponentSpec& spec) {
    return !spec_extract(spec, query, false, none).empty();
  });
}

planner::Spans widen_to_the_whole(py::Dict contract, py::Dict execution, const py::Str& query,
                                  const py::Object& pending, const std::vector<ShopWhole>& shops,
                                  const planner::Ledger& ledger, const py::Object& time_spans) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  const std::optional<py::Match> standing = STANDING_RE.search(query);
  // 九部是不是最高的: whether the member holds a place, which its row's place among all tells.
  const std::optional<WhetherPlace> whether = standing ? std::nullopt : read_whether_place(query);
  std::optional<py::Match> share = MEMBER_SHARE_RE.search(query);
  // 日本站上月销量占比: a share after the figure, of a member and no breakdown, is the member's.
  const py::Str share_word = text_of(pending.get("share"));
  if (!standing && !whether && !share && share_word.empty()) return {};
  // 九部上月销量占全年的比例: the whole is a period whose rows are not returned.
  if (const auto other =
          share && names_a_member(query)
              ? other_period_whole_zh(share->text(), query.slice(0, share->start()),
                                      execution.get("time_scope").try_as<py::Dict>(), time_spans)
              : std::nullopt) {
    ask_for_rows(contract, execution, *other, py::Str("确认占比的分母是哪个时段的合计"));
    return {};
  }
  // 九部上个月销量占今年的几成: the member's own days of both periods, the year its whole.
  // 九部上个月销量占上月总销量的比例 names the window again, and widens as any share does.
  // 九部上月销量占前年的几成: the window over the period compared with, which the member's two
  // values give; no share among the members.
  if (share && ((periods_told_apart(contract) &&
                 whole_is_period_beside(share->text(), share->start(), time_spans)) ||
                (query_template->get("dataComparison").truthy() &&
                 whole_is_period_read(share->text(), share->start(), time_spans)))) {
    if (const auto wider = wider_whole_of_period_zh(execution, query, *share, time_spans)) {
      ask_for_rows(contract, execution, *wider,
                   py::Str("确认占比的分母是哪个时段、哪些成员的合计"));
      return {};
    }
    return {planner::Span{share->start(), share->end()}};
  }
  const std::optional<Whole> whole = whole_of(execution, *query_template, query);
  const py::List metrics = list_at(*query_template, "metrics");
  if (!whole || metrics.empty()) return {};
  // 九部可售库存占在途库存的比例: one figure over the other, in the member's own row; and
  // 九部双十一当天销量占整个11月的多少, the member's days over its own window.
  const py::List told = list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh");
  if (std::ranges::any_of(told, [](const py::Object& text) {
        return text_of(text).starts_with(py::Str(FIGURE_RATIO_ZH)) ||
               text_of(text).starts_with(py::Str(MEMBER_DAY_SHARE_ZH));
      }))
    return {};
  // 九部周末销量占比: the member's share among all within the kinds of day asked.
  const bool kinds_of_day = std::ranges::any_of(told, [](const py::Object& text) {
    return text_of(text).starts_with(py::Str(DAY_KINDS_OPENING_ZH));
  });

  // 星禾-美国占星禾的比例: the shop's channels are the rows, and their sum the whole.
  const auto shop = std::ranges::find_if(shops, [&](const ShopWhole& candidate) {
    return share && candidate.field == whole->field && share->text().contains(candidate.stem);
  });
  // 远川占星禾和远川合计的比例: which channels are the part and which the whole, the rows cannot
  // tell apart.
  if (shop != shops.end() && shop->joined) {
    ask_for_rows(
        contract, execution,
        py::format(
            "用户要求的占比（{}）以“{}”和其他名称合计为整体，本次无法确定哪些{}是要读取的部分、"
            "哪些是整体：请分别写明作为部分和作为整体的{}。",
            share->text(), shop->stem, whole->label, whole->label),
        py::format("确认占比的部分与整体各是哪些{}", whole->label));
    return {};
  }
  py::List kept;
  for (const py::Object& filter : list_at(*query_template, "filters")) {
    if (text_of(filter.get("field")) != whole->field) kept.append(filter);
  }
  std::vector<py::Str> parts_outside;  // the members asked of that lie outside the shop
  if (shop != shops.end()) {
    py::List channels = py::List::from(shop->channels);
    for (const py::Str& member : texts_of(whole->members)) {
      if (!contains(shop->channels, member)) {
        parts_outside.push_back(member);
        channels.append(member);
      }
    }
    kept.append(py::Dict{{"field", whole->field}, {"operator", "in"}, {"value", channels}});
  }
  query_template->set("filters", kept);
  // 日本占加拿大的几成, 各渠道占星禾-美国多少: the whole is a member of the field itself.
  const std::vector<py::Str> bases =
      shop != shops.end() ? (parts_outside.empty() ? std::vector<py::Str>() : shop->channels)
      : share ? members_within_share(whole->members, query, {share->start(), share->end()},
                                     requested_of(execution, whole->field))
              : std::vector<py::Str>();
  const std::size_t count =
      whole->members.is<py::List>() ? whole->members.as<py::List>().size() : 1;
  // 九部在日本的销量占九部和二部的多少: the part written before 占 is one of the whole.
  std::vector<py::Str> parts_in_whole;
  if (share && shop == shops.end() && count > 1 && bases.size() == count) {
    parts_in_whole = members_before(whole->members, query, share->start(),
                                    requested_of(execution, whole->field));
    if (parts_in_whole.size() == count) parts_in_whole.clear();
  }
  const bool of_members =
      !bases.empty() &&
      (bases.size() < count || shop != shops.end() || !parts_in_whole.empty() ||
       contains(fields_of(list_at(*query_template, "dimensions"), "field"), whole->field));
  break_down_by(contract, execution, *query_template, *whole);
  // Every row, the largest first unless the place is counted from the bottom: the member's place is
  // its row's, and the whole is their sum.
  const py::Object figure = metrics[0].get("field");
  const bool ascending =
      standing ? FROM_THE_BOTTOM_RE.search(query).has_value() : whether && whether->ascending;
  query_template->set("orderBy", py::List{py::Dict{{"field", figure}, {"desc", !ascending}}});
  query_template->set("limit", py::None);

  const py::Str members = members_text(whole->members);
  py::List disclosures;
  // 每周远川-美国占美国站的比例: with rows by day, the member's share is taken in each period of
  // its own rows, which the share of each period in the whole window is not.
  const std::vector<py::Str> date_fields =
      fields_of(list_at(execution, "date_fields"), "field_name");
  const bool by_days =
      std::ranges::any_of(fields_of(list_at(*query_template, "dimensions"), "field"),
                          [&](const py::Str& field) { return contains(date_fields, field); });
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (by_days && (share || !share_word.empty()) &&
        text_of(text).starts_with(py::Str("用户要求的是每")) &&
        text_of(text).contains(py::Str(PERIOD_SHARE_ZH)))
      continue;
    // 美国占总销量多少，销量超过1000了吗: the bound is the member's, and its row is one of many.
    // The first row is no answer where the member's place is asked.
    if (whether && first_row_note(text_of(text))) continue;
    if (!text_of(text).starts_with(py::Str(TOTAL_BOUND_ZH))) {
      disclosures.append(text);
      continue;
    }
    disclosures.append(
        text_of(text)
            .replace(py::Str(ONE_ROW_ZH), py::format("本次返回全部“{}”的行", whole->label))
            .replace(py::Str(THAT_VALUE_ZH),
                     py::format("以{}的数值（多个成员时为其合计）与条件比较", members))
            .replace(py::Str(NO_JUDGEMENT_ZH),
                     py::Str("不得以全部行的合计作比较，也不得只报数值而不作判断")));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);
  py::Str figure_label = text_of(figure);
  for (const py::Object& metric : list_at(execution, "metrics")) {
    if (text_of(metric.get("field_name")) == text_of(figure)) {
      figure_label = text_of(metric.get("label_zh"));
    }
  }
  const py::Str others =
      metrics.size() > 1 ? py::Str("；其余指标的名次须按各自数值在全部行中另行排定") : py::Str("");
  planner::Spans words;
  // Each time the question says it, it asks the same: every occurrence is read.
  const py::Str normalized = normalize(query);
  for (const py::Regex* form : {&STANDING_RE, &MEMBER_SHARE_RE, &SUMMED_IN_ENGLISH_RE}) {
    if (form == &SUMMED_IN_ENGLISH_RE && !share && share_word.empty()) continue;
    for (const py::Match& word : form->find_all(query)) {
      // 在全公司里占多少: the whole written before the share is part of it.
      const std::size_t start =
          form == &MEMBER_SHARE_RE
              ? whole_within_before(normalized, word.start()).value_or(word.start())
              : word.start();
      // 九部在凯瑞的占比, 九部占凯瑞的比例: a whole that binds no member stays unread, and asked.
      const auto unbound = form == &MEMBER_SHARE_RE
                               ? unbound_whole_within(execution, shops, word.text())
                               : std::nullopt;
      if (unbound) {
        if (unbound->start > 0) words.push_back({word.start(), word.start() + unbound->start});
        words.push_back({word.start() + unbound->end, word.end()});
        continue;
      }
      words.push_back({start, word.end()});
    }
  }
  if (whether) words.push_back(whether->span);
  // QM10023 在一部里: the whole is the rows of 一部, which stays filtered.
  const py::Str rows =
      shop != shops.end()     ? py::format("“{}”的全部“{}”（{}）", shop->stem, whole->label,
                                           members_text(py::List::from(shop->channels)))
      : whole->within.empty() ? py::format("全部“{}”", whole->label)
                              : py::format("{}范围内的全部“{}”", whole->within, whole->label);
  if (standing) {
    // 每天销量排第几: beside rows of another field (each day), the place is taken within each.
    py::List within;
    for (const py::Object& dimension : list_at(execution, "dimensions")) {
      if (text_of(dimension.get("field_name")) != whole->field)
        within.append(py::format("“{}”", text_of(dimension.get("label_zh"))));
    }
    const py::Str where =
        within.empty() ? py::Str() : py::format("在每个{}内", py::Str("、").join(within));
    const py::Str apart = within.empty()
                              ? py::Str()
                              : py::Str("（只与同组的行比较，不得以整个结果集的行序作为名次）");
    disclosures.append(py::format(
        "用户要求的是{}在{}中的名次（{}）：本次不按{}筛选，返回{}的行并按“{}”{}排列，须"
        "找到{}所在的行，{}以其行序作为名次作答{}{}，不得只报其数值；结果中没有其行时，须说明它"
        "不在本次结果中（可能该时段没有它的数据，也可能当前账号看不到它的数据），不得据此把它记为 0 或排在最后。",
        members, rows, ledger.quoted_as_given({standing->start(), standing->end()}), members, rows,
        figure_label, ascending ? "升序" : "降序", members, where, apart, others));
  }
  if (whether) disclosures.append(whether_place_zh(*whether, members, rows, figure_label));
  if (share || !share_word.empty()) {
    // 和上上月比: each period's share is of its own rows.
    py::Str periods =
        query_template->get("dataComparison").truthy()
            ? py::Str("；本期与对比期须各自按此算出占比，再比较两期占比的升降")
        : by_days
            ? py::Str(
                  "；结果按日期逐行返回：须先把各天的行按所问的时段（如每周）相加，在每个时段内"
                  "各自按此算出占比（分母是该时段全部行的合计），不得以整个时间窗的合计作分母")
            : py::Str("");
    if (kinds_of_day) periods += py::Str(KINDS_OF_MEMBERS_ZH);
    const py::Str written = share ? share->text() : share_word;
    // QM10023和QM10024的占比 asks each member's own share; only 加起来 or 合计 after the first
    // of them asks their sum's (上月一共卖了多少 美国和日本占比 totals no members).
    std::size_t first = query.size();
    for (const py::Str& member : texts_of(whole->members))
      first = std::min(first, query.find(member).value_or(query.size()));
    // 星禾占全部渠道的比例: one name written for several members (a shop, by its channels) asks
    // their sum's share.
    const py::Str requested = requested_of(execution, whole->field);
    const bool one_name = count > 1 && !requested.empty() && !requested.contains(py::Str("、"));
    const bool summed = one_name ||
                        asks_their_sum(query.slice(first == query.size() ? 0 : first)) ||
                        joined_by_plus(query, requested, figure_labels(execution));
    const bool each_as_well = asks_each_as_well(query);
    bool others = false;
    // The whole of a share of members is those members, not what the account may see of the field,
    // also where each is asked (日本和加拿大各自占美国的比例).
    if (of_members) {
      // 远川-美国占星禾的比例: the part beside the shop's channels that are the whole.
      py::List asked = py::List::from(parts_outside);
      for (const py::Str& channel : bases) asked.append(channel);
      disclosures.append(
          share_of_members_zh(shop != shops.end() ? py::Object(asked) : whole->members, bases, rows,
                              written, periods, summed, each_as_well, parts_in_whole));
    } else if (share && OTHERS_RE.search(share->text())) {
      // 占其他部门的几成: the whole is every row but the members' own; each one's share, or
      // their sum's where the question adds them up.
      const bool together = count > 1 && summed && !each_as_well;
      const py::Str asked = count == 1 ? members : together ? members + "合计" : members + "各自";
      const py::Str values = count == 1 ? py::format("{}的数值", members)
                             : together ? py::format("{}的数值之和", members)
                                        : py::format("{}的数值分别", members);
      disclosures.append(py::format(
          "用户要求的是{5}与其余“{1}”合计之比（{2}）：查询结果不含占比列，本次不按{0}筛选，逐行返回{3}的数值，"
          "须以{6}除以{0}以外其余各行的合计作答，并写明该合计{4}，不得以包括{0}在内的所有行合计作分母，也不得把"
          "数值本身当作占比汇报。该合计只含当前账号有权查看的数据（账号看不到的“{1}”不在其中），回答须写明这一点。",
          members, whole->label, written, rows, periods, asked, values));
      others = true;
    } else if (share && share->group("each") && whole->members.is<py::List>()) {
      // 星禾三个站各占多少: each member's own share; the whole may be every row or the members'.
      disclosures.append(py::format(
          "用户要求的是{}各自的占比（{}）：查询结果不含占比列，本次不按这些成员筛选，逐行返回{}的数值，须以"
          "每个成员的数值分别除以所有行的合计作答，并另给出各成员占这些成员合计的比例，写明两种比例各以什么为"
          "整体{}，不得把数值本身当作占比汇报。",
          members, share->text(), rows, periods));
    } else if (count > 1 && !summed) {
      disclosures.append(py::format(
          "用户要求的是{}各自占全部的比例（{}）：查询结果不含占比列，本次不按这些成员筛选，逐行返回{}的"
          "数值，须以每个成员的数值分别除以所有行的合计作答，并写明作为整体的所有行合计{}；原文没有要求"
          "这些成员合起来的占比，不得把它们相加后的占比当作各自的占比汇报，也不得把数值本身当作占比汇报。",
          members, written, rows, periods));
    } else if (count > 1 && each_as_well) {
      disclosures.append(py::format(
          "用户要求的是{}各自占全部的比例，以及它们合计占全部的比例（{}）：查询结果不含占比列，本次不按这些成员"
          "筛选，逐行返回{}的数值，须以每个成员的数值分别除以所有行的合计给出各自的占比，再以这些成员的数值之和"
          "除以所有行的合计给出合计的占比，并写明作为整体的所有行合计{}；两种占比都须作答，不得以合计的占比代替"
          "各自的占比，也不得把数值本身当作占比汇报。",
          members, written, rows, periods));
    } else if (count > 1) {
      disclosures.append(py::format(
          "用户要求的是{}合计占全部的比例（{}）：查询结果不含占比列，本次不按{}筛选，逐行返回{}的数值，须以"
          "这些成员的数值之和除以所有行的合计作答，并写明作为整体的所有行合计{}，不得把数值本身当作占比汇报。",
          members, written, members, rows, periods));
    } else {
      disclosures.append(py::format(
          "用户要求的是{}占全部的比例（{}）：查询结果不含占比列，本次不按{}筛选，逐行返回{}的数值，须以"
          "{}的数值（多个成员时为其合计）除以所有行的合计作答{}，不得把数值本身当作占比汇报。",
          members, written, members, rows, members, periods));
    }
    // 占全公司多少, 占总销量多少: the rows are the members this account sees, which may not be
    // the whole.
    const py::Str visible =
        visible_whole_zh(named_whole(normalized), whole->label, kinds_of_day, by_days);
    if (!of_members && !others && std::ranges::none_of(disclosures, [&](const py::Object& text) {
          return text_of(text).contains(visible);
        }))
      disclosures.append(visible);
  }
  // The filter line of the member no longer stands: its field is read whole, and the member is
  // the row to read.
  tell_rows_read(contract, *whole,
                 shop != shops.end()
                     ? py::format("{}按“{}”的全部渠道筛选：返回{}的行，{}是要读取的行。",
                                  whole->label, shop->stem, rows, members)
                     : py::format("{}不作筛选：返回全部“{}”的行，{}是要读取的行。", whole->label,
                                  whole->label, members));
  return words;
}

}  // namespace kelvra::corvane