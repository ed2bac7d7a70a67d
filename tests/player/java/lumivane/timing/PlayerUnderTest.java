package lumivane.timing;

/** A wallpaper player driven by the timing table: a clock that the table steps, and taps. */
public interface PlayerUnderTest {
    // assetsDir holds wallpaper.xml and the packaged pictures; the screen has the background's
    // size, so picture and screen coordinates are equal.
    void start(java.io.File assetsDir, int screenWidth, int screenHeight, long clockMs) throws Exception;
    void advanceTo(long clockMs) throws Exception;   // the clock moves; the player ticks/draws
    void tap(int x, int y) throws Exception;         // android.wallpaper.tap at screen x, y
    java.util.List<LayerState> layers();             // layers drawn at the last draw, bottom to top,
                                                     // background excluded, hidden ones omitted
}
