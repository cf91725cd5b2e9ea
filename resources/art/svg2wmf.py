#!/usr/bin/env python3
"""Writes a Windows Metafile (placeable WMF) from one of our flat SVG drawings.

Only the small part of SVG our pictures use is understood: <g>, <rect>, <circle>, <ellipse>, <polygon>,
<polyline>, <line> and <path> (M L H V C S Q T Z, absolute and relative), solid fill and stroke colours given as
attributes or in style, stroke-width, fill-rule and transform (matrix, translate, scale, rotate).
Curves are flattened into polygons, since a metafile has no curve records that every reader understands.
Usage: svg2wmf.py drawing.svg picture.wmf
"""

import math
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

SVG_NAMESPACE = "{http://www.w3.org/2000/svg}"
# Logical units per SVG pixel: finer coordinates keep flattened curves smooth.
UNITS_PER_PIXEL = 15
PIXELS_PER_INCH = 96
CURVE_SEGMENTS = 20
ELLIPSE_SEGMENTS = 72

NAMED_COLOURS = {"black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0), "none": None}


def parse_colour(text):
    text = text.strip().lower()
    if text in NAMED_COLOURS:
        return NAMED_COLOURS[text]
    if re.fullmatch(r"#[0-9a-f]{3}", text):
        return tuple(int(digit * 2, 16) for digit in text[1:])
    if re.fullmatch(r"#[0-9a-f]{6}", text):
        return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))
    raise ValueError(f"unsupported colour {text!r}")


# Affine matrices as (a, b, c, d, e, f): x' = a*x + c*y + e, y' = b*x + d*y + f.
IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def multiply(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def apply(m, point):
    x, y = point
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


def parse_transform(text):
    result = IDENTITY
    for name, arguments in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        values = [float(v) for v in re.split(r"[\s,]+", arguments.strip()) if v]
        if name == "matrix":
            step = tuple(values)
        elif name == "translate":
            step = (1, 0, 0, 1, values[0], values[1] if len(values) > 1 else 0)
        elif name == "scale":
            sx = values[0]
            sy = values[1] if len(values) > 1 else sx
            step = (sx, 0, 0, sy, 0, 0)
        elif name == "rotate":
            angle = math.radians(values[0])
            cos, sin = math.cos(angle), math.sin(angle)
            step = (cos, sin, -sin, cos, 0, 0)
            if len(values) == 3:
                cx, cy = values[1], values[2]
                step = multiply(multiply((1, 0, 0, 1, cx, cy), step), (1, 0, 0, 1, -cx, -cy))
        else:
            raise ValueError(f"unsupported transform {name}")
        result = multiply(result, step)
    return result


def cubic(p0, p1, p2, p3):
    points = []
    for i in range(1, CURVE_SEGMENTS + 1):
        t = i / CURVE_SEGMENTS
        u = 1 - t
        points.append(
            (
                u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
                u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1],
            )
        )
    return points


def quadratic(p0, p1, p2):
    points = []
    for i in range(1, CURVE_SEGMENTS + 1):
        t = i / CURVE_SEGMENTS
        u = 1 - t
        points.append(
            (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])
        )
    return points


def parse_path(data):
    """Returns a list of (points, closed) subpaths with curves flattened."""
    tokens = re.findall(r"[MmLlHhVvCcSsQqTtZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", data)
    subpaths = []
    points = []
    closed = False
    position = (0.0, 0.0)
    start = (0.0, 0.0)
    last_control = None
    command = None
    index = 0

    def number():
        nonlocal index
        value = float(tokens[index])
        index += 1
        return value

    def finish():
        nonlocal points, closed
        if len(points) > 1:
            subpaths.append((points, closed))
        points = []
        closed = False

    while index < len(tokens):
        if re.fullmatch(r"[A-Za-z]", tokens[index]):
            command = tokens[index]
            index += 1
        relative = command.islower()
        base = position if relative else (0.0, 0.0)
        kind = command.upper()
        if kind == "Z":
            closed = True
            position = start
            finish()
            command = None
            last_control = None
            continue
        if kind == "M":
            finish()
            position = (base[0] + number(), base[1] + number())
            start = position
            points = [position]
            command = "l" if relative else "L"
            last_control = None
        elif kind == "L":
            position = (base[0] + number(), base[1] + number())
            points.append(position)
            last_control = None
        elif kind == "H":
            position = ((position[0] if relative else 0.0) + number(), position[1])
            points.append(position)
            last_control = None
        elif kind == "V":
            position = (position[0], (position[1] if relative else 0.0) + number())
            points.append(position)
            last_control = None
        elif kind in ("C", "S"):
            if kind == "C":
                control1 = (base[0] + number(), base[1] + number())
            else:
                control1 = (2 * position[0] - last_control[0], 2 * position[1] - last_control[1]) if last_control else position
            control2 = (base[0] + number(), base[1] + number())
            end = (base[0] + number(), base[1] + number())
            points.extend(cubic(position, control1, control2, end))
            last_control = control2
            position = end
        elif kind in ("Q", "T"):
            if kind == "Q":
                control = (base[0] + number(), base[1] + number())
            else:
                control = (2 * position[0] - last_control[0], 2 * position[1] - last_control[1]) if last_control else position
            end = (base[0] + number(), base[1] + number())
            points.extend(quadratic(position, control, end))
            last_control = control
            position = end
        else:
            raise ValueError(f"unsupported path command {command}")
    finish()
    return subpaths


