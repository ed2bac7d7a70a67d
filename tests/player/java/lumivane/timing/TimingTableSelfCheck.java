package lumivane.timing;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import java.util.function.Function;

/**
 * Checks the runner itself with stand-in players that replay the table: a faithful one must
 * pass every case, and one that draws every layer one step too opaque must fail every case.
 * Arguments: the table folder. Exit code 0 when the runner tells them apart.
 */
public final class TimingTableSelfCheck {
    /** Replays the expected layers of one case at each clock reading of its timeline. */
    static final class ReplayPlayer implements PlayerUnderTest {
        private final TimingCase timingCase;
        private final Function<LayerState, LayerState> distort;
        private long startMs;
        private List<LayerState> drawn = new ArrayList<>();

        ReplayPlayer(TimingCase timingCase, Function<LayerState, LayerState> distort) {
            this.timingCase = timingCase;
            this.distort = distort;
        }

        @Override
        public void start(File assetsDir, int screenWidth, int screenHeight, long clockMs) {
            if (!new File(assetsDir, "wallpaper.xml").isFile())
                throw new IllegalStateException("no wallpaper.xml in the assets");
            startMs = clockMs;
            draw(0);
        }

        @Override
        public void advanceTo(long clockMs) {
            draw(clockMs - startMs);
        }

        @Override
        public void tap(int x, int y) {}

        @Override
        public List<LayerState> layers() {
            return drawn;
        }

        private void draw(long elapsed) {
            for (TimingCase.Event event : timingCase.events)
                if (event.kind != TimingCase.Event.Kind.TAP && event.ms == elapsed) {
                    drawn = new ArrayList<>();
                    for (LayerState layer : event.expected)
                        drawn.add(distort.apply(layer));
                }
        }
    }

    private static int runWith(File table, Function<LayerState, LayerState> distort,
                               PrintStream out) {
        Iterator<File> cases = TimingCase.caseFolders(table).iterator();
        return TimingTableRunner.run(table, () -> {
            try {
                return new ReplayPlayer(TimingCase.read(table, cases.next()), distort);
            } catch (Exception e) {
                throw new IllegalStateException(e);
            }
        }, out);
    }

    public static void main(String[] args) throws Exception {
        File table = new File(args[0]);
        int faithful = runWith(table, layer -> layer, System.out);
        ByteArrayOutputStream quiet = new ByteArrayOutputStream();
        PrintStream sink = new PrintStream(quiet, true, StandardCharsets.UTF_8);
        int caseCount = TimingCase.caseFolders(table).size();
        int offByOne = runWith(table, layer -> new LayerState(layer.picture, layer.left,
            layer.top, layer.width, layer.height, layer.angle, layer.alpha + 1),
            sink);
        boolean reportsDifference = quiet.toString(StandardCharsets.UTF_8).contains("!=  expected");
        boolean ok = faithful == 0 && offByOne >= caseCount && reportsDifference;
        System.out.println(ok ? "self-check: the runner passes a faithful player and fails a wrong one"
                              : "self-check FAILED: faithful " + faithful + ", wrong " + offByOne);
        System.exit(ok ? 0 : 1);
    }
}
