#include "countries.h"

#include "../../common/english.h"
#include "../text.h"
#include "components.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

struct Country {
  const char* name;
  const char* code;  // the marketplace's code, in lower case; none outside a marketplace
  std::initializer_list<const char*> other_names;
};

// A name inside a longer one (印度 in 印度尼西亚, 沙特 in 沙特阿拉伯) belongs to the longer one.
// An English name stands as a word of its own: the japan of japanese is none.
// Short forms of one character (美站, 英区) stand only with 站 or 区; those that read as other
// words (西站, 法站 in 方法站内) are not read, and 日站 or 日亚 only where its 日 closes no day
// (周日站内).
// Staff name a site of the marketplace by its country and 亚: 美亚 is the American site. Where
// 亚马逊 goes on (美亚马逊, 今日亚马逊), the 亚 is the marketplace's own name (NOT_A_COUNTRY).
constexpr Country COUNTRIES[] = {
    {"美国", "us", {"美亚", "美站", "美区", "usa", "united states", "america", "american"}},
    {"加拿大", "ca", {"加亚", "加站", "canada", "canadian"}},
    {"墨西哥", "mx", {"墨站", "mexico", "mexican"}},
    {"巴西", "br", {"brazil"}},
    {"英国", "uk", {"英亚", "英站", "英区", "united kingdom", "britain", "british"}},
    {"德国", "de", {"德亚", "德站", "germany", "german"}},
    {"法国", "fr", {"france", "french"}},
    {"意大利", "it", {"italy", "italian"}},
    {"西班牙", "es", {"spain", "spanish"}},
    {"荷兰", "nl", {"netherlands"}},
    {"瑞典", "se", {"sweden"}},
    {"波兰", "pl", {"poland"}},
    {"比利时", "be", {"belgium"}},
    {"爱尔兰", "ie", {"ireland"}},
    {"土耳其", "tr", {}},
    {"日本", "jp", {"日亚", "日站", "日区", "japan", "japanese"}},
    {"澳大利亚", "au", {"澳洲", "澳站", "australia", "australian"}},
    {"新加坡", "sg", {"singapore"}},
    {"印度", "in", {"india", "indian"}},
    {"阿联酋", "ae", {"阿拉伯联合酋长国", "uae", "united arab emirates"}},
    {"沙特阿拉伯", "sa", {"沙特", "saudi arabia"}},
    {"埃及", "eg", {"egypt"}},
    {"南非", "za", {"south africa"}},
    {"印度尼西亚", nullptr, {"印尼"}},
    {"马来西亚", nullptr, {}},
    {"泰国", nullptr, {}},
    {"越南", nullptr, {}},
    {"菲律宾", nullptr, {}},
    {"韩国", nullptr, {"南韩"}},
    {"中国", nullptr, {}},
};

struct Region {
  const char* name;
  std::initializer_list<const char*> members;
  bool fixed;  // exactly these countries; else the members are only the marketplaces it holds
  const char* code = nullptr;
};

constexpr Region REGIONS[] = {
    {"美加", {"美国", "加拿大"}, true},
    {"美加墨", {"美国", "加拿大", "墨西哥"}, true},
    {"北美", {"美国", "加拿大", "墨西哥"}, true},
    {"north america", {"美国", "加拿大", "墨西哥"}, true},
    {"北美洲", {"美国", "加拿大", "墨西哥"}, true},
    {"日韩", {"日本", "韩国"}, true},
    {"欧洲",
     {"英国", "德国", "法国", "意大利", "西班牙", "荷兰", "瑞典", "波兰", "比利时", "爱尔兰"},
     false,
     "eu"},
    {"europe",
     {"英国", "德国", "法国", "意大利", "西班牙", "荷兰", "瑞典", "波兰", "比利时", "爱尔兰"},
     false},
    {"欧盟",
     {"德国", "法国", "意大利", "西班牙", "荷兰", "瑞典", "波兰", "比利时", "爱尔兰"},
     false},
    {"欧美",
     {"美国", "加拿大", "英国", "德国", "法国", "意大利", "西班牙", "荷兰", "瑞典", "波兰",
      "比利时", "爱尔兰"},
     false},
    {"中东", {"阿联酋", "沙特阿拉伯", "埃及", "土耳其"}, false},
    {"middle east", {"阿联酋", "沙特阿拉伯", "埃及", "土耳其"}, false},
    {"东南亚", {"新加坡", "马来西亚", "泰国", "越南", "印度尼西亚", "菲律宾"}, false},
    {"southeast asia", {"新加坡", "马来西亚", "泰国", "越南", "印度尼西亚", "菲律宾"}, false},
    {"亚太", {"日本", "澳大利亚", "新加坡", "印度", "韩国"}, false},
    {"南美", {"巴西"}, false},
    {"南美洲", {"巴西"}, false},
    {"拉美", {"墨西哥", "巴西"}, false},
    {"latin america", {"墨西哥", "巴西"}, false},
    {"south america", {"巴西"}, false},
    {"非洲", {"南非", "埃及"}, false},
};

