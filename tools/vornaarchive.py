"""The archives of a simulated Vorna device, plugged into vornadevice.VornaDevice.

The device keeps main archives (0 hourly, 1 daily, 2 monthly), each with full records
(channel kind 127, channel 1: 56 values) and one series per channel (channel kinds 0
primary channel, 1 pipeline, 2 site; channel from 1: four values), four event archives
(0 to 3: time, six words, two values) and a list of active errors. They are read through
request and answer register blocks:

  0xE002 W  main request: counter, kind, archive, channel kind, channel [, time]
  0xE000 R  main answer: record number, status, the five echoes, time (4 registers),
            then the values: four, or 56 for a full record (123 registers in all)
  0xE0A2 W  event request: counter, kind, archive [, time]
  0xE0A0 R  event answer: record number, status, three echoes, time (4 registers), six
            words, two values (19 registers)
  0xE300 R  active-error count; 0xE301 W the index to read; 0xE302 R the error: a packed
            32-bit value and the time

Times, stored and in requests alike, are the device's own clock: the zone of its zone
word (0xEF58, minutes east of UTC). A caller in another zone shows them moved by its own
offset less that word, and positions the archive at its time less the same.

Request kinds: 16 position at or after the time (the time in the device's time form),
4 next record, 2 first record. Status: 1 a record, 3 end of the archive, 4 empty, 5 no
such archive or no position, 7 unknown request. The record number advances with every
answer, for the main and the event archives alike.

Control commands (through vornadevice's control channel):
  {"cmd":"archive_set","archive":A,"kind":K,"channel":C,"records":[[time, v0, ...], ...]}
  {"cmd":"archive_set","archive":A,"kind":K,"channel":C,
   "series":{"start":T,"step":S,"count":N}}
      N records at T, T + S, ...; value j of record i is i + j / 64 (exact in f32)
  {"cmd":"event_set","archive":A,"records":[[time, [w0, ..., w5], [v0, v1]], ...]}
  {"cmd":"event_stamp","archive":A,"words":[w0, ...],"values":[v0, v1]}
      one event more, stamped at the device's clock as it stands, as the device itself
      stamps what happens to it
  {"cmd":"active_errors","errors":[[value, time], ...]}
  {"cmd":"archive_faults","faults":[FAULT, ...]}  faults of the coming archive and event
      requests, counted from 1 after this command (every request written counts, a
      repeated one too). FAULT: {"request": N, "times": K (default 1), and one of
      "silent": true (no answer, nothing done), "stale": true (acknowledged, not done:
      the answer stays the previous one), "status": S (answered with status S, no record,
      the position kept), "counter": D (done, the counter echo off by D)}
  {"cmd":"archive_state"} -> "requests": [[kind, archive, channel kind or null,
      channel or null, time or null], ...] of the requests written since archive_faults
"""

import bisect

from vornasim import ILLEGAL_ADDRESS, ILLEGAL_VALUE, ModbusException
from vornadevice import OLE_UNIX_EPOCH, f32_words, f64_words, u32_words, words_f64, words_u32

REG_ARCHIVE_ANSWER = 0xE000
REG_ARCHIVE_REQUEST = 0xE002
ARCHIVE_ANSWER_REGISTERS = 123          # 7 words, 4 time registers, 56 values
REG_EVENT_ANSWER = 0xE0A0
REG_EVENT_REQUEST = 0xE0A2
EVENT_ANSWER_REGISTERS = 19
REG_ERROR_COUNT = 0xE300
REG_ERROR_INDEX = 0xE301
ERROR_REGISTERS = 8                     # count, index, value (2), time (4)

FIRST, NEXT, POSITION = 2, 4, 16
SUCCESS, END, EMPTY, NO_POSITION, UNKNOWN_REQUEST = 1, 3, 4, 5, 7

MAIN_ARCHIVES = 3
EVENT_ARCHIVES = 4
FULL_KIND = 127
FULL_VALUES = 56
CHANNEL_VALUES = 4


def time_words(seconds, ole):
    """A time as four registers: an OLE date, or seconds and two zero registers."""
    if ole:
        return f64_words(seconds / 86400.0 + OLE_UNIX_EPOCH)
    return u32_words(seconds) + [0, 0]


def words_time(regs, ole):
    if ole:
        return int(round((words_f64(regs) - OLE_UNIX_EPOCH) * 86400.0))
    return words_u32(regs)


