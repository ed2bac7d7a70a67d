package lumivane.player;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import javax.imageio.ImageIO;

/**
 * Plays the packaged wallpaper that player_reference wrote (its assets/) through the same events
 * and compares: after every tick the layers the player drew with the layers the desktop preview
 * showed, and at "png:" ticks the painted picture with the desktop's render of that tick.
 * Arguments: the reference folder, the screen width and height (the background's size).
 */
public final class ReferenceComparison {
    // A pixel differs when one of its channels is more than this far off; resampling (the desktop
    // scales smoothly first and then turns, the painter filters bilinearly in one pass) moves
    // edge pixels, so a few may differ, never a shape.
    static final int CHANNEL_TOLERANCE = 48;
    static final double DIFFERING_PIXELS_ALLOWED = 0.005;
    static final double MEAN_DIFFERENCE_ALLOWED = 0.5;

    public static void main(String[] args) throws Exception {
        File reference = new File(args[0]);
        File assets = new File(reference, "assets");
        int width = Integer.parseInt(args[1]), height = Integer.parseInt(args[2]);
        PaintingCanvas canvas = new PaintingCanvas(width, height);
        RecordingPlayer player = new RecordingPlayer();
        int failures = 0;
        boolean started = false;
        for (String line : Files.readAllLines(new File(reference, "layers.txt").toPath())) {
            String event = line.split(" ", 2)[0];
            String value = event.substring(event.indexOf(':') + 1);
            if (event.startsWith("tap:")) {
                String[] xy = value.split(",");
                player.tap(Integer.parseInt(xy[0]), Integer.parseInt(xy[1]));
                continue;
            }
            long ms = Long.parseLong(value);
            if (!started) {
                player.start(assets, canvas, ms);
                started = true;
            } else {
                player.advanceTo(ms);
            }
            String expected =
                line.length() > event.length() ? line.substring(event.length() + 1) : "";
            String drawn = PlayerHostTest.describe(player.layers());
            if (!expected.equals(drawn)) {
                ++failures;
                System.out.println("FAILED at " + event + "\n  desktop: " + expected +
                                   "\n  player:  " + drawn);
            }
            if (event.startsWith("png:") &&
                !framesMatch(ImageIO.read(new File(reference, "frame" + value + ".png")),
                             canvas.image(), event))
                ++failures;
        }
        System.out.println(failures == 0 ? "player matches the desktop preview"
                                         : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    static boolean framesMatch(BufferedImage desktop, BufferedImage player, String event) {
        if (desktop.getWidth() != player.getWidth() || desktop.getHeight() != player.getHeight()) {
            System.out.println("FAILED: the frame at " + event +
                               " has another size than the desktop's");
            return false;
        }
        long total = 0, differing = 0;
        int pixels = desktop.getWidth() * desktop.getHeight();
        for (int y = 0; y < desktop.getHeight(); ++y)
            for (int x = 0; x < desktop.getWidth(); ++x) {
                int a = desktop.getRGB(x, y), b = player.getRGB(x, y), worst = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    int d = Math.abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff));
                    total += d;
                    worst = Math.max(worst, d);
                }
                if (worst > CHANNEL_TOLERANCE)
                    ++differing;
            }
        double mean = total / (3.0 * pixels), share = differing / (double)pixels;
        boolean ok = mean <= MEAN_DIFFERENCE_ALLOWED && share <= DIFFERING_PIXELS_ALLOWED;
        System.out.printf("%s: mean difference %.3f, %.3f%% of pixels off by more than %d%n", event,
                          mean, 100 * share, CHANNEL_TOLERANCE);
        if (!ok)
            System.out.println("FAILED: frame at " + event + " differs from the desktop's render");
        return ok;
    }
}
