#include "components.h"

#include "../../common/english.h"
#include "../text.h"
#include "countries.h"
#include "departments.h"
#include "extension/algorithm.h"
#include "period_words.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// Between two values: a mark or a word that joins them. 还有 joins names too, and so do a
// semicolon and an ellipsis when a value follows them; 加 joins names written like a shop
// (星禾-日本加远川-美国), and 加拿大 is none.
constexpr py::Regex VALUE_SEPARATOR{
    R"(\s*(?:(?:、|,|，|/|；|;|…+|\.{2,})\s*(?:还有|以及|或者)?|或者|或|以及|及|和|与|跟|还有)"
    R"(|加(?!拿大)上?(?=[^\W\d_]{1,12}-))\s*)"};
constexpr const char* LABEL_COPULA =
    R"(\s*(?:为|是(?:不是|否为?)?(?!\s*(?:同一|一样|相同))|=|＝|：|:|等于)\s*)";
// What a filter phrase may also put between its label and the value: 属于, 是不是, a particle
// before the copula (「SKU就是…」), blanks alone before a value of Latin letters (「SKU ABC-001」),
// or the word for a code's number before one of letters or figures (「ASIN号B0C1234567」, 「SKU编码
// QM10023」, 「SKU号码QM10023」).
constexpr const char* FILTER_COPULA =
    R"((?:\s*(?:就|都|也|只|仅)?\s*(?:为|是(?:不是|否为?)?(?!\s*(?:同一|一样|相同))|=|＝|：|:|等于|属于)\s*|\s+(?=[A-Za-z]))"
    R"(|\s*(?:号码|号|编号|编码)\s*(?:为|是|=|＝|：|:)?\s*(?=[A-Za-z0-9])))";
// A quoted value is taken whole; otherwise the shortest run that a boundary follows, unless it
// asks which value is meant (渠道是哪个, ASIN是什么) or where it sells (渠道是在哪个国家卖的). A
// code of letters and digits ends where a figure or a time is written onto it (SKU QM10023销量,
// ASIN B0C1234567上月), any value where a period follows it (部门：九部上月销量), and any value
// where an ellipsis follows it (店铺为远川-美国…上月销量), which is … or its dots once normalised;
// 吗 or 吧 ends it (国家是日本吗), and so do words that go on to ask where it sells or pick among
// its rows (部门是九部在哪个国家卖得最多, 渠道为星禾-美国当中哪个SKU).
constexpr const char* LABEL_VALUE =
    R"re((?:“(?P<q1>[^”]{1,40})”|「(?P<q2>[^」]{1,40})」|"(?P<q3>[^"]{1,40})"|'(?P<q4>[^']{1,40})')re"
    R"re(|(?!在?哪|什么|啥|多少|谁|几|(?:what|which|who)(?![a-z]))(?P<plain>[\u4e00-\u9fffA-Za-z0-9_\-\.]{2,40}?)(?=的|地|，|,|。|；|;|、|/|\s|…|\.\.|和|与|或|以及|及|跟|还有|加(?!拿大)上?[^\W\d_]{1,12}-|下|里|中|当中|之中|(?:主要|大多|基本上?|是)?在\s*哪|所有|全部|吗|么|嘛|吧|呢|[?？]|$)re"
    "|" PERIODS_ON_VALUE
    R"re(|(?<=[A-Za-z0-9])(?:销量|销售额|销售|卖|可售|在途|预留|库存|上个?月|上周|本月|本周|这个?月|这周|昨天|今天|前天|今年|去年|最近|近|过去))))re";
#undef PERIODS_ON_VALUE
// 「以渠道为维度」 asks for a row per channel: what follows 为 there is no channel.
constexpr const char* NOT_A_GROUPING = "(?!维度|粒度|口径)";
constexpr const char* QUOTE_GROUPS[] = {"q1", "q2", "q3", "q4", "plain"};
constexpr py::Regex LABEL_VALUE_AT{LABEL_VALUE};
// Between two items of a list: a separator of VALUE_SEPARATOR, or blanks alone
// (「渠道是远川-美国 远川-日本」).
constexpr py::Regex LIST_SEPARATOR{
    R"(\s*(?:(?:、|,|，|/|；|;|…+|\.{2,})\s*(?:还有|以及|或者)?|或者|或|以及|及|和|与|跟|还有)"
    R"(|加(?!拿大)上?(?=[^\W\d_]{1,12}-))\s*|\s+)"};
