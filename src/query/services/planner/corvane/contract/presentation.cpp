// What the user asks done with the rows besides reading them (做个饼图, 画个折线图, 出个表, 导出
// excel, 写个总结, 发群里): the plan fetches the data that it needs, and the answer is told that
// drawing, exporting or sending it is no part of the query, so that it never claims to have done
// it.
#include "../text.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

// A verb of making, then what is made. A bare 图 or 表 needs its measure word (做个图, 出个表), so
// that 站点列表 stays a list of members and 表现 a judgement. Blanks before the verb are read from
// where their run begins, so that a long run is read once.
#define MAKING \
  "(?:帮我|给我|(?<!\\s))\\s*+(?:做|画|出|生成|来|弄|整|搞|制作|绘制|导出|导成|输出|转成|给我?|列|写|整理|用)\\s*+"
#define COUNTED "(?:(?:一\\s*+)?[个张份版]|成|为)"

constexpr py::Regex CHART_RE{
    MAKING COUNTED
    "?\\s*+(?:饼状?图|折线图|柱状图|柱形图|条形图|曲线图|趋势图|走势图|散点图|对比图|分布图|占比图|"
    "排名图|排行图|图表)|" MAKING COUNTED
    "\\s*+图(?![片标像书])|(?:画|作)\\s*+图(?![片标像书])|截\\s*+[个张]?\\s*+图"};
constexpr py::Regex FILE_RE{MAKING COUNTED "?\\s*+(?:excel|xlsx|csv)", py::Regex::IGNORE_CASE};
constexpr py::Regex TABLE_RE{
    MAKING COUNTED
    "?\\s*+(?:表格|报表|排名表|排行表|对比表|明细表|汇总表|统计表|(?:数据)?透视表)|" MAKING COUNTED
    "\\s*+表(?![现示达明彰态])"};
constexpr py::Regex REPORT_RE{
    MAKING "(?:" COUNTED "|一下|下)?\\s*+(?:报告|总结|小结|周报|月报|日报)|汇报\\s*+(?:一下|下)?"};
constexpr py::Regex SENDING_RE{
    "(?:发|转发|发送)\\s*+(?:到|给|至)?\\s*+(?:(?:微信|钉钉|工作)?群里?|老板|领导|邮箱|邮件|微信|钉钉)"};
#undef COUNTED
#undef MAKING

struct Request {
  const py::Regex& words;
  const char* told;
};
constexpr Request REQUESTS[] = {
    {CHART_RE,
     "用户还要求{}：本次只查询作图所需的数据，画图不在本次查询之内；回答须给出查到的数据，说明图表需据"
     "此另行制作，不得声称已生成图表。"},
    {FILE_RE,
     "用户还要求{}：本次查询只返回数据，不生成所要的文件（执行结果附有 full_result_file 时，可把它交给用"
     "户）；不得声称已按要求导出文件。"},
    {TABLE_RE, "用户还要求{}：回答把查到的结果行列成表格即可。"},
    {REPORT_RE,
     "用户还要求{}：本次只查询数据，回答据查到的数据写出，不得加入查询结果以外的数字或结论。"},
    {SENDING_RE, "用户还要求{}：本次只查询数据，发送不在本次查询之内，回答不得声称已发送。"},
};

}  // namespace

void ContractBuilder::read_presentation_request(const Question& question) {
  for (const Request& request : REQUESTS) {
    py::List written;
    for (const py::Match& match : request.words.find_all(question.text)) {
      if (ledger_) ledger_->read(Span{match.start(), match.end()});
      written.append(py::Str("「") + match.text().strip() + "」");
    }
    if (!written.empty())
      append_unique(figure_notes_, py::format(request.told, py::Str("、").join(written)));
  }
}

}  // namespace kelvra::corvane
