"""Functions, classes and records as Python callers see them."""

import dataclasses
import functools
import inspect
import typing
from fractions import Fraction

import probe
import pytest


class Text(str):
    pass


def test_arguments_are_matched_and_converted():
    items = [1]
    result = probe.typed("a", items, -2.9, options=None, flag=[0], ratio=Fraction(1, 4))
    assert result == dict(text="a", items=items, count=-2, options=None, flag=True, ratio=0.25)
    assert result["items"] is items
    assert probe.typed(items=[], options={}, text="")["count"] == 3


@pytest.mark.parametrize(
    ("args", "kwargs", "message"),
    [
        ((Text(), 5), {}, "Argument 'text' has incorrect type (expected str, got Text)"),
        (("", None), {}, "Argument 'items' has incorrect type (expected list, got NoneType)"),
        (("", [], "7"), {}, "Argument 'count' has incorrect type (expected int, got str)"),
        (("", []), {"ratio": "1"}, "Argument 'ratio' has incorrect type (expected float, got str)"),
        (("",), {}, "typed() takes at least 2 positional arguments (1 given)"),
        (("", [], 1, {}), {}, "typed() takes at most 3 positional arguments (4 given)"),
        (("", []), {"text": ""}, "typed() got multiple values for argument 'text'"),
        (("", []), {"other": 1}, "typed() got an unexpected keyword argument 'other'"),
    ],
)
def test_wrong_calls_say_what_is_wrong(args, kwargs, message):
    with pytest.raises(TypeError) as raised:
        probe.typed(*args, options=None, **kwargs)
    assert str(raised.value) == message


def test_a_nullable_parameter_is_still_required():
    with pytest.raises(TypeError, match="needs keyword-only argument options"):
        probe.typed("", [])


def test_functions_describe_themselves():
    assert str(inspect.signature(probe.typed)) == (
        "(text: str, items: list, count: int = 3, *, options: dict | None,"
        " flag: bool = False, ratio: float = 0.5) -> dict"
    )
    assert (probe.typed.__module__, probe.typed.__doc__) == ("probe", "Returns its arguments.")
    assert typing.get_type_hints(probe.swatches) == {"return": list}
    assert not inspect.iscoroutinefunction(probe.typed)


def test_a_wrapped_async_method_keeps_its_bound_signature():
    method = probe.Box().content_after
    wrapper = functools.wraps(method)(lambda **kwargs: method(**kwargs))
    assert inspect.ismethod(method) and inspect.iscoroutinefunction(method)
    assert wrapper.__qualname__ == "Box.content_after"
    assert list(inspect.signature(wrapper).parameters) == ["delay"]


def test_classes_can_be_subclassed_but_not_misused():
    class Labelled(probe.Box):
        def __init__(self):
            super().__init__("inside")
            self.label = "outside"

    box = Labelled()
    assert (box.content, box.label, box.depth([[]])) == ("inside", "outside", 2)
    for misuse in (
        box.__init__,
        lambda: probe.Box.__init__(object()),
        lambda: probe.Box.__new__(probe.Box).content,
        lambda: probe.Box.content_after("no box", None),
    ):
        with pytest.raises(TypeError):
            misuse()


def test_state_that_must_be_there_is_checked():
    class Unready(probe.Box):
        def __init__(self):
            pass

    assert probe.content_of(probe.Box("inside")) == "inside"
    for stranger in (object(), "box", Unready(), probe.Box.__new__(probe.Box)):
        with pytest.raises(TypeError, match="expected an initialised Box object, got "):
            probe.content_of(stranger)


def test_records_are_frozen_dataclasses_that_hide_secrets():
    login = probe.Login("ann", token="hunter2")
    assert repr(login) == "Login(user='ann')"
    assert dataclasses.replace(login, token="") == probe.Login("ann")
    with pytest.raises(dataclasses.FrozenInstanceError):
        login.user = "bob"