// Further words of a Latin value after blanks: 「品牌是Zeta Pro的」 names Zeta Pro, not Zeta, and
// 「ASIN B0C1234567 last week」 names B0C1234567: the English words of the sentence are no value.
constexpr py::Regex LATIN_VALUE_WORDS{R"((?:[ \t]+[A-Za-z0-9&][A-Za-z0-9&_\-\.]*)+)"};
constexpr py::Regex LATIN_VALUE_END{"[A-Za-z0-9]$"};

// After a label: its copula, then a value of punctuation only, in quotes or bare.
constexpr const char* BLANK_VALUE =
    R"re(\s*(?:为|是|=|＝|：|:|等于)\s*(?:(?P<quoted>“\W*?”|「\W*?」|『\W*?』|"\W*?")re"
    R"re(|'\W*?'|‘\W*?’|（\W*?）|\(\W*?\)|【\W*?】|《\W*?》)|(?P<marks>\W*?)(?=\w|$)))re";
// Before a field word, these ask which of its members is meant: 哪个渠道, 哪一个部门, 什么品牌.
constexpr py::Regex ASKED_WHICH_BEFORE{"(?:哪\\s*一?\\s*[个家款位些]|什么|啥)\\s*$"};
// 是 and nothing after it but question marks: the question asks for the value.
constexpr py::Regex ASKS_WHICH{R"(\s*是\s*[?？]*\s*)"};
// A question word after the copula asks for the value (渠道是啥, 部门是谁): it is never one.
constexpr const char* SHORT_VALUE =
    R"(\s*(?:为|是|=|＝|：|:|等于)\s*(?![啥谁几哪])(?P<value>\w)(?=\W|的|$))";
constexpr py::Regex VALUE_WORD{R"((?:[^\W的]|[-.])+)"};
// The longest country's name after 加 in a value, its 站 included: 阿拉伯联合酋长国站.
constexpr std::size_t COUNTRY_REACH = 9;

// 哪个渠道是扛把子 asks which channel it is: what follows 是 describes the one asked for.
bool asks_which(const py::Str& text, std::size_t label) {
  constexpr std::size_t REACH = 4;  // 哪 一 个 and a blank
  return ASKED_WHICH_BEFORE.search(text.slice(label >= REACH ? label - REACH : 0, label))
      .has_value();
}

std::vector<const char*> longest_first(std::initializer_list<const char*> terms) {
  std::vector<const char*> ordered(terms);
  std::ranges::stable_sort(ordered, std::greater<>(),
                           [](const char* term) { return py::Str(term).size(); });
  return ordered;
}

// 国家：美国 日本: blanks alone between a country and another list them, as 、 does.
bool countries_apart(const py::Str& text, const py::Str& value, std::size_t end) {
  if (end >= text.size() || !py::is_space(text[end]) || !country_mention_of(value)) return false;
  std::size_t next = end;
  while (next < text.size() && py::is_space(text[next])) ++next;
  for (std::size_t to = next + 2; to <= std::min(text.size(), next + COUNTRY_REACH); ++to) {
    if (country_mention_of(text.slice(next, to))) return true;
  }
  return false;
}

