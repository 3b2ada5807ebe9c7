#include "components.h"

#include "../text.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

constexpr py::Regex DEPARTMENT_NUMBER_RE{R"((?:项目)?[零〇一二三四五六七八九十百\d]+部)"};
constexpr py::Regex DEPARTMENT_LABEL_RE{
    R"(部门\s*(?P<copula>为|是|=|：|:)?\s*(?P<value>[\u4e00-\u9fffA-Za-z0-9_-]{2,30}))"};
constexpr py::Regex DEPARTMENT_ANALYSIS_RE{
    R"((?:分析|查询|获取|查看)\s*([\u4e00-\u9fffA-Za-z0-9_-]{2,30}?)的(?:数据|情况))"};
constexpr py::Regex DEPARTMENT_WIDE_SUFFIX_RE{"[\u4e00-\u9fffA-Za-z0-9]{1,6}部"};
constexpr py::Regex DEPARTMENT_NOISE_PREFIX_RE{
    R"(^(?:(?:近|最近|过去)?\d+(?:天|日|周|个月|月|季度|年)|(?:近|最近|过去)?[一二三四五六七八九十两]+(?:天|日|周|个月|月|季度|年)|[本上下今昨明去前](?:天|日|周|月|季度|年|半年)|请|麻烦|帮我|帮忙|我想|我要|需要|查询|查一下|查下|查看|查|看看|看下|看|获取|拉取|统计|分析|对比|比较|汇总|导出|展示|给出|计算|一下|的|地|和|与|及|或|在|按|把|给))"};
constexpr py::Regex NUMBERED_DEPARTMENT_SHAPE{R"((项目)?([零〇一二三四五六七八九十百\d]+)部)"};
constexpr py::Regex TIME_PHRASE{R"((?:本|上|下)?(?:月|周|季度|年)|近\d+(?:天|日))"};
// A label that groups by department rather than naming one: 「按部门汇总」, 「各部门」, 「全部门」;
// or that is followed by no name at all: 「部门的销量」, 「部门维度」.
constexpr py::Regex GROUPING_BEFORE_LABEL{"(?:按|按照|各|各个|每个|每|所有|全|分)$"};
constexpr py::Regex NO_NAME_AFTER_LABEL{"^(?:的|维度)"};

constexpr py::Regex VALUE_SEPARATOR{R"(\s*(?:、|,|，|/|或|和|与)\s*)"};
constexpr const char* LABEL_COPULA = R"(\s*(?:为|是|=|＝|：|:|等于)\s*)";
// A quoted value is taken whole; otherwise the shortest run that a boundary follows.
constexpr const char* LABEL_VALUE =
    R"re((?:“(?P<q1>[^”]{1,40})”|「(?P<q2>[^」]{1,40})」|"(?P<q3>[^"]{1,40})"|'(?P<q4>[^']{1,40})')re"
    R"re(|(?P<plain>[\u4e00-\u9fffA-Za-z0-9_\-\.]{2,40}?)(?=的|地|，|,|。|；|;|、|/|\s|和|与|或|下|里|中|所有|全部|$)))re";
constexpr const char* QUOTE_GROUPS[] = {"q1", "q2", "q3", "q4", "plain"};
// Further words of a Latin value after blanks: 「品牌是Zeta Pro的」 names Zeta Pro, not Zeta.
constexpr py::Regex LATIN_VALUE_WORDS{R"((?:[ \t]+[A-Za-z0-9&][A-Za-z0-9&_\-\.]*)+)"};
constexpr py::Regex LATIN_VALUE_END{"[A-Za-z0-9]$"};

// After a label: its copula, then a value of punctuation only, in quotes or bare.
constexpr const char* BLANK_VALUE =
    R"re(\s*(?:为|是|=|＝|：|:|等于)\s*(?:(?P<quoted>“\W*?”|「\W*?」|『\W*?』|"\W*?")re"
    R"re(|'\W*?'|‘\W*?’|（\W*?）|\(\W*?\)|【\W*?】|《\W*?》)|(?P<marks>\W*?)(?=\w|$)))re";
constexpr const char* SHORT_VALUE = R"(\s*(?:为|是|=|＝|：|:|等于)\s*(?P<value>\w)(?=\W|的|$))";
constexpr py::Regex VALUE_WORD{R"((?:[^\W的]|[-.])+)"};

