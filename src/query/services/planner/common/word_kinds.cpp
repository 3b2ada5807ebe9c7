#include "word_kinds.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "english.h"
#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

enum class Class { preposition, conjunction, particle, modal, interjection, pronoun, measure };

struct FunctionWord {
  std::u32string_view word;
  Class kind;
};

// The closed classes of jieba's dictionary, less the words of meaning (tools/function_words.py).
constexpr FunctionWord FUNCTION_WORDS[] = {
#include "function_words.inc"
};
static_assert(std::ranges::is_sorted(FUNCTION_WORDS, {}, &FunctionWord::word));

// Words that no part of speech gathers but that ask nothing either, by kind: greetings and thanks;
// wanting, being able and the adverbs of tone (都, 就, 挺); the words that frame what is read
// (美国站, 销售额数据, 全部, 以内); and what follows a verb of asking (拉下, 出一下, 瞅一眼). 更 is
// not among them, but among the words of meaning below; nor is 速度, which says hurry but also a
// speed (销量 速度: how fast it sells), which no plain word may stand for.
constexpr std::u32string_view PLAIN_WORDS[] = {
    U"你好",   U"您好", U"在吗",   U"在不在", U"亲",     U"谢",   U"谢谢", U"多谢",
    U"感谢",   U"辛苦", U"辛苦了", U"麻烦",   U"劳驾",   U"拜托", U"打扰", U"请",
    U"哈",     U"哦",   U"咯",     U"老板",   U"大家",   U"哈喽", U"哈啰", U"哈罗",
    U"嗨",     U"嘿",   U"早上好", U"下午好", U"晚上好", U"早安",

    U"急急急", U"着急", U"很急",   U"加急",   U"紧急",   U"尽快", U"赶紧", U"快点",

    U"想",     U"要",   U"能",     U"会",     U"可",     U"是",   U"有",   U"急",
    U"还",     U"只",   U"仅",     U"仅仅",   U"单看",   U"光看", U"单算", U"光算",
    U"都",     U"也",   U"就",     U"就是",   U"才",     U"很",   U"挺",   U"太",
    U"真",     U"其实", U"到底",   U"究竟",

    U"站",     U"站点", U"市场",   U"区",     U"中",     U"里",   U"以内", U"数据",
    U"数字",   U"值",   U"计",     U"分",     U"总",     U"全",   U"全部", U"所有",
    U"整个",   U"整体", U"同时",

    U"下",     U"一下", U"下来",   U"出来",   U"一个",   U"一份", U"一些", U"一点",
    U"一并",   U"一眼",
};

// The light verbs of asking, 康康 among them as chat types 看看. A measure word of one thing may
// follow them (给个, 来份).
constexpr std::u32string_view LIGHT_VERBS[] = {
    U"拉",   U"出",   U"查", U"看",   U"给",     U"帮",     U"帮忙",   U"发",     U"列",
    U"导",   U"做",   U"拿", U"找",   U"弄",     U"搞",     U"整",     U"整理",   U"算",
    U"瞧",   U"瞅",   U"让", U"告诉", U"说",     U"问",     U"来",     U"取",     U"显示",
    U"分析", U"盘点", U"瞄", U"康康", U"康一康", U"瞅一瞅", U"瞧一瞧", U"瞄一瞄",
};
constexpr std::u32string_view AFTER_LIGHT_VERB = U"个份";