// The value of a label phrase that `match` found in `text`, and whether a list goes on after it.
PhraseValue value_after_label(const py::Str& text, const py::Match& match,
                              const planner::Spans& periods) {
  for (const char* group : QUOTE_GROUPS) {
    const auto value = match.group(group);
    if (!value) continue;
    const bool plain = group == QUOTE_GROUPS[4];
    py::Str written = *value;
    const std::size_t start = match.start(group);
    std::size_t end = match.end(group) + (plain ? 0 : 1);
    if (plain && LATIN_VALUE_END.search(written)) {
      if (const auto more = LATIN_VALUE_WORDS.match(text, end)) {
        const std::size_t kept = planner::before_english_wording(more->text().code_points());
        written += more->text().slice(0, kept);
        end += kept;
      }
    }
    if (plain && figure_first(written)) return {};
    if (plain) {
      // 国家：上月美国销量: a period right after the label, and the value after it, blanks
      // aside (国家：上周 美国销量, 国家：上周 销量).
      if (const auto period = period_at(periods, start); period && period->end < text.size()) {
        std::size_t after = period->end;
        while (after < text.size() && py::is_space(text[after])) ++after;
        if (after < text.size() && text[after] == U'的') ++after;
        if (const auto rest = LABEL_VALUE_AT.match(text, after); rest && rest->group("plain")) {
          PhraseValue read = value_after_label(text, *rest, periods);
          read.label_start = match.start();
          return read;
        }
      }
      // A period or a figure written onto the value ends it: 部门：研发部近7天,
      // 渠道为星禾-日本销售额.
      std::size_t cut = end;
      if (const auto period = period_inside(text, start, end, periods)) cut = *period;
      if (const auto figure = figure_inside(text.slice(start, cut))) cut = start + *figure;
      // 国家：日本仓: the country's warehouse, which is the country's rows, told as such.
      for (std::size_t at = start + 2; at < cut; ++at) {
        if (text[at] == U'仓' && country_mention_of(text.slice(start, at))) {
          cut = at;
          break;
        }
      }
      // 国家：美国加州、日本: a region that ends the value leaves the list after it going on.
      bool listed = false;
      if (const auto region = region_inside(text, start, cut)) {
        listed = cut == end && VALUE_SEPARATOR.match(text, end).has_value();
        cut = *region;
      }
      // 国家是美国加日本: 加 between two countries or their sites, where the second is no name
      // that starts with 加 (加拿大), joins two members; the value is the country, as the site's
      // name holds it. 日本加急订单 joins none.
      const auto country_after = [&](std::size_t at) {
        const std::size_t from = at + 1 < cut && text[at + 1] == U'上' ? at + 2 : at + 1;
        for (std::size_t to = from + 2; to <= std::min(cut, from + COUNTRY_REACH); ++to) {
          if (country_mention_of(text.slice(from, to))) return true;
        }
        return false;
      };
      for (std::size_t at = start + 2; at + 1 < cut; ++at) {
        if (text[at] != U'加' || text.starts_with("加拿大", at) ||
            !country_mention_of(text.slice(start, at)) || !country_after(at))
          continue;
        const std::size_t name_end = text[at - 1] == U'站' ? at - 1 : at;
        return {{text.slice(start, name_end), true}, start, name_end, match.start()};
      }
      if (cut < end) return {{text.slice(start, cut).strip(), listed}, start, cut, match.start()};
    }
    const bool listed = VALUE_SEPARATOR.match(text, end).has_value() ||
                        (plain && countries_apart(text, written.strip(), end));
    return {{written.strip(), listed}, start, end, match.start()};
  }
  return {};
}

}  // namespace

TextFunction ComponentSpec::normalizer() const {
  return normalize != nullptr ? normalize : &normalize_component_value;
}

