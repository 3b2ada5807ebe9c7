#include "near_readings.h"

#include "../../common/text.h"

namespace kelvra::corvane {
namespace {

// An order count where the rows count the units sold: the nearest figure, which one order of
// several units counts more than once.
constexpr const char* ORDERS_AS_UNITS =
    "；「{}」按订单计，账号没有订单数，可改问售出的件数，即同一时段的 销量（如“上月各国家的销量”），"
    "但一单可能不止一件，它不是订单数";

// Each reading: the missing figures it is of, the two figures it is read from, and its offer.
struct NearReading {
  std::u32string_view within;  // a missing figure whose name holds this
  std::u32string_view first, second;
  std::u32string_view unless;  // no figure offered may hold this (an order count: 订单)
  const char* offer;
};
// The amount of an order, where the rows hold the amount and the units: a unit's price is near.
constexpr const char* ORDER_PRICE_AS_UNITS =
    "；「{}」按订单计，账号没有订单数，可改问每件的平均售价，即同一时段的 销售额 ÷ 销量（如“上月各ASIN的"
    "平均售价”），但它不是每单的金额";
constexpr NearReading NEAR_READINGS[] = {
    {U"客单价", U"销售额", U"销量", U"订单", ORDER_PRICE_AS_UNITS},
    {U"订单单价", U"销售额", U"销量", U"订单", ORDER_PRICE_AS_UNITS},
    {U"订单数", U"销量", U"销量", {}, ORDERS_AS_UNITS},
    {U"订单量", U"销量", U"销量", {}, ORDERS_AS_UNITS},
    {U"单量", U"销量", U"销量", {}, ORDERS_AS_UNITS},
    {U"到货日期",
     U"在途库存",
     U"在途库存",
     {},
     "；「{}」问的是货何时到，账号只有在途库存，即已发出、尚未入仓的数量：可改问在途库存（如“各ASIN的"
     "在途库存”），但它说不出货何时到"},
    {U"到货记录",
     U"在途库存",
     U"在途库存",
     {},
     "；「{}」问的是货到了没有，账号只有在途库存，即已发出、尚未入仓的数量：可改问在途库存（如“各ASIN的"
     "在途库存”），但它说不出哪批货已经到了"},
    {U"周转",
     U"可售库存",
     U"销量",
     {},
     "；「{}」没有现成的指标，可改问可售天数，即最新的 可售库存 ÷ 近一段时间的日均销量：两者分别查询（如"
     "“各ASIN的可售库存”和“近30天各ASIN的销量”）后相除"},
};

}  // namespace

py::Str near_readings_zh(const std::vector<py::Str>& absent, const py::List& offered) {
  const auto holds = [&](std::u32string_view label) {
    return std::ranges::any_of(offered, [&](const py::Object& name) {
      return name.str().code_points() == planner::Text(label);
    });
  };
  const auto any_holds = [&](std::u32string_view part) {
    return !part.empty() && std::ranges::any_of(offered, [&](const py::Object& name) {
      return planner::TextView(name.str().code_points()).find(part) != planner::TextView::npos;
    });
  };
  py::Str text;
  for (const py::Str& name : absent) {
    const planner::Text written = name.code_points();
    for (const NearReading& reading : NEAR_READINGS) {
      if (planner::TextView(written).find(reading.within) != planner::TextView::npos &&
          holds(reading.first) && holds(reading.second) && !any_holds(reading.unless)) {
        text += py::format(reading.offer, name);
        break;  // 订单量 holds 单量 too: one offer a figure
      }
    }
  }
  return text;
}

}  // namespace kelvra::corvane
