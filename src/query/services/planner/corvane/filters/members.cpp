#include "members.h"

#include "../contract/changes.h"
#include "../contract/currency.h"
#include "../contract/order.h"
#include "../contract/ratios.h"
#include "../contract/time_window.h"
#include "../text.h"
#include "exclusions.h"
#include "follow_ups.h"
#include "member_base.h"
#include "members_set_against.h"
#include "outcomes.h"
#include "ranked_members.h"
#include "shop_sites.h"

namespace kelvra::corvane {
namespace {

// Words that set members side by side. 占比, 比例, 环比 and 同比 compare no members; 比 alone does,
// with the word of more or less after the second member (美国比加拿大多多少, 九部是不是比一部高),
// and so do 谁 and 哪个 before one (哪个卖得多) and 还是 between two (美国还是日本卖得多), or after
// the word of more or less (美国卖得多还是日本), which is then read with it. Of 比,
// 哪个 or 还是 and the word after them, only those two are read: what stands between them is a
// member, or words that other readers must take (头灯 of 比加拿大头灯卖得多), and the 高 of 高端款
// is none of more; a gap may be counted in money or pieces (差几件, 多多少钱, 多卖了几件), but
// 最少多少钱 is an end, not a gap; a 更 before the word is read with it (哪个的销售额更高), and so
// is the word asked both ways (九部比二部多不多). After 比, 大 is none either: it ends 加拿大. The
// word may be counted in hundredths (比加拿大站高百分之多少). 各 asks for each member where a
// figure or a selling verb follows it (美国和日本各卖了多少, 各是多少, 各为多少), not where a field
// does (各部门). In English: which sold more, who did better, by how much, how much more money,
// the difference, and each one's figure (respectively, japan and canada each).
#define EACH_IN_ENGLISH "respectively|each(?=\\s*+(?:$|[,，.。;；?？!！]))"
#define ENGLISH_GAPS                                                                                                    \
  "(?<![a-z])(?:by\\s++how\\s++much|how\\s++much\\s++(?:more|less)[^,.;?!，。；？！\\n]{0,40}?"                         \
  "(?<![a-z])than(?![a-z])|how\\s++much\\s++(?:more|less|higher|lower)|differences?|diff|"                              \
  "(?:more|less|better|worse|higher|lower)\\s++than(?!\\s*+\\$?\\s*+[0-9])|"                                            \
  "(?:which|who)(?![a-z])[^，。,;；!?！？\\n]{0,24}?(?<![a-z])(?:more|less|better|worse|higher|lower)|" EACH_IN_ENGLISH \
  ")(?![a-z])"
constexpr py::Regex COMPARES_RE{
    "对比|比较|相比|比起|分别|各自|分开|各(?=\\s*+(?:是|为|卖|销|赚|花|出|走|有|多少|几))|差多少|"
    "差了多少|差了?几(?![倍天])|(?<![最至])(?:高|低|多|少|好|强|弱)出?了?多少(?:块钱|钱|块)?|"
    "(?<![最至])[多少]卖了?(?:多少|几(?![倍天]))|相差|差距|差异|区别|几倍|多少倍|vs|(?:高|多|好|低|少|差|强)(?:一些|一点|些|点)?还是|"
    "(谁|哪(?:个|一个|家|位)|还是)[^，。,;；!?！？\\n]{0,12}?(更?(?:高|多|好|大|低|少|差|强|猛|牛|火|惨|烂|菜|弱|拉胯|贵|便宜))|"
    "(?<![占环同])(比)(?![例率重如利])"
    "(?:[^，。,;；!?！？\\n]{0,12}?(更?(?:高不高|多不多|好不好|低不低|少不少|高|多|好|低|少|差|强|弱))(?!于)"
    "(?=$|\\W|[了吗呢吧啊呀么些点几一很太得的卖赚出多百]))?|" ENGLISH_GAPS,
    py::Regex::IGNORE_CASE};

constexpr py::Regex EACH_IN_ENGLISH_RE{"(?<![a-z])(?:" EACH_IN_ENGLISH ")(?![a-z])",
                                       py::Regex::IGNORE_CASE};

// Words that rank the members named where no rows are asked for besides (九部和二部上月销量排名):
// each member is a row, and the rank is theirs among themselves.
constexpr py::Regex RANKS_RE{
    "排名|排行|排\\s*+(?:个|下|一下)\\s*+(?:名次?|序)|排序|排个榜|排一排|(?<![a-z])rank(?:ing)?(?![a-z])",
    py::Regex::IGNORE_CASE};

constexpr py::Regex AMONG_ALL_RE{"所有|全部|整个|全体|全公司|各个|一众"};

// Members listed with no rows asked (加拿大、日本上周销量, 九部和二部的销售额) are asked each for
// its own figure, unless the question adds them up (合计, 共计, 整体, 累计, 相加, 美国+日本,
// 美国加上日本 but not the 上 of 加上周, 一起卖了多少, though 一起看看 only shows them together),
// holds them to a bound or a whole, asks a place (排第几, 第一, not 第二周), asks which of them
// (哪个没出单), ranks them (top3, 前3, 前三名) or asks each in a currency of its own, which other
// readers take. A number is a bound, but not the digits of a code (B0C1234567, QM10023) nor of a
// time (近7天, 12月1号, 1到7号, 2026-12-01, 双11; 5000日元 is money).
constexpr py::Regex NOT_APART_RE{
    "加起来|加在一起|加一起|加一块|加在一块|合起来|合在一起|合在?一块|相加|求个?和|之和|合计|加上(?![周季年次]|个?月|半年|个?星期|个?礼拜)|共|总|整体|累计|合并|占|比例|都|均|过|超|低于|高于|大于|小于|不到|不足|以上|以下|哪|谁|没|吗|"
    "少于|多于|达到|一起(?!\\s*+(?:看|列|查|给|发|放|拉|比|对比|展示|显示))|"
    "第(?![0-9一二三四五六七八九十两]++(?:季度?|周|个?星期|天|日|个?月|年|半年))|"
    "(?<![-/.:0-9a-z双])[0-9]++(?!天|日(?![元币圆])|号|月|年|周|个月|个?星期|季度?|小时|[qh][1-4]|"
    "\\s*+(?:[-/.:~～]|到|至)\\s*+[0-9])|万|千|"
    "(?<=[前后头])[一二三四五六七八九十两]++(?!天|日|号|个?月|年|周|个?星期|季度?|小时|半)|"
    "(?<![a-z])(?:combined|total|altogether|sum|summed|added\\s++up|add\\s++up|both|together|top|"
    "bottom)(?![a-z])",
    py::Regex::IGNORE_CASE};

// Words that ask how far apart the members are: every member's row is kept, even under a rank of
// one (谁最高，高多少).
constexpr py::Regex HOW_FAR_RE{
    "差多少|差了多少|差了?几(?![倍天])|(?<![最至])(?:高|低|多|少|好|强|弱)出?了?多少(?:块钱|钱|块)?|"
    "(?<![最至])[多少]卖了?(?:多少|几(?![倍天]))|相差|差距|"
    "几倍|多少倍|(?<![a-z])(?:by\\s++how\\s++much|how\\s++much\\s++(?:more|less|higher|lower)|"
    "differences?|diff)(?![a-z])",
    py::Regex::IGNORE_CASE};

// Words that set each member apart, or ask which of them: 各自, 分别, 谁涨得多, 哪个.
constexpr py::Regex EACH_OR_WHICH_RE{"各|分别|分开|谁|哪|(?<![a-z])(?:each|which|who)(?![a-z])",
                                     py::Regex::IGNORE_CASE};

// What compares two periods as well as two members: 上月对比前月.
constexpr py::Regex COMPARES_PERIODS_TOO_RE{
    "对比|比较|相比|比起|vs|比一比|比一下|(?<![占环同])比(?![例率重如利])", py::Regex::IGNORE_CASE};

// How the filter stage writes the members it read (九部、销售一部), and what joins another term to
// them before a comparison word: 九部和销售一部的销售额和前月对比 compares with a period.
constexpr py::Regex MEMBER_SEPARATOR_RE{"、"};
constexpr py::Regex JOINT_RE{"和|与|跟|及|同|较"};

// Whether every comparison word of `text` stands between the things compared, at [begin, end), or
// after them with no other term joined to them.
bool compares_only(const py::Str& text, const std::vector<py::Match>& words, std::size_t begin,
                   std::size_t end) {
  return std::ranges::all_of(words, [&](const py::Match& word) {
    const bool between = begin <= word.start() && word.end() <= end;
    return between || (word.start() >= end && !JOINT_RE.search(text.slice(end, word.start())));
  });
}

// Whether the filter's members are the channels of the one shop the question names
// (星禾上月比上上月 涨了多少): one member, whose channels are no members compared unless its sites
// are asked (星禾的三个站哪个最高).
bool one_shop(const py::Dict& record, const py::List& members) {
  const py::Str requested = text_of(record.get("requested_value"));
  if (requested.empty() || requested.contains("、")) return false;
  const py::Str stem = requested + "-";
  return std::ranges::all_of(
      members, [&](const py::Object& member) { return text_of(member).starts_with(stem); });
}

// 美国+日本, QM10023+QM10024: a plus between the members of a filter.
bool summed_by_plus(const py::Dict& execution, const py::Str& query) {
  return std::ranges::any_of(list_at(execution, "resolved_component_filters"),
                             [&](const py::Object& record) {
                               return record.is<py::Dict>() &&
                                      joined_by_plus(query, text_of(record.get("requested_value")));
                             });
}

}  // namespace

planner::Spans compare_members(py::Dict contract, py::Dict execution, const py::Str& query,
                               bool period_asked_apart) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  const std::vector<py::Dict> before = dicts_at(execution, "dimensions");
  const py::Str text = normalize(query);
  // 在所有部门里的排名 asks their places among every member, which the filter stage widens to.
  const std::optional<py::Match> ranked =
      before.empty() && !AMONG_ALL_RE.search(text) ? RANKS_RE.search(text) : std::nullopt;
  // 美国和日本上月ASIN销量从高到低 sorts the ASINs over both: a sort makes the members rows only
  // where no other rows are asked for.
  const bool sorted = before.empty() && orders_members(text);
  // 美国和日本加起来的销量和上月比, 美国+日本比上月涨了多少: the members' sum is set against
  // another period, which the comparison window holds, and no member against another.
  const bool summed_over_periods =
      (asks_their_sum(text) || summed_by_plus(execution, query)) &&
      dict_at(execution, "time_scope").get("comparison_start").truthy() &&
      !EACH_OR_WHICH_RE.search(text);
  const bool asked_apart = ranked || sorted || (COMPARES_RE.search(text) && !summed_over_periods);
  // 九部和一部各站销量 asks each member's rows of the other field too: a row per member and site
  // gives both, where no order or limit picks rows over the members together; so does each day's
  // row of the members listed (美国和日本上周每天销量), unless the question adds them up.
  const bool unpicked =
      query_template->get("orderBy").is_none() && query_template->get("limit").is_none();
  const bool listed = !asked_apart && (before.empty() || unpicked) && !NOT_APART_RE.search(text) &&
                      !summed_by_plus(execution, query) &&
                      detect_global_currencies(query).size() < 2;
  const bool compared = asked_apart || listed;
  // 加拿大站上周销量多少 日本呢 asks each member again in a clause of its own.
  std::vector<std::pair<py::Dict, std::vector<FollowUp>>> followed;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record || leaves_out(entry)) continue;
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value")));
    // 上周销量多少 日本呢 加拿大呢 asks every member's total first: the rows of all answer it.
    if (written.size() < 2 || follow_ups_after_none(query, written)) continue;
    if (auto asked = follow_ups(query, written); !asked.empty())
      followed.emplace_back(*record, std::move(asked));
  }
  const auto follow_up_of = [&](const py::Str& field) {
    const auto found = std::ranges::find_if(followed, [&](const auto& entry) {
      return text_of(entry.first.get("field_name")) == field;
    });
    return found == followed.end() ? nullptr : &found->second;
  };
  if (!compared && followed.empty()) return {};
  // 美国和日本哪个ASIN销量最高 asks which ASIN, over both countries: no row per country. Asked
  // again of a member in a clause of its own, it asks which ASIN of each.
  for (const py::Dict& dimension : before) {
    const py::Str label = normalize(dimension.get("label_zh"));
    for (const char* which : {"哪个", "哪一个", "哪家", "哪位", "哪款"}) {
      if (followed.empty() && !label.empty() && text.contains(py::Str(which) + label)) return {};
    }
  }
  std::vector<py::Str> grouped;
  for (const py::Dict& dimension : before) grouped.push_back(text_of(dimension.get("field_name")));

  py::Dict model_view = dict_at(contract, "model_view");
  py::List dimensions = execution.set_default("dimensions", py::List()).as<py::List>();
  py::List template_dimensions =
      query_template->set_default("dimensions", py::List()).as<py::List>();
  py::List labels = model_view.set_default("dimensions", py::List()).as<py::List>();
  bool rows_already = false;
  std::vector<std::pair<py::Str, py::Str>> listed_apart;  // each field's label and members
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    // The members left once some are refused are no members compared: 除了九部 keeps the rest.
    if (!record || leaves_out(entry)) continue;
    const py::Object members = record->get("resolved_value");
    const py::Str field = text_of(record->get("field_name"));
    // A region or a shop named in one word (美加, 北美, 星禾) is one whole, not a list.
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value")));
    // 上周销量多少 日本呢 加拿大呢 asks the whole first, which the rows of all answer: the
    // follow-up's rows are those of every member (上月销售额 加拿大和日本的销量分别多少 too).
    const bool after_none = written.size() > 1 && follow_ups_after_none(query, written);
    const bool listed_here = listed && written.size() > 1 && !after_none;
    if (after_none || !members.is<py::List>() || members.as<py::List>().size() < 2 ||
        (one_shop(*record, members.as<py::List>()) && !names_shop_sites(query)) ||
        (!asked_apart && !listed_here && !follow_up_of(field)))
      continue;
    // 远川渠道比星禾渠道高多少: the field's word after each member made its rows already.
    if (contains(grouped, field)) {
      rows_already = true;
      continue;
    }
    grouped.push_back(field);
    const py::Str label = text_of(record->get("label_zh"));
    if (listed_here && !follow_up_of(field)) {
      // Each member as the rows name it (销售二部 for 二部), or as written where one stands for
      // several rows (a shop's channels).
      std::vector<py::Str> resolved;
      for (const py::Object& member : members.as<py::List>()) resolved.push_back(text_of(member));
      listed_apart.emplace_back(
          label, quoted_list(resolved.size() == written.size() ? resolved : written));
    }
    dimensions.append(py::Dict{
        {"field_name", field}, {"label_zh", label}, {"is_formula", false}, {"is_snapshot", false}});
    template_dimensions.append(py::Dict{{"field", field}, {"alias", field}});
    if (!labels.contains(label)) labels.append(label);
  }
  if (grouped.size() == before.size() && !rows_already) return {};
  py::List ranked_members;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const py::Object members = entry.get("resolved_value");
    if (ranked && members.is<py::List>() && members.as<py::List>().size() > 1 && !leaves_out(entry))
      ranked_members.append(py::Str("、").join(members.as<py::List>()));
  }

  // The order read for the rows before (a rank of one total ranks nothing) gives way to the order
  // of the members' rows.
  const std::vector<py::Dict> metrics = dicts_at(execution, "metrics");
  const std::vector<py::Dict> date_fields = dicts_at(execution, "date_fields");
  const OrderAndLimit was =
      resolve_order_and_limit(query, before, metrics, day_rows(before, date_fields));
  const std::vector<py::Dict> after = dicts_at(execution, "dimensions");
  // A rank asked again of a member (美国站卖得最好的ASIN 加拿大呢) runs within each member.
  const bool each_apart =
      (!followed.empty() && follow_up_of(text_of(after.back().get("field_name")))) ||
      EACH_IN_ENGLISH_RE.search(query);
  const OrderAndLimit now = resolve_order_and_limit(
      query, after, metrics, day_rows(after, date_fields), false, each_apart);
  // 这两个ASIN哪个单价最高: the price of a unit is taken of each member's row, and ranks them
  // there; an order by a figure would cut them to the row of another rank.
  const bool by_ratio = ranks_by_a_ratio(contract);
  query_template->set("orderBy", by_ratio ? py::Object() : now.order_by);
  query_template->set("limit", by_ratio || HOW_FAR_RE.search(text) ? py::Object() : now.limit);
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures;
  for (const py::Object& text : list_at(answer, "required_disclosures_zh")) {
    if (was.reason.empty() || text != was.reason) disclosures.append(text);
  }
  if (!now.reason.empty()) disclosures.append(now.reason);
  for (const auto& [record, asked] : followed) {
    const py::Str field = text_of(record.get("field_name"));
    const auto added = std::ranges::subrange(grouped.begin() + before.size(), grouped.end());
    if (!contains(added, field)) continue;
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record.get("requested_value")));
    disclosures.append(follow_up_disclosure_zh(asked, query, text_of(record.get("label_zh")),
                                               written,
                                               record.get("resolved_value").as<py::List>().size()));
    // 美国上个月和上上个月比 加拿大上个月呢 compares 美国's two periods: no member goes with one.
    const auto paired = period_asked_apart
                            ? follow_up_periods_zh(asked, written, dict_at(execution, "time_scope"))
                            : std::nullopt;
    if (paired) disclosures.append(*paired);
  }
  py::List split_by;  // the rows asked besides the members' (各站: “国家”)
  for (const py::Dict& dimension : before)
    split_by.append(py::format("“{}”", text_of(dimension.get("label_zh"))));
  for (const auto& [label, members] : listed_apart) {
    disclosures.append(
        before.empty()
            ? py::format(
                  "原文列出了{1}，没有要求相加：本次按“{0}”分行返回，作答时须分别给出各自的结果，不得只"
                  "报它们的合计；如需合计，把各行相加并写明是合计。",
                  label, members)
            : py::format(
                  "原文列出了{1}并按{2}拆分，没有要求相加：本次每个{2}再按“{0}”分行返回，作答时须分别给"
                  "出{1}各自的结果，不得只报它们的合计；如需合计，把同一{2}的各行相加并写明是合计。",
                  label, members, py::Str("、").join(split_by)));
  }
  if (!ranked_members.empty()) {
    // The place of each among those named, not among all the field's members.
    disclosures.append(py::format(
        "用户要求的是点名成员之间的排名（{}）：本次只返回{}各自的行并排序，名次是它们之间的先后，不是在全部成员"
        "中的名次。",
        ranked->text(), py::Str("；").join(ranked_members)));
  }
  // 多还是少, 放一起比比, 多多少: each member's row gives its side of the change or the gap.
  planner::Spans words = change_words(query);
  for (const planner::Span& gap : difference_words(query)) {
    if (std::ranges::none_of(words, [&](const planner::Span& word) {
          return gap.start < word.end && word.start < gap.end;
        }))
      words.push_back(gap);
  }
  std::ranges::sort(words, {}, &planner::Span::start);
  const planner::Spans sorting = order_words(query);
  std::erase_if(words, [&](const planner::Span& word) {
    return std::ranges::any_of(sorting, [&](const planner::Span& order) {
      return word.start < order.end && order.start < word.end;
    });
  });
  // 是二部的几倍, 加起来比加拿大多多少: the rows are worked into a ratio or a sum's gap, which
  // its own note tells in place of the rows' gap.
  std::optional<MembersSetAgainst> against = members_set_against(query);
  // 本月美国和日本的销量是上个月的几倍, 销售额是销量的几倍, 是全部的百分之几: what follows 是 or 比
  // is a period, a figure or the whole, which notes of their own tell, and no member named.
  if (against) {
    const py::Str other = query.slice(against->other.start, against->other.end);
    const bool named = std::ranges::any_of(
        list_at(execution, "resolved_component_filters"), [&](const py::Object& entry) {
          const auto record = entry.try_as<py::Dict>();
          if (!record || leaves_out(entry)) return false;
          return std::ranges::any_of(
              MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value"))),
              [&](const py::Str& member) {
                return !member.empty() && (other.contains(member) || member.contains(other));
              });
        });
    // 几倍 or 百分之几 there is no gap between the members' rows either.
    if (!named) {
      const planner::Span asked = against->words;
      std::erase_if(words, [&](const planner::Span& word) {
        return word.start < asked.end && asked.start < word.end;
      });
      against.reset();
    }
  }
  if (against) {
    words.push_back(against->words);
    if (!disclosures.contains(against->note_zh)) disclosures.append(against->note_zh);
  }
  std::vector<py::Str> changes;
  for (const planner::Span& word : words) append_unique(changes, query.slice(word.start, word.end));
  if (changes.empty() && !against) {
    for (const py::Str& word : bare_comparison_words(query)) append_unique(changes, word);
  }
  if (!changes.empty() && !against) {
    const py::Str change = change_disclosure_zh(changes, false);
    if (!disclosures.contains(change)) disclosures.append(change);
  }
  answer.set("required_disclosures_zh", disclosures);
  if (ranked) words.push_back({ranked->start(), ranked->end()});
  for (const auto& entry : followed) {
    for (const FollowUp& follow : entry.second) extend(words, follow.words);
  }
  for (const py::Match& word : COMPARES_RE.find_all(query)) {
    const bool parted = word.group(1) || word.group(3);
    if (!parted) words.push_back({word.start(), word.end()});
    for (const int group : {1, 2, 3, 4}) {
      if (parted && word.group(group)) words.push_back({word.start(group), word.end(group)});
    }
  }
  return words;
}