// Each code shape starts where a run of its first character class starts. Starting later in the
// run, the shape fails wherever it failed at the run's start, and a match ends where its run ends,
// so the look-behind finds the same codes: it only spares the search a walk along the whole run
// from each of its letters, which would make a long run of letters or digits cost its square.
std::span<const ComponentSpec> enum_component_specs() {
  static const ComponentSpec SPECS[] = {
      {"dept_name",
       "部门",
       {},
       &extract_requested_department_value,
       &normalize_department_value,
       nullptr,
       true},
      {"channel_name",
       "渠道",
       {"渠道", "channel", "channel_name"},
       nullptr,
       nullptr,
       nullptr,
       true,
       false,
       true},
      {"country_name",
       "国家",
       {"国家", "站点", "country", "country_name"},
       nullptr,
       nullptr,
       nullptr,
       true,
       true},
      {"brand_name", "品牌", {"品牌", "brand", "brand_name"}, nullptr, nullptr, nullptr, true},
      {"team_username",
       "销售",
       {"销售员", "销售负责人", "销售", "team_username"},
       nullptr,
       nullptr,
       nullptr,
       true},
      {"develop_username",
       "开发",
       {"开发员", "开发负责人", "开发", "develop_username"},
       nullptr,
       nullptr,
       nullptr,
       true},
      {"team_name", "销售小组", {"销售小组", "小组", "team_name"}, nullptr, nullptr, nullptr, true},
      {"large_team_name", "大组", {"大组", "large_team_name"}, nullptr, nullptr, nullptr, true},
      {"category", "品类", {"品类", "category"}},
      {"amazon_cat", "平台类目", {"平台类目", "类目", "amazon_cat"}},
      {"sell_sku",
       "渠道SKU",
       {"渠道sku", "卖家sku", "sell_sku", "sellsku"},
       nullptr,
       nullptr,
       R"((?<![A-Za-z0-9])[A-Za-z0-9]{2,}(?:-[A-Za-z0-9]{2,}){2,})"},
      {"qm_sku",
       "公司SKU",
       {"公司sku", "qm_sku", "qmsku"},
       nullptr,
       nullptr,
       "(?<![A-Z])[A-Z]{2,}[0-9]{4,}[A-Z0-9]*"},
      {"model",
       "产品型号",
       {"产品型号", "型号", "model"},
       nullptr,
       nullptr,
       "(?<![A-Za-z])[A-Za-z]{2,}-[A-Za-z0-9]{2,}(?:-[A-Za-z0-9]{1,})*"},
      {"pmc_code",
       "物控编码",
       {"物控编码", "物控码", "pmc_code", "pmc"},
       nullptr,
       nullptr,
       R"((?<![0-9])[0-9]{2,}\.[0-9]{4,})"},
      {"spu", "SPU", {"spu"}, nullptr, nullptr, "(?<![A-Z])[A-Z]{2,}-[0-9]{2,}"},
      {"product_name", "产品名称", {"产品名称", "商品名称", "product_name"}},
  };
  return SPECS;
}

const ComponentSpec* component_spec(const py::Str& field_name) {
  for (const ComponentSpec& spec : enum_component_specs())
    if (field_name == py::Str(spec.field_name)) return &spec;
  return nullptr;
}

py::Str normalize_component_value(const py::Str& value) { return value.nfkc().strip().casefold(); }

py::Str last_list_item(const py::Str& text) {
  std::size_t start = 0;
  for (const py::Match& match : VALUE_SEPARATOR.find_all(text)) start = match.end();
  return text.slice(start);
}

LabeledValue labeled_value_match(const py::Str& query,
                                 std::initializer_list<const char*> label_terms,
                                 const planner::Spans& periods) {
  const auto phrase = labeled_phrase(query, label_terms, periods);
  return phrase ? phrase->read : LabeledValue{};
}

std::optional<PhraseValue> labeled_phrase(const py::Str& query,
                                          std::initializer_list<const char*> label_terms,
                                          const planner::Spans& periods) {
  for (const char* term : longest_first(label_terms)) {
    const py::Pattern pattern(
        py::Pattern::escape(term) + LABEL_COPULA + NOT_A_GROUPING + LABEL_VALUE,
        py::Regex::IGNORE_CASE);
    for (const py::Match& match : pattern.find_all(query)) {
      if (asks_which(query, match.start())) continue;
      return value_after_label(query, match, periods);
    }
  }
  return std::nullopt;
}

std::optional<PhraseValue> value_at(const py::Str& text, std::size_t at,
                                    const planner::Spans& periods) {
  const auto match = LABEL_VALUE_AT.match(text, at);
  if (!match) return std::nullopt;
  return value_after_label(text, *match, periods);
}

std::optional<std::size_t> list_separator_end(const py::Str& text, std::size_t at) {
  if (const auto match = LIST_SEPARATOR.match(text, at); match && match->end() > at)
    return match->end();
  return std::nullopt;
}

