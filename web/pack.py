#!/usr/bin/python3
"""Packs the game's files for the browser: the content folder with every sound as 4-bit IMA
ADPCM (SDL reads it as it reads PCM), the long ones (the songs) at four fifths of their rate,
and the two fonts cut down to the characters the game can show. Only the download shrinks; the
committed content stays as it is.

Usage: web/pack.py SOURCE_DIR OUT_DIR
"""
import math
import os
import shutil
import struct
import subprocess
import sys

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
    66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878,
    2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845,
    8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086,
    29794, 32767]
INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]
# What the decoder adds for each 3-bit magnitude at each step.
DELTAS = [[(s >> 3) + (s if c & 4 else 0) + (s >> 1 if c & 2 else 0) + (s >> 2 if c & 1 else 0)
           for c in range(8)] for s in STEPS]
BLOCK_BYTES = 512  # per channel at most; the usual size
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
LONG_SECONDS = 10  # songs: resampled to 4/5 of their rate, which keeps what lies below 8 kHz
HALF_TAPS = 12
FONT_DIR = "/usr/share/fonts/truetype/dejavu"


class PackError(Exception):
    pass


def read_pcm16(path):
    """(rate, channels, samples as ints) of a 16-bit PCM WAV."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise PackError(f"{path}: not a RIFF WAVE file")
    pos, fmt, pcm = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif tag == b"data":
            pcm = body
        pos += 8 + size + (size & 1)
    if fmt is None or pcm is None:
        raise PackError(f"{path}: no fmt or data chunk")
    code, channels, rate, _, _, bits = fmt
    if code != 1 or bits != 16:
        raise PackError(f"{path}: format {code}, {bits} bits; only 16-bit PCM is packed")
    count = len(pcm) // 2
    return rate, channels, list(struct.unpack(f"<{count}h", pcm[:count * 2]))


def encode_channel_block(samples, state):
    """One channel's block: header from the first sample, then nibbles."""
    predictor, index = samples[0], state[1]
    header = struct.pack("<hBB", predictor, index, 0)
    nibbles = []
    for s in samples[1:]:
        diff = s - predictor
        sign = 8 if diff < 0 else 0
        # The magnitude whose step the decoder rebuilds nearest, not the truncated one.
        magnitude = min(range(8), key=lambda c: abs(abs(diff) - DELTAS[index][c]))
        code = sign | magnitude
        delta = DELTAS[index][magnitude]
        predictor += -delta if sign else delta
        predictor = max(-32768, min(32767, predictor))
        index = max(0, min(88, index + INDEX_MOVES[code & 7]))
        nibbles.append(code)
    state[0], state[1] = predictor, index
    return header, nibbles


