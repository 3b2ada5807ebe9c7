#include "casual_words.h"

#include <algorithm>
#include <optional>
#include <span>

#include "casual_places.h"
#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// What must follow a casual word for it to be read as the plain one.
enum class Follow : unsigned char {
  anything,
  question,  // a question word: 第一事哪个, 销量事多少, 事不是0
  field,     // the name of a field the rows are split by: 有没ASIN
  // a field, where a superlative or a verb's complement ends just before: 最好地部门, 卖得多地渠道
  // (but not 多地站点, the sites of many places)
  superlative_field,
  // a field, a word of rank further on, and no other field after it: 那个部门上月卖得最好 (but
  // 那个渠道销量最高的sku asks for the SKU of a channel named before)
  ranked,
  // a figure and a word of rank further on, with no field after it, right after a period of many
  // days: 上周那天销售额最低 ranks the days (but 12月1号那天 and 上周五那天 name one day, and
  // 上周那天销量最高的ASIN may be an ASIN of a day named before)
  ranked_day,
  // a field, where a bound on a figure or a superlative ends just before: 不到100de asin, 超过20件d
  // sku, 卖得最好de部门
  bounded_field,
  // a word that asks which, earlier in the same clause: 哪个部门更强, 谁更出色
  asked_which,
  // the end of the question, or only a particle or a mark of it after: 可售库存有好多, 还有好多呢
  question_end,
  // a price named before it: 单价最贵, 各国家均价哪个最便宜
  priced,
};

// What the answer is told of the reading, beside the plain word.
constexpr std::u32string_view SLIP = U"疑似笔误";
constexpr std::u32string_view SLANG = U"口语说法";
constexpr std::u32string_view UNCONVERTED = U"拼音未转成汉字";
constexpr std::u32string_view SHORTENED = U"「有没有」的口语省略";
constexpr std::u32string_view SOUTHERN = U"方言说法：「有好多」即「有多少」";
constexpr std::u32string_view TOLD_LARGEST =
    U"口语说法：问的是占比最高的一行，回答须给出排在第一的一行及其占比（问哪几个、哪些时，给出排在最前的几行"
    U"及各自的占比），所给的行占比相加未过半时不得说成「大部分」";
constexpr std::u32string_view PRICED = U"卖得贵或便宜说的是每件的平均售价";
constexpr std::u32string_view UNMEASURED =
    U"口语说法：原文没有给出比较的标准，回答给出数值即可，不得自行评判多少或高低";

struct CasualWord {
  std::u32string_view written;
  std::u32string_view meant;
  std::u32string_view told;
  Follow follow;
  // Characters that make a word of their own with the first one (同事, 实木, 大米), after
  // which it is that word; and, where not empty, the only characters it may follow.
  std::u32string_view not_after;
  std::u32string_view only_after;
  std::u32string_view not_before;  // what makes a word with the last one (最底层, 还事情)
  // Read only where nothing before it compares: 九部比二部多不多 asks whether one is more, which
  // the reader of comparisons takes.
  bool uncompared = false;
  // Read only right after the word of a field that the rows are split by (按国家分类).
  bool after_split_field = false;
};

// 事 stands for 是 before a question word, but after the characters that make a word with it:
// 同事, 故事, 人事, 有事, 没事, 出事, 办事, 大事, 什么事, 董事, 理事, 军事, 家事.
constexpr std::u32string_view WORD_BEFORE_SHI =
    U"同故人董理有没出办么啥好坏大小家心公军政赛战往房农民刑本做干正闲喜丧婚费执当懂省处启叙记议"
    U"共实世从要国情万百何凡诸怀私旧盛美这件";
// Words that end in 木 or 米 (实木, 红木, 大米, 厘米), and numbers of metres (几米, 十米): their
// 木有 or 米有 is that word and 有.
constexpr std::u32string_view WORD_BEFORE_MU =
    U"实红原树积松柚橡桃胡枕苗草花林乔灌麻土伐檀楠杉柏枯朽乌黄梨樟杨柳苏硬软圆方浮棺榆桦椴栎";
constexpr std::u32string_view WORD_BEFORE_MI =
    U"大小玉糯厘毫千平方立海虾爆粟纳黑白香粳稻公分开百十米零〇一二两三四五六七八九几万"
    U"0123456789";
