package lumivane.player;

/** One layer as drawn. */
public final class LayerState {
    public String picture;               // packaged file name, or "gif2.gif#5" for frame 5 of a GIF
    public int left, top, width, height; // stretched rectangle in picture coordinates
    public int angle;                    // degrees, positive counter-clockwise
    public int alpha;                    // 0..255 as painted
}