constexpr py::Regex ASIN_TOKEN_RE{"(?<![0-9A-Za-z])[0-9A-Za-z]{9,20}(?![0-9A-Za-z])"};
constexpr py::Regex ASIN_SHAPE{"B[0-9A-Z]{9}"};

// Words after which a value is excluded rather than asked for.
constexpr const char* NEGATION_CUES[] = {
    "排除", "不是", "不为", "不含", "不包含", "不包括", "除了", "除去", "去掉", "去除",
    "剔除", "不要", "不看", "非",   "不等于", "!=",     "≠",    "<>",   "除"};
// Words after which the value before them is excluded: 「美国以外」, 「九部除外」.
constexpr const char* TRAILING_NEGATION_CUES[] = {"以外", "之外", "除外"};

constexpr const char* DEPARTMENT_SUFFIX_STOPWORDS[] = {
    "全部", "内部", "外部", "局部", "大部", "各部", "多部", "东部", "西部", "南部", "北部",
    "中部", "上部", "下部", "前部", "后部", "顶部", "底部", "头部", "尾部", "根部", "俱乐部",
    "干部", "总部", "颈部", "肩部", "背部", "腰部", "腹部", "胸部", "臀部", "腿部", "膝部",
    "脚部", "足部", "手部", "腕部", "面部", "脸部", "眼部", "鼻部", "唇部", "耳部"};

std::optional<char> chinese_digit(char32_t c) {
  constexpr std::pair<char32_t, char> DIGITS[] = {
      {U'零', '0'}, {U'〇', '0'}, {U'一', '1'}, {U'二', '2'}, {U'三', '3'}, {U'四', '4'},
      {U'五', '5'}, {U'六', '6'}, {U'七', '7'}, {U'八', '8'}, {U'九', '9'}};
  for (const auto& [chinese, digit] : DIGITS) {
    if (c == chinese) return digit;
  }
  return std::nullopt;
}

py::Str arabic_department_number(const py::Str& number) {
  const std::u32string points = number.code_points();
  if (points.size() == 1) {
    if (const auto digit = chinese_digit(points[0])) return py::Str(std::string(1, *digit));
    if (points[0] == U'十') return "10";
  }
  if (points.size() == 2) {
    if (points[0] == U'十') {
      if (const auto digit = chinese_digit(points[1])) return py::Str(std::string{'1', *digit});
    }
    if (points[1] == U'十') {
      if (const auto digit = chinese_digit(points[0])) return py::Str(std::string{*digit, '0'});
    }
  }
  return number;
}

bool ends_with_any(const py::Str& text, std::span<const char* const> words) {
  return std::ranges::any_of(words, [&](const char* word) { return text.ends_with(word); });
}

bool starts_with_any(const py::Str& text, std::span<const char* const> words) {
  return std::ranges::any_of(words, [&](const char* word) { return text.starts_with(word); });
}

py::Str department_label_value(const py::Str& query) {
  for (const py::Match& match : DEPARTMENT_LABEL_RE.find_all(query)) {
    const bool grouping = !match.group("copula") &&
                          (GROUPING_BEFORE_LABEL.search(query.head(match.start())).has_value() ||
                           NO_NAME_AFTER_LABEL.search(match.text("value")).has_value());
    if (!grouping) return match.text("value");
  }
  return "";
}

std::vector<const char*> longest_first(std::initializer_list<const char*> terms) {
  std::vector<const char*> ordered(terms);
  std::ranges::stable_sort(ordered, std::greater<>(),
                           [](const char* term) { return py::Str(term).size(); });
  return ordered;
}

}  // namespace

