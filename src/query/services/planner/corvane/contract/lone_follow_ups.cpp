#include "lone_follow_ups.h"

#include <algorithm>

#include "../filters/unpointed.h"
#include "../text.h"
#include "planned_alone.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// Led by the words that carry on from a question before (那, 换成, 改成, 切到, 还有, 再看下), or
// closed by 呢 or 也看下 alone; a few words in between, never a question of its own.
constexpr py::Regex LONE_FOLLOW_UP_RE{
    "(?:(?:那么?|换成|换为|改成|改为|改看|换看|切到|切换到|还有|再看一?下|再看看)[^，,。；;！!？?\\s]{1,10}"
    "|[^，,。；;！!？?\\s]{1,10}?的?(?:呢|也(?:看一?下|看看|查一?下|要)吧?))[?？]*"};
// The follow-ups that narrow, widen or split what came before (只看加拿大的, 按部门拆开看看,
// 再加上B0C1234567一起看, 去掉日本, 不要美国了, 那就看上周); they are lone only where they ask
// nothing of their own.
constexpr py::Regex NARROWS_RE{
    "(?:只看|单看|光看|仅看|只要|只查|只算|只留|再加上|加上|再加|去掉|去除|不要|那就看|那就|就看)"
    "[^，,。；;！!？?\\s]{1,16}"
    "|(?:(?:按|分)[^，,。；;！!？?\\s]{1,10}?)?(?:拆开|分开)(?:看看|看一?下|来看|看)?"
    // 按天看, 分国家看看: the rows of what came before, split another way.
    "|(?:按|分)[^，,。；;！!？?\\s]{1,8}?(?:来看|看看|看一?下|看)",
    py::Regex::IGNORE_CASE};
constexpr std::size_t LONGEST = 20;
// The words that lead an English follow-up (what about, and, and for), each a word of its own.
#define ENGLISH_LEAD "(?:(?:and\\s++)?(?:what|how)\\s++about|and(?:\\s++for)?|what\\s++of)(?![a-z])"
// The same in English: what about japan?, and canada?, how about last week. A question of its own
// is longer, and names a figure (how about last week's sales is planned as written).
constexpr py::Regex ENGLISH_LONE_RE{ENGLISH_LEAD
                                    "\\s*+"
                                    "[a-z0-9\u4e00-\u9fff][a-z0-9\u4e00-\u9fff' -]{0,24}?"
                                    "(?:\\s++(?:then|too|as\\s++well))?\\s*+[?？]*",
                                    py::Regex::IGNORE_CASE};
constexpr std::size_t LONGEST_IN_ENGLISH = 36;
// The words that lead such a follow-up, which carry it on rather than name anything: 那天的,
// 那几周, 那个月底, 那段时间 and 那个 point back at days, a period or a member of the question
// before (never the 天 of 天猫); 那几个 points at members, 那几个月 at months.
constexpr py::Regex LEAD_RE{
    "那(?:(?P<days>(?:这几|几|两|三|些)天)|(?P<weeks>(?:几|两|三)周)|(?P<months>(?:几|两|三)个月)"
    "|一?(?P<pointer>天(?!猫)|个?周末|周|个?月[初底末]?|年[初底末]?)|(?P<span>段时间|阵子|时候)"
    "|(?P<member>(?:这几|几|两|三)?[个位家]|些|款|里|边|儿))的?"
    "|这(?:俩|仨|两个|几个|些)|那(?:俩|仨)"
    "|那么?就看|那么?就|那么?|换成|换为|改成|改为|改看|换看|切到|切换到|还有|再看一?下|再看看|只看|单看|光看|仅看|只要|只查|只算|只留|"
    "再加上|加上|再加一?个?|去掉|去除|不要|就看|" ENGLISH_LEAD "\\s*+",
    py::Regex::IGNORE_CASE};
// The leads that widen what came before: read alone, 再加上日本 is only 日本, never the rows it
// adds to.
constexpr py::Regex WIDENS_RE{"再加上|加上|再加"};
// The words that close it: 拆开看看, 一起看, 也看下, 不要美国了.
constexpr py::Regex TAIL_RE{
    "(?:(?:拆开|分开)(?:看看|看一?下|来看|看)?|一起看看?|一起|也(?:看一?下|看看|查一?下|要)吧?|了|(?<=[a-z])\\s++(?:then|too|as\\s++well))\\s*+[?？]*$",
    py::Regex::IGNORE_CASE};