bool compares_members(const py::Dict& contract, const py::Str& query) {
  if (contract.get("status") != py::Str("planned")) return false;
  const py::Dict execution = dict_at(contract, "execution_ref");
  std::vector<py::Str> grouped;
  for (const py::Object& dimension : list_at(dict_at(execution, "query_template"), "dimensions"))
    grouped.push_back(text_of(dimension.get("field")));
  const py::Str text = normalize(query);
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(text);
  return std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& record) {
        const py::Object members = record.get("resolved_value");
        if (leaves_out(record) || !members.is<py::List>() || members.as<py::List>().size() < 2 ||
            !contains(grouped, text_of(record.get("field_name")))) {
          return false;
        }
        // Where the members as written stand; one that is not found as written proves nothing.
        std::size_t begin = text.size();
        std::size_t end = 0;
        for (const py::Str& member :
             MEMBER_SEPARATOR_RE.split(text_of(record.get("requested_value")))) {
          const py::Str written = normalize(member);
          const auto at = written.empty() ? std::nullopt : text.find(written);
          if (!at) return false;
          begin = std::min(begin, *at);
          end = std::max(end, *at + written.size());
        }
        // Every comparison word stands between the members (九部比销售一部) or after them with
        // nothing else joined to them.
        return compares_only(text, words, begin, end);
      });
}