// What a bound follows when 底于 is 低于: the end of a figure's name, or a blank.
constexpr std::u32string_view FIGURE_ENDS = U"量额存货价率数 ";
// 多不多 and 高不高 of a figure that nothing is set against ask how it stands: 九部上月销量多不多
// is 九部上月销量怎么样, the figure itself.
constexpr std::u32string_view ASKED_BOTH_WAYS[] = {U"多不多", U"高不高", U"少不少", U"低不低"};

// Where a question or a clause of it opens.
constexpr std::u32string_view OPENINGS = U" ，,。.？?！!；;：:";
// The last character of a period of many days: 上周, 上个月, 今年, 本季度, 最近7天.
constexpr std::u32string_view PERIOD_ENDS = U"周月年度天";
// 昨天, 今天 and 前天 are one day, which no rank splits.
constexpr std::u32string_view SINGLE_DAYS = U"昨今明前后";

// The words of rank, after which a pronoun that opens the question asks which.
constexpr std::u32string_view RANK_WORDS[] = {U"最", U"第一", U"倒数", U"垫底", U"冠军", U"top"};

// Adjectives of a superlative, after which 地 is 的 before a field: 卖得最好地部门.
constexpr std::u32string_view SUPERLATIVE_ENDS = U"好多高低少差快";

// What makes a word with the 多 or 少 of 多了吗 (增多, 减少, 差不多, 好多), which is then read as
// it stands.
constexpr std::u32string_view NOT_A_CHANGE = U"增减不好太很";

// What stands before 贵 or 便宜 in another word, or in a rank already said (昂贵, 宝贵, 最贵,
// 卖得贵).
constexpr std::u32string_view DEAR_IN_A_WORD = U"最更较昂宝珍名富尊高权华可得的很太挺好";
constexpr std::u32string_view CHEAP_IN_A_WORD = U"最更较占得的很太挺好";

