package lumivane.player;

import java.io.File;
import java.util.List;

/** A player driven by a test: started on a folder of packaged assets, clocked and tapped. */
public interface PlayerUnderTest {
    // assetsDir holds wallpaper.xml and the packaged pictures; the screen has the background's
    // size, so picture and screen coordinates are equal.
    void start(File assetsDir, int screenWidth, int screenHeight, long clockMs) throws Exception;

    void advanceTo(long clockMs) throws Exception; // the clock moves; the player ticks/draws

    void tap(int x, int y) throws Exception; // android.wallpaper.tap at screen x, y

    List<LayerState> layers(); // layers drawn at the last draw, bottom to top, background excluded
}