// Words that hold a name without naming the country or region: goods, styles, currencies, and
// words that join 美 or 北 to what follows (完美加湿器, 东北美食), or 加, 美 or 澳 to what precedes
// (增加站外, 新加站点, 完美区, 港澳站).
constexpr const char* NOT_A_COUNTRY[] = {
    "中国风",     "中国结",   "中国红",     "意大利面",   "荷兰豆",   "巴西木",   "土耳其浴巾",
    "埃及棉",     "韩国风",   "日韩风",     "欧美风",     "美加净",   "非洲菊",   "澳大利亚元",
    "澳洲元",     "新加坡元", "墨西哥比索", "巴西雷亚尔", "印度卢比", "印尼盾",   "越南盾",
    "土耳其里拉", "瑞典克朗", "波兰兹罗提", "沙特里亚尔", "埃及镑",   "南非兰特", "美加工",
    "美加湿",     "美加热",   "美加厚",     "美加大",     "美加长",   "美加宽",   "美加高",
    "美加绒",     "美加购",   "美加强",     "美加固",     "美加重",   "美加速",   "美加价",
    "东北美",     "增加站",   "追加站",     "添加站",     "附加站",   "参加站",   "新加站",
    "叠加站",     "外加站",   "再加站",     "更加站",     "港澳站",   "完美区",   "完美站",
    "北美黑胡桃", "北美枫",   "南美白虾",   "泰国香米",   "南非醉茄", "欧洲杯",   "欧美尺码",
    "欧洲尺码",   "欧盟认证", "东南亚风",   "中东风",     "日韩款",   "美亚马逊", "加亚马逊",
    "英亚马逊",   "德亚马逊", "日亚马逊"};

// After a code, or after a code and a size (「US 10码」), marks that make it a currency, a
// standard of goods, a certificate or a team: 「US$」, 「UK尺码」, 「US插头」, 「CA认证」,
// 「IT部」.
constexpr const char* CODE_ATTRIBUTES[] = {"$",    "尺码", "码", "尺寸", "插头",
                                           "插座", "规",   "版", "款",   "标",
                                           "认证", "证",   "部", "组",   "团队"};

// Codes that are also words or names of their own (「IT类产品」, 「IN」, 「BE」, 「SE款」,
// 「IE浏览器」) stand for a country only before a word that makes them a marketplace: 「IT站」.
constexpr const char* CODES_THAT_ARE_WORDS[] = {"it", "in", "be", "se", "ie"};
constexpr const char* MARKETPLACE_MARKS[] = {"站", "市场"};

// The marketplaces that a seller names by their site, and the country each one sells in. A site
// inside a longer one (amazon.com in amazon.com.mx) is the longer one.
struct Site {
  const char* domain;
  const char* country;
};
constexpr Site MARKETPLACE_SITES[] = {
    {"amazon.com", "美国"},      {"amazon.ca", "加拿大"},       {"amazon.com.mx", "墨西哥"},
    {"amazon.com.br", "巴西"},   {"amazon.co.uk", "英国"},      {"amazon.de", "德国"},
    {"amazon.fr", "法国"},       {"amazon.it", "意大利"},       {"amazon.es", "西班牙"},
    {"amazon.nl", "荷兰"},       {"amazon.se", "瑞典"},         {"amazon.pl", "波兰"},
    {"amazon.com.be", "比利时"}, {"amazon.ie", "爱尔兰"},       {"amazon.com.tr", "土耳其"},
    {"amazon.co.jp", "日本"},    {"amazon.com.au", "澳大利亚"}, {"amazon.sg", "新加坡"},
    {"amazon.in", "印度"},       {"amazon.ae", "阿联酋"},       {"amazon.sa", "沙特阿拉伯"},
    {"amazon.eg", "埃及"},       {"amazon.co.za", "南非"},
};

