"""A follow-up typed with nothing before it (那加拿大呢, 第三名呢, 改成销售额) asks, and its ask
says that no question came before it to continue; a follow-up after its own question still plans."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

LONE = "前面没有可以接着的问题"


@pytest.mark.parametrize(
    "question",
    [
        "那加拿大呢",
        "第三名呢？",
        "改成销售额",
        "那上个月的呢",
        # members pointed at, or the rows before split another way, with nothing else
        "这俩",
        "那几个呢",
        "按天看",
        "分国家看看",
    ],
)
def test_a_follow_up_alone_says_nothing_came_before(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first
    assert len(view["clarification_messages_zh"]) == len(view["clarification_reason_codes"])


@pytest.mark.parametrize(
    "question", ["上周九部销量多少 销售二部呢", "按天看上周销量", "上周按国家看销量"]
)
def test_a_follow_up_after_its_question_plans(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        ("预留的呢", "最新的预留库存是多少"),
        ("那可售呢", "最新的可售库存是多少"),
        ("九部的在途库存呢", "九部最新的在途库存是多少"),
    ],
)
def test_a_follow_up_that_names_no_period_asks_and_offers_the_whole_question(
    tmp_path, question, offered
):
    # Read alone it runs on the latest snapshot, but the question it carries on from may have
    # named a day or a member: running it would give another figure without a word.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first and f"「{offered}」" in first
    assert "lone_follow_up" in view["clarification_reason_codes"]
    reference = contract["execution_ref"]
    assert "query_template" not in reference and "fallback_catalog" in reference


@pytest.mark.parametrize(
    ("question", "read", "offered"),
    [
        # a word that points back at a day, a period or a member of the question before is no
        # part of what is read, and the question offered names a period of its kind
        ("那天的销售额呢", "销售额", "昨天的销售额是多少"),
        ("那天各国家的销量呢", "各国家的销量", "昨天各国家的销量是多少"),
        ("那个月的销量呢", "销量", "上个月的销量是多少"),
        ("那周的销售额呢", "销售额", "上周销售额是多少"),
        ("那个SKU的销量呢", "SKU的销量", "上周SKU的销量是多少"),
        ("那些ASIN的销售额呢", "ASIN的销售额", "上周ASIN的销售额是多少"),
        # several days, weeks or months point at as many, not at one
        ("那几天的销售额呢", "销售额", "近7天的销售额是多少"),
        ("那些天各渠道的销量呢", "各渠道的销量", "近7天各渠道的销量是多少"),
        ("那两天的销量呢", "销量", "近2天的销量是多少"),
        ("那几周的销量呢", "销量", "近4周的销量是多少"),
        ("那几个月的销售额呢", "销售额", "近3个月的销售额是多少"),
        ("那几个SKU的销量呢", "SKU的销量", "上周SKU的销量是多少"),
        # what asks already is offered with its period alone
        ("那几天卖了多少", "卖了多少", "近7天卖了多少"),
        # the end or the start of the period pointed at is the pointer's, not what is read
        ("那周末的销量呢", "销量", "上周末的销量是多少"),
        ("那个月底的销售额呢", "销售额", "上个月底的销售额是多少"),
        ("那月初的销量呢", "销量", "上个月初的销量是多少"),
        ("那年底的销量呢", "销量", "去年12月的销量是多少"),
        ("那段时间的销售额呢", "销售额", "上周的销售额是多少"),
        ("那天猫的销量呢", "天猫的销量", "上周天猫的销量是多少"),
        # a stock level pointed at a day runs on the latest snapshot alone
        ("那天的可售库存呢", None, "最新的可售库存是多少"),
        ("那天的在途呢", None, "最新的在途库存是多少"),
    ],
)
def test_a_pointing_follow_up_offers_a_question_a_user_would_write(
    tmp_path, question, read, offered
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    first = contract["model_view"]["clarification_messages_zh"][0]
    assert f"「{offered}」" in first, first
    if read:
        assert f"只读到「{read}」" in first, first
    assert "未能识别" not in first, first
    if "天猫" not in offered:  # the account sells on no such platform, and says so
        (tmp_path / "typed").mkdir()
        typed = plan("example", offered, tmp_path / "typed")
        assert typed["status"] == "planned", typed["model_view"].get("clarification_messages_zh")


def test_several_days_pointed_at_are_no_question_of_their_own(tmp_path):
    # 那几天 points back at days; it asks nothing, and the level runs on the latest snapshot
    # with the answer told that the question was read alone
    contract = plan("example", "那几天各渠道的在途呢", tmp_path)
    assert contract["status"] == "planned"
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert LONE in told and "最新快照日按渠道在途库存" in told, told


@pytest.mark.parametrize(
    ("question", "read_as", "period", "rows"),
    [
        ("上上周销售额呢", "上上周销售额", ("2026-12-14", "2026-12-20"), []),
        ("那昨天的销量呢？", "昨天销量", ("2026-12-29", "2026-12-29"), []),
        ("那上周九部的销量呢", "上周九部销量", ("2026-12-21", "2026-12-27"), []),
        # the rows asked stand for the period of a stock level
        ("各站点在途呢", "最新快照日按国家在途库存", None, ["国家"]),
    ],
)
def test_a_follow_up_that_names_what_it_needs_plans_and_says_it_was_read_alone(
    tmp_path, question, read_as, period, rows
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    reference = contract["execution_ref"]
    assert [row["label_zh"] for row in reference["dimensions"]] == rows
    if period:
        assert (reference["time_scope"]["start"], reference["time_scope"]["end"]) == period
    notes = [
        note for note in contract["answer_contract"]["required_disclosures_zh"] if LONE in note
    ]
    assert len(notes) == 1 and f"「{question}」" in notes[0] and f"「{read_as}」" in notes[0]


@pytest.mark.parametrize(
    "question",
    ["上上周销售额是多少呢", "二部本月卖得怎么样呢", "现在可售库存还有多少呢"],
)
def test_a_whole_question_ending_like_a_follow_up_still_plans(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")


@pytest.mark.parametrize(
    ("question", "day"),
    [("跟上个月底比呢", "对比 上个月底："), ("预留库存和上周五比", "对比 上周五：")],
)
def test_now_against_a_day_tells_each_of_the_two_on_the_time_line(tmp_path, question, day):
    # The window by day that holds both is no period asked: the line names now and the day apart.
    line = plan("example", question, tmp_path)["model_view"]["time_scope_zh"]
    assert line.startswith("现在（最新快照日）：") and "内最后一个有快照的日期" in line
    assert day in line and "）和" not in line


@pytest.mark.parametrize(
    ("question", "named"),
    [
        ("只看加拿大的", "加拿大"),
        ("只要九部的", "九部"),
        ("按国家拆开看看", "按国家"),
        ("按渠道分开", "按渠道"),
        ("加上日本一起看", "日本"),
        ("再加上销售二部", "销售二部"),
        ("去掉美国", "美国"),
        ("不要九部了", "九部"),
        ("那就看昨天", "昨天"),
        ("就看本周", "本周"),
        ("改成按部门", "按部门"),
        # a chat opener before the follow-up is no field the account lacks
        ("好吧 只看美国", "美国"),
        ("行，按SKU拆开", "按SKU"),
        ("ok 不要日本了", "日本"),
        ("嗯 那销售二部呢", "销售二部"),
        # led twice, or by a count of what is added
        ("那就只看销售一部", "销售一部"),
        ("再加一个加拿大", "加拿大"),
    ],
)
def test_a_narrowing_follow_up_alone_says_so_and_what_it_read(tmp_path, question, named):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = contract["model_view"]["clarification_messages_zh"]
    assert LONE in messages[0] and f"「{question}」" in messages[0]
    assert f"只读到「{named}」，没有要查的指标" in messages[0]
    for opener in ("好吧", "行", "ok", "嗯"):
        assert all(f"“{opener}”" not in message for message in messages)


def test_a_split_alone_that_names_nothing_says_nothing_was_read(tmp_path):
    first = plan("example", "拆开看看", tmp_path)["model_view"]["clarification_messages_zh"][0]
    assert LONE in first and "读不出要查的内容" in first


@pytest.mark.parametrize(
    ("question", "offered"),
    [("只看美国的销量", "上周美国的销量是多少"), ("OK 换成销售额", "上周销售额是多少")],
)
def test_a_follow_up_alone_naming_a_figure_offers_it_asked_whole(tmp_path, question, offered):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    first = contract["model_view"]["clarification_messages_zh"][0]
    assert LONE in first and f"「{offered}」" in first


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("只看日本上个月的销售额", []),
        ("按国家拆开看看上个月销量", ["国家"]),
        ("上周销售额按国家分开", ["国家"]),
    ],
)
def test_a_narrowing_that_names_its_figure_and_period_plans_as_written(tmp_path, question, rows):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    assert [row["label_zh"] for row in contract["execution_ref"]["dimensions"]] == rows
    notes = contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    assert not any(LONE in note for note in notes)


@pytest.mark.parametrize("question", ["只看美国的话上个月卖了多少", "好吧"])
def test_a_question_of_its_own_is_not_told_it_follows_on(tmp_path, question):
    messages = plan("example", question, tmp_path)["model_view"].get(
        "clarification_messages_zh", []
    )
    assert not any(LONE in message for message in messages)


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        ("再加上预留一起看", "最新的预留库存是多少"),
        ("再加上各国家的在途一起看", "各国家最新的在途库存是多少"),
        ("加上加拿大一起看上个月的销售额", "加拿大上个月销售额是多少"),
        # the period it is set beside, and the days it runs by, are offered as they are asked
        ("再加上昨天和前天的销量一起看", "昨天和前天销量是多少"),
        ("再加上近7天每天各国家的销量一起看", "近7天每天各国家的销量是多少"),
        ("好的，再加上QM10024", None),
    ],
)
def test_a_widening_alone_asks_for_what_it_adds_to(tmp_path, question, offered):
    # Read alone it plans only what it adds, never the rows it adds them to.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first
    if offered:
        assert f"「{offered}」" in first and "lone_follow_up" in view["clarification_reason_codes"]
        assert "query_template" not in contract["execution_ref"]
        (tmp_path / "typed").mkdir()
        typed = plan("example", offered, tmp_path / "typed")
        assert typed["status"] == "planned", typed["model_view"].get("clarification_messages_zh")


@pytest.mark.parametrize(
    ("question", "read_as", "rows"),
    [
        ("只看加拿大的预留库存", "最新快照日加拿大预留库存", None),
        ("行 就看销售一部的可售库存", "最新快照日销售一部可售库存", None),
        ("不要美国的在途库存", "最新快照日加拿大、日本在途库存", ["加拿大", "日本"]),
    ],
)
def test_a_narrowing_of_the_latest_stock_plans_and_says_it_was_read_alone(
    tmp_path, question, read_as, rows
):
    # The latest snapshot is what the planner takes where no day is said; the question it
    # narrows may have named one.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    if rows:
        kept = contract["execution_ref"]["resolved_component_filters"][0]["resolved_value"]
        assert sorted(kept) == sorted(rows)
    notes = [
        note for note in contract["answer_contract"]["required_disclosures_zh"] if LONE in note
    ]
    assert len(notes) == 1 and f"「{question}」" in notes[0] and f"「{read_as}」" in notes[0]


@pytest.mark.parametrize(
    "question",
    ["好吧，本月销售额多少", "行 上个月销量", "OK 上周加拿大的销售额", "嗯嗯。九部昨天卖了多少"],
)
def test_a_chat_opener_before_a_question_of_its_own_is_filler(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    notes = contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    assert not any(LONE in note for note in notes)


@pytest.mark.parametrize(
    ("question", "unread"),
    [("好的ASIN本月销量", "“好”"), ("行业本月销量", "“行业”"), ("ok2上周销量", "“ok2”")],
)
def test_an_opener_word_that_is_not_set_apart_is_still_asked_about(tmp_path, question, unread):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert any(unread in m for m in contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("和10月比呢", "10月"),
        ("和双十一比呢", "双十一"),
        ("那和去年同期比呢", "去年同期"),
        # read whole, it would plan this period against the base on the amount sold
        ("跟上上个月比呢", "和上上个月同期销售额"),
        ("那和上周比呢", "和上周同期销售额"),
        ("相比上周呢", "和上周同期销售额"),
    ],
)
def test_a_follow_up_that_names_only_its_base_offers_no_period_of_its_own(
    tmp_path, question, written
):
    # The period set against the base was in the question before, as may its figure and members;
    # any period the planner or the rewrite put beside it would be one the user never wrote.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    first = contract["model_view"]["clarification_messages_zh"][0]
    assert LONE in first and "写明要查的每个时段" in first, first
    lone_part = first.split("若是接着前一个问题")[0]
    assert written in lone_part and "如「" not in lone_part, lone_part


@pytest.mark.parametrize("question", ["本月跟上个月比呢", "上周销量多少 跟上上周比呢"])
def test_a_comparison_that_names_its_own_period_still_plans(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == "planned"