std::vector<PhraseValue> filter_phrase_values(const py::Str& text, const py::Str& term,
                                              const planner::Spans& periods) {
  const py::Pattern pattern(py::Pattern::escape(term) + FILTER_COPULA + LABEL_VALUE,
                            py::Regex::IGNORE_CASE);
  const planner::Text points = text.code_points();
  std::vector<PhraseValue> values;
  for (const py::Match& match : pattern.find_all(text)) {
    if (asks_which(text, match.start())) continue;
    PhraseValue value = value_after_label(text, match, periods);
    // After blanks alone, an English word goes on the sentence: 「sales by channel yesterday」,
    // and so does a period: 「asin yday销售额」 names no ASIN after it.
    const std::size_t written_at = match.group("plain") ? match.start("plain") : value.start;
    const planner::TextView between = planner::TextView(points).substr(
        match.start() + term.size(), written_at - match.start() - term.size());
    const bool blanks_only = std::ranges::all_of(between, py::is_space);
    if (blanks_only && value.start != written_at) continue;
    // So does one written onto the Chinese after it: 「sku yesterday销量」, 「asin l7d销量」.
    const planner::TextView written =
        planner::TextView(points).substr(value.start, value.end - value.start);
    const planner::TextView latin = written.substr(
        0, std::ranges::find_if(written, [](char32_t c) { return c > 0x7F; }) - written.begin());
    if (blanks_only && (planner::before_english_wording(written) == 0 ||
                        (!latin.empty() && planner::before_english_wording(latin) == 0))) {
      continue;
    }
    values.push_back(std::move(value));
  }
  return values;
}

std::optional<UnreadValue> unread_labeled_value(const py::Str& query,
                                                std::initializer_list<const char*> label_terms,
                                                bool value_read) {
  for (const char* term : label_terms) {
    const py::Pattern pattern(py::Pattern::escape(term) + BLANK_VALUE, py::Regex::IGNORE_CASE);
    for (const py::Match& match : pattern.find_all(query)) {
      if (const auto quoted = match.group("quoted"))
        return UnreadValue{quoted->slice(1, quoted->size() - 1).strip(), true};
      const py::Str marks = match.text("marks").strip();
      // 排名第2的国家是？ asks which one it is: a question mark that ends the question after 是
      // is no value left out.
      if (match.end() == query.size() &&
          ASKS_WHICH.full_match(match.text().slice(py::Str(term).size(), match.text().size())))
        continue;
      if (match.end() == query.size() || query.starts_with("的", match.end()))
        return UnreadValue{marks, true};
      // A word right after the copula is the value. After punctuation (「品类为《家居」,
      // 「部门为：九部」) it is one only when some reading of the question took a value.
      if (marks.empty() || value_read) continue;
      const auto word = VALUE_WORD.match(query, match.end());
      return UnreadValue{marks + (word ? word->text() : py::Str()), false};
    }
  }
  return std::nullopt;
}

std::optional<py::Str> short_labeled_value(const py::Str& query,
                                           std::initializer_list<const char*> label_terms) {
  for (const char* term : label_terms) {
    const py::Pattern pattern(py::Pattern::escape(term) + SHORT_VALUE, py::Regex::IGNORE_CASE);
    if (const auto match = pattern.search(query)) return match->text("value");
  }
  return std::nullopt;
}

py::Str spec_extract(const ComponentSpec& spec, const py::Str& query, bool labeled_only,
                     const Consumed& consumed, const planner::Spans& periods) {
  if (spec.extract != nullptr) return spec.extract(query, periods);
  if (const LabeledValue labelled = labeled_value_match(query, spec.label_terms, periods);
      !labelled.value.empty()) {
    return labelled.value;
  }
  if (labeled_only || spec.value_pattern == nullptr) return "";
  const std::vector<py::Str> values = patterned_values(spec, query, consumed);
  return values.empty() ? py::Str() : values.front();
}

}  // namespace kelvra::corvane