// Inside a code such as SKU-DE-01 or a_us_b, these join its parts.
constexpr bool is_joiner(char32_t c) { return c == '-' || c == '_' || c == '.'; }

const Country* country_named(std::string_view name) {
  const auto found = std::ranges::find_if(
      COUNTRIES, [&](const Country& country) { return std::string_view(country.name) == name; });
  return found == std::end(COUNTRIES) ? nullptr : &*found;
}

std::span<const char* const> only(const Country& country) { return {&country.name, 1}; }
std::span<const char* const> members_of(const Region& region) {
  return {region.members.begin(), region.members.size()};
}

// The countries that a marketplace code names (us, eu), in lower case.
std::optional<CountryMention> coded(const py::Str& code, py::Str written) {
  for (const Country& country : COUNTRIES) {
    if (country.code != nullptr && code == py::Str(country.code))
      return CountryMention{std::move(written), {}, only(country)};
  }
  for (const Region& region : REGIONS) {
    if (region.code != nullptr && code == py::Str(region.code))
      return CountryMention{std::move(written), {}, members_of(region), region.fixed};
  }
  return std::nullopt;
}

// Whether the code at [start, end) stands as a word of its own. `reading` is the question in its
// normalised component form, `cased` the same before case folding, when that keeps every offset.
bool stands_as_code(std::u32string_view reading, std::u32string_view cased, std::size_t start,
                    std::size_t end) {
  const std::size_t size = reading.size();
  if (start >= 2 && is_joiner(reading[start - 1]) && py::is_ascii_alnum(reading[start - 2]))
    return false;
  if (end + 1 < size && is_joiner(reading[end]) && py::is_ascii_alnum(reading[end + 1]))
    return false;
  std::size_t next = end;
  while (next < size && py::is_space(reading[next])) ++next;
  const std::u32string_view code = reading.substr(start, end - start);
  const auto starts_here = [&](const char* word) {
    return reading.substr(next).starts_with(py::Str(word).code_points());
  };
  const bool also_a_word = std::ranges::any_of(
      CODES_THAT_ARE_WORDS, [&](const char* word) { return code == py::Str(word).code_points(); });
  if (also_a_word && !std::ranges::any_of(MARKETPLACE_MARKS, starts_here)) return false;
  std::size_t sized = next;
  while (sized < size && (py::is_ascii_digit(reading[sized]) || reading[sized] == '.')) ++sized;
  while (sized < size && py::is_space(reading[sized])) ++sized;
  if (std::ranges::any_of(CODE_ATTRIBUTES, [&](const char* word) {
        const std::u32string mark = py::Str(word).code_points();
        return reading.substr(next).starts_with(mark) || reading.substr(sized).starts_with(mark);
      }))
    return false;
  // Written in capitals, a code is one; in lower case only outside a phrase of Latin words, where
  // 「sales in US」 holds no India.
  if (!cased.empty() && std::all_of(cased.begin() + start, cased.begin() + end, py::is_ascii_upper))
    return true;
  std::size_t before = start;
  while (before > 0 && py::is_space(reading[before - 1])) --before;
  return !(before > 0 && py::is_ascii_letter(reading[before - 1])) &&
         !(next < size && py::is_ascii_letter(reading[next]));
}

