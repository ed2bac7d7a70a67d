package lumivane.timing;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;

import javax.imageio.ImageIO;

/**
 * Plays every case of the timing table through a player: lays the case's packaged files into a
 * temporary assets folder, starts a fresh player at an arbitrary clock reading, steps the clock
 * and taps as the timeline says, and compares the drawn layers after every start and tick.
 */
public final class TimingTableRunner {
    /** Clock reading at the start of every case: players must count from their start. */
    public static final long START_CLOCK_MS = 1_000_000_000L;

    private TimingTableRunner() {}

    /** Returns the number of failures: checks that differ, cases that cannot be read or run. */
    public static int run(File tableDir, Supplier<PlayerUnderTest> players, PrintStream out) {
        List<File> folders = TimingCase.caseFolders(tableDir);
        if (folders.isEmpty()) {
            out.println("no cases under " + new File(tableDir, "cases"));
            return 1;
        }
        int failures = 0;
        for (File folder : folders) {
            int caseFailures;
            try {
                caseFailures = runCase(TimingCase.read(tableDir, folder), players.get(), out);
            } catch (Exception | Error e) {
                reportCrash(folder.getName(), e, out);
                caseFailures = 1;
            }
            if (caseFailures == 0)
                out.println("ok   " + folder.getName());
            failures += caseFailures;
        }
        out.println(failures == 0 ? "timing table: all " + folders.size() + " cases pass"
                                  : "timing table: " + failures + " failure(s)");
        return failures;
    }

    private static int runCase(TimingCase timingCase, PlayerUnderTest player, PrintStream out)
        throws Exception {
        Path assets = Files.createTempDirectory("timing-" + timingCase.name + "-");
        try {
            layOutAssets(timingCase, assets);
            BufferedImage background = ImageIO.read(assets.resolve("background.png").toFile());
            if (background == null)
                throw new IOException("background.png cannot be read");
            int failures = 0;
            for (TimingCase.Event event : timingCase.events) {
                switch (event.kind) {
                case START:
                    player.start(assets.toFile(), background.getWidth(), background.getHeight(),
                                 START_CLOCK_MS);
                    break;
                case TICK:
                    player.advanceTo(START_CLOCK_MS + event.ms);
                    break;
                case TAP:
                    player.tap(event.x, event.y);
                    continue;
                }
                if (!compare(timingCase, event, player.layers(), out))
                    failures++;
            }
            return failures;
        } finally {
            deleteTree(assets);
        }
    }

    /** A player that throws fails its case; where it threw helps whoever fixes it. */
    private static void reportCrash(String caseName, Throwable e, PrintStream out) {
        out.println("FAIL " + caseName + ": " + e);
        StackTraceElement[] where = e.getStackTrace();
        for (int i = 0; i < Math.min(where.length, 8); i++)
            out.println("        at " + where[i]);
    }

    private static void layOutAssets(TimingCase timingCase, Path assets) throws IOException {
        Files.copy(new File(timingCase.folder, "wallpaper.xml").toPath(),
                   assets.resolve("wallpaper.xml"));
        for (var asset : timingCase.assets.entrySet())
            Files.copy(asset.getValue().toPath(), assets.resolve(asset.getKey()),
                       StandardCopyOption.REPLACE_EXISTING);
    }

    /** Prints a line-by-line difference when the layers are not as expected. */
    private static boolean compare(TimingCase timingCase, TimingCase.Event event,
                                   List<LayerState> actual, PrintStream out) {
        List<LayerState> expected = event.expected;
        List<LayerState> shown = actual == null ? new ArrayList<>() : actual;
        if (expected.equals(shown))
            return true;
        out.println("FAIL " + timingCase.name + " after " + event + ": layers bottom to top");
        for (int i = 0; i < Math.max(expected.size(), shown.size()); i++) {
            String want = i < expected.size() ? expected.get(i).toString() : "(none)";
            String got = i < shown.size() ? shown.get(i).toString() : "(none)";
            out.println((want.equals(got) ? "       " : "   !=  ") + "expected " + want
                        + "   drawn " + got);
        }
        return false;
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator)
                Files.delete(path);
        }
    }
}
