#!/usr/bin/env python3
"""Writes the seed inputs (corpus/) and the regression inputs (regressions/) of the fuzzing
programs. The files are checked in; run this again only to change them."""
import io
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


# ---- GIF ---------------------------------------------------------------------------------------

def lzw_literal(min_code, indices):
    """LZW data that sends a clear code before every index, so the code size never grows."""
    clear = 1 << min_code
    size = min_code + 1
    bits, count, out = 0, 0, bytearray()
    for code in [c for i in indices for c in (clear, i)] + [clear + 1]:
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes([min_code]) + bytes(blocks) + b"\0"


def gif(width, height, frames, palette=((0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255))):
    """frames: (left, top, w, h, disposal, indices) each."""
    out = bytearray(b"GIF89a" + struct.pack("<HH", width, height) + bytes([0x81, 0, 0]))
    for c in palette:
        out += bytes(c)
    for left, top, w, h, disposal, indices in frames:
        out += bytes([0x21, 0xF9, 4, disposal << 2, 10, 0, 0, 0])
        out += b"\x2c" + struct.pack("<HHHH", left, top, w, h) + b"\0"
        out += lzw_literal(2, indices)
    return bytes(out + b";")


put("corpus/gif", "two-frames.gif",
    gif(4, 4, [(0, 0, 4, 4, 1, [1] * 16), (1, 1, 2, 2, 2, [2] * 4)]))
put("corpus/gif", "restore-previous.gif",
    gif(6, 4, [(0, 0, 6, 4, 1, [3] * 24), (2, 1, 2, 2, 3, [1] * 4), (3, 2, 2, 2, 1, [2] * 4)]))
# A tiny file declaring a huge screen with four one-pixel frames.
put("regressions/gif", "huge-screen.gif",
    gif(16383, 4096, [(i, i, 1, 1, 1, [1]) for i in range(4)]))
# Many small frames that restore the previous picture on a large screen.
put("regressions/gif", "restore-previous-large.gif",
    gif(8000, 2000, [(i * 3, i, 1, 1, 3, [i % 4]) for i in range(24)]))

# ---- Project files ------------------------------------------------------------------------------

CONFIG = "".join(f"<{k}><![CDATA[{v}]]></{k}>" for k, v in [
    ("ApplicationName", "Fuzz"), ("VersionCode", "1"), ("VersionName", "1.0"),
    ("packageName", "FUZZ"), ("PackagePrefix", "com.example"), ("ApplicationIcon", ""),
    ("applicationType", "0"), ("keyStorePath", ""), ("newKeyStorePath", ""), ("apkPath", ""),
    ("admobPublishId", "")])


def obj(image, gif_file="", kind=1, frames=()):
    frames_xml = "".join(f"<frame><![CDATA[{f}]]></frame>" for f in frames)
    return (f'<object><basic left="1" top="2" width="3" height="4" basicImage="{image}" '
            'transparency="50" appearType="1" appearTime="2500" maintainPosition="False" '
            'disappearAfterAllEnd="True"/>'
            f'<animation activity="True" animationType="{kind}" afterEnd="1" gifFile="{gif_file}" '
            f'interval="4"><frames>{frames_xml}</frames></animation>'
            '<rotate activity="False" interval="4" step="1" afterEnd="0" direction="0"/>'
            '<move activity="False" interval="4" step="1" afterEnd="0" fromX="0" fromY="0" '
            'toX="0" toY="0"/>'
            '<resize activity="False" interval="4" step="1" afterEnd="0" fromMulti="1" toMulti="2"/>'
            '<fade activity="False" interval="4" step="1" afterEnd="0" fromTrans="0" toTrans="1"/>'
            '</object>')


def project(*objects):
    return ('<?xml version="1.0" encoding="utf-8"?><project><config>' + CONFIG +
            '</config><wallpapers><background><![CDATA[/old/back.png]]></background><objects>' +
            "".join(objects) + "</objects></wallpapers></project>")


put("corpus/project", "plain.xml", project(obj("/old/back.png")))
put("corpus/project", "gif-animation.xml",
    project(obj("/gone/walk0.png", "/old/walk.gif", 0, ["/gone/walk0.png", "/gone/walk1.png"])))
# GIF names whose extraction folder would be ".." or "." of the shared folder.
put("regressions/project", "gif-named-dots.xml",
    project(obj("/old/back.png", "/old/...gif", 0, ["/gone/x0.png"]),
            obj("/old/back.png", "/old/..gif", 0, ["/gone/x0.png"])))

# ---- Language files and configurations ----------------------------------------------------------

put("corpus/language", "English.lng",
    "; messages\n[Strings]\n36=Choose %s||then %d more\n37=\n255=last %%\n[Other]\n1=x\n")
put("corpus/config", "UserConfig.xml",
    '<?xml version="1.0" encoding="utf-8"?><Configs><ApplicationName><![CDATA[Night]]>'
    "</ApplicationName><VersionCode><![CDATA[3]]></VersionCode><packageName><![CDATA[NIGHT]]>"
    "</packageName><saveProjectFile><![CDATA[/home/a/p.xml]]></saveProjectFile></Configs>")

# ---- Archives ------------------------------------------------------------------------------------


def zip_bytes(entries, links=()):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
        for name, target in links:
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, target)
    return buffer.getvalue()


PROJECT = project(obj("/old/a.png"))
put("corpus/import", "scene.alp", zip_bytes([("Scene.xml", PROJECT), ("a.png", "png")]))
put("corpus/import", "folders.alp",
    zip_bytes([("Scene.xml", PROJECT), ("pics/", ""), ("pics/a.png", "png")]))
put("regressions/import", "parent-entry.alp",
    zip_bytes([("Scene.xml", PROJECT), ("../outside/keep.txt", "changed")]))
put("regressions/import", "absolute-entry.alp",
    zip_bytes([("Scene.xml", PROJECT), ("/tmp/evil.txt", "x")]))
put("regressions/import", "link-out.alp",
    zip_bytes([("Scene.xml", PROJECT)], links=[("up", "../../outside"), ("up/keep.txt", "x")]))
put("regressions/import", "duplicates.alp",
    zip_bytes([("Scene.xml", PROJECT), ("a.png", "one"), ("a.png", "two")]))
put("regressions/import", "dot-names.alp",
    zip_bytes([("Scene.xml", PROJECT), ("...", "dots"), ("./a.png", "png"), ("..a", "x")]))

# ---- Compiled manifests ---------------------------------------------------------------------------

# An XML chunk whose string pool is cut off right after its chunk header.
put("regressions/manifest", "pool-cut-off.bin",
    struct.pack("<HHI", 3, 8, 16) + struct.pack("<HHI", 1, 28, 8))
# A UTF-8 pool whose one string declares a length prefix that runs past the pool.
pool = struct.pack("<HHIIIIII", 1, 28, 40, 1, 0, 1 << 8, 32, 0) + struct.pack("<I", 0) + b"\xff\xff\xff\xff" + b"\0" * 4
put("regressions/manifest", "string-past-pool.bin", struct.pack("<HHI", 3, 8, 8 + len(pool)) + pool)
