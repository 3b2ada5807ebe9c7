// The names of the countries, regions and marketplace sites that the country reader reads, and
// the words around a name or a code that make it no country.
#pragma once

#include <initializer_list>

namespace kelvra::corvane::country_words {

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
inline constexpr Country COUNTRIES[] = {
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

inline constexpr Region REGIONS[] = {
    {"美加", {"美国", "加拿大"}, true},
    {"美加墨", {"美国", "加拿大", "墨西哥"}, true},
    {"北美", {"美国", "加拿大", "墨西哥"}, true},
    {"north america", {"美国", "加拿大", "墨西哥"}, true},
    {"北美洲", {"美国", "加拿大", "墨西哥"}, true},
    {"日韩", {"日本", "韩国"}, true},
    {"美日", {"美国", "日本"}, true},
    {"美加日", {"美国", "加拿大", "日本"}, true},
    {"美日加", {"美国", "日本", "加拿大"}, true},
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
inline constexpr const char* NOT_A_COUNTRY[] = {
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
    "英亚马逊",   "德亚马逊", "日亚马逊",   "完美日",     "美日销",   "美日均",   "美日常",
    "美日用",     "美日系"};

// After a code, or after a code and a size (「US 10码」), marks that make it a currency, a
// standard of goods, a certificate or a team: 「US$」, 「UK尺码」, 「US插头」, 「CA认证」,
// 「IT部」.
inline constexpr const char* CODE_ATTRIBUTES[] = {"$",    "尺码", "码", "尺寸", "插头",
                                                  "插座", "规",   "版", "款",   "标",
                                                  "认证", "证",   "部", "组",   "团队"};

// Codes that are also words or names of their own (「IT类产品」, 「IN」, 「BE」, 「SE款」,
// 「IE浏览器」) stand for a country only before a word that makes them a marketplace: 「IT站」.
inline constexpr const char* CODES_THAT_ARE_WORDS[] = {"it", "in", "be", "se", "ie"};
inline constexpr const char* MARKETPLACE_MARKS[] = {"站", "市场"};

// The marketplaces that a seller names by their site, and the country each one sells in. A site
// inside a longer one (amazon.com in amazon.com.mx) is the longer one.
struct Site {
  const char* domain;
  const char* country;
};
inline constexpr Site MARKETPLACE_SITES[] = {
    {"amazon.com", "美国"},      {"amazon.ca", "加拿大"},       {"amazon.com.mx", "墨西哥"},
    {"amazon.com.br", "巴西"},   {"amazon.co.uk", "英国"},      {"amazon.de", "德国"},
    {"amazon.fr", "法国"},       {"amazon.it", "意大利"},       {"amazon.es", "西班牙"},
    {"amazon.nl", "荷兰"},       {"amazon.se", "瑞典"},         {"amazon.pl", "波兰"},
    {"amazon.com.be", "比利时"}, {"amazon.ie", "爱尔兰"},       {"amazon.com.tr", "土耳其"},
    {"amazon.co.jp", "日本"},    {"amazon.com.au", "澳大利亚"}, {"amazon.sg", "新加坡"},
    {"amazon.in", "印度"},       {"amazon.ae", "阿联酋"},       {"amazon.sa", "沙特阿拉伯"},
    {"amazon.eg", "埃及"},       {"amazon.co.za", "南非"},
};

}  // namespace kelvra::corvane::country_words