void add_codes(const py::Str& reading, const py::Str& unfolded,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  const std::u32string cased =
      unfolded.size() == reading.size() ? unfolded.code_points() : std::u32string();
  for (std::size_t start = 0; start < text.size();) {
    if (!py::is_ascii_alnum(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && py::is_ascii_alnum(text[end])) ++end;
    const py::Str word = reading.slice(start, end);
    auto mention = coded(word, cased.empty() ? word : unfolded.slice(start, end));
    if (mention && stands_as_code(text, cased, start, end)) {
      mention->at = {start, end};
      mentions.push_back(*mention);
    }
    start = end;
  }
}

// The sites of marketplaces, where no letter or digit goes on after them: amazon.de, Amazon.co.jp.
void add_sites(const py::Str& reading, const py::Str& unfolded,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  const py::Str& shown = unfolded.size() == reading.size() ? unfolded : reading;
  for (const Site& site : MARKETPLACE_SITES) {
    for (const planner::Span& span : all_occurrences(reading, site.domain)) {
      if (span.end < text.size() && py::is_ascii_alnum(text[span.end])) continue;
      mentions.push_back(
          {shown.slice(span.start, span.end), span, only(*country_named(site.country))});
    }
  }
}

// Before 日, these make a day of it: 周日, 今日, 12日, 星期日, 工作日, 节假日.
constexpr std::u32string_view DAY_BEFORE_RI =
    U"周今昨明每当次节生假平前后近某整单同本翌隔全半终末元期拜作首逐这那该上下几"
    U"0123456789〇零一二两三四五六七八九十廿";
// After 日区, these make another word of 区: 按日区分, 日区间, 日区别.
constexpr std::u32string_view WORD_AFTER_RIQU = U"分间别域";

// `unfolded` is the question before case folding, which quotes an English name as written.
void add_names(const py::Str& reading, const py::Str& unfolded, const char* name,
               std::span<const char* const> countries, bool fixed,
               std::vector<CountryMention>& mentions) {
  const std::u32string text = reading.code_points();
  const bool latin = py::is_ascii_lower(static_cast<unsigned char>(name[0]));
  const auto letter_at = [&](std::size_t at) {
    return at < text.size() && py::is_ascii_letter(text[at]);
  };
  // An English name that goes on into a word of no country is part of a longer name: 「Japan
  // Style系列」 and 「American Tourister」 name no country, 「Japan Germany」 two.
  const auto starts_a_name = [&](std::size_t end) {
    const planner::TextView next = planner::name_word_after(text, end);
    return !next.empty() && !country_mention_of(py::Str(next));
  };
  const bool day_like = std::string_view(name) == "日站" || std::string_view(name) == "日区" ||
                        std::string_view(name) == "日亚";
  for (const planner::Span& span : all_occurrences(reading, name)) {
    if (latin && ((span.start > 0 && letter_at(span.start - 1)) || letter_at(span.end) ||
                  starts_a_name(span.end))) {
      continue;
    }
    if (day_like && span.start > 0 &&
        DAY_BEFORE_RI.find(text[span.start - 1]) != DAY_BEFORE_RI.npos)
      continue;
    if (day_like && span.end < text.size() && text[span.end - 1] == U'区' &&
        WORD_AFTER_RIQU.find(text[span.end]) != WORD_AFTER_RIQU.npos)
      continue;
    const py::Str& written = unfolded.size() == reading.size() ? unfolded : reading;
    mentions.push_back(
        {latin ? written.slice(span.start, span.end) : py::Str(name), span, countries, fixed});
  }
}

// The normalised forms in which an authorised value spells a country: 美国, 美国站, us, us站.
std::vector<py::Str> spellings(const char* name) {
  std::vector<py::Str> forms{py::Str(name)};
  if (const Country* country = country_named(name)) {
    for (const char* other : country->other_names) forms.emplace_back(other);
    if (country->code != nullptr) forms.emplace_back(country->code);
  }
  const std::size_t plain = forms.size();
  for (std::size_t index = 0; index < plain; ++index) {
    if (!forms[index].ends_with("站")) forms.push_back(forms[index] + "站");
  }
  return forms;
}

}  // namespace

std::optional<py::Str> site_nickname_note(const py::Str& written) {
  if (written.size() != 2 || !written.ends_with("亚")) return std::nullopt;
  const auto mention = country_mention_of(written);
  if (!mention || mention->countries.size() != 1) return std::nullopt;
  const py::Str country(mention->countries.front());
  return py::format("“{}”指亚马逊{}站，本次按国家“{}”查询。", written, country, country);
}

