#!/usr/bin/env python3
"""How much of a raw recording is audible: the share of 50 ms windows whose level is above a
threshold, and the peak. Reads what SDL's disk audio driver writes for the game: signed 16-bit
little-endian stereo at 44100 Hz.

    tools/audio/loudness.py out.raw [--threshold-db -50] [--skip 0] [--json]
"""
import argparse
import json
import math
import struct
import sys

RATE = 44100
CHANNELS = 2
WINDOW = RATE // 20


def windows(data, skip_seconds):
    frame_bytes = 2 * CHANNELS
    start = int(skip_seconds * RATE) * frame_bytes
    step = WINDOW * frame_bytes
    for at in range(start, len(data) - step + 1, step):
        samples = struct.unpack_from("<%dh" % (WINDOW * CHANNELS), data, at)
        yield samples


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file")
    parser.add_argument("--threshold-db", type=float, default=-50.0, help="level of an audible window, dBFS")
    parser.add_argument("--skip", type=float, default=0.0, help="seconds to leave out at the start")
    parser.add_argument("--json", action="store_true")
    args = parser.parse_args()

    with open(args.file, "rb") as f:
        data = f.read()
    threshold = 32768 * 10 ** (args.threshold_db / 20)
    total = audible = 0
    peak = 0
    for samples in windows(data, args.skip):
        total += 1
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        peak = max(peak, max(abs(s) for s in samples))
        audible += rms > threshold
    seconds = len(data) / (2 * CHANNELS * RATE)
    result = {
        "seconds": round(seconds, 2),
        "audible_share": round(audible / total, 3) if total else 0.0,
        "peak_dbfs": round(20 * math.log10(peak / 32768), 1) if peak else None,
    }
    if args.json:
        print(json.dumps(result))
    else:
        peak_text = "silent" if result["peak_dbfs"] is None else "peak %.1f dBFS" % result["peak_dbfs"]
        print("%.2f s recorded, %.0f %% audible (above %.0f dBFS), %s"
              % (seconds, 100 * result["audible_share"], args.threshold_db, peak_text))


if __name__ == "__main__":
    sys.exit(main())
