#include "lacking_fields.h"

#include <algorithm>

#include "../text.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
namespace {

enum Attribute : std::size_t {
  owner,
  category,
  region,
  warehouse,
  colour,
  size,
  brand,
  hours,
  price,
  buyer,
  order_kind
};

constexpr LackingField ATTRIBUTES[] = {
    {"负责人", {U"负责人", U"运营", U"销售员"}, "没有负责人字段，不能按谁负责来筛选或拆分"},
    {"类目", {U"类目", U"品类", U"分类"}, "没有类目字段，不能按类目来筛选或拆分"},
    {"国家以下的地区（州、省、城市）",
     {U"州", U"省", U"城市", U"地区", U"区域"},
     "没有国家以下的地区字段，地区最细只到国家，不能按州、省或城市来筛选或拆分"},
    {"仓库", {U"仓库", U"仓"}, "没有仓库字段，不能按仓库来筛选或拆分"},
    {"颜色", {U"颜色", U"款式"}, "没有颜色字段，不能按颜色来筛选或拆分"},
    {"尺码", {U"尺码", U"尺寸", U"规格"}, "没有尺码字段，不能按尺码来筛选或拆分"},
    {"品牌", {U"品牌", U"brand"}, "没有品牌字段，不能按品牌来筛选或拆分"},
    {"一天之内的时段",
     {U"小时", U"时段", U"时间点"},
     "最细只到天，没有一天之内的时段，不能按几点到几点来查：可改问整天的数值"},
    {"商品的标价",
     {U"售价", U"价格", U"定价"},
     "没有售价，行里只有卖出的金额和件数：可改问一段时间的均价（销售额 ÷ 销量）"},
    {"买家", {U"买家", U"顾客", U"客户"}, "没有买家字段，不能按买家来筛选或拆分"},
    {"订单类型",
     {U"订单类型", U"订单类别", U"订单种类"},
     "没有订单类型字段，数值是各类订单合在一起的，不能按订单类型来筛选或拆分"},
};

struct AttributeWord {
  std::u32string_view word;
  Attribute attribute;
};

// The words, normalised, by which staff name each attribute or one of its values: 下午3点到6点 is a
// time of day. 州 and 省 end
// the name of a region (加州, 德州, 纽约州, 广东省); 色 ends a colour (红色, 黑色款). 地区 alone
// may mean the country, and 仓 alone stands in 清仓: neither is read.
constexpr AttributeWord ATTRIBUTE_WORDS[] = {
    {U"负责人", owner},     {U"负责", owner},         {U"对接人", owner},     {U"运营", owner},
    {U"类目", category},    {U"品类", category},      {U"分类", category},    {U"类别", category},
    {U"州", region},        {U"省", region},          {U"城市", region},      {U"美西", region},
    {U"美东", region},      {U"美南", region},        {U"美北", region},      {U"美中", region},
    {U"关东", region},      {U"关西", region},        {U"东京都", region},    {U"北海道", region},
    {U"海外仓", warehouse}, {U"第三方仓", warehouse}, {U"三方仓", warehouse}, {U"仓库", warehouse},
    {U"颜色", colour},      {U"色", colour},          {U"尺码", size},        {U"尺寸", size},
    {U"码数", size},        {U"品牌", brand},         {U"上午", hours},       {U"下午", hours},
    {U"中午", hours},       {U"晚上", hours},         {U"凌晨", hours},       {U"傍晚", hours},
    {U"早上", hours},       {U"夜里", hours},         {U"深夜", hours},       {U"半夜", hours},
    {U"小时", hours},       {U"时段", hours},         {U"点到", hours},       {U"售价", price},
    {U"价格", price},       {U"定价", price},         {U"标价", price},       {U"买家", buyer},
    {U"顾客", buyer},       {U"消费者", buyer},
};

// Words that hold one of those words and name no attribute: 销量最出色 is the best seller,
// 有起色 a rise, 运营数据 the figures themselves, and 按国家分类统计 a breakdown by the country.
constexpr std::u32string_view NO_ATTRIBUTE_WORDS[] = {
    U"出色",     U"特色",     U"起色",     U"角色",     U"逊色",     U"成色",
    U"运营数据", U"运营情况", U"运营报表", U"运营指标", U"分类统计", U"分类汇总",
    U"分类列出", U"分类显示", U"分类展示", U"分类看"};

// Whether the word found at `at` of `text` is part of one of the words above.
bool names_no_attribute(planner::TextView text, std::size_t at, std::u32string_view word) {
  return std::ranges::any_of(NO_ATTRIBUTE_WORDS, [&](std::u32string_view other) {
    const std::size_t inside = other.find(word);
    return inside != other.npos && inside <= at && text.substr(at - inside, other.size()) == other;
  });
}

// What may follow the attribute in one passage and is no part of it.
constexpr std::u32string_view TRAILING = U"各每都的也和与";

bool held_by(const LackingField& field, const std::vector<py::Str>& labels) {
  return std::ranges::any_of(labels, [&](const py::Str& label) {
    const planner::Text text = normalize(label).code_points();
    return std::ranges::any_of(field.label_words, [&](std::u32string_view word) {
      return planner::TextView(text).find(word) != planner::TextView::npos;
    });
  });
}

}  // namespace