std::vector<CountryMention> country_mentions(const py::Str& query,
                                             const planner::Spans& elsewhere) {
  const py::Str reading = normalize_component_value(query);
  const py::Str unfolded = query.nfkc().strip();
  std::vector<CountryMention> found;
  for (const Country& country : COUNTRIES) {
    add_names(reading, unfolded, country.name, only(country), true, found);
    for (const char* other : country.other_names)
      add_names(reading, unfolded, other, only(country), true, found);
  }
  for (const Region& region : REGIONS)
    add_names(reading, unfolded, region.name, members_of(region), region.fixed, found);
  add_codes(reading, unfolded, found);
  add_sites(reading, unfolded, found);

  planner::Spans others = elsewhere;
  for (const char* word : NOT_A_COUNTRY)
    std::ranges::copy(all_occurrences(reading, word), std::back_inserter(others));
  for (const CountryMention& mention : found) others.push_back(mention.at);
  std::vector<CountryMention> own;
  for (const CountryMention& mention : found) {
    const bool part_of_other = std::ranges::any_of(
        others, [&](const planner::Span& place) { return strictly_inside(mention.at, place); });
    if (!part_of_other) own.push_back(mention);
  }
  std::ranges::stable_sort(own, {}, [](const CountryMention& mention) { return mention.at.start; });
  return own;
}

std::optional<CountryMention> country_mention_of(const py::Str& text) {
  const py::Str written = text.nfkc().strip();
  const py::Str whole = normalize_component_value(text);
  for (const py::Str& form : {whole, whole.remove_suffix("站"), whole.remove_suffix("区")}) {
    for (const Country& country : COUNTRIES) {
      const bool named = form == py::Str(country.name) ||
                         std::ranges::any_of(country.other_names, [&](const char* other) {
                           return form == py::Str(other);
                         });
      if (named) return CountryMention{written, {}, only(country)};
    }
    for (const Region& region : REGIONS) {
      if (form == py::Str(region.name))
        return CountryMention{written, {}, members_of(region), region.fixed};
    }
    if (auto mention = coded(form, written)) return mention;
  }
  for (const Site& site : MARKETPLACE_SITES) {
    if (whole == py::Str(site.domain))
      return CountryMention{written, {}, only(*country_named(site.country))};
  }
  return std::nullopt;
}

CountryReading read_countries(const std::vector<CountryMention>& mentions,
                              const py::List& authorised, const Refusals* refused) {
  CountryReading reading;
  for (const CountryMention& mention : mentions) {
    std::vector<py::Str> found;
    bool whole = mention.fixed;
    for (const char* country : mention.countries) {
      const std::vector<py::Str> forms = spellings(country);
      std::size_t values = 0;
      for (const py::Object& item : authorised) {
        const py::Str value = item.str();
        if (!contains(forms, normalize_component_value(value))) continue;
        ++values;
        append_unique(found, value);
      }
      whole = whole && values == 1;
    }
    if (refused != nullptr && refused->refuses_at(mention.at)) {
      append_unique(found.empty() ? reading.absent : reading.excluded, mention.written);
      if (!found.empty() && whole) reading.left_out.push_back({mention.written, found});
    } else if (whole) {
      reading.settled.push_back({mention.written, found});
    } else {
      append_unique(reading.unsettled, mention.written);
      for (const py::Str& value : found) append_unique(reading.seen, value);
    }
  }
  return reading;
}

std::vector<py::Str> CountryReading::values() const {
  std::vector<py::Str> all;
  for (const Settled& mention : settled) {
    for (const py::Str& value : mention.values) append_unique(all, value);
  }
  return all;
}

std::vector<py::Str> CountryReading::written() const {
  std::vector<py::Str> all;
  for (const Settled& mention : settled) append_unique(all, mention.written);
  return all;
}

void CountryReading::unsettle_unless_among(const std::vector<py::Str>& filtered) {
  std::erase_if(settled, [&](const Settled& mention) {
    if (std::ranges::all_of(mention.values,
                            [&](const py::Str& value) { return contains(filtered, value); }))
      return false;
    append_unique(unsettled, mention.written);
    for (const py::Str& value : mention.values) append_unique(seen, value);
    return true;
  });
}

}  // namespace kelvra::corvane
