// The names of ranks that stand for a figure without naming one: 卖得最好, 最差, 表现, 爆款,
// 出单最多.
#pragma once

#include <string_view>

namespace kelvra::planner::figure_names {

// Which sells best: a rank needs one figure.
inline constexpr std::u32string_view BEST_SELLING_NAMES[] = {
    U"卖得最好",
    U"卖的最好",
    U"卖得最多",
    U"卖的最多",
    U"卖得最少",
    U"卖的最少",
    U"卖得最差",
    U"卖的最差",
    U"卖得最拉胯",
    U"卖的最拉胯",
    U"卖得最惨",
    U"卖的最惨",
    U"卖得最烂",
    U"卖的最烂",
    U"卖得好",
    U"卖的好",
    U"卖得多",
    U"卖的多",
    U"卖得少",
    U"卖的少",
    U"卖得差",
    U"卖最多",
    U"卖最好",
    U"最好卖",
    U"最畅销",
    U"畅销",
    U"扛把子",
    U"销冠",
    U"最能卖",
    U"更能卖",
    U"best selling",
    U"best seller",
    U"top selling",
    U"most sold",
    U"sold the most",
    U"sold most",
    U"sold the least",
    U"sold least",
    U"sells best",
    U"sold best",
    U"lowest selling",
    U"worst selling",
    U"least sold",
    // the same said of one against another: 美国比日本卖得更多
    U"卖得更多",
    U"卖的更多",
    U"卖得更好",
    U"卖的更好",
    U"卖得更少",
    U"卖的更少",
    U"卖得更差",
    U"卖的更差",
    U"最难卖",
    U"最不好卖",
    // how hard a member sold, which the units tell: 卖得最猛, 卖得最凶, 卖得最旺
    U"卖得最猛",
    U"卖的最猛",
    U"卖最猛",
    U"卖得最凶",
    U"卖的最凶",
    U"卖最凶",
    U"卖得最旺",
    U"卖的最旺",
    U"卖得最火",
    U"卖的最火",
    U"卖最火",
    U"卖得最爆",
    U"卖的最爆",
    U"卖得最牛",
    U"卖的最牛",
    U"卖得最欢",
    U"卖的最欢",
    U"sold more",
    U"sold less",
    U"sold better",
    U"sold worse",
    U"sells more",
    U"sells less",
    U"sells better",
    U"sells worse",
    U"sell more",
    U"sell less",
    U"sell better",
    U"sell worse",
};
// Sold more or less than a member or a period, said around it or before the gap: 卖得比加拿大少,
// 比九部多卖了两成, 卖得没日本好, 卖得不如上周; and what two members sold, set side by side
// (九部和二部卖的对比下, 卖得相比, 卖的比较一下), never 卖得比较好.
inline constexpr std::u32string_view SOLD_MORE_NAMES[] = {
    U"卖得比",     U"卖的比",       U"多卖",         U"少卖",         U"卖得没",
    U"卖的没",     U"卖得不如",     U"卖的不如",     U"卖得对比",     U"卖的对比",
    U"卖得相比",   U"卖的相比",     U"卖得比较一下", U"卖的比较一下", U"卖得比较下",
    U"卖的比较下", U"卖得放一起比", U"卖的放一起比",
};
// Ranks that judge a member without naming a figure.
inline constexpr std::u32string_view JUDGED_NAMES[] = {
    U"最差",           U"最烂",
    U"最拉胯",         U"拉胯",
    U"最猛",           U"最牛",
    U"最强",           U"最惨",
    U"最菜",           U"最弱",
    U"最好的",         U"垫底",
    U"冠军",           U"榜首",
    U"头名",           U"吊车尾",
    U"领头羊",         U"末位",
    U"worst",          U"best",
    U"top performing", U"worst performing",
    U"表现最好",       U"表现最差",
    U"表现最佳",       U"哪个好",
    U"哪个更好",       U"谁好",
    U"谁更好",         U"拖后腿",
    U"扯后腿",         U"拉后腿",
};
// The same of a day, where the clause ends after it: 本月哪天最好, not 哪天最好卖.
inline constexpr std::u32string_view JUDGED_DAY_NAMES[] = {U"哪天最好", U"哪一天最好"};
// The months of a window among which one is placed or picked, where a place follows with no
// figure (今年各月里11月是不是最高, 各月中哪个月最低): the amount sold.
inline constexpr std::u32string_view PLACED_MONTH_NAMES[] = {
    U"各月里",   U"各月中",   U"各月当中", U"各月之中",
    U"各个月里", U"各个月中", U"的月份里", U"的月份中",
};
// How a member did, where the clause ends after the word: 上月各部门的表现, not 表现不错的.
inline constexpr std::u32string_view JUDGED_ALONE_NAMES[] = {U"表现"};
// Ranks of how hot a member sold.
inline constexpr std::u32string_view HOT_NAMES[] = {
    U"爆款", U"卖爆", U"爆单", U"最火", U"最爆", U"最旺", U"热卖", U"hottest",
};
// Ranks of orders placed (出单最多), by the units sold. Whether a member sold at all (出过单,
// 没出单) is no rank, and is not read here.
inline constexpr std::u32string_view ORDERS_PLACED_NAMES[] = {
    U"出单最多",   U"出单最少",   U"出单量最多", U"出单量最少",
    U"出单数最多", U"出单数最少", U"出单多",     U"出单少",
};

}  // namespace kelvra::planner::figure_names