// Chat openers that stand before a follow-up and name nothing: 好吧 那销售一部呢, ok 只要日本的.
// Before a question of its own (好吧，上周销量多少, 好…日本和美国上月对比) an opener
// is set apart by a blank or a mark, or stands right before a period or a figure
// (好上周销量多少, 额上个月销售额); 那 and 那么 open one as they are (那美国和日本上周对比),
// though 那个, 那些, 那家, 那批, 那两个 and 那一周 point at what was said before (那九部 names a
// department). Elsewhere the word may start a name or a word: 好的ASIN, 好销, 好上架, 那边.
constexpr py::Regex OPENER_RE{
    "(那么?(?![个些家款位种类天周月年时段阵边里儿样批笔次件条张份波期场回届季会俩仨半，,。.！!…~～、\\s]"
    "|单(?!看)|[0-9一二两三四五六七八九十几]{1,4}(?:[个位家款种类天日周月年季批笔次件条张份波期场回届]"
    "|星期|礼拜|小时))"
    "|(?:好吧|好的|嗯+|哦+|额+|呃+)(?=[上本这昨今前去近]|销|库存|可售|在途)"
    "|好(?=上(?![架线市新传升涨榜])|[本这昨今前去近]|库存|可售|在途))"
    "|(?:好吧|好的|好|行吧|行|嗯+|哦+|额+|呃+|那么|okay|ok)([，,。.！!…~～、\\s]{1,4}|(?=[那只单光仅按再加去不换改就]))?",
    py::Regex::IGNORE_CASE};

// Where the follow-up starts in the stripped text, past a chat opener before it (0 if none).
std::size_t opener_end(const py::Str& text) {
  const auto opener = OPENER_RE.match(text);
  return opener && opener->group(2) && opener->end() < text.size() ? opener->end() : 0;
}

// Where the leads of the follow-up that starts at `from` end: 那就只看九部 is led twice.
std::size_t leads_end(const py::Str& text, std::size_t from) {
  while (const auto lead = LEAD_RE.match(text, from)) {
    if (lead->end() == from) break;
    from = lead->end();
  }
  return from;
}

// Words that ask a question of their own: 上周销量多少呢, 九部上个月卖得怎么样呢 and
// 可售库存比上周五呢 are whole.
constexpr py::Regex ASKS_RE{
    "多少|几[个件单天次家款名]?|哪|什么|啥|怎么|如何|怎样|咋样|是否|有没有|有无|吗|多不多|是不是"
    "|比|相比|对比|vs",
    py::Regex::IGNORE_CASE};

// Members pointed at and nothing else: 这俩, 这两个呢, 那几个?
constexpr py::Regex POINTER_ALONE_RE{"[这那](?:俩|仨|两个|几个|些)(?:呢|吧|啊)?[?？]*"};

// Where the question is such a follow-up alone: carried on (那加拿大呢), or narrowing what came
// before (只看美国).
enum class Lone { no, carried_on, narrowing };

Lone lone_form(const py::Str& whole) {
  if (whole.size() <= LONGEST_IN_ENGLISH && ENGLISH_LONE_RE.full_match(whole))
    return Lone::carried_on;
  if (whole.size() > LONGEST + 8) return Lone::no;
  const py::Str text = whole.slice(opener_end(whole), whole.size());
  if (text.size() > LONGEST) return Lone::no;
  if (text.size() <= 14 && LONE_FOLLOW_UP_RE.full_match(text)) return Lone::carried_on;
  // 这俩, 那几个呢: members said before, pointed at with nothing else.
  if (POINTER_ALONE_RE.full_match(text)) return Lone::carried_on;
  return NARROWS_RE.full_match(text) && !ASKS_RE.search(text) ? Lone::narrowing : Lone::no;
}

bool lone(const py::Str& text) { return lone_form(text) != Lone::no; }