AccountFields account_fields(const py::Object& adapter) {
  AccountFields account;
  if (adapter.is_none()) return account;
  std::vector<py::Str> components;
  for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
    if (row.get("dataset_category") == py::Str("query_component")) {
      components.push_back(row.get("dataset_alias").text());
      continue;
    }
    const py::Str name = row.get("description").text().or_text(row.get("dataset_name").text());
    if (name.contains(py::Str("库存"))) append_unique(account.stock_datasets, name);
  }
  for (const py::Object& row : py::each(adapter.call("fields_rows"))) {
    if (contains(components, row.get("dataset_alias").text())) continue;
    const py::Str label = row.get("verbose_name").text();
    if (label.empty()) continue;
    append_unique(
        row.get("field_type") == py::Str("dimension") ? account.dimensions : account.metrics,
        label);
  }
  return account;
}

std::optional<LackingMention> lacking_field(const py::Str& passage, planner::TextView after,
                                            const AccountFields& account) {
  // 第三方 of 第三方仓库存, whose 仓 the stock word took.
  const planner::Text written = passage.code_points();
  planner::Text text = written;
  text.append(after.substr(0, 1));
  planner::Text around = written;
  around.append(after);
  LackingMention mention{passage, {}};
  std::size_t last_end = 0;
  for (const AttributeWord& word : ATTRIBUTE_WORDS) {
    const std::size_t at = planner::TextView(text).find(word.word);
    // The word stands at least partly in the passage itself.
    if (at == planner::TextView::npos || at >= written.size()) continue;
    if (names_no_attribute(around, at, word.word)) continue;
    const LackingField& field = ATTRIBUTES[word.attribute];
    const std::vector<py::Str>& labels =
        word.attribute == price ? account.metrics : account.dimensions;
    if (held_by(field, labels) || contains(mention.fields, &field)) continue;
    mention.fields.push_back(&field);
    last_end = std::max(last_end, at + word.word.size());
  }
  // 加急订单, FBA订单, 促销的订单: a word that nobody read, right before 订单, names a kind of
  // order.
  const planner::TextView orders = after.starts_with(U"的") ? after.substr(1) : after;
  if (mention.fields.empty() && orders.starts_with(U"订单") &&
      !held_by(ATTRIBUTES[order_kind], account.dimensions)) {
    mention.fields.push_back(&ATTRIBUTES[order_kind]);
    last_end = written.size();
    // 站紧急 of 美国站紧急订单 quotes 紧急: the 站 is the country's.
    if (written.size() > 1 && written.front() == U'站') mention.passage = passage.slice(1);
  }
  // 纽约市, 洛杉矶市, 大阪府: a city's or a prefecture's name, which 上市, 超市, 股市 and 政府
  // are not.
  constexpr std::u32string_view NO_CITY_BEFORE = U"上超股夜门开城政首";
  constexpr std::u32string_view CITY_ENDS = U"市府县";
  constexpr std::size_t SHORTEST_CITY = 3;
  if (mention.fields.empty() && written.size() >= SHORTEST_CITY &&
      CITY_ENDS.find(written.back()) != CITY_ENDS.npos &&
      NO_CITY_BEFORE.find(written[written.size() - 2]) == NO_CITY_BEFORE.npos &&
      std::ranges::all_of(written, planner::is_ideograph) &&
      !held_by(ATTRIBUTES[region], account.dimensions))
    mention.fields.push_back(&ATTRIBUTES[region]);
  if (mention.fields.empty()) return std::nullopt;
  std::ranges::sort(mention.fields);
  // 德州各卖了多少 quotes 德州: the word that ends the passage after it only joins it on.
  if (last_end + 1 == written.size() && TRAILING.find(written[last_end]) != TRAILING.npos)
    mention.passage = passage.head(last_end);
  return mention;
}

