"""What follows a label is read as the user meant it: a period and a figure alone name no member
and ask for the field's rows; a name that starts with a period's words is the member's whole name
and gives the question no time; a region or a warehouse that the account keeps no field of is
asked about for that reason, never as a member the account may not see."""

import pytest

from support import second_account
from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN, ASK = "planned", "clarify_required"
HIDDEN = "可能是账号无权查看"
DEFAULT_WINDOW = "default_window"


def asked(contract: dict) -> str:
    return "".join(contract["model_view"].get("clarification_messages_zh", []))


def told(contract: dict) -> str:
    return str(contract.get("answer_contract", {}).get("required_disclosures_zh", []))


def filters(contract: dict) -> dict:
    template = contract["execution_ref"].get("query_template") or {}
    return {f["field"]: f["value"] for f in template.get("filters", [])}


def dimensions(contract: dict) -> list:
    return [d["field_name"] for d in contract["execution_ref"].get("dimensions", [])]


def window_source(contract: dict) -> str:
    return contract["execution_ref"]["time_scope"].get("resolution_source")


@pytest.mark.parametrize(
    ("question", "field", "label"),
    [
        ("国家：本月的销量", "country_name", "国家"),
        ("国家=上月的销售额", "country_name", "国家"),
        ("渠道：上周销售额", "channel_name", "渠道"),
        ("渠道为近7天的销量", "channel_name", "渠道"),
        ("部门是本周的销量", "dept_name", "部门"),
        ("部门：上个月销售额", "dept_name", "部门"),
        # another word of the field, written as its label
        ("站点：上周的销售额", "country_name", "国家"),
        ("站点是近7天销量", "country_name", "国家"),
        ("channel=上周销量", "channel_name", "渠道"),
        # blanks between the period and the figure
        ("国家: 上周 销量", "country_name", "国家"),
        ("部门： 本月 的销售额", "dept_name", "部门"),
        # a word of the total or of a mean before the figure
        ("渠道：上月总销售额", "channel_name", "渠道"),
        ("部门是本周一共卖了多少", "dept_name", "部门"),
        ("国家=近7天的日均销量", "country_name", "国家"),
    ],
)
def test_a_label_with_only_a_period_and_a_figure_gives_the_fields_rows(
    tmp_path, question, field, label
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert field in dimensions(contract)
    assert field not in filters(contract)
    assert f"没有写哪个{label}" in told(contract)


def test_a_bare_label_of_a_field_the_account_lacks_asks_for_that_reason(tmp_path):
    contract = plan("example", "brand：上月的销量", tmp_path)
    assert contract["status"] == ASK
    assert "没有写哪个品牌" in asked(contract)
    assert "没有品牌字段" in asked(contract) and "可按的字段有" in asked(contract)


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("国家：上月美国销量", "country_name", "美国"),
        ("部门：上礼拜九部销售额", "dept_name", "九部"),
        ("渠道为昨天星禾-日本的销量", "channel_name", "星禾-日本"),
        # a period and a figure after the label, and the member further on: no untrue note
        ("国家：上周的销量，只看日本", "country_name", "日本"),
        ("渠道=本月销售额 星禾-美国和远川-美国", "channel_name", ["星禾-美国", "远川-美国"]),
        ("部门：上个月的销量，九部的", "dept_name", "九部"),
    ],
)
def test_a_period_before_a_member_after_the_label_still_gives_the_time(
    tmp_path, question, field, member
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert filters(contract).get(field) == member
    assert window_source(contract) != DEFAULT_WINDOW
    assert "没有写哪个" not in told(contract)


@pytest.mark.parametrize(
    ("question", "start", "member"),
    [
        # no country's name starts with a period, seen or not
        ("国家：上月德国销量", "2026-11-01", "德国"),
        ("国家：本月德国的销售额", "2026-12-01", "德国"),
        ("渠道是本周美国的销量", "2026-12-28", None),
        # nor does a shop's with 上周 or 昨天
        ("渠道：昨天远川-日本销量", "2026-12-29", "远川-日本"),
        ("渠道为上周星禾-德国的销售额", "2026-12-21", "星禾-德国"),
        # a period apart from the name by a blank
        ("渠道：今日 好物-美国的销量", "2026-12-30", "好物-美国"),
    ],
)
def test_a_period_before_a_member_the_account_may_not_see_stays_the_questions_time(
    tmp_path, question, start, member
):
    contract = plan("example", question, tmp_path)
    assert contract["execution_ref"]["time_scope"]["start"] == start
    if member:
        assert contract["status"] == ASK
        assert f"“{member}”" in asked(contract)
        assert "未识别到明确时间" not in asked(contract)


@pytest.mark.parametrize(
    ("question", "whole", "period"),
    [
        ("渠道：今日好物-美国的销量", "今日好物-美国", "今日"),
        ("渠道为本周精品-日本的销售额", "本周精品-日本", "本周"),
        ("品牌：本月精选的销售额", "本月精选", "本月"),
        ("品牌是今年爆款的销量", "今年爆款", "今年"),
    ],
)
def test_a_name_that_starts_with_a_periods_words_is_asked_whole_and_gives_no_time(
    tmp_path, question, whole, period
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert f"“{whole}”" in asked(contract)
    assert window_source(contract) == DEFAULT_WINDOW
    assert period not in contract["model_view"].get("time_scope_zh", "")


def test_a_name_that_starts_with_a_periods_words_beside_a_time_asks_whole_under_that_time(
    tmp_path,
):
    contract = plan("example", "渠道：今日好物-美国上月销量", tmp_path)
    assert contract["status"] == ASK
    assert "“今日好物-美国”" in asked(contract)
    assert "未能完整识别" not in asked(contract)
    assert contract["execution_ref"]["time_scope"]["start"] == "2026-11-01"


def test_a_held_name_that_starts_with_a_periods_words_is_taken_whole_without_that_period(
    tmp_path, monkeypatch
):
    alias, name, label, _ = second_account.COMPONENTS[954]
    monkeypatch.setitem(second_account.COMPONENTS, 954, (alias, name, label, ["本月精选", "精选"]))
    contract = plan("second", "品牌：本月精选的销售额", tmp_path)
    # the member is the account's, and the only ask left is of the default window
    assert window_source(contract) == DEFAULT_WINDOW
    assert contract["model_view"]["clarification_reason_codes"] == ["time_scope_confirmation"]
    # with a time of its own beside it, the name still reads whole and the time is that one
    timed = plan("second", "品牌：本月精选上周的销售额", tmp_path)
    assert timed["status"] == RUN, asked(timed)
    assert filters(timed).get("brand_name") == "本月精选"
    assert timed["execution_ref"]["time_scope"]["start"] == "2026-12-21"


@pytest.mark.parametrize(
    "question",
    ["品牌：精选的销售额", "品牌为Zeta的销量"],
)
def test_a_labelled_value_of_a_field_the_account_lacks_is_asked_beside_the_default_window(
    tmp_path, question
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert "品牌“" in asked(contract)
    assert "没有品牌字段" in asked(contract) and "可按的字段有" in asked(contract)
    assert HIDDEN not in asked(contract)


@pytest.mark.parametrize(
    ("question", "region"),
    [
        ("国家：美国加州的销量", "加州"),
        ("国家是日本关东上月销量", "关东"),
        ("国家=美国德州上周销售额", "德州"),
        ("站点：加拿大安大略省的销量", "安大略省"),
        ("美西的可售库存", "美西"),
        ("国家是美东上周的销量", "美东"),
        ("国家为美国洛杉矶市上周销量", "洛杉矶市"),
        ("国家：加拿大BC省上月销量", "BC省"),
        ("国家是日本大阪府上月销量", "大阪府"),
        ("站点：美南上周的销售额", "美南"),
        # the prefectures that end in neither 府 nor 县
        ("站点：日本东京都上周的销量", "东京都"),
        ("北海道上个月销售额", "北海道"),
        # with no time, beside the ask of the default window
        ("国家为日本关西的销量", "关西"),
    ],
)
def test_a_region_inside_a_country_asks_that_the_account_has_countries_only(
    tmp_path, question, region
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert f"“{region}”指国家以下的地区" in asked(contract)
    assert "当前账号可见的国家有“美国”、“加拿大”、“日本”" in asked(contract)
    assert HIDDEN not in asked(contract)


@pytest.mark.parametrize(
    ("question", "region", "countries"),
    [
        ("国家：美国佛州、加拿大上月的销量", "佛州", ["加拿大", "美国"]),
        ("国家是日本关西和美国上周销售额", "关西", ["日本", "美国"]),
    ],
)
def test_a_region_that_ends_a_listed_country_leaves_the_rest_of_the_list_read(
    tmp_path, question, region, countries
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert f"“{region}”指国家以下的地区" in asked(contract)
    assert "近似成员" not in asked(contract) and HIDDEN not in asked(contract)
    resolved = contract["execution_ref"]["resolved_component_filters"]
    assert sorted(value for r in resolved for value in r["resolved_value"]) == countries


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("美西仓的可售库存", "美西仓"),
        ("各个FBA仓的可售库存", "各个FBA仓"),
        ("每个海外仓的在途库存", "每个海外仓"),
        ("本地仓上周的销量", "本地仓"),
        ("本地仓库的可售库存", "本地仓库"),
        # each of a country's warehouses, which no country's rows are
        ("各个美国仓的可售库存", "各个美国仓"),
        ("每个FBA仓库的可售库存", "每个FBA仓库"),
        # with no time, beside the ask of the default window
        ("各个FBA仓的销量", "各个FBA仓"),
    ],
)
def test_a_warehouse_asks_that_the_stock_has_no_warehouse_field(tmp_path, question, quoted):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    message = asked(contract)
    assert f"“{quoted}”指仓库" in message
    assert "没有仓库字段" in message and "可按的字段有" in message
    assert "未能识别" not in message


@pytest.mark.parametrize(
    ("question", "status", "said"),
    [
        # a sale that clears the stock names no warehouse, nor do the words of a government
        ("清仓的ASIN上周销量", ASK, "“清仓”"),
        ("政府采购的销量上月", ASK, "“政府采购”"),
        # a country's warehouse is the country's rows, for each ASIN as well
        ("国家：日本仓的可售库存", RUN, ""),
        ("每个ASIN在美国仓的可售库存", RUN, ""),
    ],
)
def test_words_of_stock_that_name_no_warehouse_read_as_before(tmp_path, question, status, said):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == status, asked(contract)
    assert said in asked(contract)
    assert "没有仓库字段" not in asked(contract)