constexpr CasualWord CASUAL_WORDS[] = {
    // 倒数第一事哪个, 销量最高的事哪个asin, 事不是0: the copula, typed with the sound of 事
    {U"事", U"是", SLIP, Follow::question, WORD_BEFORE_SHI, {}, {}},
    {U"还事", U"还是", SLIP, Follow::anything, {}, {}, U"情儿务"},
    // 从高到底, 由高到底, 从底到高, 最底的, 底于100: the low end, typed as the bottom
    {U"从高到底", U"从高到低", SLIP, Follow::anything, {}, {}, {}},
    {U"由高到底", U"由高到低", SLIP, Follow::anything, {}, {}, {}},
    {U"从底到高", U"从低到高", SLIP, Follow::anything, {}, {}, {}},
    {U"由底到高", U"由低到高", SLIP, Follow::anything, {}, {}, {}},
    {U"最底", U"最低", SLIP, Follow::anything, {}, {}, U"层下部线"},
    {U"底于", U"低于", SLIP, Follow::anything, {}, FIGURE_ENDS, {}},
    // 现再, 正再: now, typed with the sound of again
    {U"现再", U"现在", SLIP, Follow::anything, {}, {}, {}},
    {U"正再", U"正在", SLIP, Follow::anything, {}, {}, {}},
    {U"地", U"的", SLIP, Follow::superlative_field, {}, SUPERLATIVE_ENDS, {}},
    // 的 typed as 得 or 地, or left as the letters of its sound, between a bound or a
    // superlative and the field it keeps: 不到100de asin, 超过20件得SKU
    {U"地", U"的", SLIP, Follow::bounded_field, {}, {}, {}},
    {U"得", U"的", SLIP, Follow::bounded_field, {}, {}, {}},
    {U"de", U"的", UNCONVERTED, Follow::bounded_field, {}, {}, {}},
    {U"d", U"的", UNCONVERTED, Follow::bounded_field, {}, {}, {}},
    // 那个 that opens a question asks which where a rank follows: nothing stands before it for
    // it to point at
    {U"那个", U"哪个", SLIP, Follow::ranked, {}, OPENINGS, {}},
    {U"那些", U"哪些", SLIP, Follow::ranked, {}, OPENINGS, {}},
    {U"那家", U"哪家", SLIP, Follow::ranked, {}, OPENINGS, {}},
    {U"那一天", U"哪一天", SLIP, Follow::ranked_day, {}, PERIOD_ENDS, {}},
    {U"那天", U"哪天", SLIP, Follow::ranked_day, {}, PERIOD_ENDS, {}},
    // the slang of chat
    {U"有木有", U"有没有", SLANG, Follow::anything, {}, {}, {}},
    {U"有米有", U"有没有", SLANG, Follow::anything, {}, {}, {}},
    {U"木有", U"没有", SLANG, Follow::anything, WORD_BEFORE_MU, {}, {}},
    {U"米有", U"没有", SLANG, Follow::anything, WORD_BEFORE_MI, {}, {}},
    // 有没 before a field asks whether any member is so (有没ASIN销量超过100); before a figure or a
    // verb it may as well be 有 and 没 (有没卖出的), and stays as written
    {U"有没", U"是否", SHORTENED, Follow::field, {}, {}, {}},
    // 神马 and 啥子 before a field ask which of its members (神马asin); elsewhere they may be a
    // shop's name (神马上周销量), which the filters read as it stands
    {U"神马", U"什么", SLANG, Follow::field, {}, {}, {}},
    {U"啥子", U"什么", SLANG, Follow::field, {}, {}, {}},
    {U"肿么", U"怎么", SLANG, Follow::anything, {}, {}, {}},
    // asked both ways before a bound: whether the figure passes it (销量超不超过1000, 高不高于)
    {U"超不超过", U"是否超过", SLANG, Follow::anything, {}, {}, {}},
    {U"高不高于", U"是否高于", SLANG, Follow::anything, {}, {}, {}},
    {U"低不低于", U"是否低于", SLANG, Follow::anything, {}, {}, {}},
    {U"多不多于", U"是否多于", SLANG, Follow::anything, {}, {}, {}},
    {U"少不少于", U"是否少于", SLANG, Follow::anything, {}, {}, {}},
    // the best, in the words of chat: 哪个部门最给力, 哪个ASIN最能打, 谁更出色
    {U"最给力", U"最强", SLANG, Follow::anything, {}, {}, {}},
    {U"最能打", U"最强", SLANG, Follow::anything, {}, {}, {}},
    {U"最出色", U"最强", SLANG, Follow::anything, {}, {}, {}},
    // asked of which member, the better one is the best one: 哪个部门更强, 谁更出色, 九部还是
    // 二部更强 (but 九部比二部更强 sets one against the other)
    {U"更出色", U"最强", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更给力", U"最强", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更能打", U"最强", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更强", U"最强", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更牛", U"最牛", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更猛", U"最猛", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更弱", U"最弱", SLANG, Follow::asked_which, {}, {}, {}},
    // where the most of a figure comes from, asked of which member: 销售额主要来自哪个部门 asks
    // the member of the largest share (大部分来自 and its siblings are read in largest_shares.h)
    {U"主要来自", U"占比最高", TOLD_LARGEST, Follow::question, {}, {}, {}},
    {U"主要出自", U"占比最高", TOLD_LARGEST, Follow::question, {}, {}, {}},
    // 有好多 that ends the question asks how much, as it is said in the south: 可售库存有好多
    // (but 有好多ASIN断货 says that many did)
    {U"有好多", U"有多少", SOUTHERN, Follow::question_end, {}, {}, {}},
    // whether a figure went up or down, with nothing set against it: 在途库存最近多了没 asks
    // whether it grew, as 涨了没 does (but 比昨天少了吗 compares the two)
    {U"变多了没有", U"涨了没有", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"变少了没有", U"跌了没有", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"变多了没", U"涨了没", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"变少了没", U"跌了没", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"变多了吗", U"涨了吗", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"变少了吗", U"跌了吗", SLANG, Follow::question_end, {}, {}, {}, true},
    {U"多了没有", U"涨了没有", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    {U"少了没有", U"跌了没有", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    {U"多了没", U"涨了没", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    {U"少了没", U"跌了没", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    {U"多了吗", U"涨了吗", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    {U"少了吗", U"跌了吗", SLANG, Follow::question_end, NOT_A_CHANGE, {}, {}, true},
    // the days out of stock, asked with the count inside the verb: 断了几天货, 缺了多少天的货
    {U"断了几天的货", U"断货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"断过几天的货", U"断货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"断了多少天的货", U"断货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"断过多少天的货", U"断货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"断了几天货", U"断货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"断过几天货", U"断货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"断了多少天货", U"断货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"断过多少天货", U"断货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺了几天的货", U"缺货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺过几天的货", U"缺货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺了多少天的货", U"缺货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺过多少天的货", U"缺货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺了几天货", U"缺货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺过几天货", U"缺货几天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺了多少天货", U"缺货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"缺过多少天货", U"缺货多少天", SLANG, Follow::anything, {}, {}, {}},
    {U"更给力", U"更强", SLANG, Follow::anything, {}, {}, {}},
    {U"更能打", U"更强", SLANG, Follow::anything, {}, {}, {}},
    {U"更出色", U"更强", SLANG, Follow::anything, {}, {}, {}},
    // rows split by a field, said as sorting them into kinds: 按国家分类统计, 按部门归类, 按国家分
    // 一下类, 按渠道归个类; 商品分类 and 品类 stay, as a category the account may hold
    {U"分类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"归类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"分一下类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"分下类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"分个类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"归一下类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    {U"归个类", U"分", SLANG, Follow::anything, {}, {}, {}, false, true},
    // dear and cheap of a price are its high and low (单价最贵, 均价最便宜), and what sold dearest
    // or cheapest sold at the highest or lowest price a unit (哪个SKU卖得最便宜)
    {U"卖得最便宜", U"均价最低", PRICED, Follow::anything, {}, {}, {}},
    {U"卖的最便宜", U"均价最低", PRICED, Follow::anything, {}, {}, {}},
    {U"卖得最贵", U"均价最高", PRICED, Follow::anything, {}, {}, {}},
    {U"卖的最贵", U"均价最高", PRICED, Follow::anything, {}, {}, {}},
    {U"卖得更便宜", U"均价更低", PRICED, Follow::anything, {}, {}, {}},
    {U"卖得更贵", U"均价更高", PRICED, Follow::anything, {}, {}, {}},
    {U"最便宜", U"最低", SLANG, Follow::priced, {}, {}, {}},
    {U"最贵", U"最高", SLANG, Follow::priced, {}, {}, {}},
    {U"更便宜", U"更低", SLANG, Follow::priced, {}, {}, {}},
    {U"更贵", U"更高", SLANG, Follow::priced, {}, {}, {}},
    // a rank word denied is its opposite: 单价最不贵 is the lowest price, 最不便宜的ASIN the
    // dearest, 最不畅销 and 卖得最不好 sell worst, 销售额最不高 is the lowest (but 最不好卖 is read
    // as written, and 最不高兴 is no rank)
    {U"最不便宜", U"最高", SLANG, Follow::priced, {}, {}, {}},
    {U"最不便宜", U"最贵", SLANG, Follow::anything, {}, {}, {}},
    {U"最不贵", U"最低", SLANG, Follow::priced, {}, {}, {}},
    {U"最不贵", U"最便宜", SLANG, Follow::anything, {}, {}, {}},
    {U"卖得最不好", U"卖得最差", SLANG, Follow::anything, {}, {}, {}},
    {U"卖的最不好", U"卖的最差", SLANG, Follow::anything, {}, {}, {}},
    {U"最不畅销", U"最难卖", SLANG, Follow::anything, {}, {}, {}},
    {U"最不能卖", U"最难卖", SLANG, Follow::anything, {}, {}, {}},
    {U"最不受欢迎", U"最难卖", SLANG, Follow::anything, {}, {}, {}},
    {U"最不好", U"最差", SLANG, Follow::anything, {}, {}, U"卖看用说意"},
    {U"最不行", U"最差", SLANG, Follow::anything, {}, {}, {}},
    {U"最不给力", U"最弱", SLANG, Follow::anything, {}, {}, {}},
    {U"最不能打", U"最弱", SLANG, Follow::anything, {}, {}, {}},
    {U"最不出色", U"最差", SLANG, Follow::anything, {}, {}, {}},
    {U"最不高", U"最低", SLANG, Follow::anything, {}, {}, U"兴"},
    {U"最不低", U"最高", SLANG, Follow::anything, {}, {}, {}},
    {U"最不多", U"最少", SLANG, Follow::anything, {}, {}, {}},
    {U"最不少", U"最多", SLANG, Follow::anything, {}, {}, {}},
    // which of them is dearer or cheaper, with no price named (哪个SKU便宜些, 哪款更贵), asks for
    // the dearest or the cheapest; a bare 贵 or 便宜 is read as a figure (figure_stands.cpp)
    {U"卖得便宜", U"最便宜", PRICED, Follow::asked_which, {}, {}, {}},
    {U"卖的便宜", U"最便宜", PRICED, Follow::asked_which, {}, {}, {}},
    {U"卖得贵", U"最贵", PRICED, Follow::asked_which, {}, {}, {}},
    {U"卖的贵", U"最贵", PRICED, Follow::asked_which, {}, {}, {}},
    {U"比较贵", U"最贵", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更贵", U"最贵", SLANG, Follow::asked_which, {}, {}, {}},
    {U"贵一些", U"最贵", SLANG, Follow::asked_which, DEAR_IN_A_WORD, {}, {}},
    {U"贵一点", U"最贵", SLANG, Follow::asked_which, DEAR_IN_A_WORD, {}, {}},
    {U"贵些", U"最贵", SLANG, Follow::asked_which, DEAR_IN_A_WORD, {}, {}},
    {U"贵点", U"最贵", SLANG, Follow::asked_which, DEAR_IN_A_WORD, {}, {}},
    {U"比较便宜", U"最便宜", SLANG, Follow::asked_which, {}, {}, {}},
    {U"更便宜", U"最便宜", SLANG, Follow::asked_which, {}, {}, {}},
    {U"便宜一些", U"最便宜", SLANG, Follow::asked_which, CHEAP_IN_A_WORD, {}, {}},
    {U"便宜一点", U"最便宜", SLANG, Follow::asked_which, CHEAP_IN_A_WORD, {}, {}},
    {U"便宜些", U"最便宜", SLANG, Follow::asked_which, CHEAP_IN_A_WORD, {}, {}},
    {U"便宜点", U"最便宜", SLANG, Follow::asked_which, CHEAP_IN_A_WORD, {}, {}},
    // whether the stock will do, with no need set beside it: 在途的货够不够, 可售库存还够吗
    {U"够不够卖", U"怎么样", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"够不够", U"怎么样", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"够卖吗", U"如何", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"够不够用", U"怎么样", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"还够吗", U"怎么样", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"够用吗", U"怎么样", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {U"够吗", U"如何", UNMEASURED, Follow::question_end, {}, {}, {}, true},
    {ASKED_BOTH_WAYS[0], U"怎么样", UNMEASURED, Follow::anything, {}, {}, {}, true},
    {ASKED_BOTH_WAYS[1], U"怎么样", UNMEASURED, Follow::anything, {}, {}, {}, true},
    {ASKED_BOTH_WAYS[2], U"怎么样", UNMEASURED, Follow::anything, {}, {}, {}, true},
    {ASKED_BOTH_WAYS[3], U"怎么样", UNMEASURED, Follow::anything, {}, {}, {}, true},
};
// One character for one, so that no offset moves; a word written with more (de for 的) leaves
// blanks after the plain one.
static_assert(std::ranges::all_of(CASUAL_WORDS, [](const CasualWord& word) {
  return word.written.size() >= word.meant.size();
}));

// The words that ask which, how many or whether, after the copula.
constexpr std::u32string_view QUESTION_WORDS[] = {U"哪",   U"多少", U"几",   U"谁", U"啥",
                                                  U"什么", U"神马", U"不是", U"否"};

bool starts_with_any(TextView text, std::span<const std::u32string_view> words) {
  return std::ranges::any_of(words,
                             [&](std::u32string_view word) { return text.starts_with(word); });
}

// Where the last word of rank starts, or none.
std::optional<std::size_t> last_rank(TextView question) {
  std::optional<std::size_t> last;
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (starts_with_any(question.substr(at), RANK_WORDS)) last = at;
  }
  return last;
}

// Where the question sets things against each other, where it ranks them, and whether it asks
// which in a word of its own (那个部门销量最高的SKU是哪个: 那个 points at a department named
// before).
struct Context {
  std::size_t compared;
  std::optional<std::size_t> ranked;
  bool asks_which;
  std::size_t last_field;   // where the last field word starts, or the question's end
  std::size_t first_price;  // where the first 价 stands, or the question's end
};

bool fits(const CasualWord& word, TextView question, std::size_t at, const Context& context) {
  const std::size_t compared = context.compared;
  if (!question.substr(at).starts_with(word.written)) return false;
  if (word.uncompared && compared < at) return false;
  if (word.after_split_field && !after_split_field(question, at)) return false;
  const std::size_t end = at + word.written.size();
  if (in_a_name(question, at, end)) return false;
  const char32_t before = at > 0 ? question[at - 1] : U' ';
  if (word.not_after.find(before) != TextView::npos) return false;
  if (!word.only_after.empty() && word.only_after.find(before) == TextView::npos) return false;
  if (end < question.size() && word.not_before.find(question[end]) != TextView::npos) return false;
  const TextView rest = question.substr(skip_blanks(question, end));
  switch (word.follow) {
    case Follow::anything: return true;
    case Follow::question: return starts_with_any(rest, QUESTION_WORDS);
    case Follow::field: return starts_with_field(rest);
    case Follow::superlative_field:
      return starts_with_field(rest) && at >= 2 &&
             TextView(U"最更得的").find(question[at - 2]) != TextView::npos;
    case Follow::bounded_field: {
      // the letters of a sound stand apart from a field's: 100deasin is not read
      if (py::is_ascii_letter(word.written.back()) && end < question.size() &&
          py::is_ascii_letter(question[end]))
        return false;
      if (!starts_with_field(rest)) return false;
      std::size_t opens = 0;
      if (const CasualBound bound = bound_ends_at(question, at, opens);
          bound != CasualBound::none) {
        // d after a bare number is also the sellers' shorthand for days (撑不到14d, 在途超过20d):
        // it is 的 only where the bound is on what was sold, which no count of days bounds.
        return bound == CasualBound::counted || word.written != U"d" ||
               after_sold_figure(question, opens);
      }
      return (at >= 2 && SUPERLATIVE_ENDS.find(question[at - 1]) != TextView::npos &&
              TextView(U"最更").find(question[at - 2]) != TextView::npos);
    }
    case Follow::asked_which: return asks_which_before(question, at);
    case Follow::question_end: return ends_the_question(rest);
    // the 价 of 单价, 均价 or 售价, earlier in the question
    case Follow::priced: return context.first_price < at;
    case Follow::ranked:
      return starts_with_field(rest) && context.ranked && *context.ranked > end &&
             !context.asks_which && context.last_field == skip_blanks(question, end);
    case Follow::ranked_day:
      return context.ranked && *context.ranked > end && !context.asks_which &&
             (context.last_field == question.size() || context.last_field < at) &&
             !(at >= 2 && SINGLE_DAYS.find(question[at - 2]) != TextView::npos);
  }
  return false;
}

}  // namespace

std::vector<Typo> casual_words(TextView question) {
  std::vector<Typo> words;
  const bool asks_which =
      std::ranges::any_of(question,
                          [](char32_t c) { return c == U'哪' || c == U'谁' || c == U'啥'; }) ||
      question.find(U"什么") != TextView::npos || question.find(U"神马") != TextView::npos;
  const Context context{first_comparison(question), last_rank(question), asks_which,
                        last_field(question), std::min(question.find(U'价'), question.size())};
  for (std::size_t at = 0; at < question.size(); ++at) {
    // The first that fits: a longer word stands before the shorter one it holds (有木有, 木有).
    const auto found = std::ranges::find_if(
        CASUAL_WORDS, [&](const CasualWord& word) { return fits(word, question, at, context); });
    if (found == std::end(CASUAL_WORDS)) continue;
    const std::size_t end = at + found->written.size();
    words.push_back({{at, end}, found->meant, {}, {}, found->told});
    at = end - 1;
  }
  return words;
}

}  // namespace kelvra::planner