// Words of meaning by their kind, for saying what stopped a passage. Numbers are also any digit.
struct MeaningWord {
  std::u32string_view word;
  WordKinds kind;
};
using namespace word_kind;
// 更 stands here, as a comparison, and not among the plain words: a plain word is read wherever it
// stands, so a comparison that no reader takes (销量 更, 更胜一筹) would run unasked. The readers
// of a comparison take the 更 before their word of more or less with it (哪个的销售额更高,
// 卖得更多).
constexpr MeaningWord MEANING_WORDS[] = {
    {U"零", number},     {U"〇", number},       {U"一", number},       {U"二", number},
    {U"三", number},     {U"四", number},       {U"五", number},       {U"六", number},
    {U"七", number},     {U"八", number},       {U"九", number},       {U"十", number},
    {U"百", number},     {U"千", number},       {U"万", number},       {U"亿", number},
    {U"两", number},     {U"俩", number},       {U"仨", number},       {U"半", number},
    {U"几", number},     {U"双", number},       {U"年", time},         {U"月", time},
    {U"日", time},       {U"天", time},         {U"周", time},         {U"星期", time},
    {U"礼拜", time},     {U"号", time},         {U"季", time},         {U"旬", time},
    {U"时", time},       {U"点", time},         {U"今", time},         {U"昨", time},
    {U"明", time},       {U"早", time},         {U"晚", time},         {U"初", time},
    {U"底", time},       {U"期", time},         {U"以来", time},       {U"至今", time},
    {U"截至", time},     {U"刚", time},         {U"已经", time},       {U"目前", time},
    {U"现在", time},     {U"最近", time},       {U"当天", time},       {U"前", time},
    {U"后", time},       {U"上", time},         {U"近", time},         {U"末", time},
    {U"最", rank},       {U"第", rank},         {U"名", rank},         {U"排", rank},
    {U"榜", rank},       {U"冠军", rank},       {U"垫底", rank},       {U"畅销", rank},
    {U"热销", rank},     {U"热卖", rank},       {U"卖得好", rank},     {U"卖得多", rank},
    {U"卖的多", rank},   {U"卖的好", rank},     {U"好卖", rank},       {U"卖得动", rank},
    {U"卖的动", rank},   {U"比", comparison},   {U"较", comparison},   {U"更", comparison},
    {U"超", comparison}, {U"涨", comparison},   {U"跌", comparison},   {U"升", comparison},
    {U"降", comparison}, {U"增", comparison},   {U"减", comparison},   {U"变", comparison},
    {U"差", comparison}, {U"多", comparison},   {U"少", comparison},   {U"高", comparison},
    {U"低", comparison}, {U"翻倍", comparison}, {U"还是", comparison}, {U"要么", comparison},
    {U"各", comparison}, {U"分别", comparison}, {U"均", average},      {U"每", average},
    {U"占", share},      {U"比例", share},      {U"份额", share},      {U"率", share},
    {U"成", share},      {U"百分", share},      {U"不", negation},     {U"没", negation},
    {U"非", negation},   {U"无", negation},     {U"未", negation},     {U"别", negation},
    {U"除", negation},   {U"除以", number},     {U"以外", negation},   {U"之外", negation},
    {U"排除", negation}, {U"去掉", negation},   {U"否", negation},
};

constexpr std::size_t LONGEST_WORD = 4;

const FunctionWord* function_word(TextView word) {
  const auto found = std::ranges::lower_bound(FUNCTION_WORDS, word, {}, &FunctionWord::word);
  return found != std::end(FUNCTION_WORDS) && found->word == word ? found : nullptr;
}

template <std::size_t N>
bool holds(const std::u32string_view (&words)[N], TextView word) {
  return std::ranges::find(words, word) != std::end(words);
}

// The length of the run of Latin letters that starts at `at`.
std::size_t letters_at(TextView text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && py::is_ascii_letter(text[end])) ++end;
  return end - at;
}

// The kind of the longest word of meaning at `at`, and its length; {0, 0} where none starts there.
std::pair<WordKinds, std::size_t> meaning_at(TextView text, std::size_t at) {
  if (py::is_decimal(text[at])) return {word_kind::number, 1};
  if (py::is_ascii_letter(text[at])) {
    const std::size_t length = letters_at(text, at);
    return {english_meaning_kind(text.substr(at, length)), length};
  }
  std::pair<WordKinds, std::size_t> longest{0, 0};
  for (const MeaningWord& meaning : MEANING_WORDS) {
    if (meaning.word.size() > longest.second && text.substr(at).starts_with(meaning.word))
      longest = {meaning.kind, meaning.word.size()};
  }
  return longest;
}

// Where the reading of a passage may stand: after plain words; after a count, or a pronoun that
// asks which or stands for any, where a measure word may follow (两个, 哪家, 某款); or after a
// light verb, where the measure word of one thing may (给个).
enum Reach : unsigned char { unreached = 0, plain = 1, determined = 2, after_verb = 4 };

// Pronouns that a measure word may follow: 哪 asks which, 某 stands for any.
constexpr std::u32string_view DETERMINERS = U"哪某";

