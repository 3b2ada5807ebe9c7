"""Writes the type stubs of built modules from their run-time signatures.

Usage: write_stubs.py SITE OUTPUT DOTTED_NAME...
"""

import dataclasses
import importlib
import inspect
import sys
import textwrap
import types
import typing
from collections.abc import Iterator
from pathlib import Path


class Source(str):
    """Text that a signature prints as it stands."""

    __repr__ = str.__str__


def is_protocol(cls: type, name: str, value: object) -> bool:
    """Whether it is a method by which Python speaks to the class: `__call__`, `__aenter__`,
    `__next__`. The comparisons and hash of a record are the dataclass's own."""
    return (
        len(name) > 4
        and name.startswith("__")
        and name.endswith("__")
        and name not in ("__init__", "__new__")
        and callable(value)
        and not dataclasses.is_dataclass(cls)
    )


def is_disjoint_base(cls: type) -> bool:
    """Whether its instances have a layout of their own, which no other such class can share: an
    extension type that holds C++ state. A subclass of two of them cannot exist."""
    return cls.__basicsize__ != cls.__base__.__basicsize__ or (
        cls.__itemsize__ != cls.__base__.__itemsize__
    )


class Stub:
    def __init__(self, module: types.ModuleType) -> None:
        self.module = module
        self.imports = {"typing"}

    def render(self) -> str:
        body = [
            line
            for name, value in vars(self.module).items()
            if not name.startswith("_")
            for line in self.member(name, value)
        ]
        return "\n".join([*(f"import {name}" for name in sorted(self.imports)), "", *body, ""])

    def member(self, name: str, value: object) -> Iterator[str]:
        if isinstance(value, types.ModuleType):
            yield f"import {value.__name__} as {name}"
        elif typing.get_origin(value) is not None:
            yield f"{name}: typing.TypeAlias = {self.annotation(value)}"
        elif isinstance(value, staticmethod):
            yield "@staticmethod"
            yield from self.function(name, value.__func__)
        elif isinstance(value, property):
            result = self.annotation(inspect.signature(value.fget).return_annotation)
            yield (
                f"{name}: {result}"
                if value.fset
                else f"@property\ndef {name}(self) -> {result}: ..."
            )
        elif not (inspect.isclass(value) or inspect.isroutine(value)):
            yield f"{name}: {self.annotation(type(value))}"
        elif value.__module__ != self.module.__name__:
            yield f"from {value.__module__} import {value.__name__} as {name}"
        elif inspect.isclass(value):
            yield from self.klass(name, value)
        else:
            yield from self.function(name, value)

    def function(self, name: str, function: typing.Callable) -> Iterator[str]:
        signature = inspect.signature(function)
        signature = signature.replace(
            parameters=[
                parameter.replace(
                    annotation=self.annotation(parameter.annotation),
                    default=parameter.empty
                    if parameter.default is parameter.empty
                    else Source("..."),
                )
                for parameter in signature.parameters.values()
            ],
            return_annotation=self.annotation(signature.return_annotation),
        )
        yield f"{'async ' if inspect.iscoroutinefunction(function) else ''}def {name}{signature}:"
        yield f"    {function.__doc__!r}" if function.__doc__ else "    ..."

    def klass(self, name: str, cls: type) -> Iterator[str]:
        members = {
            key: value
            for key, value in vars(cls).items()
            if not key.startswith("_") or is_protocol(cls, key, value)
        }
        body = [repr(cls.__doc__)]
        if is_disjoint_base(cls) and "__slots__" not in vars(cls):
            self.imports.add("typing_extensions")
            yield "@typing_extensions.disjoint_base"
        if dataclasses.is_dataclass(cls):
            self.imports.add("dataclasses")
            yield "@dataclasses.dataclass(frozen=True)"
            for field in dataclasses.fields(cls):
                required = field.default is field.default_factory is dataclasses.MISSING
                body.append(
                    f"{field.name}: {self.annotation(field.type)}{'' if required else ' = ...'}"
                )
                members.pop(field.name, None)
        elif "__init__" in vars(cls):
            body.extend(self.function("__init__", cls.__init__))
        for key, value in members.items():
            body.extend(self.member(key, value))
        yield f"class {name}({', '.join(map(self.annotation, cls.__bases__))}):"
        yield textwrap.indent("\n".join(body), "    ")

    def annotation(self, annotation: typing.Any) -> typing.Any:
        """The annotation as a stub spells it: `str | None`, `list[tuple[int, int]]`."""
        if annotation is inspect.Signature.empty:
            return annotation
        if annotation in (None, types.NoneType):
            return Source("None")
        if annotation is Ellipsis:
            return Source("...")
        if isinstance(annotation, list):  # the parameters of a Callable
            return Source(f"[{', '.join(map(self.annotation, annotation))}]")
        origin, arguments = typing.get_origin(annotation), typing.get_args(annotation)
        if origin in (typing.Union, types.UnionType):
            return Source(" | ".join(map(self.annotation, arguments)))
        if origin is not None:
            return Source(
                f"{self.annotation(origin)}[{', '.join(map(self.annotation, arguments))}]"
            )
        if annotation.__module__ in ("builtins", self.module.__name__):
            return Source(annotation.__qualname__)
        self.imports.add(annotation.__module__)
        return Source(f"{annotation.__module__}.{annotation.__qualname__}")


if __name__ == "__main__":
    site, output, *dotted_names = sys.argv[1:]
    sys.path.insert(0, site)
    for dotted_name in dotted_names:
        target = Path(output, *dotted_name.split(".")).with_suffix(".pyi")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(Stub(importlib.import_module(dotted_name)).render(), encoding="utf-8")