TextFunction ComponentSpec::normalizer() const {
  return normalize != nullptr ? normalize : &normalize_component_value;
}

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
       true},
      {"country_name",
       "国家",
       {"国家", "站点", "country", "country_name"},
       nullptr,
       nullptr,
       nullptr,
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
       R"([A-Za-z0-9]{2,}(?:-[A-Za-z0-9]{2,}){2,})"},
      {"qm_sku",
       "公司SKU",
       {"公司sku", "qm_sku", "qmsku"},
       nullptr,
       nullptr,
       "[A-Z]{2,}[0-9]{4,}[A-Z0-9]*"},
      {"model",
       "产品型号",
       {"产品型号", "型号", "model"},
       nullptr,
       nullptr,
       "[A-Za-z]{2,}-[A-Za-z0-9]{2,}(?:-[A-Za-z0-9]{1,})*"},
      {"pmc_code",
       "物控编码",
       {"物控编码", "物控码", "pmc_code", "pmc"},
       nullptr,
       nullptr,
       R"([0-9]{2,}\.[0-9]{4,})"},
      {"spu", "SPU", {"spu"}, nullptr, nullptr, "[A-Z]{2,}-[0-9]{2,}"},
      {"product_name", "产品名称", {"产品名称", "商品名称", "product_name"}},
  };
  return SPECS;
}

py::Str normalize_component_value(const py::Str& value) { return value.nfkc().strip().casefold(); }

py::Str normalize_department_value(const py::Str& value) {
  const py::Str normalized = normalize_enum(value);
  const auto match = NUMBERED_DEPARTMENT_SHAPE.full_match(normalized);
  if (!match) return normalized;
  return match->text(1) + arabic_department_number(match->text(2)) + "部";
}

py::Str extract_requested_department_value(const py::Str& query) {
  if (const auto match = DEPARTMENT_NUMBER_RE.search(query)) return match->text();
  if (const py::Str labelled = department_label_value(query); !labelled.empty()) return labelled;
  if (const auto match = DEPARTMENT_ANALYSIS_RE.search(query)) {
    const py::Str candidate = match->text(1);
    if (!TIME_PHRASE.full_match(candidate)) return candidate;
  }
  return extract_wide_suffix_department_value(query);
}

py::Str extract_wide_suffix_department_value(const py::Str& query) {
  for (const py::Match& match : DEPARTMENT_WIDE_SUFFIX_RE.find_all(query)) {
    if (query.starts_with("门", match.end())) continue;  // the label 部门, not a name ending in 部
    py::Str candidate = match.text();
    while (const auto noise = DEPARTMENT_NOISE_PREFIX_RE.match(candidate)) {
      if (noise->end() == 0) break;
      candidate = candidate.slice(noise->end());
    }
    if (candidate.size() < 2 || ends_with_any(candidate, DEPARTMENT_SUFFIX_STOPWORDS)) continue;
    return candidate;
  }
  return "";
}

std::vector<py::Str> numbered_departments(const py::Str& query) {
  std::vector<py::Str> found;
  for (const py::Match& match : DEPARTMENT_NUMBER_RE.find_all(query)) {
    append_unique(found, match.text());
  }
  return found;
}

py::Str labelled_department(const py::Str& query) { return department_label_value(query); }

py::Str last_list_item(const py::Str& text) {
  std::size_t start = 0;
  for (const py::Match& match : VALUE_SEPARATOR.find_all(text)) start = match.end();
  return text.slice(start);
}

LabeledValue labeled_value_match(const py::Str& query,
                                 std::initializer_list<const char*> label_terms) {
  for (const char* term : longest_first(label_terms)) {
    const py::Pattern pattern(py::Pattern::escape(term) + LABEL_COPULA + LABEL_VALUE,
                              py::Regex::IGNORE_CASE);
    const auto match = pattern.search(query);
    if (!match) continue;
    for (const char* group : QUOTE_GROUPS) {
      const auto value = match->group(group);
      if (!value) continue;
      const bool plain = group == QUOTE_GROUPS[4];
      py::Str text = *value;
      std::size_t end = match->end(group) + (plain ? 0 : 1);
      if (plain && LATIN_VALUE_END.search(text)) {
        if (const auto more = LATIN_VALUE_WORDS.match(query, end)) {
          text += more->text();
          end = more->end();
        }
      }
      return {text.strip(), VALUE_SEPARATOR.match(query, end).has_value()};
    }
  }
  return {};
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
      const py::Str rest = query.slice(match.end());
      if (rest.empty() || rest.starts_with("的")) return UnreadValue{marks, true};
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
                     const py::Set& consumed) {
  if (spec.extract != nullptr) return spec.extract(query);
  if (const LabeledValue labelled = labeled_value_match(query, spec.label_terms);
      !labelled.value.empty()) {
    return labelled.value;
  }
  if (labeled_only || spec.value_pattern == nullptr) return "";
  const std::vector<py::Str> values = patterned_values(spec, query, consumed);
  return values.empty() ? py::Str() : values.front();
}