planner::Spans currency_comparison_words(const py::Dict& contract, const py::Str& query) {
  if (contract.get("status") != py::Str("planned") || detect_global_currencies(query).size() < 2)
    return {};
  const py::Str text = query.lower();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (const py::Str& word : currency_keywords_in(query)) {
    for (auto at = text.find(word); at; at = text.find(word, *at + word.size())) {
      begin = std::min(begin, *at);
      end = std::max(end, *at + word.size());
    }
  }
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(text);
  if (words.empty() || !compares_only(text, words, begin, end)) return {};
  planner::Spans spans;
  for (const py::Match& word : words) spans.push_back({word.start(), word.end()});
  return spans;
}

std::optional<py::Str> time_read_without_comparison(const py::Dict& contract,
                                                    const py::Str& query) {
  const py::Dict view = dict_at(contract, "model_view");
  const py::List reasons = list_at(view, "clarification_reason_codes");
  const py::Dict scope = dict_at(dict_at(contract, "execution_ref"), "time_scope");
  if (contract.get("status") != py::Str("clarify_required") || reasons.empty() ||
      scope.get("resolution_source") != py::Str(UNREAD_WINDOW_SOURCE)) {
    return std::nullopt;
  }
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(query);
  if (words.empty()) return std::nullopt;
  py::Str blanked;
  std::size_t at = 0;
  for (const py::Match& word : words) {
    blanked += query.slice(at, word.start()) + py::Str(std::string(word.end() - word.start(), ' '));
    at = word.end();
  }
  return blanked + query.slice(at, query.size());
}

}  // namespace kelvra::corvane