def ellipse_points(cx, cy, rx, ry):
    return [
        (cx + rx * math.cos(2 * math.pi * i / ELLIPSE_SEGMENTS), cy + ry * math.sin(2 * math.pi * i / ELLIPSE_SEGMENTS))
        for i in range(ELLIPSE_SEGMENTS)
    ]


def number_list(text):
    values = [float(v) for v in re.split(r"[\s,]+", text.strip()) if v]
    return list(zip(values[0::2], values[1::2]))


class Style:
    def __init__(self, fill=(0, 0, 0), stroke=None, stroke_width=1.0, fill_rule="nonzero"):
        self.fill = fill
        self.stroke = stroke
        self.stroke_width = stroke_width
        self.fill_rule = fill_rule

    def inherit(self, element):
        properties = dict(element.attrib)
        for declaration in element.get("style", "").split(";"):
            if ":" in declaration:
                key, value = declaration.split(":", 1)
                properties[key.strip()] = value.strip()
        child = Style(self.fill, self.stroke, self.stroke_width, self.fill_rule)
        if "fill" in properties:
            child.fill = parse_colour(properties["fill"])
        if "stroke" in properties:
            child.stroke = parse_colour(properties["stroke"])
        if "stroke-width" in properties:
            child.stroke_width = float(properties["stroke-width"])
        if "fill-rule" in properties:
            child.fill_rule = properties["fill-rule"]
        return child


