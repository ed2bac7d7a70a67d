#!/usr/bin/env python3
"""Writes resources/demo/demo.xml: the demo project over the pictures of make_demo_art."""
import sys

CONFIG = [("ApplicationName", "Night sky"), ("VersionCode", "1"), ("VersionName", "1.0"),
          ("packageName", "NIGHTSKY"), ("PackagePrefix", "com.quorl.livewallpaper"),
          ("ApplicationIcon", ""), ("applicationType", "0"), ("keyStorePath", ""),
          ("newKeyStorePath", ""), ("apkPath", ""), ("admobPublishId", "")]

START, AFTER_START, BY_CLICK = 0, 1, 2
STOP, CYCLE, BACK_AND_FORTH = 0, 1, 2


def obj(left, top, width, height, image, transparency=100, appear=START, appear_time=0,
        maintain=False, disappear=False, animation=None, rotate=None, move=None, resize=None,
        fade=None):
    return dict(basic=dict(left=left, top=top, width=width, height=height, basicImage=image,
                           transparency=transparency, appearType=appear, appearTime=appear_time,
                           maintainPosition=maintain, disappearAfterAllEnd=disappear),
                animation=animation, rotate=rotate, move=move, resize=resize, fade=fade)


def twinkle(left, top, interval):
    return obj(left, top, 64, 64, "twinkle.gif",
               animation=dict(type=0, afterEnd=CYCLE, gifFile="twinkle.gif", interval=interval,
                              frames=["twinkle%d.png" % i for i in range(8)]))


def firefly(left, top, to, interval, step):
    return obj(left, top, 56, 56, "firefly1.png",
               animation=dict(type=1, afterEnd=CYCLE, gifFile="", interval=4,
                              frames=["firefly%d.png" % i for i in range(1, 5)]),
               move=dict(interval=interval, step=step, afterEnd=BACK_AND_FORTH,
                         fromX=left + 28, fromY=top + 28, toX=to[0], toY=to[1]))


OBJECTS = [
    obj(40, 300, 320, 130, "cloud.png", transparency=80,
        move=dict(interval=2, step=1, afterEnd=CYCLE, fromX=-170, fromY=365, toX=890, toY=365)),
    obj(470, 110, 220, 220, "moon.png",
        fade=dict(interval=2, step=2, afterEnd=BACK_AND_FORTH, fromTrans=70, toTrans=100)),
    obj(110, 170, 110, 110, "north_star.png",
        rotate=dict(interval=1, step=3, afterEnd=CYCLE, direction=1)),
    twinkle(300, 90, 3), twinkle(610, 470, 4), twinkle(70, 560, 2), twinkle(420, 330, 5),
    obj(400, 640, 256, 104, "cloud.png", transparency=55,
        move=dict(interval=3, step=1, afterEnd=BACK_AND_FORTH, fromX=530, fromY=690, toX=190,
                  toY=660)),
    firefly(150, 1000, (330, 950), 2, 1), firefly(520, 1040, (420, 980), 3, 2),
    obj(-130, 150, 260, 90, "comet.png", appear=AFTER_START, appear_time=2500, disappear=True,
        move=dict(interval=1, step=2, afterEnd=STOP, fromX=-130, fromY=190, toX=860, toY=430)),
    obj(300, 500, 120, 120, "burst.png", appear=BY_CLICK, disappear=True,
        resize=dict(interval=1, step=5, afterEnd=STOP, fromMulti=1, toMulti=3),
        fade=dict(interval=1, step=5, afterEnd=STOP, fromTrans=100, toTrans=0)),
    obj(330, 1150, 70, 96, "lantern.png", appear=BY_CLICK, maintain=True, disappear=True,
        move=dict(interval=1, step=1, afterEnd=STOP, fromX=365, fromY=1198, toX=365, toY=-60)),
]


def attrs(pairs):
    def text(v):
        return ("True" if v else "False") if isinstance(v, bool) else str(v)
    return " ".join('%s="%s"' % (k, text(v)) for k, v in pairs)


def effect(name, data, keys, defaults):
    active = data is not None
    data = data or defaults
    pairs = [("activity", active)] + [(k, data[k]) for k in keys]
    return '        <%s %s/>' % (name, attrs(pairs))


def write(out):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<project>", "  <config>"]
    lines += ["    <%s><![CDATA[%s]]></%s>" % (k, v, k) for k, v in CONFIG]
    lines += ["  </config>", "  <wallpapers>", "    <background><![CDATA[night_sky.jpg]]></background>",
              "    <objects>"]
    for o in OBJECTS:
        b = o["basic"]
        lines.append("      <object>")
        lines.append("        <basic %s/>" % attrs(b.items()))
        a = o["animation"]
        if a:
            lines.append('        <animation %s>' % attrs([
                ("activity", True), ("animationType", a["type"]), ("afterEnd", a["afterEnd"]),
                ("gifFile", a["gifFile"]), ("interval", a["interval"])]))
            lines.append("          <frames>")
            lines += ["            <frame><![CDATA[%s]]></frame>" % f for f in a["frames"]]
            lines.append("          </frames>")
            lines.append("        </animation>")
        else:
            lines.append('        <animation activity="False" animationType="0" afterEnd="1" '
                         'gifFile="" interval="4">')
            lines.append("          <frames/>")
            lines.append("        </animation>")
        lines.append(effect("rotate", o["rotate"], ["interval", "step", "afterEnd", "direction"],
                            dict(interval=4, step=1, afterEnd=0, direction=0)))
        lines.append(effect("move", o["move"],
                            ["interval", "step", "afterEnd", "fromX", "fromY", "toX", "toY"],
                            dict(interval=4, step=1, afterEnd=0, fromX=0, fromY=0, toX=0, toY=0)))
        lines.append(effect("resize", o["resize"], ["interval", "step", "afterEnd", "fromMulti",
                                                    "toMulti"],
                            dict(interval=4, step=1, afterEnd=0, fromMulti=1, toMulti=2)))
        lines.append(effect("fade", o["fade"], ["interval", "step", "afterEnd", "fromTrans",
                                                "toTrans"],
                            dict(interval=4, step=1, afterEnd=0, fromTrans=0, toTrans=100)))
        lines.append("      </object>")
    lines += ["    </objects>", "  </wallpapers>", "</project>", ""]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


write(sys.argv[1] if len(sys.argv) > 1 else "resources/demo/demo.xml")