def block_frames(frames):
    """Frames a block: 8m + 1 for m groups of eight nibbles after the header. One that divides
    the sound exactly leaves no padding, so a looped sound (music) gets no gap."""
    for groups in range(BLOCK_BYTES // 4 - 1, 15, -1):
        if frames % (8 * groups + 1) == 0:
            return 8 * groups + 1
    return (BLOCK_BYTES - 4) * 2 + 1


def encode_ima_adpcm(rate, channels, samples):
    frames = len(samples) // channels
    per_block = block_frames(frames)
    blocks = []
    states = [[0, 0] for _ in range(channels)]
    for start in range(0, frames, per_block):
        chunk = [samples[(start + i) * channels:(start + i + 1) * channels]
                 for i in range(min(per_block, frames - start))]
        chunk += [[0] * channels] * (per_block - len(chunk))  # SDL drops a short last block
        headers, channel_nibbles = [], []
        for c in range(channels):
            h, n = encode_channel_block([f[c] for f in chunk], states[c])
            headers.append(h)
            channel_nibbles.append(n)
        body = bytearray(b"".join(headers))
        # Eight samples (four bytes) of each channel in turn, low nibble first.
        for group in range(0, per_block - 1, 8):
            for c in range(channels):
                n = channel_nibbles[c][group:group + 8]
                body += bytes(n[i] | (n[i + 1] << 4) for i in range(0, 8, 2))
        blocks.append(bytes(body))
    data = b"".join(blocks)
    align = (4 + (per_block - 1) // 2) * channels
    byte_rate = rate * align // per_block
    fmt = struct.pack("<HHIIHHHH", 0x11, channels, rate, byte_rate, align, 4, 2, per_block)
    fact = struct.pack("<I", frames)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
              + b"data" + struct.pack("<I", len(data)) + data)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def resample_four_fifths(rate, channels, samples):
    """Windowed-sinc resampling to 4/5 of the rate, wrapping around the ends: songs loop, so
    their last samples lead into their first. Needs a frame count divisible by 5."""
    frames = len(samples) // channels
    out_frames = frames * 4 // 5
    cutoff = 0.8 * 0.92  # of the input's Nyquist frequency, with room for the filter's slope
    phases = []
    for phase in range(4):
        frac = phase * 5 / 4 % 1
        taps = []
        for k in range(-HALF_TAPS + 1, HALF_TAPS + 1):
            x = k - frac
            sinc = cutoff if x == 0 else math.sin(math.pi * cutoff * x) / (math.pi * x)
            window = 0.5 + 0.5 * math.cos(math.pi * x / HALF_TAPS)
            taps.append(sinc * window)
        phases.append(taps)
    out = [0] * (out_frames * channels)
    for c in range(channels):
        source = samples[c::channels]
        for j in range(out_frames):
            start = j * 5 // 4 - HALF_TAPS + 1
            taps = phases[j % 4]
            acc = 0.0
            for k, tap in enumerate(taps):
                acc += source[(start + k) % frames] * tap
            out[j * channels + c] = max(-32768, min(32767, int(round(acc))))
    return rate * 4 // 5, channels, out


def pack_sound(path):
    rate, channels, samples = read_pcm16(path)
    frames = len(samples) // channels
    if frames > LONG_SECONDS * rate and frames % 5 == 0 and rate % 5 == 0:
        rate, channels, samples = resample_four_fifths(rate, channels, samples)
    return encode_ima_adpcm(rate, channels, samples)


def shown_characters(source_dir):
    """Printable ASCII and Latin-1, and every other character in the content or the code."""
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for top in ("content", "engine", "framework", "game", "app"):
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for name in files:
                if name.endswith((".json", ".cpp", ".hpp")):
                    text = open(os.path.join(root, name), encoding="utf-8", errors="ignore").read()
                    chars |= {ord(ch) for ch in text if ord(ch) > 0x7F}
    return chars


def subset_fonts(source_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    unicodes = ",".join(f"U+{c:04X}" for c in sorted(shown_characters(source_dir)))
    for font in FONTS:
        src, dst = os.path.join(FONT_DIR, font), os.path.join(out_dir, font)
        if not os.path.exists(src):
            raise PackError(f"{src}: missing (install fonts-dejavu-core)")
        if shutil.which("pyftsubset"):
            subprocess.run(["pyftsubset", src, f"--unicodes={unicodes}", f"--output-file={dst}",
                            "--layout-features=*", "--name-IDs=*"], check=True)
        else:
            print(f"web/pack.py: no pyftsubset (Debian's fonttools): {font} packed whole",
                  file=sys.stderr)
            shutil.copyfile(src, dst)


def pack_content(source_dir, out_dir):
    src_root = os.path.join(source_dir, "content")
    for root, _, files in os.walk(src_root):
        target = os.path.join(out_dir, os.path.relpath(root, src_root))
        os.makedirs(target, exist_ok=True)
        for name in files:
            src, dst = os.path.join(root, name), os.path.join(target, name)
            if name.endswith(".wav"):
                open(dst, "wb").write(pack_sound(src))
            else:
                shutil.copyfile(src, dst)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, out_dir = sys.argv[1], sys.argv[2]
    temp = out_dir + ".tmp"
    shutil.rmtree(temp, ignore_errors=True)
    try:
        pack_content(source_dir, os.path.join(temp, "content"))
        subset_fonts(source_dir, os.path.join(temp, "fonts"))
    except (PackError, OSError, subprocess.CalledProcessError) as error:
        print(f"web/pack.py: {error}", file=sys.stderr)
        return 1
    shutil.rmtree(out_dir, ignore_errors=True)
    os.rename(temp, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