// The forms that carry on from what came before even where they name enough to plan: closed by
// 呢 or 也看下 (在途的呢, 上周的呢, 那九部呢, 上周销量也看下) or swapping a part of it (换成美元,
// 改成销量, 切到日本站). 还有 and 再看下 lead requests of their own too (再看下上周销量).
constexpr py::Regex CARRIES_ON_RE{
    "(?:换成|换为|改成|改为|改看|换看|切到|切换到).*|.*呢[?？]*"
    "|.*也(?:看一?下|看看|查一?下|要)吧?[?？]*|" ENGLISH_LEAD "\\s.*",
    py::Regex::IGNORE_CASE};
#undef ENGLISH_LEAD

// The words left at the end of what a follow-up names: 加拿大的, 那九部呢.
constexpr py::Regex CLOSING_RE{"[的呢吧啊呀?？]"};

const char* const LONE_ZH =
    "「{}」像是接着前一个问题的追问，但本次只收到这一句，前面没有可以接着的问题（每个问题单独规划）";

// Whether the follow-up names all that its plan needs: a figure, and the period or the rows it is
// asked of (上周销量呢, 各站点在途呢). 在途的呢 names no period: the level of the latest snapshot
// is only what the planner takes where none is said, and the question before may have named one.
bool names_enough(const py::Dict& contract, const py::Str& text) {
  const py::Dict view = dict_at(contract, "model_view");
  if (list_at(view, "metrics").empty()) return false;
  if (!list_at(view, "dimensions").empty()) return true;
  const auto scope = parse_window(text);
  return scope && scope->get("matched").truthy() && !unread_window(*scope);
}

// A period that a user writes for the one a pointing word means: 那天 as 昨天, 那两天 as 近2天,
// 那几周 as 近4周, 那年底 as 去年12月. `of` sets 的 after it where what follows has none
// (昨天的销量, 上周销量).
struct Pointed {
  const char* group;
  const char* pointer;  // the pointer's words, where the group holds several
  const char* period;
  bool of;
};
constexpr Pointed POINTED[] = {
    {"pointer", "天", "昨天", true},       {"pointer", "周", "上周", false},
    {"pointer", "周末", "上周末", true},   {"pointer", "个周末", "上周末", true},
    {"pointer", "月", "上个月", true},     {"pointer", "个月", "上个月", true},
    {"pointer", "月初", "上个月初", true}, {"pointer", "个月初", "上个月初", true},
    {"pointer", "月底", "上个月底", true}, {"pointer", "个月底", "上个月底", true},
    {"pointer", "月末", "上个月末", true}, {"pointer", "个月末", "上个月末", true},
    {"pointer", "年", "去年", true},       {"pointer", "年初", "去年1月", true},
    {"pointer", "年底", "去年12月", true}, {"pointer", "年末", "去年12月", true},
    {"days", "两天", "近2天", true},       {"days", "三天", "近3天", true},
    {"days", nullptr, "近7天", true},      {"weeks", "两周", "近2周", true},
    {"weeks", "三周", "近3周", true},      {"weeks", nullptr, "近4周", true},
    {"months", "两个月", "近2个月", true}, {"months", nullptr, "近3个月", true},
    {"span", nullptr, "上周", true},       {"member", nullptr, "上周", true},
};

// The question that a follow-up reading `named` could be written as, with a period where it
// names none: 那天的可售库存呢 as 昨天的可售库存是多少, 换成销量 as 上周销量是多少. Where it writes
// a time that does not read whole, or names only the base of a comparison (和10月比), there is
// none: any period set beside it would be one the user never wrote. 和双十一比 and 跟上周比 name
// the base alone, whatever the parser makes of them.
constexpr const char* BASE_LEADS[] = {"和", "跟", "与", "同", "比", "较", "对比", "相比"};

bool names_only_a_base(const py::Str& named) {
  return std::ranges::any_of(BASE_LEADS, [&](const char* lead) { return named.starts_with(lead); });
}