class Series:
    """Records in time order with a read position."""

    def __init__(self, records=()):
        self.records = sorted(records, key=lambda r: r[0])
        self.times = [r[0] for r in self.records]

    def position(self, time):
        """(status, index) of the first record at or after the time."""
        if not self.records:
            return EMPTY, None
        index = bisect.bisect_left(self.times, time)
        return (SUCCESS, index) if index < len(self.records) else (END, len(self.records))

    def step(self, index):
        """(status, index) of the record after index."""
        if not self.records:
            return EMPTY, None
        index = min(index + 1, len(self.records))
        return (SUCCESS, index) if index < len(self.records) else (END, index)


class ArchiveEngine:
    def __init__(self, device):
        self.device = device    # for its time form
        self.main = {}          # (archive, kind, channel) -> Series of (time, [values])
        self.events = {}        # archive -> Series of (time, [6 words], [2 values])
        self.errors = []        # [(packed value, time)]
        self.error_index = 0
        self.number = 0         # record number of the last answer
        self.main_regs = [0] * ARCHIVE_ANSWER_REGISTERS
        self.event_regs = [0] * EVENT_ANSWER_REGISTERS
        self.main_cursor = None  # (archive, kind, channel, index)
        self.event_cursor = None  # (archive, index)
        self.faults = []
        self.request_no = 0
        self.fault = {}         # the fault of the request being handled
        self.requests = []

    @property
    def ole(self):
        return bool(self.device.time_form)

    # Hooks of the device model --------------------------------------------------------
    def read_regions(self):
        return [(REG_ARCHIVE_ANSWER, ARCHIVE_ANSWER_REGISTERS, lambda: list(self.main_regs)),
                (REG_EVENT_ANSWER, EVENT_ANSWER_REGISTERS, lambda: list(self.event_regs)),
                (REG_ERROR_COUNT, ERROR_REGISTERS, self._error_regs)]

    def write_regions(self):
        time_regs = 4 if self.ole else 2
        return [(REG_ARCHIVE_REQUEST, 5 + time_regs, self._main_request),
                (REG_EVENT_REQUEST, 3 + time_regs, self._event_request),
                (REG_ERROR_INDEX, 1, self._write_error_index)]

    def swallows(self, function, data):
        """True when this request is an archive request that a fault silences."""
        if function != 0x10 or len(data) < 2:
            return False
        start = (data[0] << 8) | data[1]
        if start not in (REG_ARCHIVE_REQUEST, REG_EVENT_REQUEST):
            return False
        self.request_no += 1
        self.fault = {}
        for fault in self.faults:
            first = int(fault.get("request", 0))
            if first <= self.request_no < first + int(fault.get("times", 1)):
                self.fault = fault
        return bool(self.fault.get("silent"))

    # Requests -------------------------------------------------------------------------
    def _split(self, values, head):
        """(head words, time or None) of a request, by the device's time form."""
        time_regs = 4 if self.ole else 2
        if len(values) == head:
            return values, None
        if len(values) == head + time_regs:
            return values[:head], words_time(values[head:], self.ole)
        raise ModbusException(ILLEGAL_VALUE)

    def _main_request(self, offset, values):
        if offset != 0:
            raise ModbusException(ILLEGAL_ADDRESS)
        (counter, kind, archive, ckind, channel), time = self._split(values, 5)
        self.requests.append([kind, archive, ckind, channel, time])
        if self.fault.get("stale"):
            return
        status, record = self._main_step(kind, archive, ckind, channel, time)
        self.number = (self.number + 1) & 0xFFFF
        counter = (counter + int(self.fault.get("counter", 0))) & 0xFFFF
        regs = [self.number, status, counter, kind, archive, ckind, channel]
        if record is None:
            regs += [0] * (ARCHIVE_ANSWER_REGISTERS - len(regs))
        else:
            regs += time_words(record[0], self.ole)
            for value in record[1]:
                regs += f32_words(value)
        self.main_regs = (regs + [0] * ARCHIVE_ANSWER_REGISTERS)[:ARCHIVE_ANSWER_REGISTERS]

    def _main_step(self, kind, archive, ckind, channel, time):
        if archive >= MAIN_ARCHIVES:
            return NO_POSITION, None
        key = (archive, ckind, channel)
        series = self.main.get(key, Series())
        cursor = self.main_cursor[3] if self.main_cursor and self.main_cursor[:3] == key else None
        status, index = self._step(series, kind, time, cursor)
        if status in (SUCCESS, END):
            self.main_cursor = key + (index,)
        return status, series.records[index] if status == SUCCESS else None

    def _event_request(self, offset, values):
        if offset != 0:
            raise ModbusException(ILLEGAL_ADDRESS)
        (counter, kind, archive), time = self._split(values, 3)
        self.requests.append([kind, archive, None, None, time])
        if self.fault.get("stale"):
            return
        status, record = self._event_step(kind, archive, time)
        self.number = (self.number + 1) & 0xFFFF
        counter = (counter + int(self.fault.get("counter", 0))) & 0xFFFF
        regs = [self.number, status, counter, kind, archive]
        if record is None:
            regs += [0] * (EVENT_ANSWER_REGISTERS - len(regs))
        else:
            regs += time_words(record[0], self.ole)
            regs += [w & 0xFFFF for w in record[1]]
            for value in record[2]:
                regs += f32_words(value)
        self.event_regs = regs

    def _event_step(self, kind, archive, time):
        if archive >= EVENT_ARCHIVES:
            return NO_POSITION, None
        series = self.events.get(archive, Series())
        cursor = self.event_cursor[1] if self.event_cursor and self.event_cursor[0] == archive else None
        status, index = self._step(series, kind, time, cursor)
        if status in (SUCCESS, END):
            self.event_cursor = (archive, index)
        return status, series.records[index] if status == SUCCESS else None

    def _step(self, series, kind, time, cursor):
        """(status, index) of a request on a series; faults may replace the status."""
        if "status" in self.fault:
            return int(self.fault["status"]), None
        if kind == POSITION:
            return series.position(time) if time is not None else (NO_POSITION, None)
        if kind == FIRST:
            return series.position(0)
        if kind == NEXT:
            return series.step(cursor) if cursor is not None else (NO_POSITION, None)
        return UNKNOWN_REQUEST, None

    # Active errors --------------------------------------------------------------------
    def _error_regs(self):
        regs = [min(len(self.errors), 0xFFFF), self.error_index]
        if self.error_index < len(self.errors):
            value, time = self.errors[self.error_index]
            return regs + u32_words(value) + time_words(time, self.ole)
        return regs + [0] * (ERROR_REGISTERS - len(regs))

    def _write_error_index(self, offset, values):
        if values[0] >= len(self.errors):
            raise ModbusException(ILLEGAL_VALUE)
        self.error_index = values[0]

    # Control --------------------------------------------------------------------------
    def control(self, command):
        """The reply to an archive command, or None for a command of another part."""
        cmd = command.get("cmd")
        if cmd == "archive_set":
            key = (int(command["archive"]), int(command["kind"]), int(command["channel"]))
            size = FULL_VALUES if key[1] == FULL_KIND else CHANNEL_VALUES
            if "series" in command:
                s = command["series"]
                start, step = int(s["start"]), int(s["step"])
                records = [(start + i * step, [i + j / 64.0 for j in range(size)])
                           for i in range(int(s["count"]))]
            else:
                records = [(int(r[0]), self._values(r[1:], size)) for r in command["records"]]
            self.main[key] = Series(records)
            return {}
        if cmd == "event_set":
            records = [(int(t), [int(w) for w in (list(ws) + [0] * 6)[:6]], self._values(vs, 2))
                       for t, ws, vs in command["records"]]
            self.events[int(command["archive"])] = Series(records)
            return {}
        if cmd == "event_stamp":
            archive = int(command["archive"])
            old = self.events.get(archive, Series()).records
            ws = [int(w) for w in (list(command.get("words", [])) + [0] * 6)[:6]]
            event = (int(self.device.clock), ws, self._values(command.get("values", []), 2))
            self.events[archive] = Series(old + [event])
            return {"time": event[0]}
        if cmd == "active_errors":
            self.errors = [(int(v) & 0xFFFFFFFF, int(t)) for v, t in command["errors"]]
            self.error_index = 0
            return {}
        if cmd == "archive_faults":
            self.faults = [dict(f) for f in command.get("faults", [])]
            self.request_no = 0
            self.requests = []
            return {}
        if cmd == "archive_state":
            return {"requests": self.requests, "number": self.number}
        return None

    @staticmethod
    def _values(values, size):
        return ([float(v) for v in values] + [0.0] * size)[:size]