class MetafileWriter:
    # Object table slots 0 and 1 hold a hollow brush and a null pen, so a shape's own brush and pen can always be
    # deselected before they are deleted.
    HOLLOW_BRUSH = 0
    NULL_PEN = 1
    SHAPE_BRUSH = 2
    SHAPE_PEN = 3

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.records = []
        self.record(0x0103, struct.pack("<h", 8))  # SETMAPMODE MM_ANISOTROPIC
        self.record(0x020B, struct.pack("<hh", 0, 0))  # SETWINDOWORG (y, x)
        self.record(0x020C, struct.pack("<hh", self.units(height), self.units(width)))  # SETWINDOWEXT (y, x)
        self.record(0x0102, struct.pack("<h", 2))  # SETBKMODE OPAQUE: libwmf renders solid fills half transparent otherwise
        self.record(0x02FC, struct.pack("<HBBBBH", 1, 0, 0, 0, 0, 0))  # CREATEBRUSHINDIRECT BS_NULL
        self.record(0x02FA, struct.pack("<HhhBBBB", 5, 0, 0, 0, 0, 0, 0))  # CREATEPENINDIRECT PS_NULL
        self.current_fill_mode = None

    @staticmethod
    def units(value):
        result = round(value * UNITS_PER_PIXEL)
        if not -32768 <= result <= 32767:
            raise ValueError("drawing too large for 16-bit metafile coordinates")
        return result

    def record(self, function, parameters):
        self.records.append(struct.pack("<IH", 3 + len(parameters) // 2, function) + parameters)

    def select(self, slot):
        self.record(0x012D, struct.pack("<H", slot))

    def begin_shape(self, style, scale):
        if style.fill is not None:
            self.record(0x02FC, struct.pack("<HBBBBH", 0, *style.fill, 0, 0))
        else:
            self.record(0x02FC, struct.pack("<HBBBBH", 1, 0, 0, 0, 0, 0))
        if style.stroke is not None:
            width = max(1, self.units(style.stroke_width * scale))
            self.record(0x02FA, struct.pack("<HhhBBBB", 0, width, 0, *style.stroke, 0))
        else:
            self.record(0x02FA, struct.pack("<HhhBBBB", 5, 0, 0, 0, 0, 0, 0))
        self.select(self.SHAPE_BRUSH)
        self.select(self.SHAPE_PEN)
        fill_mode = 1 if style.fill_rule == "evenodd" else 2  # ALTERNATE / WINDING
        if fill_mode != self.current_fill_mode:
            self.record(0x0106, struct.pack("<h", fill_mode))
            self.current_fill_mode = fill_mode

    def end_shape(self):
        self.select(self.HOLLOW_BRUSH)
        self.select(self.NULL_PEN)
        self.record(0x01F0, struct.pack("<H", self.SHAPE_BRUSH))
        self.record(0x01F0, struct.pack("<H", self.SHAPE_PEN))

    def point_data(self, points):
        data = b""
        previous = None
        count = 0
        for x, y in points:
            point = (self.units(x), self.units(y))
            if point != previous:
                data += struct.pack("<hh", *point)
                count += 1
                previous = point
        return count, data

    def polygons(self, polygons, style, scale):
        self.begin_shape(style, scale)
        if len(polygons) == 1:
            count, data = self.point_data(polygons[0])
            self.record(0x0324, struct.pack("<h", count) + data)  # POLYGON
        else:
            counts = b""
            everything = b""
            for polygon in polygons:
                count, data = self.point_data(polygon)
                counts += struct.pack("<h", count)
                everything += data
            self.record(0x0538, struct.pack("<H", len(polygons)) + counts + everything)  # POLYPOLYGON
        self.end_shape()

    def polyline(self, points, style, scale):
        if style.stroke is None:
            return
        outline = Style(None, style.stroke, style.stroke_width)
        self.begin_shape(outline, scale)
        count, data = self.point_data(points)
        self.record(0x0325, struct.pack("<h", count) + data)  # POLYLINE
        self.end_shape()

    def ellipse(self, left, top, right, bottom, style, scale):
        self.begin_shape(style, scale)
        self.record(0x0418, struct.pack("<hhhh", *(self.units(v) for v in (bottom, right, top, left))))  # ELLIPSE
        self.end_shape()

    def rectangle(self, left, top, right, bottom, style, scale):
        self.begin_shape(style, scale)
        self.record(0x041B, struct.pack("<hhhh", *(self.units(v) for v in (bottom, right, top, left))))  # RECTANGLE
        self.end_shape()

    def data(self):
        records = self.records + [struct.pack("<IH", 3, 0)]  # EOF
        body = b"".join(records)
        largest = max(len(r) for r in records) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, 4, largest, 0)
        right, bottom = self.units(self.width), self.units(self.height)
        placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, right, bottom, PIXELS_PER_INCH * UNITS_PER_PIXEL, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body


def is_axis_aligned(matrix):
    return abs(matrix[1]) < 1e-9 and abs(matrix[2]) < 1e-9


def matrix_scale(matrix):
    return math.sqrt(abs(matrix[0] * matrix[3] - matrix[1] * matrix[2]))


def draw(element, matrix, style, writer):
    tag = element.tag.replace(SVG_NAMESPACE, "")
    if tag in ("defs", "title", "desc", "metadata"):
        return
    matrix = multiply(matrix, parse_transform(element.get("transform")))
    style = style.inherit(element)
    scale = matrix_scale(matrix)
    value = lambda name, default=0.0: float(element.get(name, default))

    if tag in ("svg", "g"):
        for child in element:
            draw(child, matrix, style, writer)
    elif tag == "rect":
        x, y, w, h = value("x"), value("y"), value("width"), value("height")
        corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        if is_axis_aligned(matrix):
            (left, top), (right, bottom) = apply(matrix, corners[0]), apply(matrix, corners[2])
            writer.rectangle(min(left, right), min(top, bottom), max(left, right), max(top, bottom), style, scale)
        else:
            writer.polygons([[apply(matrix, p) for p in corners]], style, scale)
    elif tag in ("circle", "ellipse"):
        cx, cy = value("cx"), value("cy")
        rx = value("r") if tag == "circle" else value("rx")
        ry = value("r") if tag == "circle" else value("ry")
        if is_axis_aligned(matrix):
            (left, top), (right, bottom) = apply(matrix, (cx - rx, cy - ry)), apply(matrix, (cx + rx, cy + ry))
            writer.ellipse(min(left, right), min(top, bottom), max(left, right), max(top, bottom), style, scale)
        else:
            writer.polygons([[apply(matrix, p) for p in ellipse_points(cx, cy, rx, ry)]], style, scale)
    elif tag in ("polygon", "polyline", "line"):
        if tag == "line":
            points = [(value("x1"), value("y1")), (value("x2"), value("y2"))]
        else:
            points = number_list(element.get("points", ""))
        points = [apply(matrix, p) for p in points]
        if tag == "polygon":
            writer.polygons([points], style, scale)
        else:
            writer.polyline(points, style, scale)
    elif tag == "path":
        subpaths = [([apply(matrix, p) for p in points], closed) for points, closed in parse_path(element.get("d", ""))]
        if style.fill is not None and subpaths:
            writer.polygons([points for points, _ in subpaths], Style(style.fill, None, fill_rule=style.fill_rule), scale)
        if style.stroke is not None:
            for points, closed in subpaths:
                writer.polyline(points + ([points[0]] if closed else []), style, scale)
    else:
        raise ValueError(f"unsupported element <{tag}>")


def convert(source, target):
    root = ElementTree.parse(source).getroot()
    view_box = [float(v) for v in re.split(r"[\s,]+", root.get("viewBox").strip())]
    if view_box[0] != 0 or view_box[1] != 0:
        raise ValueError("the viewBox must start at 0 0")
    writer = MetafileWriter(view_box[2], view_box[3])
    for child in root:
        draw(child, IDENTITY, Style(), writer)
    with open(target, "wb") as output:
        output.write(writer.data())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    convert(sys.argv[1], sys.argv[2])