std::optional<py::Str> written_whole(const py::Str& text, const py::Str& named) {
  if (names_only_a_base(named)) return std::nullopt;
  const auto scope = parse_window(named);
  if (scope && scope->get("matched").truthy()) return named + "是多少";
  if (scope && (!list_at(*scope, "consumed_spans").empty() ||
                !text_of(scope->get("unread_passage")).empty()))
    return std::nullopt;
  const auto lead = LEAD_RE.match(text, opener_end(text));
  const char* period = "上周";
  bool of = false;
  for (const Pointed& pointed : POINTED) {
    if (!lead || !lead->group(pointed.group)) continue;
    if (pointed.pointer && lead->text(pointed.group) != py::Str(pointed.pointer)) continue;
    period = pointed.period;
    of = pointed.of;
    break;
  }
  // 那几天卖了多少 asks already: 近7天卖了多少.
  if (ASKS_RE.search(named)) return py::Str(period) + named;
  // 昨天的可售库存, but 昨天各国家的销量.
  return py::Str(period) + (of && !named.contains("的") ? "的" : "") + named + "是多少";
}

py::Str written_as(const py::Str& text, const py::Str& named) {
  const auto whole = written_whole(text, named);
  if (!whole) return py::Str("（写明要查的每个时段）");
  return py::format("（如「{}」）", *whole);
}

// What the ask of a follow-up alone says it read, and how to ask it whole: 只看加拿大的 reads
// 加拿大 and no figure, 换成销量 reads 销量 and no period of its own.
py::Str asked_alone_zh(const py::Dict& view, const py::Str& text) {
  const std::size_t from = leads_end(text, opener_end(text));
  std::size_t to = text.size();
  if (const auto tail = TAIL_RE.search(text, from)) to = tail->start();
  py::Str named = text.slice(from, std::max(from, to));
  while (!named.empty() && CLOSING_RE.full_match(named.slice(named.size() - 1, named.size())))
    named = named.slice(0, named.size() - 1);
  if (named.empty())
    return py::Str(
        "单看这一句读不出要查的内容，前一个问题里的指标、时间和成员都不会带上，请把完整的问题写出来。");
  // An English follow-up is shown whole in English: japan sales last month.
  const bool english = ENGLISH_LONE_RE.full_match(text).has_value();
  const auto scope = english ? parse_window(named) : std::nullopt;
  const bool a_time = scope && scope->get("matched").truthy();
  if (list_at(view, "metrics").empty())
    return py::format(
        "单看这一句只读到「{}」，没有要查的指标，前一个问题里的指标、时间和成员都不会带上；请把完整的"
        "问题写出来，写明时间和要查的指标{}，或把前一个问题与这一问写在一起。",
        named,
        !english ? py::Str("")
        : a_time ? py::format("（如「sales {}」）", named)
                 : py::format("（如「{} sales last month」）", named));
  return py::format(
      "单看这一句只读到「{}」，前一个问题里的成员、时间或字段都不会带上；若要查的就是这个，请把问题写完整"
      "{}，若是接着前一个问题，请把前一个问题与这一问写在一起。",
      named,
      !english ? written_as(text, named)
      : a_time ? py::format("（如「{}」）", named)
               : py::format("（如「{} last week」）", named));
}

}  // namespace

planner::Spans lone_follow_up_words(const py::Str& query) {
  const py::Str text = query.strip();
  if (!lone(text)) return {};
  const std::size_t at = query.size() - query.lstrip().size();
  planner::Spans words;
  const std::size_t from = opener_end(text);
  if (from > 0) words.push_back({at, at + from});
  if (const std::size_t led = leads_end(text, from); led > from)
    words.push_back({at + from, at + led});
  if (const auto tail = TAIL_RE.search(text, from))
    words.push_back({at + tail->start(), at + tail->end()});
  return words;
}

planner::Spans chat_opener_words(const planner::QuestionText& question) {
  const py::Str text = question.text.strip();
  if (lone(text)) return {};
  const auto opener = OPENER_RE.match(text);
  if (!opener || opener->end() >= text.size()) return {};
  const std::size_t at = question.text.size() - question.text.lstrip().size();
  // 好 上周销量 is read without the blank that set 好 apart.
  const std::size_t word_end = at + (opener->group(2) ? opener->start(2) : opener->end());
  const bool set_apart = opener->group(1) || !opener->text(2).empty() ||
                         question.origin[word_end] > question.origin[word_end - 1] + 1;
  if (!set_apart) return {};
  return {{at, at + opener->end()}};
}

