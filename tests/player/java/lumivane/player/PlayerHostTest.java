package lumivane.player;

import android.graphics.Bitmap;
import android.os.Handler;
import com.lumivane.livewallpaper.ObjectData;
import com.lumivane.livewallpaper.PictureStore;
import com.lumivane.livewallpaper.PreviewTick;
import com.lumivane.livewallpaper.WallpaperDescription;
import java.awt.Color;
import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import java.lang.reflect.Field;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;
import java.util.Set;
import lumivane.timing.LayerState;

/** The phone-side player's own code, run on the host: reading, playing, drawing, lifecycle. */
public final class PlayerHostTest {
    private static int failures;
    private static File work;

    static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    static void expect(Object expected, Object actual, String what) {
        check(String.valueOf(expected).equals(String.valueOf(actual)),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    public static void main(String[] args) throws Exception {
        work = Files.createTempDirectory("lumivane-player").toFile();
        try {
            playsSmallDesign();
            tickRules();
            readingRules();
            stopsTickingAndResumesFromTheClock();
            surfaceChangeRedrawsAtNewSize();
            pictures();
        } finally {
            deleteTree(work);
        }
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    static Design design(String name) throws IOException {
        return new Design(new File(work, name))
            .picture("background.png", 200, 100, Color.BLUE)
            .picture("a.png", 20, 10, Color.RED);
    }

    // The layers as "picture left,top widthxheight @angle aalpha", bottom to top, "|" between.
    static String describe(List<LayerState> layers) {
        StringBuilder text = new StringBuilder();
        for (LayerState layer : layers)
            text.append(text.length() == 0 ? "" : " | ")
                .append(String.format("%s %d,%d %dx%d @%d a%d", layer.picture, layer.left,
                                      layer.top, layer.width, layer.height, layer.angle,
                                      layer.alpha));
        return text.toString();
    }

    // A turning object, one that appears later, moves, stops and disappears, a tap copy, and an
    // object whose picture is not packaged (left out).
    static void playsSmallDesign() throws Exception {
        Design design = design("small")
                            .picture("b.png", 10, 10, Color.GREEN)
                            .picture("c.png", 10, 10, Color.WHITE);
        design.add().set("rotate", "activity=True interval=1 step=90 afterEnd=1");
        design.add()
            .set("basic", "basicImage=b.png width=10 height=10 appearType=1 appearTime=50 "
                              + "disappearAfterAllEnd=True")
            .set("move",
                 "activity=True interval=2 step=10 afterEnd=0 fromX=0 fromY=50 toX=100 toY=50");
        design.add().set("basic", "basicImage=gone.png");
        design.add().set("basic",
                         "basicImage=c.png width=10 height=10 appearType=2 transparency=40");
        RecordingPlayer player = new RecordingPlayer();
        player.start(design.write(), 200, 100, 1000);

        expect("a.png 10,20 20x10 @0 a250", describe(player.layers()), "start");
        player.advanceTo(1025);
        expect("a.png 10,20 20x10 @90 a250", describe(player.layers()), "one tick later");
        player.advanceTo(1050);
        expect("a.png 10,20 20x10 @180 a250 | b.png -5,45 10x10 @0 a250", describe(player.layers()),
               "after the delay");
        player.tap(100, 50);
        player.advanceTo(1075);
        expect(
            "a.png 10,20 20x10 @270 a250 | b.png -5,45 10x10 @0 a250 | c.png 95,45 10x10 @0 a100",
            describe(player.layers()), "tap copy on top, centred on the tap");
        player.advanceTo(1600);
        expect("a.png 10,20 20x10 @0 a250 | b.png 95,45 10x10 @0 a250 | c.png 95,45 10x10 @0 a100",
               describe(player.layers()), "movement stopped at its end");
        player.advanceTo(1625);
        expect("a.png 10,20 20x10 @90 a250 | c.png 95,45 10x10 @0 a100", describe(player.layers()),
               "gone once all its effects ended");
    }

    // Edge cases of the tick, evaluated on the player's own objects.
    static void tickRules() {
        // {effect settings, elapsed ms..., expected value at each}
        Object[][] cases = {
            {"rotate step=90 interval=1 afterEnd=1 direction=1", "angle",
             new int[] {0, 25, 75, 100}, new int[] {0, -90, -270, 0}},
            {"rotate step=90 interval=1 afterEnd=0", "angle", new int[] {75, 100, 125},
             new int[] {270, 0, 0}},
            {"move step=10 interval=2 afterEnd=2 fromX=0 toX=100", "cx",
             new int[] {0, 50, 450, 500, 550, 950, 1000, 1050},
             new int[] {0, 10, 90, 90, 80, 0, 0, 10}},
            {"resize step=50 interval=1 afterEnd=0 fromMulti=1 toMulti=3", "w",
             new int[] {0, 25, 50, 75}, new int[] {20, 40, 60, 60}},
            {"fade step=30 interval=1 afterEnd=1 fromTrans=0 toTrans=100", "alpha",
             new int[] {0, 50, 75}, new int[] {0, 60, 0}},
            {"fade step=25 interval=1 afterEnd=0 fromTrans=100 toTrans=0", "alpha",
             new int[] {75, 100}, new int[] {25, 0}},
            {"fade step=0 interval=1 afterEnd=1 fromTrans=10 toTrans=90", "alpha",
             new int[] {0, 500}, new int[] {90, 90}},
            {"rotate step=90 interval=0 afterEnd=2", "angle", new int[] {0, 500}, new int[] {0, 0}},
        };
        for (Object[] c : cases) {
            String[] setting = ((String)c[0]).split(" ", 2);
            ObjectData object = object(setting[0], "activity=True " + setting[1]);
            int[] times = (int[])c[2], values = (int[])c[3];
            for (int i = 0; i < times.length; ++i) {
                PreviewTick.EvaluateObject(object, times[i]);
                expect(values[i], frameValue(object, (String)c[1]), c[0] + " at " + times[i]);
            }
        }
        ObjectData animated = object("animation", "activity=True interval=4 afterEnd=1");
        animated.frames = new String[] {"f0", "f1", "f2"};
        PreviewTick.EvaluateObject(animated, 299);
        expect("f2", animated.frameFile, "frame 2 until 299 ms");
        PreviewTick.EvaluateObject(animated, 300);
        expect("f0", animated.frameFile, "frames cycle");

        ObjectData late = object("basic", "appearType=1 appearTime=1010");
        PreviewTick.EvaluateObject(late, 1009);
        check(!late.visible, "hidden before its delay");
        PreviewTick.EvaluateObject(late, 1010);
        check(late.visible, "shown from its delay on");

        int[][] opacities = {{100, 250}, {1, 2}, {3, 8}, {200, 255}, {-5, 0}};
        for (int[] o : opacities)
            expect(o[1], PreviewTick.LayerOpacity(o[0]), "opacity of " + o[0] + " %");
    }

    static ObjectData object(String element, String attributes) {
        Design.Obj obj = new Design.Obj().set(element, attributes);
        WallpaperDescription description = read(Design.description("", List.of(obj)));
        return (ObjectData)description.objects.get(0);
    }

    static int frameValue(ObjectData object, String name) {
        try {
            return ObjectData.class.getField(name).getInt(object);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(e);
        }
    }

    static WallpaperDescription read(String xml) {
        return WallpaperDescription.read(
            new ByteArrayInputStream(xml.getBytes(StandardCharsets.UTF_8)),
            Set.of("background.png", "a.png", "f0.png", "f2.png", "gif1.gif"));
    }

    // The desktop reader's rules, on packaged descriptions.
    static void readingRules() {
        Design.Obj plain = new Design.Obj();
        Design.Obj noTransparency = new Design.Obj()
                                        .remove("basic", "transparency")
                                        .remove("fade", "fromTrans")
                                        .remove("fade", "toTrans");
        Design.Obj gone = new Design.Obj().set("basic", "basicImage=gone.png");
        Design.Obj otherMachine = new Design.Obj().set("basic", "basicImage=C:\\pics\\a.png");
        Design.Obj noMaintain = new Design.Obj().remove("basic", "maintainPosition");
        Design.Obj badBool = new Design.Obj().set("rotate", "activity=yes");
        Design.Obj numberBool = new Design.Obj().set("rotate", "activity=2 interval=x");
        Design.Obj noFade = new Design.Obj();
        noFade.elements.remove("fade");
        Design.Obj frames = new Design.Obj()
                                .set("animation", "activity=True animationType=1")
                                .frames("f0.png", "f1.png", "f2.png");
        Design.Obj unusedGif = new Design.Obj().set("animation", "gifFile=/home/me/x.gif");
        Design.Obj missingGif =
            new Design.Obj().set("animation", "activity=True animationType=0 gifFile=x.gif");
        Object[][] cases = {
            // objects, how many are read
            {List.of(plain, noTransparency, plain), 3},
            {List.of(plain, gone, plain), 2},
            {List.of(otherMachine), 1},
            {List.of(plain, noMaintain, plain), 1},
            {List.of(badBool, plain), 0},
            {List.of(numberBool), 1},
            {List.of(plain, noFade, plain), 1},
            {List.of(frames), 1},
            {List.of(unusedGif), 1},
            {List.of(missingGif, plain), 1},
        };
        for (int i = 0; i < cases.length; ++i) {
            @SuppressWarnings("unchecked") List<Design.Obj> objects = (List<Design.Obj>)cases[i][0];
            expect(cases[i][1], read(Design.description("background.png", objects)).objects.size(),
                   "objects read, case " + i);
        }
        ObjectData defaults =
            (ObjectData)read(Design.description("", List.of(noTransparency))).objects.get(0);
        expect(100, defaults.transparency, "transparency default");
        expect("1 1", defaults.fadeEffect.fadeFrom + " " + defaults.fadeEffect.fadeTo,
               "fade defaults");
        ObjectData elsewhere =
            (ObjectData)read(Design.description("", List.of(otherMachine))).objects.get(0);
        expect("a.png", elsewhere.image, "found again by its file name");
        ObjectData framed =
            (ObjectData)read(Design.description("", List.of(frames))).objects.get(0);
        expect("[f0.png]", List.of(framed.frames), "frames up to the first missing one");
        ObjectData numbered =
            (ObjectData)read(Design.description("", List.of(numberBool))).objects.get(0);
        check(numbered.rotateEffect.activity && numbered.rotateEffect.interval == 0,
              "a number is a boolean; an invalid optional integer takes its default");
        expect(0, read(Design.description("gone.png", List.of(plain))).objects.size(),
               "no objects without the background");
        expect(0,
               read("<wallpaper><background>background.png</background><objects><object>")
                   .objects.size(),
               "a cut-off file reads what it can");
    }

    // Nothing can change: no tick is posted and nothing is drawn; hidden: no ticks; shown again:
    // the animation stands where the clock says.
    static void stopsTickingAndResumesFromTheClock() throws Exception {
        Design still = design("still");
        still.add();
        RecordingPlayer player = new RecordingPlayer();
        player.start(still.write(), 200, 100, 0);
        int frames = player.canvas().frames;
        expect(Long.MAX_VALUE, Handler.nextDue(), "no tick once nothing can change");
        player.advanceTo(5000);
        expect(frames, player.canvas().frames, "nothing drawn while nothing changes");

        Design turning = design("turning");
        turning.add().set("rotate", "activity=True interval=4 step=10 afterEnd=1");
        player.start(turning.write(), 200, 100, 0);
        frames = player.canvas().frames;
        for (long ms = 25; ms <= 75; ms += 25)
            player.advanceTo(ms);
        expect(frames, player.canvas().frames, "no frame for ticks that change nothing");
        player.advanceTo(100);
        expect(frames + 1, player.canvas().frames, "a frame when the angle changes");
        expect(10, player.layers().get(0).angle, "turning");
        player.engine().onVisibilityChanged(false);
        expect(Long.MAX_VALUE, Handler.nextDue(), "no tick while hidden");
        android.os.SystemClock.set(1000);
        player.engine().onVisibilityChanged(true);
        expect(100, player.layers().get(0).angle, "picks up from the clock");
        expect(1025L, Handler.nextDue(), "next tick on the 25 ms grid");
        player.destroy();
        expect(Long.MAX_VALUE, Handler.nextDue(), "no tick after destroy");
    }

    // A new size is drawn at once, the background covers it, and taps map into the picture.
    static void surfaceChangeRedrawsAtNewSize() throws Exception {
        Design design = design("resized");
        design.add().set("basic", "appearType=2");
        RecordingPlayer player = new RecordingPlayer();
        player.start(design.write(), 200, 100, 0);
        player.resize(400, 400); // scale 4: the 800 x 400 background is cropped to x 200..600
        expect(1, player.canvas().frames, "redrawn at the new size");
        expect("-200.0 0.0 600.0 400.0",
               player.canvas().backgroundRect().left + " " + player.canvas().backgroundRect().top +
                   " " + player.canvas().backgroundRect().right + " " +
                   player.canvas().backgroundRect().bottom,
               "background covers the screen, centred");
        player.tap(200, 200);
        player.advanceTo(25);
        RecordingCanvas.Draw copy = player.canvas().lastFrame().get(0);
        expect("200.0 200.0 80.0",
               Math.round(copy.centre[0]) + ".0 " + Math.round(copy.centre[1]) + ".0 " +
                   Math.round(copy.xEnd[0] - copy.origin[0]) + ".0",
               "tap copy centred on the tapped point, at the screen's scale");
    }

    // Shared, sampled (again when the screen grows) and undecodable pictures.
    static void pictures() throws Exception {
        Design design = design("pictures")
                            .picture("big.png", 400, 200, Color.GREEN)
                            .file("broken.png", "not a picture".getBytes(StandardCharsets.UTF_8));
        design.add().set("basic", "basicImage=big.png width=40 height=20");
        design.add().set("basic", "basicImage=big.png width=90 height=30");
        design.add().set("basic", "basicImage=broken.png");
        design.add();
        RecordingPlayer player = new RecordingPlayer();
        player.start(design.write(), 200, 100, 0);
        List<LayerState> layers = player.layers();
        expect(
            "big.png 10,20 40x20 @0 a250 | big.png 10,20 90x30 @0 a250 | a.png 10,20 20x10 @0 a250",
            describe(layers), "an undecodable picture hides its object");
        Bitmap big = player.canvas().lastFrame().get(0).bitmap;
        check(big == player.canvas().lastFrame().get(1).bitmap, "one decoded picture shared");
        expect("100x50", big.getWidth() + "x" + big.getHeight(),
               "sampled down to the largest size it is drawn at, not below");
        player.resize(400, 200);
        Bitmap again = player.canvas().lastFrame().get(1).bitmap;
        expect("200x100", again.getWidth() + "x" + again.getHeight(),
               "a larger screen decodes a sampled picture again at its new drawn size");
        check(again == player.canvas().lastFrame().get(0).bitmap &&
                  player.canvas().lastFrame().size() == 3,
              "the re-decoded picture still shared, every layer still drawn");
    }

    static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null)
            for (File child : children)
                deleteTree(child);
        file.delete();
    }
}