std::vector<py::Str> patterned_values(const ComponentSpec& spec, const py::Str& query,
                                      const py::Set& consumed) {
  std::vector<py::Str> values;
  if (spec.value_pattern == nullptr) return values;
  const py::Pattern pattern(spec.value_pattern);
  for (const py::Match& match : pattern.find_all(query.nfkc())) {
    const py::Str value = match.text().strip();
    const py::Str normalized = normalize_component_value(value);
    const bool used =
        !normalized.empty() && std::ranges::any_of(py::each(consumed), [&](const py::Object& item) {
          return item.as<py::Str>().contains(normalized);
        });
    if (!used) append_unique(values, value);
  }
  return values;
}

bool value_already_consumed(const py::Str& normalized_value, const py::Set& consumed) {
  if (normalized_value.empty()) return true;
  const auto parts = normalized_value.split_once("-");
  const py::Str main = parts ? parts->before : normalized_value;
  for (const py::Object& item : py::each(consumed)) {
    const py::Str text = item.as<py::Str>();
    if (text == normalized_value || text.contains(normalized_value) || text == main) return true;
  }
  return false;
}

py::Set generic_slot_terms() {
  py::Object rules;
  try {
    rules = load_rules_resource();
  } catch (const py::Error& error) {
    if (!error.is(py::OSError, py::ValueError)) throw;
    return py::Set();
  }
  py::Set terms;
  const auto add = [&](const py::Object& text) {
    const py::Str normalized = normalize_component_value(text.as<py::Str>());
    if (!normalized.empty()) terms.add(normalized);
  };
  const auto section = [&](const char* key) {
    const py::Object value = rules.get(key);
    return value.truthy() ? value.as<py::Dict>() : py::Dict();
  };
  for (const auto& slot : section("slots")) {
    if (!slot.value.is<py::Dict>()) continue;
    for (const auto& record : slot.value.as<py::Dict>()) {
      if (!record.value.is<py::Dict>()) continue;
      for (const py::Object& term : py::each(record.value.get("terms").or_else(py::List())))
        add(term);
    }
  }
  for (const auto& field : section("filter_fields")) {
    for (const py::Object& name : py::each(field.value.or_else(py::List()))) add(name);
  }
  for (const auto& domain : section("domains")) {
    if (!domain.value.is<py::Dict>()) continue;
    for (const py::Object& term : py::each(domain.value.get("terms").or_else(py::List())))
      add(term);
  }
  return terms;
}

bool is_asin_like(const py::Str& token) {
  const py::Str value = token.upper();
  if (ASIN_SHAPE.full_match(value)) return true;
  if (!value.empty() && value.is_digit()) return true;
  if (value.size() != 10) return false;
  bool digit = false, letter = false;
  for (const char32_t c : value) {
    const py::Str one(c);
    if (one.is_digit()) {
      digit = true;
    } else if (one.call("isalpha").truthy()) {
      letter = true;
    } else {
      return false;
    }
  }
  return digit && letter;
}

std::vector<py::Str> extract_asin_values(const py::Str& query) {
  std::vector<py::Str> values;
  for (const py::Match& match : ASIN_TOKEN_RE.find_all(query.nfkc())) {
    if (is_asin_like(match.text())) append_unique(values, match.text().upper());
  }
  return values;
}

bool is_strict_asin(const py::Str& value) {
  return ASIN_SHAPE.full_match(value) &&
         std::ranges::any_of(value, [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

bool every_occurrence_negated(const py::Str& text, const py::Str& needle) {
  if (needle.empty()) return false;
  bool found = false;
  for (auto at = text.find(needle); at; at = text.find(needle, *at + 1)) {
    found = true;
    const py::Str before = text.head(*at).rstrip();
    const bool negated =
        ends_with_any(before, NEGATION_CUES) ||
        ends_with_any(before.rstrip(":：=").rstrip(), NEGATION_CUES) ||
        starts_with_any(text.slice(*at + needle.size()).lstrip(), TRAILING_NEGATION_CUES);
    if (!negated) return false;
  }
  return found;
}

}  // namespace kelvra::corvane