py::Dict tell_lone_follow_up(py::Dict contract, const py::Str& query, const py::Str& typed) {
  const py::Str status = text_of(contract.get("status"));
  if (status != py::Str("clarify_required") && status != py::Str("planned")) return contract;
  const py::Str text = query.strip();
  if (!lone(text)) return contract;
  py::Dict view = dict_at(contract, "model_view");
  if (status == py::Str("planned")) {
    // 在途的呢 plans the whole account's level alone, while the question it carries on from may
    // have kept it to a member or a day: the figure would be silently another's. Where the text
    // names its figure and period itself (上周销量呢), it plans as written, and the answer says so.
    // A narrowing plans as written where it names them (只看日本上个月的销售额), and with that
    // note where the planner takes the period (只看美国的可售库存: the latest snapshot). Read
    // alone, a widening (再加上在途一起看) drops the rows it adds to: it always asks.
    // 那几天 points back; it asks nothing.
    // 和上周比呢 names only the base: the period set against it and the figure are the
    // planner's (本周, 销售额), where the question before had its own. It asks.
    const std::size_t led = leads_end(text, opener_end(text));
    const bool base_only = names_only_a_base(text.slice(led, text.size())) &&
                           text_of(view.get("time_scope_zh")).contains("对比");
    if (!base_only && ASKS_RE.search(text, led)) return contract;
    const py::Str body = text.slice(opener_end(text), text.size());
    const bool narrows = NARROWS_RE.full_match(body).has_value();
    const bool widens = narrows && WIDENS_RE.match(body);
    if (!base_only && !narrows && !CARRIES_ON_RE.full_match(body)) return contract;
    const auto whole = planned_alone(contract);
    if (!whole) return contract;
    const bool enough = names_enough(contract, text);
    if (!base_only && narrows && !widens && enough) return contract;
    if (!base_only && !widens && (enough || narrows)) {
      py::List disclosures = contract.set_default("answer_contract", py::Dict())
                                 .as<py::Dict>()
                                 .set_default("required_disclosures_zh", py::List())
                                 .as<py::List>();
      disclosures.append(py::format(
          "{}：本次把这一句本身读作完整的问题，查的是「{}」，前一个问题里的成员、时间或字段都没有带上；"
          "作答时须向用户说明是按这一句单独查的，若是接着前一个问题，请把前一个问题与这一问写在一起再问。",
          py::format(LONE_ZH, typed.strip()), *whole));
      return contract;
    }
    const py::Str message = py::format(
        "{}：单看这一句会查「{}」，{}前一个问题里的成员、时间或字段都不会带上。若要查的就是这个，"
        "请把问题写完整（{}）再问；若是接着前一个问题，请把前一个问题与这一问写在一起。",
        py::format(LONE_ZH, typed.strip()), *whole,
        base_only ? py::Str("其中与之相比的本期是规划器补上的，") : py::Str(""),
        base_only ? py::Str("写明要查的每个时段")
                  : py::format("如「{}」", offered_alone(contract)));
    contract.set("status", "clarify_required");
    view.set_default("clarification_reason_codes", py::List())
        .as<py::List>()
        .append("lone_follow_up");
    view.set_default("clarification_messages_zh", py::List()).as<py::List>().append(message);
    view.set_default("pending_confirmations_zh", py::List())
        .as<py::List>()
        .append(py::format("确认要查的是否就是「{}」", *whole));
    view.set("next_action", "ask_user_for_query_scope_confirmation");
    py::Dict execution = dict_at(contract, "execution_ref");
    execution.pop("query_template");
    execution.pop("query_template_fill_rules_zh");
    return contract;
  }
  const py::List messages = list_at(view, "clarification_messages_zh");
  if (messages.empty()) return contract;
  // 那个ASIN上月销量: the ask of the member it points at tells that no question came before.
  for (const py::Object& code : list_at(view, "clarification_reason_codes"))
    if (code == py::Str(POINTED_MEMBER_REASON)) return contract;
  // 只看远川-美国上周销量 names its figure and its period: its ask is of something else, as
  // written.
  const py::Str body = text.slice(opener_end(text), text.size());
  if (lone_form(text) == Lone::narrowing && !WIDENS_RE.match(body) && names_enough(contract, text))
    return contract;
  py::List told{py::format("{}：{}{}", py::format(LONE_ZH, typed.strip()),
                           asked_alone_zh(view, text), text_of(messages[0]))};
  for (const py::Object& message : messages.slice(1, messages.size())) told.append(message);
  view.set_item("clarification_messages_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
