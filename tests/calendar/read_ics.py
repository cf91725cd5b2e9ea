#!/usr/bin/python3
"""Prints what Debian's iCalendar parser (python3-icalendar) reads from an iCalendar file, as JSON: the calendar's
properties, every event and its reminders, and any property the parser could not read."""
import datetime
import json
import sys

import icalendar


def moment(value):
    if isinstance(value, datetime.datetime):
        return {"kind": "date-time", "value": value.isoformat(), "utc": value.utcoffset() == datetime.timedelta(0)}
    return {"kind": "date", "value": value.isoformat(), "utc": False}


def text(component, name):
    value = component.get(name)
    return None if value is None else str(value)


def event(component):
    found = {
        "uid": text(component, "UID"),
        "stamp": moment(component.decoded("DTSTAMP")),
        "start": moment(component.decoded("DTSTART")),
        "summary": text(component, "SUMMARY"),
        "location": text(component, "LOCATION"),
        "description": text(component, "DESCRIPTION"),
        "status": text(component, "STATUS"),
        "alarms": [],
    }
    if "DTEND" in component:
        found["end"] = moment(component.decoded("DTEND"))
    if "DURATION" in component:
        found["duration_seconds"] = int(component.decoded("DURATION").total_seconds())
    for alarm in component.walk("VALARM"):
        found["alarms"].append({
            "action": text(alarm, "ACTION"),
            "description": text(alarm, "DESCRIPTION"),
            "trigger": moment(alarm.decoded("TRIGGER")),
        })
    return found


def main():
    with open(sys.argv[1], "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    errors = [[component.name, str(error)] for component in calendar.walk() for error in component.errors]
    print(json.dumps({
        "version": text(calendar, "VERSION"),
        "prodid": text(calendar, "PRODID"),
        "calscale": text(calendar, "CALSCALE"),
        "events": [event(component) for component in calendar.walk("VEVENT")],
        "errors": errors,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main()
