"""Filled in below."""


def write(out):
    pass