std::optional<LackingMention> warehouse_passage(const py::Str& passage, planner::TextView before,
                                                planner::TextView after,
                                                const AccountFields& account) {
  // What 仓 follows or precedes where it is no warehouse: 清仓, 爆仓, 满仓, 加仓, 仓位, 仓储费.
  constexpr std::u32string_view NOT_BEFORE = U"清爆满断囤加减平建开空补";
  constexpr std::u32string_view NOT_AFTER = U"位储";
  const planner::Text written = passage.code_points();
  if (written.empty() || written.back() != U'仓') return std::nullopt;
  if (!after.empty() && NOT_AFTER.find(after.front()) != NOT_AFTER.npos) return std::nullopt;
  std::size_t letters = 0;
  while (letters < before.size() && py::is_ascii_alnum(before[before.size() - 1 - letters]))
    ++letters;
  const char32_t first = written.size() > 1 ? written[written.size() - 2] : U'\0';
  if (written.size() == 1 ? letters == 0 : NOT_BEFORE.find(first) != NOT_BEFORE.npos)
    return std::nullopt;
  const LackingField& field = ATTRIBUTES[warehouse];
  if (held_by(field, account.dimensions)) return std::nullopt;
  planner::Text quoted(before.substr(before.size() - letters));
  for (char32_t& c : quoted) c = c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  quoted.append(written);
  return LackingMention{planner::to_str(quoted), {&field}};
}

std::optional<py::Str> member_of_lacking_field_zh(const py::Str& label, const py::Str& requested,
                                                  const AccountFields& account) {
  if (account.dimensions.empty() || contains(account.dimensions, label)) return std::nullopt;
  return py::format(
      "{}“{}”没有唯一完整等值的授权成员：当前账号的数据集没有{}字段，不能按{}来筛选或拆分。"
      "可按的字段有{}。请改用已有的字段，或去掉这部分后重新提问。",
      label, requested, label, label, py::Str("、").join(py::List::from(account.dimensions)));
}

py::Str lacking_fields_zh(const std::vector<LackingMention>& mentions,
                          const AccountFields& account) {
  std::vector<const LackingField*> fields;
  // The passages of each meaning, in the order of their first: 加州、德州 of one region.
  std::vector<std::pair<py::Str, std::vector<py::Str>>> meanings;
  for (const LackingMention& mention : mentions) {
    std::vector<py::Str> names;
    for (const LackingField* field : mention.fields) {
      append_unique(fields, field);
      names.emplace_back(field->name);
    }
    const py::Str meaning = py::Str("、").join(py::List::from(names));
    auto group =
        std::ranges::find(meanings, meaning, &std::pair<py::Str, std::vector<py::Str>>::first);
    if (group == meanings.end()) group = meanings.insert(meanings.end(), {meaning, {}});
    append_unique(group->second, quoted_passage(mention.passage));
  }
  std::vector<py::Str> named;
  for (const auto& [meaning, passages] : meanings) {
    const py::Str quoted = py::Str("、").join(py::List::from(passages));
    // 负责人 of 上月负责人不是很确定 names the field itself.
    named.push_back(quoted == py::format("“{}”", meaning) ? quoted : quoted + "指" + meaning);
  }
  std::ranges::sort(fields);
  std::vector<py::Str> lacks;
  for (const LackingField* field : fields) {
    py::Str lack(field->lack);
    // 海外仓 第三方仓库存: the stock that the account keeps is its datasets' alone.
    // 加州 of 国家：美国加州: the rows are the countries', and these are the countries.
    if (field == &ATTRIBUTES[region] && account.countries) {
      if (const std::vector<py::Str> countries = account.countries(); !countries.empty())
        lack += py::format("，当前账号可见的国家有“{}”",
                           py::Str("”、“").join(py::List::from(countries)));
    }
    if (field == &ATTRIBUTES[warehouse] && !account.stock_datasets.empty()) {
      lack += py::format("，库存只有「{}」里的，没有海外仓、第三方仓等其他仓库的库存",
                         py::Str("」「").join(py::List::from(account.stock_datasets)));
    }
    lacks.push_back(lack);
  }
  py::Str text = py::Str("原文中的") + py::Str("，").join(named) + "：当前账号的数据集" +
                 py::Str("；也").join(lacks);
  const bool priced = contains(fields, &ATTRIBUTES[price]);
  const bool other = fields.size() > (priced ? 1u : 0u);
  std::vector<py::Str> offers;
  if (other && !account.dimensions.empty())
    offers.push_back(
        py::format("可按的字段有{}", py::Str("、").join(py::List::from(account.dimensions))));
  if (priced && !account.metrics.empty())
    offers.push_back(
        py::format("可查的指标有{}", py::Str("、").join(py::List::from(account.metrics))));
  if (!offers.empty()) text += py::Str("。") + py::Str("，").join(offers);
  return text + "。请改用已有的字段或指标，或去掉这部分后重新提问。";
}

}  // namespace kelvra::corvane
