package lumivane.player;

import android.graphics.Canvas;
import java.awt.Color;
import java.io.File;
import java.nio.file.Files;

/**
 * Not a test: measures the host-side cost of one tick plus draw of the player, for a packaged
 * wallpaper (argument: its assets folder and screen size) and for 100 objects with every effect
 * running, once on a canvas that only records and once on one that really paints.
 */
public final class PlayerTiming {
    static final int WARM_UP = 400, MEASURED = 4000;

    public static void main(String[] args) throws Exception {
        File hundred = hundredObjects();
        if (args.length >= 3) {
            int width = Integer.parseInt(args[1]), height = Integer.parseInt(args[2]);
            report("packaged wallpaper", new File(args[0]), width, height);
        }
        report("100 objects", hundred, 400, 300);
        PlayerHostTest.deleteTree(hundred.getParentFile());
    }

    static void report(String name, File assets, int width, int height) {
        double recorded = perTick(assets, new RecordingCanvas(width, height));
        double painted = perTick(assets, new PaintingCanvas(width, height));
        System.out.printf(
            "%s: %.1f us per tick + draw (recording canvas), %.1f us (painting %dx%d)%n", name,
            recorded, painted, width, height);
    }

    static double perTick(File assets, Canvas canvas) {
        RecordingPlayer player = new RecordingPlayer();
        player.start(assets, canvas, 0);
        long ms = 0;
        for (int i = 0; i < WARM_UP; ++i)
            player.advanceTo(ms += 25);
        long begin = System.nanoTime();
        for (int i = 0; i < MEASURED; ++i)
            player.advanceTo(ms += 25);
        return (System.nanoTime() - begin) / 1000.0 / MEASURED;
    }

    static File hundredObjects() throws Exception {
        File folder = new File(Files.createTempDirectory("lumivane-timing").toFile(), "assets");
        Design design = new Design(folder)
                            .picture("background.png", 400, 300, Color.BLUE)
                            .picture("a.png", 32, 32, Color.RED);
        for (int i = 0; i < 100; ++i)
            design.add()
                .set("basic",
                     "left=" + (i % 10) * 40 + " top=" + (i / 10) * 30 + " width=32 height=32")
                .set("rotate", "activity=True interval=1 step=7 afterEnd=1")
                .set("move", "activity=True interval=1 step=1 afterEnd=2 fromX=" + i +
                                 " fromY=20 toX=380 toY=" + (280 - i))
                .set("resize", "activity=True interval=3 step=5 afterEnd=2 fromMulti=1 toMulti=2")
                .set("fade", "activity=True interval=2 step=3 afterEnd=1 fromTrans=20 toTrans=100");
        return design.write();
    }
}
