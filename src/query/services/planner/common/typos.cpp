#include "typos.h"

#include <algorithm>
#include <array>
#include <span>

#include "figure_names.h"

namespace kelvra::planner {
namespace {

struct CharacterSound {
  char32_t character;
  std::uint16_t syllable;
};
constexpr CharacterSound SYLLABLES[] = {
#include "syllables.inc"
};
static_assert(std::ranges::is_sorted(SYLLABLES, {}, &CharacterSound::character));

constexpr bool is_ideograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Characters that are taken for each other by their shape, which no input method of sounds
// offers in each other's place.
constexpr std::pair<char32_t, char32_t> LIKE_SHAPES[] = {
    {U'货', U'贷'}, {U'库', U'厍'}, {U'预', U'顶'}, {U'销', U'锁'},
    {U'额', U'颔'}, {U'道', U'遒'}, {U'量', U'童'}, {U'途', U'徐'},
};

// Words of their own that sound like a name: 小量 is no 销量, 取道 no 渠道, 毛里求斯 no 毛利, 应收
// (what is owed) no 营收, 余留 (what is left) no 预留. They hold the common words of a dictionary
// that are a name with one character of its sound or shape, and 取消, which holds the 消 of 消量.
// The parts of a day keep their 午: 下午销量 is the afternoon's, never 下 + 无销量; and the end of
// a month or a year its 底: 上月底多少件 asks of that day, never 低多少件.
constexpr std::u32string_view WORDS_OF_THEIR_OWN[] = {
    U"小量", U"取道", U"毛里", U"存活", U"减数", U"简数", U"取消", U"小额", U"应收",
    U"存贷", U"几担", U"国嘉", U"余留", U"上午", U"下午", U"中午", U"月底", U"年底",
};

// Characters of one sound that say the opposite of each other: 买的钱 is what was spent on buying,
// never a typo of 卖的钱.
constexpr std::pair<char32_t, char32_t> OPPOSITES[] = {{U'买', U'卖'}};

// A number is what it says: 两 of 销售两百件 or 库存两千 is no 量.
constexpr std::u32string_view NUMERALS = U"零〇一二三四五六七八九十百千万亿两俩仨";
// 两 counts only where a number or what it counts follows (卖两件, 销两百, 卖两个月); before
// anything else, 销两最少 and 销两多少, it is the 量 of 销量 typed by its sound.
constexpr std::u32string_view COUNTED = U"件个只台套箱包单次天日周月年倍成份批款";

// A name of two characters sounds like a part of many words (国加 of 美国加拿大, 周赚 of 本周赚了),
// so its typo is read only where it stands apart: at either side a character that is no Chinese
// word's, one that joins it to the words around it (10月份销两, 消量最少, 销亮超过), or a name
// written right (渠到销售额), or the end of a member's name that it follows (九部库纯, 美国库纯,
// 日本库纯, 加拿大库纯, 远川店库纯).
constexpr std::u32string_view JOINS_BEFORE = U"的各按和与跟及或月天年日号份周度期部站店国本大";
constexpr std::u32string_view JOINS_AFTER =
    U"的各按和与跟及或多是有了吗呢怎为维最前排超高低少大小不第还";

bool stands_apart(TextView question, Span span, const std::vector<bool>& named) {
  const auto joins = [&](std::size_t at, std::u32string_view joining) {
    return !is_ideograph(question[at]) || joining.find(question[at]) != joining.npos || named[at];
  };
  return (span.start == 0 || joins(span.start - 1, JOINS_BEFORE)) &&
         (span.end == question.size() || joins(span.end, JOINS_AFTER));
}

// The fields that staff split figures by, whose names are mistyped as a figure's are.
constexpr std::u32string_view FIELD_NAMES[] = {U"渠道", U"部门", U"店铺", U"站点", U"国家"};

constexpr std::uint16_t syllable_of(char32_t c) {
  const auto found = std::ranges::lower_bound(SYLLABLES, c, {}, &CharacterSound::character);
  return found != std::end(SYLLABLES) && found->character == c ? found->syllable : 0;
}

// Syllables that differ only in a flat or a curled initial (z and zh, c and ch, s and sh), which
// many speakers do not tell apart and type either way: 库纯 for 库存, 销搜额 for 销售额. Each
// pair is written as a character of each syllable; every character of those syllables counts.
constexpr std::pair<char32_t, char32_t> FLAT_AND_CURLED[] = {
    {U'杂', U'炸'}, {U'在', U'摘'}, {U'赞', U'站'}, {U'脏', U'张'}, {U'早', U'找'}, {U'则', U'折'},
    {U'怎', U'真'}, {U'增', U'争'}, {U'子', U'只'}, {U'总', U'中'}, {U'走', U'周'}, {U'组', U'主'},
    {U'钻', U'转'}, {U'最', U'追'}, {U'尊', U'准'}, {U'做', U'桌'}, {U'擦', U'查'}, {U'才', U'柴'},
    {U'残', U'产'}, {U'仓', U'常'}, {U'草', U'超'}, {U'测', U'车'}, {U'岑', U'陈'}, {U'层', U'成'},
    {U'次', U'吃'}, {U'从', U'冲'}, {U'凑', U'抽'}, {U'粗', U'出'}, {U'窜', U'穿'}, {U'脆', U'吹'},
    {U'存', U'纯'}, {U'错', U'戳'}, {U'撒', U'沙'}, {U'赛', U'晒'}, {U'散', U'山'}, {U'桑', U'商'},
    {U'扫', U'烧'}, {U'森', U'深'}, {U'僧', U'生'}, {U'四', U'是'}, {U'搜', U'售'}, {U'苏', U'书'},
    {U'酸', U'栓'}, {U'岁', U'水'}, {U'孙', U'顺'}, {U'所', U'说'},
};
constexpr auto FLAT_AND_CURLED_SYLLABLES = [] {
  std::array<std::pair<std::uint16_t, std::uint16_t>, std::size(FLAT_AND_CURLED)> syllables{};
  for (std::size_t at = 0; at < syllables.size(); ++at) {
    syllables[at] = {syllable_of(FLAT_AND_CURLED[at].first),
                     syllable_of(FLAT_AND_CURLED[at].second)};
  }
  return syllables;
}();
static_assert(std::ranges::all_of(FLAT_AND_CURLED_SYLLABLES, [](const auto& pair) {
  return pair.first != 0 && pair.second != 0 && pair.first != pair.second;
}));

bool flat_or_curled_for(char32_t written, char32_t meant) {
  const std::uint16_t a = syllable_of(written), b = syllable_of(meant);
  return std::ranges::any_of(FLAT_AND_CURLED_SYLLABLES, [&](const auto& pair) {
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

constexpr bool all_ideographs(std::u32string_view word) {
  return std::ranges::all_of(word, [](char32_t c) { return is_ideograph(c); });
}

// A name that a typo may stand for, and the figure or field it names.
struct Name {
  std::u32string_view word;
  std::u32string_view names;
};

// Words of rank are taken as written: 末尾 is no 末位, 卖报 no 卖爆.
constexpr bool ranks(const figure_names::FigureNames& figure) {
  return figure.alone || figure.note == figure_names::ORDERS_AS_UNITS;
}

// Every Chinese name of two characters or more: the figures' labels and names, and the fields'.
constexpr auto NAMES = [] {
  constexpr auto taken = [](std::u32string_view word) {
    return word.size() >= 2 && all_ideographs(word);
  };
  constexpr std::size_t count = [&] {
    std::size_t names = std::size(FIELD_NAMES);
    for (const figure_names::FigureNames& figure : figure_names::FIGURES) {
      names += taken(figure.label) ? 1 : 0;
      if (ranks(figure)) continue;
      for (const std::u32string_view name : figure.names) names += taken(name) ? 1 : 0;
    }
    return names;
  }();
  std::array<Name, count> names{};
  std::size_t at = 0;
  for (const figure_names::FigureNames& figure : figure_names::FIGURES) {
    if (taken(figure.label)) names[at++] = {figure.label, figure.label};
    if (ranks(figure)) continue;
    for (const std::u32string_view name : figure.names) {
      if (taken(name)) names[at++] = {name, figure.label};
    }
  }
  for (const std::u32string_view field : FIELD_NAMES) names[at++] = {field, field};
  return names;
}();

bool paired_in(std::span<const std::pair<char32_t, char32_t>> pairs, char32_t a, char32_t b) {
  return std::ranges::any_of(pairs, [&](const std::pair<char32_t, char32_t>& pair) {
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

bool sounds_or_looks_like(char32_t written, char32_t meant) {
  if (paired_in(OPPOSITES, written, meant)) return false;
  const std::uint16_t sound = syllable_of(meant);
  if (sound != 0 && syllable_of(written) == sound) return true;
  return paired_in(LIKE_SHAPES, written, meant);
}

// Whether the character at `at` may stand for `meant`: as `typed_for` says, and the 两 of a name
// that counts nothing.
bool typed_here(TextView question, std::size_t at, char32_t meant) {
  const char32_t written = question[at];
  if (written != U'两' || meant != U'量') return typed_for(written, meant);
  if (at + 1 == question.size()) return true;
  const char32_t next = question[at + 1];
  return NUMERALS.find(next) == NUMERALS.npos && COUNTED.find(next) == COUNTED.npos;
}

struct Candidate {
  Span span;
  std::size_t mistyped;
  const Name* name;
};

// The other syllable of a flat and curled pair, or 0. No syllable is in two pairs, so that this
// says what `flat_or_curled_for` does.
constexpr std::uint16_t curled_partner(std::uint16_t syllable) {
  for (const auto& [flat, curled] : FLAT_AND_CURLED_SYLLABLES) {
    if (flat == syllable) return curled;
    if (curled == syllable) return flat;
  }
  return 0;
}
static_assert([] {
  for (std::size_t at = 0; at < FLAT_AND_CURLED_SYLLABLES.size(); ++at) {
    for (std::size_t other = 0; other < at; ++other) {
      const auto& [a, b] = FLAT_AND_CURLED_SYLLABLES[at];
      const auto& [c, d] = FLAT_AND_CURLED_SYLLABLES[other];
      if (a == c || a == d || b == c || b == d) return false;
    }
  }
  return true;
}());

// The sound of each character of each name, and the sound its initial is taken for, looked up
// once rather than at every place of a long question.
constexpr std::size_t LONGEST_NAME =
    std::ranges::max(NAMES, {}, [](const Name& name) { return name.word.size(); }).word.size();
struct NameSounds {
  std::array<std::uint16_t, LONGEST_NAME> syllable{}, partner{};
};
constexpr auto NAME_SOUNDS = [] {
  std::array<NameSounds, NAMES.size()> sounds{};
  for (std::size_t at = 0; at < NAMES.size(); ++at) {
    for (std::size_t index = 0; index < NAMES[at].word.size(); ++index) {
      sounds[at].syllable[index] = syllable_of(NAMES[at].word[index]);
      sounds[at].partner[index] = curled_partner(sounds[at].syllable[index]);
    }
  }
  return sounds;
}();

bool has_like_shape(char32_t c) {
  return std::ranges::any_of(LIKE_SHAPES, [&](const std::pair<char32_t, char32_t>& pair) {
    return pair.first == c || pair.second == c;
  });
}

// The question's characters with their sounds, read once: most characters of a long question
// (blanks, digits, letters) have no sound and no like shape, and stand for no other.
class SoundedQuestion {
 public:
  explicit SoundedQuestion(TextView question) : question_(question), sound_(question.size()) {
    shaped_.resize(question.size());
    for (std::size_t at = 0; at < question.size(); ++at) {
      sound_[at] = syllable_of(question[at]);
      shaped_[at] = has_like_shape(question[at]);
    }
  }

  // What `typed_here` says of the character at `at` for the character `index` of a name, which
  // is not the character written there.
  bool typed(std::size_t at, std::size_t name, std::size_t index) const {
    const char32_t written = question_[at], meant = NAMES[name].word[index];
    if (written == U'两' && meant == U'量') return typed_here(question_, at, meant);
    if (sound_[at] == 0 && !shaped_[at]) return false;
    if (NUMERALS.find(written) != NUMERALS.npos || paired_in(OPPOSITES, written, meant))
      return false;
    const std::uint16_t sound = NAME_SOUNDS[name].syllable[index];
    if (sound != 0 && sound_[at] == sound) return true;
    if (shaped_[at] && paired_in(LIKE_SHAPES, written, meant)) return true;
    return sound_[at] != 0 && NAME_SOUNDS[name].partner[index] == sound_[at];
  }

 private:
  TextView question_;
  std::vector<std::uint16_t> sound_;
  std::vector<bool> shaped_;
};

}  // namespace

bool typed_for(char32_t written, char32_t meant) {
  if (written == meant || NUMERALS.find(written) != NUMERALS.npos) return false;
  return sounds_or_looks_like(written, meant) ||
         (!paired_in(OPPOSITES, written, meant) && flat_or_curled_for(written, meant));
}

std::vector<Typo> figure_typos(TextView question) {
  // Where a name is written right: no typo has its wrong character there.
  std::vector<bool> written_right(question.size(), false);
  for (const Name& name : NAMES) {
    for (const Span& span : literal_spans(name.word, question)) {
      std::fill(written_right.begin() + span.start, written_right.begin() + span.end, true);
    }
  }
  const std::vector<bool> named = written_right;
  for (const std::u32string_view word : WORDS_OF_THEIR_OWN) {
    for (const Span& span : literal_spans(word, question)) {
      std::fill(written_right.begin() + span.start, written_right.begin() + span.end, true);
    }
  }
  const SoundedQuestion sounded(question);
  std::vector<Candidate> candidates;
  for (std::size_t which = 0; which < NAMES.size(); ++which) {
    const Name& name = NAMES[which];
    const TextView word = name.word;
    for (std::size_t at = 0; at + word.size() <= question.size(); ++at) {
      std::size_t wrong = word.size();
      bool fits = true;
      for (std::size_t index = 0; index < word.size() && fits; ++index) {
        if (question[at + index] == word[index]) continue;
        fits = wrong == word.size() && !written_right[at + index] &&
               sounded.typed(at + index, which, index);
        wrong = index;
      }
      // A sound told apart by its initial alone is read only where no name written right shares
      // a character with it: 各自销量 holds 销量, never 滞销.
      const bool by_initial =
          fits && wrong < word.size() && !sounds_or_looks_like(question[at + wrong], word[wrong]);
      if (by_initial && std::any_of(named.begin() + at, named.begin() + at + word.size(),
                                    [](bool in_a_name) { return in_a_name; }))
        continue;
      if (fits && wrong < word.size() &&
          (word.size() > 2 || stands_apart(question, {at, at + word.size()}, named))) {
        candidates.push_back({{at, at + word.size()}, at + wrong, &name});
      }
    }
  }
  // Left to right, the longer first.
  std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  std::vector<Typo> typos;
  for (std::size_t index = 0; index < candidates.size();) {
    const Candidate& first = candidates[index];
    Span span = first.span;
    std::vector<std::u32string_view> fitting{first.name->names};
    // Every candidate that overlaps it reads the same place.
    std::size_t next = index + 1;
    for (; next < candidates.size() && candidates[next].span.start < span.end; ++next) {
      const Candidate& other = candidates[next];
      // 利润 inside 利润率, with the same character wrong, is the same reading.
      if (other.mistyped == first.mistyped && other.span.end <= first.span.end) continue;
      span.end = std::max(span.end, other.span.end);
      if (std::ranges::find(fitting, other.name->names) == fitting.end())
        fitting.push_back(other.name->names);
    }
    if (fitting.size() == 1) {
      typos.push_back({first.span, first.name->word, {}, {}});
    } else {
      typos.push_back({span, {}, std::move(fitting), {}});
    }
    index = next;
  }
  return typos;
}

}  // namespace kelvra::planner
