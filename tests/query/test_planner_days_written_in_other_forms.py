"""Days written with full-width marks, or after a comparison word, a code or a chat word: the
window is the days written, and the members compared are the ones named, whatever stands before
the time or the members, an ellipsis (…, three points once normalised) among them. On the example
account, whose business day is Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import dimensions, filtered, planned, window

NOVEMBER = ("2026-11-01", "2026-11-30")


def members(template, field):
    values = [item["value"] for item in filtered(template, field)]
    return sorted(value for each in values for value in ([each] if isinstance(each, str) else each))


@pytest.mark.parametrize(
    ("question", "days", "field", "named"),
    [
        # full-width digits and marks between them
        (
            "２０２６－１１－０１到２０２６－１１－３０日本的销量",
            NOVEMBER,
            "country_name",
            ["日本"],
        ),
        (
            "日本和美国对比2026／11／01到2026／11／30销售额",
            NOVEMBER,
            "country_name",
            ["日本", "美国"],
        ),
        (
            "九部vs二部 ２０２６－１２－０１至２０２６－１２－１５ 销量",
            ("2026-12-01", "2026-12-15"),
            "dept_name",
            ["九部", "销售二部"],
        ),
        # a comparison word, a chat word or a code before the days
        (
            "比一比美国和日本2026-11-01到2026-11-30的销售额",
            NOVEMBER,
            "country_name",
            ["日本", "美国"],
        ),
        (
            "好的，九部和二部2026-11-01至2026-11-30比比",
            NOVEMBER,
            "dept_name",
            ["九部", "销售二部"],
        ),
    ],
)
def test_the_days_and_members_are_read_where_they_are_written(
    tmp_path, question, days, field, named
):
    template = planned(plan_today("example", question, tmp_path))
    assert window(template) == days
    assert members(template, field) == named
    if len(named) > 1:
        assert field in dimensions(template)


def test_a_code_before_the_days_stays_a_code(tmp_path):
    template = planned(
        plan_today(
            "example",
            "B0C1234567和B0C7654321对比２０２６－１１－０１至２０２６－１１－１５销量",
            tmp_path,
        )
    )
    assert window(template) == ("2026-11-01", "2026-11-15")
    assert members(template, "asin") == ["B0C1234567", "B0C7654321"]


@pytest.mark.parametrize(
    ("question", "field", "named"),
    [
        # a comparison word that the time is read without, after an ellipsis
        ("嗯…九部和二部上个月销量对比", "dept_name", ["九部", "销售二部"]),
        ("日本…美国上周销售额比较", "country_name", ["日本", "美国"]),
        ("九部…二部上个月销量vs", "dept_name", ["九部", "销售二部"]),
        ("那个…B0C1234567和B0C7654321上个月销量对比", "asin", ["B0C1234567", "B0C7654321"]),
    ],
)
def test_members_after_an_ellipsis_are_read_where_they_stand(tmp_path, question, field, named):
    template = planned(plan_today("example", question, tmp_path))
    assert members(template, field) == named
    assert field in dimensions(template)


@pytest.mark.parametrize(
    ("question", "named"),
    [("店铺为远川-美国…上月销量", ["远川-美国"]), ("渠道是星禾-日本...上周销售额", ["星禾-日本"])],
)
def test_a_value_after_its_label_ends_at_an_ellipsis(tmp_path, question, named):
    template = planned(plan_today("example", question, tmp_path))
    assert members(template, "channel_name") == named


@pytest.mark.parametrize(
    ("question", "first_day"),
    [
        # a full-width minus between two periods subtracts them: no range from one to the other
        ("上月－本月销量差多少", "2026-11-01"),
        ("上周－上上周销量差多少", "2026-12-21"),
    ],
)
def test_a_full_width_minus_between_periods_is_no_range(tmp_path, question, first_day):
    contract = plan_today("example", question, tmp_path)
    assert window(planned(contract))[0] == first_day
    label = contract["model_view"]["time_scope_zh"].split("：")[0]
    assert "-" not in label and "－" not in label