bool function_words_only(TextView passage, bool after_count) {
  // Function words never split a word of meaning: 还是 is no 还 and 是, 要么 no 要 and 么.
  std::vector<bool> inside(passage.size() + 1, false);
  for (std::size_t at = 0; at < passage.size(); ++at) {
    for (const MeaningWord& meaning : MEANING_WORDS) {
      if (meaning.word.size() < 2 || !passage.substr(at).starts_with(meaning.word)) continue;
      for (std::size_t within = 1; within < meaning.word.size(); ++within)
        inside[at + within] = true;
    }
  }
  std::vector<unsigned char> reach(passage.size() + 1, unreached);
  reach[0] = after_count ? determined : plain;
  for (std::size_t at = 0; at < passage.size(); ++at) {
    if (reach[at] == unreached || inside[at]) continue;
    if (py::is_ascii_letter(passage[at])) {
      const std::size_t length = letters_at(passage, at);
      if ((at == 0 || !py::is_ascii_letter(passage[at - 1])) &&
          is_english_glue(passage.substr(at, length)))
        reach[at + length] |= plain;
      continue;
    }
    // 几 after 哪 asks which rows, as a measure word may (哪几个, 哪几家)
    if (passage[at] == U'几' && (reach[at] & determined)) reach[at + 1] |= determined;
    if ((reach[at] & after_verb) && AFTER_LIGHT_VERB.find(passage[at]) != TextView::npos)
      reach[at + 1] |= plain;
    for (std::size_t length = 1; length <= LONGEST_WORD && at + length <= passage.size();
         ++length) {
      const TextView word = passage.substr(at, length);
      if (py::is_ascii_letter(word.back())) break;
      unsigned char& next = reach[at + length];
      if (const FunctionWord* found = function_word(word)) {
        const bool determines =
            found->kind == Class::pronoun && DETERMINERS.find(word.front()) != TextView::npos;
        if (found->kind != Class::measure || (reach[at] & determined))
          next |= determines ? determined : plain;
      }
      if (holds(LIGHT_VERBS, word)) next |= plain | after_verb;
      if (holds(PLAIN_WORDS, word)) next |= plain;
    }
  }
  return reach[passage.size()] != unreached;
}

}  // namespace

WordKinds passage_kinds(TextView passage, bool after_count) {
  if (function_words_only(passage, after_count)) return 0;
  WordKinds kinds = 0;
  for (std::size_t at = 0; at < passage.size();) {
    const auto [kind, length] = meaning_at(passage, at);
    kinds |= kind;
    at += std::max<std::size_t>(length, 1);
  }
  return kinds == 0 ? word_kind::content : kinds;
}

bool names_an_order_kind(TextView passage, TextView after) {
  constexpr std::u32string_view HURRY[] = {U"加急", U"紧急", U"急"};
  // 站紧急 of 美国站紧急订单: words that ask nothing, ending in one of hurry.
  if (std::ranges::none_of(HURRY,
                           [&](std::u32string_view word) { return passage.ends_with(word); }))
    return false;
  if (after.starts_with(U"的")) after.remove_prefix(1);
  return after.starts_with(U"订单");
}

std::optional<std::size_t> count_repeated(TextView passage) {
  // 哪, 这 or 那, a count, and the measure word of the rows, if any
  if (passage.size() < 2 || TextView(U"哪这那").find(passage.front()) == TextView::npos)
    return std::nullopt;
  TextView rest = passage.substr(1);
  if (rest.size() > 1) {
    const FunctionWord* last = function_word(rest.substr(rest.size() - 1));
    if (last && last->kind == Class::measure) rest.remove_suffix(1);
  }
  static constexpr std::pair<char32_t, std::size_t> NUMERALS[] = {
      {U'一', 1}, {U'二', 2}, {U'两', 2}, {U'俩', 2}, {U'三', 3}, {U'仨', 3}, {U'四', 4},
      {U'五', 5}, {U'六', 6}, {U'七', 7}, {U'八', 8}, {U'九', 9}, {U'十', 10}};
  if (rest.size() == 1) {
    for (const auto& [numeral, value] : NUMERALS) {
      if (rest.front() == numeral) return value;
    }
  }
  if (rest.empty() || rest.size() > 3 || !std::ranges::all_of(rest, py::is_ascii_digit))
    return std::nullopt;
  std::size_t value = 0;
  for (const char32_t digit : rest) value = value * 10 + (digit - U'0');
  return value;
}

}  // namespace kelvra::planner
